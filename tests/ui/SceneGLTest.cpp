// The scene's passes as the game's renderer draws a frame (FrameRenderer::draw), in a real
// window from the game camera, with plain boxes for pieces and an untextured board: the mirror
// image stays inside the board's outline, overlapping shadows darken no more than one, the
// shadows keep their screen direction as the board turns, the stencil buffer is left alone
// when both are off, and the background fills a window at its own proportions.
#include "ui/FrameRenderer.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/Texture.h"
#include "rules/Game.h"
#include "tests/support/BoardScene.h"
#include "tests/support/BoxPieces.h"
#include "tests/support/GLWindow.h"
#include "tests/support/SourceDir.h"

namespace tarn {
namespace {

using test::GLWindow;
using test::Rgba;
using Image = std::vector<std::uint8_t>;

const std::string dataDir = tarn::test::sourceDir() + "/tests/render/data/";

class SceneGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        setupGL();
        resizeGL(GLWindow::width, GLWindow::height);
        // Red on the left half, blue on the right.
        ASSERT_TRUE(background_.load(dataDir + "halves.jpg"));
        background_.upload();
    }
    void TearDown() override {
        background_.destroyGL();
        GLTest::TearDown();
    }

    struct Frame {
        bool reflections = false;
        bool shadows = false;
        bool pieces = true;  // the normal pass of the pieces
        bool background = true;
        int height = GLWindow::height;  // the height resizeGL was given
    };
    // One frame through the game's renderer, after the main loop's clear, with `pieces` drawn
    // by every pass that draws the pieces. A renderer of its own each time, so that nothing
    // kept from an earlier frame stands in for what this one draws.
    Image drawFrame(const Frame& f, const std::function<void()>& pieces) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        test::BoxPieces set([&](const Game&) { pieces(); });
        FrameSnapshot frame;
        frame.view = view_;
        frame.game = game_;
        // No font is loaded here: no coordinates.
        frame.options = {f.reflections, f.shadows, true, false, false};
        frame.width = GLWindow::width;
        frame.height = f.height;
        frame.pieces = set.poses(game_);
        frame.marks = board_.marks();
        FrameRenderer renderer;
        FrameRenderer::LeftOut leftOut;
        leftOut.pieces = !f.pieces;
        renderer.setLeftOut(leftOut);
        renderer.draw(frame, {&board_, &set, f.background ? &background_ : nullptr});
        Image image = GLWindow::readRegion(0, 0, GLWindow::width, GLWindow::height);
        renderer.destroyGL();
        return image;
    }

    // The board's outline x in [0, 8], z in [-8, 0] as the camera shows it; inside tells
    // whether a pixel lies in it or within `margin` pixels of it (negative: that far in).
    struct Outline {
        test::Pixel corners[4];
    };
    Outline boardOutline() {
        applyCamera(view_);
        return {{test::projectPoint(0, 0, 0), test::projectPoint(8, 0, 0),
                 test::projectPoint(8, 0, -8), test::projectPoint(0, 0, -8)}};
    }
    static bool inside(const Outline& outline, int px, int py, double margin) {
        const test::Pixel* corners = outline.corners;
        const double x = px + 0.5, y = py + 0.5;
        for (int i = 0; i < 4; ++i) {
            const test::Pixel a = corners[i], b = corners[(i + 1) % 4];
            const double ex = b.x - a.x, ey = b.y - a.y;
            // The corners run counter-clockwise on the screen: inside is to the left.
            const double cross = ex * (y - a.y) - ey * (x - a.x);
            if (cross / std::hypot(ex, ey) < -margin) return false;
        }
        return true;
    }

    static Rgba pixel(const Image& image, int x, int y) {
        const std::uint8_t* c = &image[(std::size_t(y) * GLWindow::width + x) * 4];
        return {c[0], c[1], c[2], c[3]};
    }
    static int brightness(Rgba c) { return c.r + c.g + c.b; }

    View view_;
    GraniteTheme board_;  // no pictures: a plain grey board
    Game game_;
    Texture background_;
};

void whiteBox(int file, int rank, double height) {
    glColor3f(1, 1, 1);
    test::drawBoxOn(file, rank, 0.3, height);
}

TEST_F(SceneGLTest, MirrorImageAppearsOnlyInsideTheBoardOutline) {
    // Tall boxes at the corners and edges: unclipped, their mirror images would reach far
    // past the board's edges onto the frame and the background.
    const auto pieces = [] {
        whiteBox(0, 0, 3);
        whiteBox(7, 0, 3);
        whiteBox(0, 7, 3);
        whiteBox(4, 0, 3);
        whiteBox(7, 4, 3);
    };
    Frame plain;
    const Image without = drawFrame(plain, pieces);
    Frame mirrored;
    mirrored.reflections = true;
    const Image with = drawFrame(mirrored, pieces);
    const Outline outline = boardOutline();
    int within = 0, beyond = 0;
    for (int y = 0; y < GLWindow::height; ++y) {
        for (int x = 0; x < GLWindow::width; ++x) {
            if (pixel(with, x, y) == pixel(without, x, y)) continue;
            if (inside(outline, x, y, 1.0)) {
                ++within;
            } else {
                ++beyond;
            }
        }
    }
    EXPECT_GT(within, 2000) << "the mirror image shows through the squares";
    EXPECT_EQ(beyond, 0) << "mirrored pixels over the frame or the background";
    // The pass leaves the normal state behind it.
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    EXPECT_EQ(cull, GL_BACK);
}

// The darkest colour inside the board, and how many pixels have it; the frame and what
// lies beyond the board are left out, the board itself being one flat grey.
struct Darkest {
    Rgba colour;
    int count = 0;
};

TEST_F(SceneGLTest, OverlappingShadowsDarkenNoMoreThanOne) {
    Frame f;
    f.shadows = true;
    f.pieces = false;  // only the shadows, so that nothing hides them
    const Outline outline = boardOutline();
    const auto darkest = [&](const Image& image) {
        Darkest d;
        d.colour = {255, 255, 255, 255};
        for (int y = 0; y < GLWindow::height; ++y) {
            for (int x = 0; x < GLWindow::width; ++x) {
                if (!inside(outline, x, y, -2.0)) continue;
                const Rgba c = pixel(image, x, y);
                if (brightness(c) < brightness(d.colour)) d = {c, 0};
                if (c == d.colour) ++d.count;
            }
        }
        return d;
    };
    const Darkest none = darkest(drawFrame(f, [] {}));
    const Image oneImage = drawFrame(f, [] { whiteBox(3, 3, 2); });
    const Darkest one = darkest(oneImage);
    EXPECT_LT(brightness(one.colour), brightness(none.colour) - 60) << "no shadow";

    // The same box twice: two shadows on exactly the same pixels.
    EXPECT_TRUE(drawFrame(f, [] { whiteBox(3, 3, 2), whiteBox(3, 3, 2); }) == oneImage);

    // A box in front of the other, towards the light, shades it and most of its shadow:
    // more shadow, but no darker.
    const Darkest other = darkest(drawFrame(f, [] { whiteBox(4, 2, 2); }));
    const Darkest two = darkest(drawFrame(f, [] { whiteBox(3, 3, 2), whiteBox(4, 2, 2); }));
    EXPECT_EQ(other.colour, one.colour);
    EXPECT_EQ(two.colour, one.colour);
    EXPECT_GT(two.count, std::max(one.count, other.count));
    EXPECT_LT(two.count, one.count + other.count) << "the shadows do not overlap";
    RecordProperty("shadowPixels", std::to_string(one.count) + " + " + std::to_string(other.count) +
                                       " -> " + std::to_string(two.count));
}

TEST_F(SceneGLTest, ShadowsKeepTheirScreenDirectionAsTheBoardTurns) {
    Frame f;
    f.shadows = true;
    f.pieces = false;
    f.background = false;
    const auto box = [] {
        glColor3f(1, 1, 1);
        test::drawBox(3.7, -4.3, 4.3, -3.7, 2);  // on the board's centre
    };
    double firstAngle = 0;
    for (double yaw : {0.0, 90.0, 180.0, -90.0, 450.0}) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw);
        view_.yaw = yaw;
        const Image plain = drawFrame(f, [] {});
        const Image shaded = drawFrame(f, box);
        // The centre of the darkened pixels, seen from where the box stands.
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < GLWindow::height; ++y) {
            for (int x = 0; x < GLWindow::width; ++x) {
                if (pixel(shaded, x, y) == pixel(plain, x, y)) continue;
                sx += x, sy += y, ++n;
            }
        }
        ASSERT_GT(n, 1000);
        applyCamera(view_);
        const test::Pixel foot = test::projectPoint(4, 0, -4);
        const double angle = std::atan2(sy / n - foot.y, sx / n - foot.x) * 180 / 3.14159265358979;
        const double length = std::hypot(sy / n - foot.y, sx / n - foot.x);
        EXPECT_GT(length, 10) << "the shadow falls to one side";
        if (yaw == 0) firstAngle = angle;
        EXPECT_NEAR(angle, firstAngle, 2.0);
    }
}

TEST_F(SceneGLTest, WithReflectionsAndShadowsOffTheStencilIsNotTouched) {
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    ASSERT_GE(bits, 1);
    const GLuint sentinel = bits >= 8 ? 0xA5 : 1;
    const auto readStencil = [] {
        std::vector<GLuint> values(std::size_t(GLWindow::width) * GLWindow::height);
        test::readFramePixels(0, 0, GLWindow::width, GLWindow::height, GL_STENCIL_INDEX, GL_UNSIGNED_INT,
                              values.data());
        return values;
    };
    const auto piece = [] { whiteBox(3, 3, 2); };
    glClearStencil(GLint(sentinel));  // drawFrame's clear fills the stencil with it
    Frame f;
    board_.hover(Square('d', 4));
    drawFrame(f, piece);
    int changed = 0;
    for (GLuint v : readStencil()) changed += v != sentinel;
    EXPECT_EQ(changed, 0);

    // The read-back sees what the shadow pass writes.
    f.shadows = true;
    drawFrame(f, piece);
    changed = 0;
    for (GLuint v : readStencil()) changed += v != sentinel;
    EXPECT_GT(changed, 1000);
}

TEST_F(SceneGLTest, BackgroundFillsEveryWindowAtItsOwnProportions) {
    Frame f;
    f.pieces = false;
    const auto isBlack = [](Rgba c) { return c.r == 0 && c.g == 0 && c.b == 0; };
    const auto isRed = [](Rgba c) { return c.r > 200 && c.g < 40 && c.b < 40; };
    const auto isBlue = [](Rgba c) { return c.b > 200 && c.r < 40 && c.g < 40; };

    // 4:3: the picture reaches every edge (but for a row at the top and the bottom), upright.
    // The pixels next to its left and right edges and its middle are left out: there the
    // filter mixes in the other half of this two-colour picture.
    Image image = drawFrame(f, [] {});
    for (int y : {3, 300, 596}) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        EXPECT_TRUE(isRed(pixel(image, 4, y))) << pixel(image, 4, y);
        EXPECT_TRUE(isBlue(pixel(image, GLWindow::width - 5, y))) << pixel(image, 795, y);
    }
    // It lies behind everything: the board's centre is the board's own colour.
    Frame boardOnly = f;
    boardOnly.background = false;
    applyCamera(view_);
    const test::Pixel centre = test::projectPoint(4, 0, -4);
    const Rgba boardColour = pixel(drawFrame(boardOnly, [] {}), centre.x, centre.y);
    EXPECT_EQ(pixel(image, centre.x, centre.y), boardColour);

    // 8:3: the picture covers the whole width, its middle at the window's middle, cut at the
    // top and bottom rather than stretched; no column is left black.
    resizeGL(GLWindow::width, GLWindow::height / 2);
    f.height = GLWindow::height / 2;
    image = drawFrame(f, [] {});
    const int y = GLWindow::height / 2 - 10;  // above the far edge of the board
    for (int x : {0, 100, 195, 206, 390}) EXPECT_TRUE(isRed(pixel(image, x, y))) << x << ": " << pixel(image, x, y);
    for (int x : {410, 593, 605, 700, 799}) EXPECT_TRUE(isBlue(pixel(image, x, y))) << x << ": " << pixel(image, x, y);
    for (int x : {0, 799}) EXPECT_FALSE(isBlack(pixel(image, x, 1))) << x;
}

}  // namespace
}  // namespace tarn
