// Where to point to take a square, for the tools and tests that click the game: the window
// pixel at which the game's picking answers the square (its piece where one is drawn there,
// else its floor), nearest to the middle of what shows of it and with a margin of the same
// answer around it, so that a piece rising as the pointer arrives stays under the pointer.
// Draws the whole window once in picking colours (the floor squares, then the pieces) and
// reads it back; call with an OpenGL context, between frames.
#pragma once

#include <GL/gl.h>

#include <climits>
#include <vector>

#include "render/Camera.h"
#include "render/Picking.h"

namespace tarn::tools {

// False when nothing of the square shows in the window.
inline bool pixelTaking(const View& view, Square target, const PickShapes& shapes, int& outX, int& outY) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2], h = viewport[3];
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DITHER);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    applyCamera(view);
    unsigned char rgb[3];
    for (int index = 0; index < 64; ++index) {
        const Square s(index);
        pickColour(s, rgb);
        glColor3ub(rgb[0], rgb[1], rgb[2]);
        glBegin(GL_QUADS);
        glVertex3d(s.file, 0, -s.rank);
        glVertex3d(s.file + 1, 0, -s.rank);
        glVertex3d(s.file + 1, 0, -s.rank - 1);
        glVertex3d(s.file, 0, -s.rank - 1);
        glEnd();
    }
    glEnable(GL_CULL_FACE);
    shapes([](Square s) {
        unsigned char c[3];
        pickColour(s, c);
        glColor3ub(c[0], c[1], c[2]);
    });
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopAttrib();
    auto takes = [&](int x, int y) {  // y from the top
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const unsigned char* p = &pixels[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
        return squareOfPickColour(p) == target;
    };
    // The middle of what shows of the square, then the pixel nearest to it with a margin.
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (takes(x, y)) sumX += x, sumY += y, ++count;
    if (count == 0) return false;
    const int cx = static_cast<int>(sumX / count), cy = static_cast<int>(sumY / count);
    for (int margin : {5, 3, 1, 0}) {
        long best = LONG_MAX;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const long d = long(x - cx) * (x - cx) + long(y - cy) * (y - cy);
                if (d >= best || !takes(x, y)) continue;
                bool clear = true;
                for (int dy = -margin; dy <= margin && clear; ++dy)
                    for (int dx = -margin; dx <= margin && clear; ++dx) clear = takes(x + dx, y + dy);
                if (clear) best = d, outX = x, outY = y;
            }
        }
        if (best != LONG_MAX) return true;
    }
    return false;
}

}  // namespace tarn::tools
