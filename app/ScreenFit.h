// Which sizes of the game's list the screen can show: in a window, a size within the screen
// (nothing else allowed for); fullscreen, a size within one of the modes SDL lists for the
// screen (classic SDL centres a smaller picture in that mode, sdl12-compat scales it).
// MainLoop asks SDL once, before the first video mode is set (classic SDL reports the window's
// size as the screen's afterwards); a stored size that does not fit gives way at start, a
// chosen one is not applied, and the "Graphics" menu says why (ChessApp).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/Settings.h"

namespace tarn {

struct ScreenModes {
    int width = 0, height = 0;  // the screen; 0 when unknown, and then every size fits
    bool anyFullscreen = false;  // SDL sets a fullscreen mode of any size
    std::vector<std::pair<int, int>> fullscreen;  // the fullscreen modes SDL lists
};

// The screen as SDL reports it; call after SDL_Init and before the first SDL_SetVideoMode.
ScreenModes queryScreenModes();

// Empty when the size fits the screen, else a line saying why not, for stderr.txt: "1600x1200
// does not fit this 1920x1080 screen", or for fullscreen "This 1920x1080 screen has no
// 1600x1200 fullscreen mode".
std::string sizeProblem(const ScreenModes& screen, const Resolution& size, bool fullscreen);
// The same as a note short enough for the menu panel, under the size it is about: "Too large
// for this 1920x1080 screen", "Not a fullscreen mode of this screen".
std::string sizeNote(const ScreenModes& screen, const Resolution& size, bool fullscreen);

// The resolution index to use for `index`: itself when it fits, else the largest size of the
// list that fits and lies within it, else the largest that fits at all; -1 when none does.
int fittingResolution(const ScreenModes& screen, int index, bool fullscreen);

}  // namespace tarn
