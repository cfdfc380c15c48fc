// The application object with its turn controller, real players and SDL's event queue:
// computer moves arriving through MoveReady and handleEvent, mode changes during a person's
// turn, and the questions before "Quit" and "Resign" with the "Game Over" menu that a game's
// end opens. The turn cycle itself is tested without a window in TurnControllerTest.
#include "app/ChessApp.h"

#include "app/MainLoop.h"
#include "app/Settings.h"
#include "app/StoredPlayers.h"
#include "ui/FontRegistry.h"
#include "ui/UserEvent.h"
#include "players/ComputerPlayer.h"
#include "players/PlayerFactory.h"
#include "render/Camera.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"

#include "tests/support/AppParts.h"
#include "tests/support/LoopFrame.h"
#include "tests/support/GameFont.h"
#include "tests/support/KeptGames.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace tarn;

namespace {

class ChessAppGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::keepGamesInRunFolder();
        settings() = Settings{};
        settings().whiteStrength = settings().blackStrength = 1;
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
    // Attaches a match of the two kinds and runs the load step on this thread; the art is
    // not found from the test's folder, which only costs a message.
    ChessApp& start(int whiteKind, int blackKind) {
        ChessApp& app = test::newApp();
        app.attach(std::make_unique<Match>(makePlayer(whiteKind, 1), makePlayer(blackKind, 1)), nullptr, nullptr);
        testing::internal::CaptureStderr();
        app.loadResources();
        testing::internal::GetCapturedStderr();
        return app;
    }
    // Hands queued events to the application one at a time until `done` holds or `seconds`
    // pass. One at a time: two computers at depth 1 answer within the time it takes to
    // handle an event, so a whole queue's worth can hold several plies, or the rest of the game.
    template <class F>
    bool pump(ChessApp& app, F done, double seconds = 30) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            SDL_Event e;
            if (SDL_PollEvent(&e)) app.handleEvent(e);
            else SDL_Delay(1);
        }
        return true;
    }
    // Gives the human to move `m` until `done` holds. The move is handed over again while
    // nothing happens, since a think thread that has not reached its wait yet starts by
    // forgetting any move it holds (a person never clicks that fast).
    template <class F>
    bool handOver(ChessApp& app, const Move& m, F done) {
        for (int i = 0; i < 1500 && !done(); ++i) {
            app.turns().match()->currentPlayer().setMove(m);
            auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            (void)pump(app, [&] { return done() || std::chrono::steady_clock::now() > end; }, 1);
        }
        return done();
    }
    // Hands the person to move `m` and handles exactly the MoveReady that brings it back, so
    // that the computer's reply, when it comes, waits in the queue.
    bool playPerson(ChessApp& app, const Move& m) {
        for (int i = 0; i < 1500; ++i) {
            app.turns().match()->currentPlayer().setMove(m);
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            while (std::chrono::steady_clock::now() < end) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                    app.handleEvent(e);
                    if (e.type == SDL_USEREVENT && e.user.code == MoveReady) return true;
                }
                SDL_Delay(1);
            }
        }
        return false;
    }
    static Move move(const Match& m, const char* from, const char* to) {
        Square f(from[0], from[1] - '0'), t(to[0], to[1] - '0');
        return Move(f, t, m.game().board().pieceAt(f));
    }
    MainLoop loop;
};

TEST_F(ChessAppGLTest, ComputerMovesArriveThroughMoveReadyTurnByTurn) {
    ChessApp& app = start(0, 0);
    test::drawLoopFrame(app);  // the first scene frame starts the first turn
    ASSERT_TRUE(app.turns().thinking());
    bool whiteToMove = true;
    for (int ply = 0; ply < 6; ++ply) {
        SCOPED_TRACE(ply);
        // Stops at the event that played the move, before the next one can.
        ASSERT_TRUE(pump(app, [&] { return app.turns().match()->game().whiteToMove() != whiteToMove; }));
        const Game& game = app.turns().match()->game();
        EXPECT_EQ(2 * (game.fullMoveNumber() - 1) + (game.whiteToMove() ? 0 : 1), ply + 1);  // one ply, not more
        const Move& last = app.turns().match()->game().lastMove();
        ASSERT_NE(last.piece, nullptr);
        EXPECT_EQ(last.piece->colour, whiteToMove ? White : Black);  // the side to move moved
        EXPECT_EQ(app.turns().match()->game().board().pieceAt(last.to), last.piece);
        whiteToMove = !whiteToMove;
        // Six plies of depth-1 play end no game, so the next turn has started.
        ASSERT_EQ(app.turns().match()->game().ending(), GameEnd::None);
        EXPECT_TRUE(app.turns().thinking());
    }
}

// The first search starts with the first scene frame, before the events that the menus post
// as they are built (each side's stored "Difficulty") are handled: the players made at
// start-up must already play at their own stored strengths, White's too.
TEST_F(ChessAppGLTest, EachComputerPlaysItsFirstMoveAtItsStoredStrength) {
    settings().whitePlayer = settings().blackPlayer = playerKindCode("Computer");
    settings().whiteStrength = 4;  // "Grandmaster"
    settings().blackStrength = 1;  // "Beginner"
    ChessApp& app = test::newApp();
    app.attach(std::make_unique<Match>(storedPlayer(White), storedPlayer(Black)), nullptr, nullptr);
    app.turns().setComputerMovePace(0);
    testing::internal::CaptureStderr();
    app.loadResources();
    testing::internal::GetCapturedStderr();
    test::drawLoopFrame(app);  // the first turn starts; the menus' events still wait in the queue
    ASSERT_TRUE(app.turns().thinking());
    ASSERT_TRUE(pump(app, [&] { return app.turns().match()->strengths().size() >= 2; }, 120));
    EXPECT_EQ(app.turns().match()->strengths()[0], 4) << "White's first move";
    EXPECT_EQ(app.turns().match()->strengths()[1], 1) << "Black's first move";
    app.turns().stopThinking();
}

TEST_F(ChessAppGLTest, ModeChangesDuringAHumanTurnKeepTheSameThinkThread) {
    ChessApp& app = start(2, 0);
    test::drawLoopFrame(app);
    const std::uint32_t serial = app.turns().thinkSerial();
    for (int i = 0; i < 4; ++i) {
        postUserEvent(selectResolutionCode(i % 2 == 0 ? 2 : 1));
        postUserEvent(ApplyResolution);
        loop.turn(app);
    }
    EXPECT_EQ(loop.modeChanges(), 4);
    EXPECT_EQ(app.turns().thinkSerial(), serial);
    EXPECT_TRUE(app.turns().thinking());
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
}

// The main loop changes the mode in the same context, so whatever is not deleted before a
// change stays behind: the font's 128 glyph textures did at every change until the
// application deleted them with its other objects. (Nothing else in this fixture makes
// textures, so a freed name can come back only as one of the font's new ones.)
TEST_F(ChessAppGLTest, ModeChangesLeaveNoFontTexturesBehind) {
    ChessApp& app = start(2, 2);
    test::drawLoopFrame(app);
    ASSERT_TRUE(test::addGameFont());
    const std::vector<GLuint> before = fontRegistry().fonts().back().textures;
    for (int i = 0; i < 3; ++i) {
        postUserEvent(selectResolutionCode(i % 2 == 0 ? 0 : 1));
        postUserEvent(ApplyResolution);
        loop.turn(app);
    }
    ASSERT_EQ(loop.modeChanges(), 3);
    const Font& font = fontRegistry().fonts().back();
    ASSERT_TRUE(font.built);
    int leftBehind = 0;
    for (GLuint name : before)
        if (glIsTexture(name) && std::find(font.textures.begin(), font.textures.end(), name) == font.textures.end())
            ++leftBehind;
    EXPECT_EQ(leftBehind, 0);
}

}  // namespace

// "Quit" and "Resign" ask first while a game with a move in it goes on: the question's own
// entry does it, "Back" (MenuBack) leaves the game as it was. Before any move "Quit" quits at
// once and "Resign" is not offered; "Back To Game" is there from the first menu on, the first
// game being under way behind it.
TEST_F(ChessAppGLTest, QuitAndResignAskBeforeAGameInProgressIsLost) {
    ChessApp& app = start(2, 0);
    test::drawLoopFrame(app);
    auto quitQueued = [] {
        SDL_PumpEvents();
        SDL_Event e;
        return SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUITMASK) == 1;
    };
    auto user = [&](int code) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        app.handleEvent(e);
    };
    auto entry = [&](const char* label) -> const MenuItem* {
        for (const MenuItem* item : test::windowParts().menus.menu("Tarn Chess")->items)
            if (item->label() == label) return item;
        return nullptr;
    };
    const std::vector<std::string> labels = [&] {
        std::vector<std::string> all;
        for (const MenuItem* item : test::windowParts().menus.menu("Tarn Chess")->items) all.push_back(item->label());
        return all;
    }();
    ASSERT_GE(labels.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 7),
              (std::vector<std::string>{"New Game", "Game Options", "Graphics", "Help", "Quit", "", "Back To Game"}));
    test::drawLoopFrame(app);  // the entries that apply are shown as a frame is drawn
    ASSERT_NE(entry("Resign"), nullptr);
    EXPECT_TRUE(entry("Resign")->isHidden()) << "no move made";
    user(Resign);
    EXPECT_EQ(test::windowParts().menus.history().back(), "Tarn Chess");
    user(QuitGame);
    EXPECT_TRUE(quitQueued()) << "nothing to lose: no question";

    ASSERT_TRUE(playPerson(app, move(*app.turns().match(), "d2", "d4")));
    ASSERT_TRUE(pump(app, [&] { return app.turns().match()->game().whiteToMove(); }));
    test::drawLoopFrame(app);
    EXPECT_FALSE(entry("Resign")->isHidden());

    // Asked, then "Back": nothing happens.
    for (const int code : {QuitGame, Resign}) {
        SCOPED_TRACE(code);
        user(code);
        EXPECT_FALSE(quitQueued());
        EXPECT_EQ(test::windowParts().menus.history().back(),
                  code == QuitGame ? Confirmation::quitHeading : Confirmation::resignHeading);
        user(MenuBack);
        EXPECT_EQ(test::windowParts().menus.history(), std::deque<std::string>{"Tarn Chess"});
        EXPECT_FALSE(app.turns().match()->record().isOver());
    }
    // Asked, then confirmed.
    user(QuitGame);
    user(QuitConfirmed);
    EXPECT_TRUE(quitQueued());
    EXPECT_EQ(test::windowParts().menus.history(), std::deque<std::string>{"Tarn Chess"});
    testing::internal::CaptureStderr();
    user(Resign);
    user(ResignConfirmed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Game over: White Resigns\n");
    EXPECT_EQ(test::windowParts().menus.history(), (std::deque<std::string>{"Tarn Chess", "Game Over"}))
        << "\"Main Menu\" goes back to the main menu, not to the question";
    // The resigned game is filed: "Quit" asks no more.
    user(QuitGame);
    EXPECT_TRUE(quitQueued());
}

// A game that ends while "Quit This Game?" shows takes the question away: "Game Over" opens
// over the main menu, so that its "Main Menu" does not lead back to a question now moot.
TEST_F(ChessAppGLTest, AGameEndingWhileAQuestionShowsTakesItAway) {
    ChessApp& app = start(2, 2);
    app.drawFrame();
    const char* moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}};
    for (auto& m : moves) {
        const bool whiteMoves = app.turns().match()->game().whiteToMove();
        ASSERT_TRUE(handOver(app, move(*app.turns().match(), m[0], m[1]),
                             [&] { return app.turns().match()->game().whiteToMove() != whiteMoves; }));
    }
    SDL_Event quit{};
    quit.type = SDL_USEREVENT;
    quit.user.code = QuitGame;
    app.handleEvent(quit);
    ASSERT_EQ(test::windowParts().menus.history().back(), Confirmation::quitHeading);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(handOver(app, move(*app.turns().match(), "d8", "h4"), [&] { return app.turns().resultPause().isRunning(); }));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (test::windowParts().menus.history().back() != "Game Over" && std::chrono::steady_clock::now() < end) {
        app.drawFrame();  // the "Game Over" menu opens from the frame after the pause
        SDL_Delay(20);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::windowParts().menus.history(), (std::deque<std::string>{"Tarn Chess", "Game Over"}));
}

// A game that ends while the panel fades out (the main menu closed by "Offer Draw" a moment
// before the computer's answer) opens "Game Over" all the same, with its heading.
TEST_F(ChessAppGLTest, AGameEndingWhileThePanelFadesOutOpensGameOver) {
    ChessApp& app = start(2, 2);
    app.drawFrame();
    const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}};
    for (auto& m : moves) {
        const bool whiteMoves = app.turns().match()->game().whiteToMove();
        ASSERT_TRUE(handOver(app, move(*app.turns().match(), m[0], m[1]),
                             [&] { return app.turns().match()->game().whiteToMove() != whiteMoves; }));
    }
    auto framesUntil = [&](auto done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end) {
            app.drawFrame();
            SDL_Delay(10);
        }
        return done();
    };
    ASSERT_TRUE(framesUntil([&] { return test::windowParts().menus.state() == MenuSystem::Shown; }));
    test::windowParts().menus.closeMenus();
    ASSERT_EQ(test::windowParts().menus.state(), MenuSystem::Closing);
    testing::internal::CaptureStderr();
    app.turns().acceptDraw();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Game over: Draw - Agreed\n");
    ASSERT_TRUE(framesUntil([&] { return test::windowParts().menus.state() == MenuSystem::Shown || !test::windowParts().menus.isVisible(); }));
    EXPECT_TRUE(test::windowParts().menus.isVisible());
    EXPECT_EQ(test::windowParts().menus.history().back(), "Game Over");
    EXPECT_EQ(test::windowParts().menus.title(), "Draw - Agreed");
}

// A picture that cannot be loaded, missing or damaged, is reported in its one line and left
// out: the other one loads, the menus are built and open over the board, and frames are drawn.
TEST_F(ChessAppGLTest, APictureThatFailsToLoadStillLeavesTheMenusBuilt) {
    struct Case {
        const char* what;
        bool background, menu;
        const char* messages;
    };
    const Case cases[] = {
        {"both pictures", true, true, ""},
        {"no background", false, true, "Failed to load background\n"},
        {"a damaged menu picture", true, false, "Failed to load menu\n"},
        {"neither", false, false, "Failed to load background\nFailed to load menu\n"},
    };
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pictures are looked for in ../art beside the working folder.
        test::TempFolder folder;
        std::filesystem::create_directories(folder.file("art"));
        std::filesystem::create_directories(folder.file("run"));
        const std::string art = test::sourceDir() + "/art/";
        if (c.background) std::filesystem::copy_file(art + "back.jpg", folder.file("art/back.jpg"));
        if (c.menu) std::filesystem::copy_file(art + "menu.jpg", folder.file("art/menu.jpg"));
        else (void)folder.write("art/menu.jpg", "not a picture");
        ASSERT_EQ(chdir(folder.file("run").c_str()), 0);
        ChessApp& app = test::newApp();
        app.attach(std::make_unique<Match>(makePlayer("Human"), makePlayer("Human")), nullptr,
                   nullptr);
        testing::internal::CaptureStderr();
        app.loadResources();
        const std::string messages = testing::internal::GetCapturedStderr();
        // The same pictures, loaded alone: the one that failed is left out, the other kept.
        GameResources alone;
        testing::internal::CaptureStderr();
        alone.loadPictures();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(alone.background().isLoaded(), c.background);
        EXPECT_EQ(alone.menuPicture().isLoaded(), c.menu);
        ASSERT_EQ(chdir(previous), 0);
        // The lines about pictures (without a sound device there is one more).
        std::string pictureLines;
        std::istringstream lines(messages);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Failed to load ", 0) == 0) pictureLines += line + "\n";
        EXPECT_EQ(pictureLines, c.messages);
        EXPECT_NE(test::windowParts().menus.menu("Tarn Chess"), nullptr) << "the menus are built";
        EXPECT_TRUE(test::windowParts().menus.isVisible());
        for (int i = 0; i < 3; ++i) {
            app.drawFrame();
            SDL_GL_SwapBuffers();
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ChessApp::destroyInstance();
    }
}

// The window follows the turn controller's notices: each move joins the list, the result
// opens "Game Over" a second after the mate, and "Take Back Move" there takes the move off the
// list and goes back to the board, the game going on.
TEST_F(ChessAppGLTest, TheWindowFollowsTheGameToGameOverAndBack) {
    ChessApp& app = start(2, 2);
    app.drawFrame();
    test::windowParts().menus.closeMenus();
    const char* moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}};  // fool's mate
    testing::internal::CaptureStderr();
    for (auto& m : moves) {
        const bool whiteMoves = app.turns().match()->game().whiteToMove();
        ASSERT_TRUE(handOver(app, move(*app.turns().match(), m[0], m[1]),
                             [&] { return app.turns().match()->game().whiteToMove() != whiteMoves; }));
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(test::windowParts().moveList.entries().size(), 4u);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (test::windowParts().menus.history().back() != "Game Over" && std::chrono::steady_clock::now() < end) {
        app.drawFrame();  // the frames step the pause
        SDL_Delay(20);
    }
    ASSERT_EQ(test::windowParts().menus.history().back(), "Game Over");
    SDL_Event takeBack{};
    takeBack.type = SDL_USEREVENT;
    takeBack.user.code = TakeBackMove;
    app.handleEvent(takeBack);
    EXPECT_EQ(test::windowParts().moveList.entries().size(), 3u);
    EXPECT_TRUE(!test::windowParts().menus.isVisible() || test::windowParts().menus.state() == MenuSystem::Closing);
    EXPECT_EQ(test::windowParts().menus.history(), std::deque<std::string>{"Tarn Chess"});
    EXPECT_TRUE(app.turns().personsTurn());
    EXPECT_FALSE(app.turns().resultSettled()) << "the game goes on";
}
