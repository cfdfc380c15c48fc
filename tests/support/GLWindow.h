// The window that OpenGL tests draw into: an 800 x 600 SDL_OPENGL window, double buffered with
// a one-bit stencil request, opened once per test program as the game opens its own. Tests
// derive from GLTest, draw and read pixels back before any swap (reading the front buffer
// after a swap gives black under Xvfb). Pixel coordinates are OpenGL window coordinates:
// origin at the bottom left. Link the tarn_test_support target to use it.
//
// Reading back works on both SDL 1.2 providers: classic SDL draws into the window's back
// buffer, sdl12-compat into a framebuffer object of its own (where GL_BACK is not a valid
// read buffer), so readFramePixels reads from whatever buffer the context draws into.
// Everything here runs on the test's main thread, the one that opened the window.
#pragma once

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

namespace tarn::test {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a)
               << ")";
}

// glReadPixels from the colour buffer that drawing goes to (the back buffer of the window, or
// the colour attachment of the framebuffer object that SDL draws into), with tight packing.
// The read buffer and the pack alignment are left as they were.
inline void readFramePixels(int x, int y, int w, int h, GLenum format, GLenum type, void* pixels) {
    GLint drawBuffer = 0, readBuffer = 0, alignment = 4;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glReadBuffer(GLenum(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, format, type, pixels);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glReadBuffer(GLenum(readBuffer));
}

class GLWindow {
public:
    static constexpr int width = 800;
    static constexpr int height = 600;

    // Opens the window on the first call; true while it is open. Later calls only report.
    static bool open() {
        static const bool opened = [] {
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) return false;
            std::atexit(SDL_Quit);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
            return SDL_SetVideoMode(width, height, 16, SDL_OPENGL) != nullptr;
        }();
        return opened;
    }

    // The colour being drawn at (x, y).
    static Rgba readPixel(int x, int y) {
        const std::vector<std::uint8_t> p = readRegion(x, y, 1, 1);
        return {p[0], p[1], p[2], p[3]};
    }

    // RGBA bytes of a w x h block, rows from the bottom up.
    static std::vector<std::uint8_t> readRegion(int x, int y, int w, int h) {
        std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4);
        readFramePixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // Bounding box (x0, y0, x1, y1 inclusive) of the pixels in the region whose red, green or
    // blue exceeds threshold; all -1 when there are none.
    struct Box {
        int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
        bool empty() const { return x0 < 0; }
    };
    static Box brightBox(int x, int y, int w, int h, int threshold = 128) {
        const std::vector<std::uint8_t> p = readRegion(x, y, w, h);
        Box box;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                const std::uint8_t* c = &p[(std::size_t(j) * w + i) * 4];
                if (c[0] <= threshold && c[1] <= threshold && c[2] <= threshold) continue;
                if (box.empty()) {
                    box = {x + i, y + j, x + i, y + j};
                } else {
                    box.x0 = std::min(box.x0, x + i), box.x1 = std::max(box.x1, x + i);
                    box.y0 = std::min(box.y0, y + j), box.y1 = std::max(box.y1, y + j);
                }
            }
        }
        return box;
    }
};

// Base for drawing tests: every test starts on a cleared back buffer with identity matrices and
// the context's state saved, and ends with its state restored and no OpenGL error pending.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GLWindow::open()) << "no OpenGL window: " << SDL_GetError();
        while (glGetError() != GL_NO_ERROR) {
        }
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glViewport(0, 0, GLWindow::width, GLWindow::height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    void TearDown() override {
        if (!GLWindow::open()) return;
        glPopAttrib();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        SDL_GL_SwapBuffers();
    }
};

}  // namespace tarn::test
