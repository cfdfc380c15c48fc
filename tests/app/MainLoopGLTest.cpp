// The main loop in-process under a real X display: mode changes through the user events
// while another thread keeps posting, the fall-back to the last good mode, and the last
// resort when even that mode fails. A recording client stands in for the application.
#include "app/MainLoop.h"

#include "app/Settings.h"
#include "tests/support/GLWindow.h"
#include "tests/support/WindowImage.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace tarn;

namespace {

constexpr int noiseCode = 99;  // a code no handler knows: only counted

struct RecordingClient : LoopClient {
    std::atomic<int> frames{0};
    std::atomic<int> restores{0};
    int destroys = 0;
    bool glLive = false;
    bool orderBroken = false;
    GLuint texture = 0;
    std::vector<long> noise;
    std::vector<int> resizesSeen;  // widths of resize events handed on
    std::vector<std::string> resolutionChoices;
    std::vector<bool> fullscreenChoices;
    int framesWithoutObjects = 0;
    int wrongCornerColour = 0;
    int lastWidth = 0, lastHeight = 0;

    // A storm that feeds itself: each noise event handled posts the next one while this is
    // above zero, so the queue never runs empty; the quit follows the last one.
    int stormLeft = 0;
    std::vector<Uint32> stormTicks;        // SDL ticks at which each storm event was handled
    std::vector<std::size_t> stormFrames;  // how many storm events came before each frame

    bool handleEvent(const SDL_Event& e) override {
        if (e.type == SDL_USEREVENT && e.user.code == noiseCode) {
            noise.push_back(reinterpret_cast<long>(e.user.data1));
            if (stormLeft > 0) {
                stormTicks.push_back(SDL_GetTicks());
                // Each event takes a little while, as real handlers do, so that a batch of
                // them lasts longer than a frame's interval on any machine.
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(50);
                while (std::chrono::steady_clock::now() < until) {
                }
                --stormLeft;
                SDL_Event next = e;
                next.user.data1 = reinterpret_cast<void*>(long(noise.size()));
                if (stormLeft == 0) next.type = SDL_QUIT;
                SDL_PushEvent(&next);
            }
        }
        if (e.type == SDL_VIDEORESIZE) resizesSeen.push_back(e.resize.w);
        return false;
    }
    void drawFrame() override {
        if (stormLeft > 0 && !stormTicks.empty()) stormFrames.push_back(stormTicks.size());
        if (!glLive || !glIsTexture(texture)) ++framesWithoutObjects;
        // The whole new window must be drawable: the top right pixel takes the clear colour.
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        unsigned char px[4] = {};
        test::readFramePixels(lastWidth - 1, lastHeight - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        if (px[0] != 0 || px[1] != 255) ++wrongCornerColour;
        ++frames;
    }
    void destroyGLObjects() override {
        if (glLive) glDeleteTextures(1, &texture);
        glLive = false;
        ++destroys;
    }
    void restoreGL(int w, int h) override {
        if (glLive) orderBroken = true;  // made twice without a delete between
        SDL_Surface* surface = SDL_GetVideoSurface();
        if (!surface || surface->w != w || surface->h != h) orderBroken = true;
        glViewport(0, 0, w, h);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glLive = true;
        lastWidth = w;
        lastHeight = h;
        ++restores;
    }
    void selectResolutionChoice(const std::string& name) override { resolutionChoices.push_back(name); }
    void setFullscreenChoice(bool on) override { fullscreenChoices.push_back(on); }
};

void push(int code, long data = 0) { ASSERT_TRUE(postUserEvent(code, reinterpret_cast<void*>(data))); }

void pushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    while (SDL_PushEvent(&quit) != 0) SDL_Delay(1);
}

// Waits until `done` holds, at most `seconds`; false on time-out.
template <class F>
bool waitFor(F done, double seconds = 20) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class MainLoopGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings() = Settings{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        loop.rememberStartMode();
        client.restoreGL(800, 600);  // what start-up does after the first mode
    }
    void TearDown() override { SDL_Quit(); }
    MainLoop loop;
    RecordingClient client;
};

TEST_F(MainLoopGLTest, OpensTheStoredModeWithCaptionAndBaseFlags) {
    SDL_Surface* s = SDL_GetVideoSurface();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 800);
    EXPECT_EQ(s->h, 600);
    EXPECT_TRUE(s->flags & SDL_OPENGL);
    EXPECT_FALSE(s->flags & SDL_FULLSCREEN);
    EXPECT_FALSE(s->flags & SDL_RESIZABLE);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "Tarn Chess 1.0");
    EXPECT_EQ(loop.baseFlags() & 0x20000007u, 0x20000007u);
    int stencil = 0, doubled = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubled);
    EXPECT_GE(stencil, 1);
    EXPECT_EQ(doubled, 1);
    EXPECT_EQ(loop.pending().name, "800x600");
}

// Twenty mode changes while another thread posts a steady stream of events the whole
// time: every event arrives once and in order, and frames keep coming at every size.
TEST_F(MainLoopGLTest, TwentyModeChangesWhileAThreadPostsLoseNothing) {
    constexpr int changes = 20;
    std::atomic<bool> timedOut{false};
    std::atomic<bool> stopNoise{false};
    std::atomic<long> posted{0};
    std::thread noise([&] {
        while (!stopNoise) {
            push(noiseCode, posted);
            ++posted;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    std::thread changer([&] {
        // As in the game, the window has shown frames before its first change. (Mesa draws the
        // very first frame of a window into a buffer of the size it was created with.)
        if (!waitFor([&] { return client.frames >= 3; })) timedOut = true;
        for (int i = 0; i < changes && !timedOut; ++i) {
            const int index = (i % 2 == 0) ? 4 : 1;  // 1280x1024, then 800x600, ...
            const int before = client.restores;
            push(selectResolutionCode(index));
            push(ApplyResolution);
            if (!waitFor([&] { return client.restores > before; })) timedOut = true;
            const int frames = client.frames;
            if (!waitFor([&] { return client.frames >= frames + 3; })) timedOut = true;
        }
        stopNoise = true;
        noise.join();
        pushQuit();
    });
    EXPECT_EQ(loop.run(client), 0);
    changer.join();

    ASSERT_FALSE(timedOut);
    EXPECT_EQ(loop.modeChanges(), changes);
    EXPECT_EQ(client.restores, changes + 1);
    EXPECT_EQ(client.destroys, changes);
    EXPECT_FALSE(client.orderBroken);
    EXPECT_EQ(client.framesWithoutObjects, 0);
    EXPECT_EQ(client.wrongCornerColour, 0);
    EXPECT_GT(posted, 100);
    ASSERT_EQ(client.noise.size(), std::size_t(posted.load()));
    for (std::size_t i = 0; i < client.noise.size(); ++i) ASSERT_EQ(client.noise[i], long(i));
    EXPECT_EQ(client.resizesSeen.size(), std::size_t(changes));
    SDL_Surface* s = SDL_GetVideoSurface();
    EXPECT_EQ(s->w, 800);  // the last change was to 800x600
    EXPECT_EQ(settings().resolution, 1);
}

TEST_F(MainLoopGLTest, SelectingWithoutApplyingOnlyChangesTheStoredIndex) {
    push(selectResolutionCode(2));
    push(ToggleFullscreen);
    pushQuit();
    EXPECT_EQ(loop.run(client), 0);
    EXPECT_EQ(settings().resolution, 2);
    EXPECT_TRUE(settings().fullscreen);
    EXPECT_EQ(loop.pending().name, "1024x768");
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_EQ(client.destroys, 0);
}

TEST_F(MainLoopGLTest, FullscreenTogglesTakeEffectAtTheNextApply) {
    push(ToggleFullscreen);
    push(ApplyResolution);
    for (int i = 0; i < 3; ++i) loop.turn(client);
    ASSERT_EQ(client.resizesSeen, std::vector<int>{800}) << "fullscreen 800x600 refused here";
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_TRUE(loop.lastGood().fullscreen);

    push(ToggleFullscreen);
    loop.turn(client);
    EXPECT_TRUE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);  // nothing until applied
    push(ApplyResolution);
    for (int i = 0; i < 3; ++i) loop.turn(client);
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_FALSE(settings().fullscreen);
    EXPECT_FALSE(client.orderBroken);
}

// A size the screen cannot show, fullscreen (no such mode) or in a window (larger than the
// screen), is not applied: the window stays as it was, and nothing is reported (the menu says
// why). A size that fits is applied as usual.
TEST_F(MainLoopGLTest, ASizeTheScreenCannotShowIsNotApplied) {
    loop.setScreen({1280, 1024, false, {{1280, 1024}, {800, 600}}});
    testing::internal::CaptureStderr();
    push(ToggleFullscreen);
    push(selectResolutionCode(7));  // 1920x1080 fullscreen
    push(ApplyResolution);
    push(ToggleFullscreen);
    push(selectResolutionCode(6));  // 1600x1200 in a window
    push(ApplyResolution);
    for (int i = 0; i < 5; ++i) loop.turn(client);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(client.resizesSeen.empty());
    EXPECT_EQ(loop.modeChanges(), 0);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_EQ(settings().resolution, 6);  // stored as chosen, shown again at the next start
    push(selectResolutionCode(4));
    push(ApplyResolution);
    pushQuit();
    EXPECT_EQ(loop.run(client), 0);
    EXPECT_EQ(client.resizesSeen, std::vector<int>{1280});
    EXPECT_EQ(SDL_GetVideoSurface()->h, 1024);
    EXPECT_EQ(client.framesWithoutObjects, 0);
}

// A display that refuses fullscreen 1920x1080, as classic SDL does here; sdl12-compat would
// scale it instead, so the refusal is made here to take the fall-back on both.
SDL_Surface* refusingBigFullscreen(int w, int h, int bpp, Uint32 flags) {
    if (w == 1920 && (flags & SDL_FULLSCREEN)) {
        SDL_SetError("No video mode large enough for %dx%d", w, h);
        return nullptr;
    }
    return SDL_SetVideoMode(w, h, bpp, flags);
}

TEST_F(MainLoopGLTest, UnsettableModeFallsBackToTheLastGoodOne) {
    loop.setScreen({});  // a screen of unknown size: every size is tried
    loop.setVideoMode = refusingBigFullscreen;
    testing::internal::CaptureStderr();
    push(ToggleFullscreen);
    push(selectResolutionCode(7));
    push(ApplyResolution);
    pushQuit();
    EXPECT_EQ(loop.run(client), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Could not get a surface after resize: No video mode large enough for 1920x1080\n"
                   "Using last known good resolution\n");
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_FALSE(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN);
    EXPECT_FALSE(settings().fullscreen);
    EXPECT_EQ(settings().resolution, 1);
    EXPECT_EQ(loop.pending().name, "800x600");
    EXPECT_EQ(client.resolutionChoices, std::vector<std::string>{"800x600"});
    EXPECT_EQ(client.fullscreenChoices, std::vector<bool>{false});
    EXPECT_EQ(client.resizesSeen, std::vector<int>{800});  // only the good mode is handed on
    EXPECT_EQ(client.framesWithoutObjects, 0);
    EXPECT_EQ(client.wrongCornerColour, 0);
}

// A display that refuses every mode but 640x480 windowed, and then that one too.
std::atomic<bool> onlySmallWindow{false};
std::atomic<bool> nothingAtAll{false};
SDL_Surface* refusingSetMode(int w, int h, int bpp, Uint32 flags) {
    if (nothingAtAll) return nullptr;
    if (onlySmallWindow && (w != 640 || (flags & SDL_FULLSCREEN))) return nullptr;
    return SDL_SetVideoMode(w, h, bpp, flags);
}

TEST_F(MainLoopGLTest, WhenTheLastGoodModeFailsTooA640WindowIsTriedOnce) {
    loop.setVideoMode = refusingSetMode;
    onlySmallWindow = true;
    testing::internal::CaptureStderr();
    push(selectResolutionCode(4));
    push(ApplyResolution);
    pushQuit();
    EXPECT_EQ(loop.run(client), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    onlySmallWindow = false;
    EXPECT_NE(err.find("Using 640x480 windowed"), std::string::npos) << err;
    EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
    EXPECT_EQ(settings().resolution, 0);
    EXPECT_EQ(loop.lastGood().name, "640x480");
    EXPECT_EQ(client.resolutionChoices.back(), "640x480");
    EXPECT_FALSE(client.orderBroken);
    EXPECT_GT(client.frames, 0);
    EXPECT_EQ(client.wrongCornerColour, 0);
}

TEST_F(MainLoopGLTest, WhenNoModeAtAllCanBeSetTheLoopEndsWithStatusOne) {
    loop.setVideoMode = refusingSetMode;
    nothingAtAll = true;
    testing::internal::CaptureStderr();
    push(selectResolutionCode(4));
    push(ApplyResolution);
    // No quit is posted: the loop must end by itself, not retry for ever.
    const int status = loop.run(client);
    const std::string err = testing::internal::GetCapturedStderr();
    nothingAtAll = false;
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("No video mode can be set, not even 640x480 windowed"), std::string::npos) << err;
    EXPECT_EQ(client.restores, 1);  // only the start-up one
}

}  // namespace

namespace {

// A picture that changes by itself only within a box: each frame due to time alone is drawn
// within the box and only the box is shown, and any event brings a whole frame again.
struct BoxedPulseClient : LoopClient {
    PixelBox box{300, 250, 100, 60};
    int frames = 0;
    bool eventCame = false;
    bool handleEvent(const SDL_Event&) override { return eventCame = true, false; }
    std::optional<PixelBox> prepareFrame(bool partAllowed) override {
        const bool part = partAllowed && !eventCame;
        eventCame = false;
        return part ? std::optional(box) : std::nullopt;
    }
    void drawFrame() override {
        // Every frame another shade everywhere: the window tells which parts it showed.
        ++frames;
        glClearColor(0, float(frames % 8) / 8, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Animation animation() const override { return Animation::Overlay; }
    void destroyGLObjects() override {}
    void restoreGL(int w, int h) override { glViewport(0, 0, w, h); }
    void selectResolutionChoice(const std::string&) override {}
    void setFullscreenChoice(bool) override {}
};

TEST_F(MainLoopGLTest, FramesDueToTimeAloneAreShownOnlyWithinTheChangingArea) {
    BoxedPulseClient pulse;
    const auto green = [](const std::vector<std::uint8_t>& image, int x, int y) {
        return int(image[(std::size_t(y) * 800 + std::size_t(x)) * 4 + 1]);
    };
    const auto shade = [](int frame) { return int(std::lround((frame % 8) / 8.0 * 255)); };
    // Events of the window's start (focus, exposure) each bring a whole frame; then time alone
    // passes: at most a few turns until frames are shown in part.
    for (int i = 0; i < 50 && loop.partFrames() < 3; ++i) loop.turn(pulse);
    ASSERT_EQ(loop.partFrames(), 3) << "the driver offers GLX_MESA_copy_sub_buffer under Xvfb";
    const int lastWhole = pulse.frames - 3;
    std::vector<std::uint8_t> window = test::readWindowImage(800, 600);
    ASSERT_EQ(window.size(), 800u * 600 * 4);
    EXPECT_EQ(green(window, 300, 250), shade(pulse.frames));
    EXPECT_EQ(green(window, 399, 309), shade(pulse.frames));
    EXPECT_EQ(green(window, 299, 250), shade(lastWhole));
    EXPECT_EQ(green(window, 400, 309), shade(lastWhole));
    EXPECT_EQ(green(window, 10, 590), shade(lastWhole));

    // An event: the next frame is whole.
    push(noiseCode);
    const long parts = loop.partFrames();
    const int before = pulse.frames;
    while (pulse.frames == before) loop.turn(pulse);
    EXPECT_EQ(loop.partFrames(), parts);
    window = test::readWindowImage(800, 600);
    EXPECT_EQ(green(window, 10, 590), shade(pulse.frames));
    EXPECT_EQ(green(window, 350, 280), shade(pulse.frames));
}

// Work bound to time (a clock's flag) is asked every loop turn, with the picture still and no
// event: a turn that it says changed the picture draws a frame, the others draw none.
TEST_F(MainLoopGLTest, StepsBetweenFramesDrawOnlyWhenThePictureChanged) {
    struct SteppedClient : RecordingClient {
        Animation animation() const override { return Animation::None; }
        bool step() override {
            ++steps;
            return changeNow;
        }
        std::uint32_t untilStepDue() const override { return 2; }
        int steps = 0;
        bool changeNow = false;
    } stepped;
    stepped.restoreGL(800, 600);
    // The window's start brings a few whole frames; then it stands still.
    int quiet = 0;
    for (int i = 0; i < 400 && quiet < 20; ++i) {
        const int before = stepped.frames;
        loop.turn(stepped);
        quiet = stepped.frames == before ? quiet + 1 : 0;
    }
    ASSERT_EQ(quiet, 20) << "the picture never stood still";
    const int frames = stepped.frames, steps = stepped.steps;
    for (int i = 0; i < 10; ++i) loop.turn(stepped);
    EXPECT_EQ(stepped.frames, frames);
    EXPECT_EQ(stepped.steps, steps + 10);
    stepped.changeNow = true;
    loop.turn(stepped);
    EXPECT_EQ(stepped.frames, frames + 1);
}

// A storm of 5000 events in which every event handled posts the next: the queue is never
// empty, yet frames keep being drawn, every event is handled in order, and the storm is
// reported in one line. The loop draws after each batch of `maxEventsPerFrame` events once a
// frame is due, so between two frames there is at most one batch more than were handled
// before the frame fell due (a sixtieth of a second after the last, with room for rounding),
// however slow the machine: a rule counted in events, not in time.
TEST_F(MainLoopGLTest, AnEventStormDoesNotStopTheFrames) {
    client.stormLeft = 5000;
    push(noiseCode, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(loop.run(client), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::vector<Uint32>& ticks = client.stormTicks;
    ASSERT_EQ(ticks.size(), 5000u);
    std::vector<std::size_t> frames = client.stormFrames;
    EXPECT_FALSE(frames.empty()) << "no frame in a storm of at least a quarter of a second";
    frames.push_back(ticks.size());  // the storm's end closes the last stretch
    std::size_t previous = 0;        // its start opens the first
    for (std::size_t frame : frames) {
        const std::size_t events = frame - previous;
        if (events > std::size_t(MainLoop::maxEventsPerFrame)) {
            // The events before the last batch were all handled before a frame fell due.
            const Uint32 since = ticks[frame - MainLoop::maxEventsPerFrame - 1] - ticks[previous];
            EXPECT_LT(since, 40u) << events << " events between frames, after event " << previous;
        }
        previous = frame;
    }
    ASSERT_EQ(client.noise.size(), 5000u);
    for (std::size_t i = 0; i < client.noise.size(); ++i) ASSERT_EQ(client.noise[i], long(i));
    EXPECT_EQ(err.find("Events are arriving faster than they can be handled"), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line, not one per frame
}

}  // namespace
