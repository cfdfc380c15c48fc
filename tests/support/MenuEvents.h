// For the menu tests: SDL's event queue without a window (the dummy video driver) so that the
// action codes the menu items post can be read back, and a record of the sound cues played.
// Call MenuEvents::open() in SetUp; it also clears what earlier tests left behind.
#pragma once

#include <SDL/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/SoundCue.h"

namespace tarn::test {

struct MenuEvents {
    // Starts SDL's event queue once per program (with the dummy driver unless a video driver
    // is already up), empties it and the cue record, and records cues instead of playing them.
    static bool open() {
        static const bool opened = [] {
            if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
            ::setenv("SDL_VIDEODRIVER", "dummy", 0);
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) return false;
            std::atexit(SDL_Quit);
            return true;
        }();
        userCodes();
        cues().clear();
        setCueHook([](const char* name) { cues().emplace_back(name); });
        setCuesEnabled(true);
        return opened;
    }

    // The codes of the user events queued so far, oldest first; they leave the queue.
    static std::vector<int> userCodes() {
        std::vector<int> codes;
        SDL_Event e;
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_EVENTMASK(SDL_USEREVENT)) == 1) codes.push_back(e.user.code);
        return codes;
    }

    // The names of the cues played since open().
    static std::vector<std::string>& cues() {
        static std::vector<std::string> played;
        return played;
    }
};

inline SDL_Event userEvent(int code) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = code;
    return e;
}

inline SDL_Event keyDown(SDLKey key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

inline SDL_Event motion(int x, int y, Uint8 buttons = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    e.motion.state = buttons;
    return e;
}

inline SDL_Event click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}

}  // namespace tarn::test
