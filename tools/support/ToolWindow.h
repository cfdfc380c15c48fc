// The OpenGL window of the tools that draw the game's frames to look at (sizeshots,
// menushots): double-buffered, with the stencil the scene's passes use, as the game opens its
// own. SDL's video must be started first. On failure says why on stderr.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>

namespace tarn::tools {

inline bool openToolWindow(int w, int h) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
    if (SDL_SetVideoMode(w, h, 16, SDL_OPENGL)) return true;
    std::fprintf(stderr, "no window of %dx%d: %s\n", w, h, SDL_GetError());
    return false;
}

}  // namespace tarn::tools
