// Playing from the keyboard inside the application object, with SDL's event queue and a real
// window: typed moves and the line, the cursor picking up a piece and the glow on its targets
// (and none with "Move Hints" off), and the hint's search on its own thread: its arrow's move,
// dropped by the next move, and a search stopped by a new game or by quitting.
#include "app/ChessApp.h"

#include "app/MainLoop.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "players/PlayerFactory.h"
#include "players/Search.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/BasicSet.h"
#include "rules/AttackTables.h"
#include "tests/support/AppParts.h"
#include "tests/support/LoopFrame.h"
#include "tests/support/WatchedArt.h"
#include "tests/support/GLWindow.h"
#include "tests/support/KeptGames.h"
#include "tools/support/PickPixel.h"
#include "ui/UserEvent.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

using namespace tarn;

namespace {

class KeyboardPlayGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::keepGamesInRunFolder();
        settings() = Settings{};
        settings().reflections = settings().shadows = false;
        options() = Options{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        loop.rememberStartMode();
        setupGL();
        resizeGL(800, 600);
        buildAttackTables();
    }
    void TearDown() override {
        ChessApp::destroyInstance();
        SDL_Quit();
    }
    // Two people at the board, a granite board without its pictures (plain squares) and a
    // piece set without models (nothing drawn), the load step run on this thread.
    ChessApp& start() {
        ChessApp& app = test::newApp();
        app.attach(std::make_unique<Match>(makePlayer(2, 1), makePlayer(2, 1)), test::newWatchedBoard(),
                   test::newWatchedPieces());
        testing::internal::CaptureStderr();
        app.loadResources();
        testing::internal::GetCapturedStderr();
        test::drawLoopFrame(app);
        // Where the art is found (run from the build folder) the main menu opens: close it.
        if (test::windowParts().menus.isVisible()) test::windowParts().menus.closeMenus();
        for (int i = 0; i < 200 && test::windowParts().menus.isVisible(); ++i) {
            frame(app);
            SDL_Delay(5);
        }
        EXPECT_FALSE(test::windowParts().menus.isVisible());
        return app;
    }
    template <class F>
    bool pump(ChessApp& app, F done, double seconds = 30) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            SDL_Event e;
            // Keys alone: the pointer, wherever the X server has it, would hide the cursor.
            while (SDL_PollEvent(&e))
                if (e.type != SDL_MOUSEMOTION) app.handleEvent(e);
            SDL_Delay(1);
        }
        return true;
    }
    static void key(ChessApp& app, SDLKey sym, char unicode = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.unicode = Uint16(unsigned(unicode));
        app.handleEvent(e);
    }
    static void type(ChessApp& app, const std::string& text) {
        for (char c : text) key(app, SDLKey(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c), c);
    }
    // Hands the move typed to the waiting think thread and waits for it to be played; typed
    // again while nothing happens, since a think thread that has not reached its wait yet
    // forgets a move handed to it (a person never types that fast).
    bool typeMove(ChessApp& app, const std::string& text) {
        const std::size_t plies = app.turns().match()->game().fullMoveNumber() * 2 + !app.turns().match()->game().whiteToMove();
        auto played = [&] {
            return std::size_t(app.turns().match()->game().fullMoveNumber() * 2 + !app.turns().match()->game().whiteToMove()) != plies;
        };
        for (int i = 0; i < 200 && !played(); ++i) {
            type(app, text);
            key(app, SDLK_RETURN, '\r');
            auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
            (void)pump(app, [&] { return played() || std::chrono::steady_clock::now() > end; }, 1);
        }
        return played();
    }
    // The pixel (from the bottom left) nearest the middle of what shows of square s's floor,
    // where the game's picking takes the square itself: no piece stands over it there (the
    // head of a pawn on the rank in front may hide the square's centre). Call between frames.
    static std::pair<int, int> floorPixel(ChessApp& app, Square s) {
        glMatrixMode(GL_MODELVIEW);
        const Game game = app.turns().match()->game();
        PieceSet* set = test::watchedPieces();
        int x = 0, y = 0;
        EXPECT_TRUE(tools::pixelTaking(test::windowParts().view, s, [&](const std::function<void(Square)>& mark) {
            set->drawPickShapes(game, mark);
        }, x, y)) << s.text();
        return {x, test::GLWindow::height - 1 - y};
    }
    // The colour the last frame shows at that pixel (before the swap).
    static test::Rgba colourAt(std::pair<int, int> pixel) { return test::GLWindow::readPixel(pixel.first, pixel.second); }
    static void frame(ChessApp& app) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        app.drawFrame();
    }
    MainLoop loop;
};

TEST_F(KeyboardPlayGLTest, TypedMovesArePlayedAndRefusalsOnlyExplained) {
    ChessApp& app = start();
    ASSERT_TRUE(typeMove(app, "e4"));
    EXPECT_EQ(app.turns().match()->game().lastMove().text(), "e2e4");
    ASSERT_TRUE(typeMove(app, "c5"));
    EXPECT_EQ(app.turns().match()->game().lastMove().text(), "c7c5");
    // Refused: the line explains, nothing is played, Escape clears the line first.
    type(app, "Ke3");
    key(app, SDLK_RETURN, '\r');
    EXPECT_EQ(test::windowParts().input.entry().text(), "Ke3");
    EXPECT_FALSE(test::windowParts().input.entry().message().empty());
    (void)pump(app, [] { return false; }, 0.3);
    EXPECT_EQ(app.turns().match()->game().lastMove().text(), "c7c5");
    key(app, SDLK_BACKSPACE, '\b');
    EXPECT_EQ(test::windowParts().input.entry().text(), "Ke");
    key(app, SDLK_ESCAPE, 27);
    EXPECT_TRUE(test::windowParts().input.entry().empty());
    EXPECT_FALSE(test::windowParts().menus.isVisible());
    ASSERT_TRUE(typeMove(app, "Nf3"));
    EXPECT_EQ(app.turns().match()->game().lastMove().text(), "g1f3");
}

// Escape closes the menus with a fade of 0.2 s; what is typed meanwhile is the start of a move,
// not keys for the menus, which take none while they fade.
TEST_F(KeyboardPlayGLTest, KeysTypedWhileTheMenusFadeOutFillTheLine) {
    ChessApp& app = start();
    key(app, SDLK_ESCAPE, 27);
    for (int i = 0; i < 200 && test::windowParts().menus.state() != MenuSystem::Shown; ++i) {
        frame(app);
        SDL_Delay(5);
    }
    ASSERT_EQ(test::windowParts().menus.state(), MenuSystem::Shown);
    type(app, "e4");
    EXPECT_TRUE(test::windowParts().input.entry().empty()) << "typed into the line under the open menu";
    key(app, SDLK_ESCAPE, 27);
    ASSERT_EQ(test::windowParts().menus.state(), MenuSystem::Closing);
    type(app, "e4");
    EXPECT_EQ(test::windowParts().input.entry().text(), "e4");
    key(app, SDLK_ESCAPE, 27);
    EXPECT_TRUE(test::windowParts().input.entry().empty());
}

TEST_F(KeyboardPlayGLTest, HeldPieceTargetsGlowOnlyWithMoveHintsOn) {
    ChessApp& app = start();
    // The knight's targets, and a square that is none, where no piece stands over them.
    const Square f3('f', 3), h3('h', 3), d3('d', 3);
    const auto f3At = floorPixel(app, f3), h3At = floorPixel(app, h3), d3At = floorPixel(app, d3);
    frame(app);
    const test::Rgba plainF3 = colourAt(f3At), plainH3 = colourAt(h3At), plainD3 = colourAt(d3At);
    // The cursor shows on the king, goes right to g1 and picks the knight up.
    key(app, SDLK_UP);
    ASSERT_TRUE(test::windowParts().input.cursor().visible());
    EXPECT_EQ(test::windowParts().input.cursor().square(), Square('e', 1));
    key(app, SDLK_RIGHT);
    key(app, SDLK_RIGHT);
    key(app, SDLK_SPACE, ' ');
    ASSERT_EQ(test::windowParts().input.held(), Square('g', 1));
    frame(app);
    for (const auto& [at, plain] : {std::pair{f3At, plainF3}, std::pair{h3At, plainH3}}) {
        SCOPED_TRACE(at == f3At ? "f3" : "h3");
        const test::Rgba glow = colourAt(at);
        // The glow fades from the square's centre outwards, and the pixel may lie off the centre.
        EXPECT_GT(glow.b, plain.b + 20) << glow << " over " << plain;
        EXPECT_LT(glow.r, glow.b);
    }
    EXPECT_EQ(colourAt(d3At), plainD3) << "no target, no glow";
    // "Move Hints" off: the same frame without the glow.
    postUserEvent(ToggleMoveHints);
    ASSERT_TRUE(pump(app, [] { return !options().moveHints; }, 5));
    frame(app);
    EXPECT_EQ(colourAt(f3At), plainF3);
    EXPECT_EQ(colourAt(h3At), plainH3);
    // Return on the same square puts the piece back, as a click would.
    key(app, SDLK_RETURN, '\r');
    EXPECT_FALSE(test::windowParts().input.held().onBoard());
}

TEST_F(KeyboardPlayGLTest, HintShowsTheGrandmastersMoveUntilTheNextMove) {
    ChessApp& app = start();
    ASSERT_TRUE(typeMove(app, "e4"));
    ASSERT_TRUE(typeMove(app, "e5"));
    key(app, SDLK_SLASH, '?');
    ASSERT_TRUE(app.turns().hintSearch().running());
    ASSERT_TRUE(pump(app, [&] { return app.turns().hintMove().has_value(); }, 120));
    EXPECT_FALSE(app.turns().hintSearch().running());
    Move expected;
    (void)search(app.turns().match()->game().position(), White, 4, expected);
    EXPECT_EQ(app.turns().hintMove()->text(), expected.text());
    frame(app);  // the arrow is drawn (its pixels are the render test's)
    ASSERT_TRUE(typeMove(app, "Nf3"));
    EXPECT_FALSE(app.turns().hintMove().has_value()) << "the hint was for the position before the move";
}

// A take back returns to another position: the hint shown for the one before goes, and a hint
// asked for afterwards is that of the position on the board.
TEST_F(KeyboardPlayGLTest, AHintGoesWithATakeBackAndTheNextIsForTheNewPosition) {
    ChessApp& app = start();
    ASSERT_TRUE(typeMove(app, "e4"));
    key(app, SDLK_SLASH, '?');
    ASSERT_TRUE(pump(app, [&] { return app.turns().hintMove().has_value(); }, 120));
    key(app, SDLK_BACKSPACE, '\b');
    EXPECT_EQ(app.turns().match()->record().moves().size(), 0u);
    EXPECT_FALSE(app.turns().hintMove().has_value()) << "the hint was for the position before the take back";
    ASSERT_TRUE(typeMove(app, "d4"));
    key(app, SDLK_SLASH, '?');
    ASSERT_TRUE(pump(app, [&] { return app.turns().hintMove().has_value(); }, 120)) << "no hint after the take back";
    Move expected;
    (void)search(app.turns().match()->game().position(), Black, 4, expected);
    EXPECT_EQ(app.turns().hintMove()->text(), expected.text());
}

TEST_F(KeyboardPlayGLTest, NewGameOrQuitStopsAHintSearchAndItsAnswerIsNeverShown) {
    ChessApp& app = start();
    key(app, SDLK_SLASH, '?');
    ASSERT_TRUE(app.turns().hintSearch().running());
    const std::uint32_t serial = app.turns().hintSearch().serial();
    postUserEvent(StartNewGame);
    ASSERT_TRUE(pump(app, [&] { return !app.turns().hintSearch().running(); }, 10));
    // Its answer, had it been posted before the stop, is stale now.
    postUserEvent(HintReady, reinterpret_cast<void*>(std::uintptr_t(serial)));
    (void)pump(app, [] { return false; }, 0.5);
    EXPECT_FALSE(app.turns().hintMove().has_value());
    // Quitting in the middle of a search ends it at once.
    key(app, SDLK_SLASH, '?');
    ASSERT_TRUE(app.turns().hintSearch().running());
    const auto before = std::chrono::steady_clock::now();
    ChessApp::destroyInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
}

}  // namespace
