// Frames of the game's own application until two in a row are alike and nothing moves any
// more (every fade and slide has ended), for the tools that write the game's pictures.
#pragma once

#include "app/ChessApp.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstddef>
#include <vector>

namespace tarn::tools {

inline void settleFrames(ChessApp& app, int w, int h) {
    std::vector<unsigned char> before, now(std::size_t(w) * h * 4);
    for (int i = 0; i < 400; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) app.handleEvent(e);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        app.drawFrame();
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, now.data());
        if (now == before && app.animation() == Animation::None) return;
        before = now;
        SDL_GL_SwapBuffers();
        SDL_Delay(10);
    }
}

}  // namespace tarn::tools
