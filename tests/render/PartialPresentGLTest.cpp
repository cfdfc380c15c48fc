// A part of a frame shown alone: the window takes the new pixels within the box and keeps the
// last frame's everywhere else, on both SDL providers (classic SDL draws into the window's
// back buffer, sdl12-compat into a framebuffer object that is blitted to it). What the window
// shows is read from the X server.
#include "render/PartialPresent.h"

#include "tests/support/GLWindow.h"
#include "tests/support/WindowImage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarn {
namespace {

using test::GLWindow;

class PartialPresentGLTest : public test::GLTest {
protected:
    static void fill(const PixelBox& b, float r, float g, float bl) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.x, b.y, b.width, b.height);
        glClearColor(r, g, bl, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // The colour the window shows at (x, y) from its bottom left.
    static test::Rgba at(const std::vector<std::uint8_t>& image, int x, int y) {
        const std::uint8_t* p = &image[(std::size_t(y) * GLWindow::width + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(PartialPresentGLTest, ABoxShownAloneChangesOnlyThatBoxOfTheWindow) {
    PartialPresent present;
    present.refresh(GLWindow::width, GLWindow::height);
    ASSERT_TRUE(present.available()) << "Xvfb's GLX offers GLX_MESA_copy_sub_buffer on both providers";

    // 1. A whole frame, swapped: blue, with a red square from (100, 100) to (300, 250).
    const PixelBox whole{0, 0, GLWindow::width, GLWindow::height};
    fill(whole, 0, 0, 1);
    fill({100, 100, 200, 150}, 1, 0, 0);
    SDL_GL_SwapBuffers();
    // 2. The next frame is green, with yellow in a box across the square's right edge; only
    // the box is shown.
    const PixelBox box{250, 200, 120, 90};
    fill(whole, 0, 1, 0);
    fill(box, 1, 1, 0);
    ASSERT_TRUE(present.show(box));

    const std::vector<std::uint8_t> window = test::readWindowImage(GLWindow::width, GLWindow::height);
    ASSERT_EQ(window.size(), std::size_t(GLWindow::width) * GLWindow::height * 4);
    const test::Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
    // The box's corners, then the pixels just outside each of its sides.
    const struct {
        int x, y;
        test::Rgba colour;
    } probes[] = {{250, 200, yellow}, {369, 200, yellow}, {250, 289, yellow}, {369, 289, yellow},
                  {249, 200, red},    {370, 200, blue},   {250, 199, red},    {250, 290, blue},
                  {10, 10, blue},     {150, 150, red},    {790, 590, blue}};
    for (const auto& p : probes) {
        EXPECT_EQ(at(window, p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(PartialPresentGLTest, TurnedOffEveryFrameIsSwappedWhole) {
    PartialPresent present;
    renderSwitches().partialPresent = false;
    present.refresh(GLWindow::width, GLWindow::height);
    EXPECT_FALSE(present.available());
    renderSwitches().partialPresent = true;
    EXPECT_TRUE(present.available());
    // A context drawn at another size than its window (a scaled fullscreen picture under
    // sdl12-compat) is only ever swapped whole; classic SDL draws straight into the window.
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    present.refresh(GLWindow::width / 2, GLWindow::height / 2);
    EXPECT_EQ(present.available(), framebuffer == 0);
}

// A box beyond the window's edge, or a window that changed its size since the refresh
// (sdl12-compat makes a fullscreen window the screen's size after the mode is set), takes no
// part: copied, it would be an X error, which ends the program. The frame is then shown whole
// by the caller, and no part is offered until the next refresh.
TEST_F(PartialPresentGLTest, NoPartBeyondTheWindowOrAfterItsSizeChanged) {
    PartialPresent present;
    present.refresh(GLWindow::width, GLWindow::height);
    ASSERT_TRUE(present.available());
    const PixelBox beyond[] = {{700, 550, 120, 90}, {-10, 100, 50, 50}, {100, 590, 50, 50}, {100, 100, 0, 10}};
    for (const PixelBox& box : beyond) {
        SCOPED_TRACE(testing::Message() << box.x << ", " << box.y << ", " << box.width << " x " << box.height);
        present.refresh(GLWindow::width, GLWindow::height);
        EXPECT_FALSE(present.show(box));
        EXPECT_FALSE(present.available());
    }
    present.refresh(GLWindow::width, GLWindow::height);
    EXPECT_TRUE(present.show({10, 10, 50, 50}));

    {
        struct Restore {
            ~Restore() { test::resizeWindow(GLWindow::width, GLWindow::height); }
        } restore;
        test::resizeWindow(GLWindow::width - 100, GLWindow::height - 100);
        EXPECT_FALSE(present.show({10, 10, 50, 50}));
        EXPECT_FALSE(present.available());
    }
    present.refresh(GLWindow::width, GLWindow::height);
    EXPECT_TRUE(present.available());
}

}  // namespace
}  // namespace tarn
