// The loading screen in a real window: where the logos and the caption land, the font
// found in the second place without a message, a missing logo reported once and left
// black, and a retry that completes the screen once the picture is there.
#include "ui/LoadingScreen.h"
#include "platform/ResourcePath.h"

#include "app/MainLoop.h"
#include "app/Settings.h"
#include "render/Camera.h"
#include "tests/support/GLWindow.h"
#include "ui/FontRegistry.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/support/TempFolder.h"
#include "tests/support/SourceDir.h"

namespace fs = std::filesystem;
using namespace tarn;

namespace {

const std::string fontFile = tarn::test::sourceDir() + "/fonts/CHAUCER.TTF";

// A flat picture saved as BMP; the decoder goes by content, not by the file's name.
void writePicture(const fs::path& path, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    fs::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

struct Pixel { int r, g, b; };

class LoadingScreenGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fontFile)) GTEST_SKIP() << "no font at " << fontFile;
        root = folder.path();
        ASSERT_FALSE(folder.path().empty());
        oldCwd = fs::current_path();
        fs::create_directories(root / "cwd" / "fonts");
        fs::copy_file(fontFile, root / "cwd" / "fonts" / "CHAUCER.TTF");  // second place only
        fs::current_path(root / "cwd");
        settings() = Settings{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        setupGL();
        resizeGL(800, 600);
        reloadFonts();  // a new context: fonts an earlier test registered are built again
    }
    void TearDown() override {
        if (root.empty()) return;
        SDL_Quit();
        fs::current_path(oldCwd);
    }
    // One frame as the frame cycle draws it, read back before the swap.
    void drawFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        screen.draw();
        glFinish();
    }
    // The window pixel where the plane point (x, y) at 106 units in front of the eye lands.
    Pixel at(double x, double y) {
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, y, -106, model, proj, view, &wx, &wy, &wz);
        unsigned char p[4];
        test::readFramePixels(int(wx), int(wy), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }
    // Lit pixels of the caption's area (plane x -7..10, y -26..-21), red at least as much as
    // green: the caption is red or, at the low point of its pulse, faint pink.
    int captionPixels() {
        int count = 0;
        for (double x = -7; x < 10; x += 0.25)
            for (double y = -26; y < -21; y += 0.25) {
                Pixel p = at(x, y);
                if (p.r > 25 && p.r >= p.g && p.r >= p.b) ++count;
            }
        return count;
    }
    test::TempFolder folder;  // removed with its files after TearDown
    fs::path root, oldCwd;
    MainLoop loop;
    LoadingScreen screen;
};

TEST_F(LoadingScreenGLTest, DrawsBothLogosAndTheCaptionWhereTheyBelong) {
    writePicture(root / "art" / "logo.jpg", 64, 32, 0, 0, 255);      // "../art", the first place
    writePicture(root / "cwd" / "art" / "tarn.jpg", 16, 16, 0, 255, 0);  // "art", the second
    testing::internal::CaptureStderr();
    drawFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(screen.ready());
    EXPECT_TRUE(screen.logo().isUploaded());

    Pixel logo = at(0, 2);
    EXPECT_GT(logo.b, 200);
    EXPECT_LT(logo.r + logo.g, 40);
    Pixel mark = at(31, -23);
    EXPECT_GT(mark.g, 200);
    EXPECT_LT(mark.r + mark.b, 40);
    // Around the quads, and between the product logo and the window's bottom edge: black.
    for (auto [x, y] : {std::pair{-36.0, 0.0}, {0.0, 21.0}, {20.0, -20.0}, {25.0, -23.0}, {31.0, -27.3}}) {
        Pixel p = at(x, y);  // just outside the quads: black
        EXPECT_EQ(p.r + p.g + p.b, 0) << x << ", " << y;
    }
    EXPECT_GT(captionPixels(), 10);
}

TEST_F(LoadingScreenGLTest, MissingLogoIsReportedOnceLeftBlackAndRetried) {
    writePicture(root / "cwd" / "art" / "tarn.jpg", 16, 16, 0, 255, 0);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) drawFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), missingResourceMessage("art", "logo.jpg") + "\nFailed to load logo\n");
    EXPECT_FALSE(screen.ready());
    Pixel hole = at(0, 2);
    EXPECT_EQ(hole.r + hole.g + hole.b, 0);  // black, not some other texture
    EXPECT_GT(captionPixels(), 10);            // the font is in place all the same

    // The picture turns up: the next frame completes the screen without a second font.
    writePicture(root / "cwd" / "art" / "logo.jpg", 64, 32, 255, 255, 255);
    testing::internal::CaptureStderr();
    drawFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(screen.ready());
    Pixel logo = at(0, 2);
    EXPECT_GT(logo.r + logo.g + logo.b, 600);
    EXPECT_GT(at(31, -23).g, 200);
}

TEST_F(LoadingScreenGLTest, MissingProductLogoIsReportedWithItsOwnMessage) {
    writePicture(root / "art" / "logo.jpg", 64, 32, 0, 0, 255);
    testing::internal::CaptureStderr();
    drawFrame();
    drawFrame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              missingResourceMessage("art", "tarn.jpg") + "\nFailed to load tarn logo\n");
    EXPECT_GT(at(0, 2).b, 200);  // the logo that did load is shown
    Pixel hole = at(31, -23);
    EXPECT_EQ(hole.r + hole.g + hole.b, 0);
}

TEST(LoadingScreenCaption, PulsesBetweenOneAndPointTwoEvery3600Milliseconds) {
    struct Case { std::uint32_t ticks; double c; };
    const Case cases[] = {{0, 1.0}, {1800, 0.2}, {3600, 1.0}, {900, 0.6}, {36000, 1.0}, {5400, 0.2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ticks);
        EXPECT_NEAR(LoadingScreen::captionStrength(k.ticks), k.c, 1e-3);
    }
}

}  // namespace
