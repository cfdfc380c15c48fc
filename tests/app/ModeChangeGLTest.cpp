// What the window keeps across changes of video mode, on either SDL 1.2 provider (classic SDL
// or sdl12-compat, see ./test): a texture, a display list and the font, deleted before each
// change and made again after it from what is kept in memory, draw exactly as before; the
// window keeps its title; and SIGTERM and SIGINT end the loop through SDL_QUIT.
#include "app/MainLoop.h"

#include "app/Settings.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "tests/support/GLWindow.h"
#include "ui/FontRegistry.h"
#include "ui/UserEvent.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

// After GoogleTest: the X11 headers that this one brings in define None and Bool as macros.
#include <SDL/SDL_syswm.h>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace tarn;

namespace {

const std::string sourceDir = tarn::test::sourceDir();

// The name of the window that the window manager sees, as the X server has it (not as SDL
// remembers it). Classic SDL draws into a child of that window and gives the managed one as
// wmwindow; sdl12-compat draws into the managed window itself and leaves wmwindow 0.
std::string windowNameInX() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1) return "(no window information: " + std::string(SDL_GetError()) + ")";
    const auto window = info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window;
    // The instrumented pass preloads the sanitizer runtime into this program; xprop must not
    // inherit it, or its exit report would mix with the answer.
    const std::string command = "env -u LD_PRELOAD xprop -id " + std::to_string(window) + " WM_NAME 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// Draws a picture, a display list and a line of text in the bottom left 760 x 240 pixels at
// any window size, and switches the mode through the loop's own events after every two
// frames: 1280x1024, back to 800x600, fullscreen, windowed again, then quits.
struct ObjectClient : LoopClient {
    Texture picture;
    Mesh square;
    std::vector<std::uint8_t> reference;  // the first frame's strip
    int width = 800, height = 600;
    int framesInMode = 0, step = 0;
    int framesCompared = 0, framesDifferent = 0;
    std::vector<std::string> titles;

    static constexpr int stripW = 760, stripH = 240;

    bool handleEvent(const SDL_Event&) override { return false; }
    void destroyGLObjects() override {
        picture.destroyGL();
        square.deleteList();
        destroyFontsGL();
    }
    void restoreGL(int w, int h) override {
        width = w, height = h;
        picture.upload();
        square.buildList();
        reloadFonts();
        framesInMode = 0;
        titles.push_back(windowNameInX());
    }
    void selectResolutionChoice(const std::string&) override {}
    void setFullscreenChoice(bool) override {}

    void drawFrame() override {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);

        picture.bind();
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2d(0, 1), glVertex2d(20, 20);
        glTexCoord2d(1, 1), glVertex2d(220, 20);
        glTexCoord2d(1, 0), glVertex2d(220, 220);
        glTexCoord2d(0, 0), glVertex2d(20, 220);
        glEnd();
        glDisable(GL_TEXTURE_2D);

        glPushMatrix();
        glTranslated(260, 20, 0);
        glScaled(200, 200, 1);
        glColor3f(0, 1, 0);
        square.drawMesh();
        glPopMatrix();

        glPushMatrix();
        glTranslated(500, 100, 0);
        glColor3f(1, 1, 1);
        printText(0, 0, "Tarn");
        glPopMatrix();

        std::vector<std::uint8_t> strip(std::size_t(stripW) * stripH * 4);
        test::readFramePixels(0, 0, stripW, stripH, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
        if (reference.empty()) {
            reference = strip;
        } else {
            ++framesCompared;
            if (strip != reference) ++framesDifferent;
        }
        if (++framesInMode == 2) nextStep();
    }

    void nextStep() {
        switch (step++) {
        case 0: postUserEvent(selectResolutionCode(4)), postUserEvent(ApplyResolution); break;
        case 1: postUserEvent(selectResolutionCode(1)), postUserEvent(ApplyResolution); break;
        case 2: postUserEvent(ToggleFullscreen), postUserEvent(ApplyResolution); break;
        case 3: postUserEvent(ToggleFullscreen), postUserEvent(ApplyResolution); break;
        default: {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        }
    }

    // The colour of the reference strip at (x, y).
    test::Rgba at(int x, int y) const {
        const std::uint8_t* p = &reference[(std::size_t(y) * stripW + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

class ModeChangeGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings() = Settings{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        loop.rememberStartMode();
    }
    void TearDown() override {
        destroyFontsGL();
        SDL_Quit();
    }
    MainLoop loop;
};

TEST_F(ModeChangeGLTest, ObjectsMadeAgainDrawAsBeforeAndTheTitleStays) {
    ObjectClient client;
    ASSERT_TRUE(client.picture.load(sourceDir + "/tests/render/data/halves.jpg"));
    client.square.setCentring(false, false, false);
    std::istringstream obj("v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 1//1 3//1 4//1\n");
    ASSERT_TRUE(client.square.loadObj(obj));
    ASSERT_TRUE(addFont("sans", sourceDir + "/fonts/CHAUCER.TTF", 32));
    client.restoreGL(800, 600);  // as start-up does after the first mode

    EXPECT_EQ(loop.run(client), 0);
    EXPECT_EQ(loop.modeChanges(), 4);
    // Two frames in each of the five modes and one more after the quit, less the reference.
    EXPECT_EQ(client.framesCompared, 10);
    EXPECT_EQ(client.framesDifferent, 0);

    // The reference itself shows all three: the picture's red and blue halves, the green list
    // and the text's white ink.
    ASSERT_FALSE(client.reference.empty());
    auto near = [](test::Rgba c, int r, int g, int b) {
        return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
    };
    EXPECT_PRED4(near, client.at(70, 120), 255, 0, 0);  // JPEG colours are near, not exact
    EXPECT_PRED4(near, client.at(170, 120), 0, 0, 255);
    EXPECT_EQ(client.at(360, 120), (test::Rgba{0, 255, 0, 255}));
    int ink = 0;
    for (int y = 80; y < 160; ++y)
        for (int x = 480; x < 620; ++x) ink += client.at(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(ink, 200);

    ASSERT_EQ(client.titles.size(), 5u);
    for (const std::string& title : client.titles) EXPECT_EQ(title, "WM_NAME(STRING) = \"Tarn Chess 1.0\"\n");
}

// Both providers turn SIGTERM and SIGINT into SDL_QUIT (SDL_INIT_NOPARACHUTE leaves these two
// handlers in place), so a signal ends the loop with status 0 after one more frame.
struct SignalClient : LoopClient {
    int signal = 0;
    int frames = 0, framesAfterSignal = 0;
    bool quitSeen = false;
    bool handleEvent(const SDL_Event& e) override {
        if (e.type == SDL_QUIT) quitSeen = true;
        return false;
    }
    void drawFrame() override {
        if (++frames == 3) std::raise(signal);
        if (frames > 3) ++framesAfterSignal;
        if (frames > 500) {  // the signal was lost: end the loop so that the test can fail
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    void destroyGLObjects() override {}
    void restoreGL(int, int) override {}
    void selectResolutionChoice(const std::string&) override {}
    void setFullscreenChoice(bool) override {}
};

TEST_F(ModeChangeGLTest, SigtermAndSigintEndTheLoopThroughQuit) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        MainLoop another;
        SignalClient client;
        client.signal = signal;
        EXPECT_EQ(another.run(client), 0);
        EXPECT_TRUE(client.quitSeen);
        EXPECT_LE(client.framesAfterSignal, 2);  // the quit arrives with the next drain
    }
}

}  // namespace

// A fullscreen resolution is stored as soon as it is chosen, "Apply resolution" or not, so a
// mode this display cannot set can be what the next start finds. Start-up then opens the
// default window and stores it (or every later start would fail the same way); only when
// that fails too does it give up, with the one message and the Settings as they were.
namespace {
bool everyModeFails = false;
SDL_Surface* failingFullscreen(int width, int height, int bpp, Uint32 flags) {
    if (everyModeFails || (flags & SDL_FULLSCREEN)) {
        SDL_SetError("No video mode large enough for %dx%d", width, height);
        return nullptr;
    }
    return SDL_SetVideoMode(width, height, bpp, flags);
}
}  // namespace

TEST(StartModeGLTest, AStoredModeThatCannotBeSetGivesWayToTheDefaultWindow) {
    for (bool allFail : {false, true}) {
        SCOPED_TRACE(allFail ? "no mode can be set" : "no fullscreen mode can be set");
        everyModeFails = allFail;
        settings() = Settings{};
        settings().resolution = 6;  // 1600x1200
        settings().fullscreen = true;
        MainLoop loop;
        loop.setScreen({});  // a screen of unknown size: the stored mode is tried
        loop.setVideoMode = failingFullscreen;
        testing::internal::CaptureStderr();
        const bool opened = loop.openWindow(SDL_INIT_NOPARACHUTE);
        const std::string err = testing::internal::GetCapturedStderr();
        if (allFail) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(err, "Video mode set failed: No video mode large enough for 1600x1200\n");  // the stored mode's
            EXPECT_EQ(settings().resolution, 6);
            EXPECT_TRUE(settings().fullscreen);
        } else {
            ASSERT_TRUE(opened);
            EXPECT_EQ(err, "Video mode set failed: No video mode large enough for 1600x1200\nUsing 800x600 in a window\n");
            const SDL_Surface* surface = SDL_GetVideoSurface();
            ASSERT_NE(surface, nullptr);
            EXPECT_EQ(surface->w, 800);
            EXPECT_EQ(surface->h, 600);
            EXPECT_FALSE(surface->flags & SDL_FULLSCREEN);
            EXPECT_EQ(settings().resolution, 1);
            EXPECT_FALSE(settings().fullscreen);
            loop.rememberStartMode();
            EXPECT_EQ(loop.lastGood().name, "800x600");
            EXPECT_FALSE(loop.lastGood().fullscreen);
        }
        SDL_Quit();
    }
    everyModeFails = false;
    settings() = Settings{};
}

// A size stored on a larger screen gives way at start to the largest size of the list that the
// screen can show within it, with a line saying so; in a window when the screen has no
// fullscreen mode for it.
TEST(StartModeGLTest, AStoredSizeTheScreenCannotShowGivesWayAtStart) {
    const struct {
        bool fullscreen;
        const char* line;
    } cases[] = {{false, "1600x1200 does not fit this 1920x1080 screen: using 1400x1050 in a window\n"},
                 {true, "This 1920x1080 screen has no 1600x1200 fullscreen mode: using 1400x1050 in a window\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        settings() = Settings{};
        settings().resolution = 6;  // 1600x1200
        settings().fullscreen = c.fullscreen;
        MainLoop loop;
        loop.setScreen({1920, 1080, false, {}});  // a 1080-row screen with no fullscreen modes
        testing::internal::CaptureStderr();
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        const SDL_Surface* surface = SDL_GetVideoSurface();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->h, 1050);
        EXPECT_FALSE(surface->flags & SDL_FULLSCREEN);
        EXPECT_EQ(settings().resolution, 5);
        EXPECT_FALSE(settings().fullscreen);
        SDL_Quit();
    }
    settings() = Settings{};
}
