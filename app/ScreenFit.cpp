// The screen's size and fullscreen modes, and the sizes of the list that fit them.
#include "app/ScreenFit.h"

#include <SDL/SDL.h>

#include "platform/Translation.h"

namespace tarn {
namespace {

// Judges a listed size against a snapshot of the screen and words the outcome. queryScreenModes
// takes the snapshot from SDL and callers pass it to the other functions, so no state is kept
// here. One test, fits, decides both messages and the replacement, so a size that gets a message
// is one that fittingResolution would replace.
std::string sizeName(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

bool fits(const ScreenModes& screen, const Resolution& size, bool fullscreen) {
    // An unknown screen refuses nothing, so this comes before the mode list, which may be empty.
    if (screen.width <= 0 || screen.height <= 0) return true;
    if (!fullscreen) return size.width <= screen.width && size.height <= screen.height;
    if (screen.anyFullscreen) return true;
    // Width and height must fit within the same mode, and an empty list refuses every size.
    for (const auto& [w, h] : screen.fullscreen)
        if (size.width <= w && size.height <= h) return true;
    return false;
}

}  // namespace

ScreenModes queryScreenModes() {
    ScreenModes screen;
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        screen.width = info->current_w;
        screen.height = info->current_h;
    }
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_OPENGL);
    // SDL returns the pointer value -1 when any size will do; it is no array, so it is ruled out
    // before the loop reads from it.
    if (modes == reinterpret_cast<SDL_Rect**>(-1)) {
        screen.anyFullscreen = true;
    } else if (modes) {
        for (int i = 0; modes[i]; ++i) screen.fullscreen.emplace_back(modes[i]->w, modes[i]->h);
    }
    return screen;
}

std::string sizeProblem(const ScreenModes& screen, const Resolution& size, bool fullscreen) {
    if (fits(screen, size, fullscreen)) return "";
    const std::string name(size.name), screenName = sizeName(screen.width, screen.height);
    if (fullscreen) return "This " + screenName + " screen has no " + name + " fullscreen mode";
    return name + " does not fit this " + screenName + " screen";
}

std::string sizeNote(const ScreenModes& screen, const Resolution& size, bool fullscreen) {
    if (fits(screen, size, fullscreen)) return "";
    if (fullscreen) return tr("Not a fullscreen mode of this screen");
    return trFormat("Too large for this %s screen", sizeName(screen.width, screen.height).c_str());
}

int fittingResolution(const ScreenModes& screen, int index, bool fullscreen) {
    const Resolution& wanted = resolutionAt(index);
    if (fits(screen, wanted, fullscreen)) return index;
    int within = -1, any = -1;
    auto area = [](int i) { return long(resolutions[std::size_t(i)].width) * resolutions[std::size_t(i)].height; };
    for (int i = 0; i < int(resolutions.size()); ++i) {
        const Resolution& r = resolutions[std::size_t(i)];
        if (!fits(screen, r, fullscreen)) continue;
        if (any < 0 || area(i) > area(any)) any = i;
        // For 1600x1200 in a window on a 1920x1080 screen, any ends at 1920x1080 but within at
        // 1400x1050, so index 5 is returned.
        if (r.width <= wanted.width && r.height <= wanted.height && (within < 0 || area(i) > area(within))) within = i;
    }
    return within >= 0 ? within : any;
}

}  // namespace tarn
