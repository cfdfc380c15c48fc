// The whole program in-process: start-up as the entry function does it, with the real art
// found from the source tree, the load thread, and the loop, while another thread switches
// the resolution back and forth through the user events. Frames keep coming at every size
// and, once the loading screen has given way, every one of them shows the game's picture.
#include "app/ChessApp.h"

#include "app/MainLoop.h"
#include "app/Settings.h"
#include "ui/UserEvent.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "rules/AttackTables.h"

#include <GL/gl.h>
#include "tests/support/KeptGames.h"
#include "tests/support/SourceDir.h"
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace tarn;

namespace {

// The top right corner of the frame just drawn (read before the swap) is lit: the loading
// screen leaves it black, the game's background picture does not, and no caption, list or
// panel reaches it.
bool cornerLit() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    unsigned char rgba[8 * 8 * 4];
    glReadPixels(viewport[2] - 8, viewport[3] - 8, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    int sum = 0;
    for (int i = 0; i < 8 * 8; ++i) sum += rgba[4 * i] + rgba[4 * i + 1] + rgba[4 * i + 2];
    return sum > 8 * 8 * 3 * 2;  // the picture's corner is dark, about 6 of 255, but not black
}

// Forwards to the application and counts what the loop does.
struct CountingClient : LoopClient {
    explicit CountingClient(ChessApp& a) : app(a) {}
    ChessApp& app;
    std::atomic<int> frames{0};
    std::atomic<int> restores{0};
    int picturesShown = 0;
    int framesWithoutPicture = 0;  // after the first that showed it
    bool handleEvent(const SDL_Event& e) override { return app.handleEvent(e); }
    void drawFrame() override {
        app.drawFrame();
        if (cornerLit()) ++picturesShown;
        else if (picturesShown > 0) ++framesWithoutPicture;
        ++frames;
    }
    void destroyGLObjects() override { app.destroyGLObjects(); }
    void restoreGL(int w, int h) override {
        app.restoreGL(w, h);
        ++restores;
    }
    void selectResolutionChoice(const std::string& name) override { app.selectResolutionChoice(name); }
    void setFullscreenChoice(bool on) override { app.setFullscreenChoice(on); }
};

template <class F>
bool waitFor(F done, double seconds = 30) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(AppRunGLTest, ResolutionSwitchesWhileRunningKeepTheProgramDrawing) {
    const auto oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(tarn::test::sourceDir());  // where "art/back.jpg" is found
    settings() = Settings{};
    MainLoop loop;
    ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
    buildAttackTables();
    auto white = makePlayer(settings().whitePlayer, settings().blackStrength);
    auto black = makePlayer(settings().blackPlayer, settings().blackStrength);
    setupGL();
    resizeGL(800, 600);
    test::keepGamesInRunFolder();
    ChessApp& app = ChessApp::instance();
    app.attach(std::make_unique<Match>(std::move(white), std::move(black)), std::make_unique<GraniteTheme>(),
               std::make_unique<BasicSet>());
    ASSERT_TRUE(app.startLoadThread());
    loop.rememberStartMode();

    CountingClient client(app);
    std::atomic<bool> timedOut{false};
    std::thread switcher([&] {
        if (!waitFor([&] { return client.frames >= 2; })) timedOut = true;
        for (int i = 0; i < 10 && !timedOut; ++i) {
            const int before = client.restores;
            postUserEvent(selectResolutionCode(i % 2 == 0 ? 4 : 1));
            postUserEvent(ApplyResolution);
            if (!waitFor([&] { return client.restores > before; })) timedOut = true;
            const int frames = client.frames;
            if (!waitFor([&] { return client.frames >= frames + 5; })) timedOut = true;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        while (SDL_PushEvent(&quit) != 0) SDL_Delay(1);
    });
    testing::internal::CaptureStderr();
    const int status = loop.run(client);
    const std::string err = testing::internal::GetCapturedStderr();
    switcher.join();

    EXPECT_EQ(status, 0);
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(err, "");  // the art and the font were all found
    EXPECT_EQ(loop.modeChanges(), 10);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
    EXPECT_EQ(settings().resolution, 1);
    EXPECT_GT(client.picturesShown, 0);
    EXPECT_EQ(client.framesWithoutPicture, 0);
    EXPECT_TRUE(app.turns().thinking());  // White (human) is still being asked for a move
    EXPECT_EQ(app.turns().nextKind(White), "Human");
    EXPECT_EQ(app.turns().nextKind(Black), "Computer");

    ChessApp::destroyInstance();  // must not hang on the waiting human player
    SDL_Quit();
    std::filesystem::current_path(oldCwd);
}

}  // namespace
