// One frame as the main loop draws it: the window's buffers cleared, then the client's frame.
// The first one makes the application's OpenGL objects and starts its first turn.
#pragma once

#include "app/MainLoop.h"

#include <GL/gl.h>

namespace tarn::test {

inline void drawLoopFrame(LoopClient& client) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    client.drawFrame();
}

}  // namespace tarn::test
