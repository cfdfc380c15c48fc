// The application object's turn cycle with real players and SDL's event queue: computer
// moves arriving through MoveReady, a refused human move, a new game abandoning a finished
// search whose MoveReady is still queued, and mode changes during a human's turn.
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
        ChessApp& app = ChessApp::instance();
        app.attach(std::make_unique<Match>(makePlayer(whiteKind, 1), makePlayer(blackKind, 1)), nullptr, nullptr);
        testing::internal::CaptureStderr();
        app.loadResources();
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(app.loaded());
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
    void pumpFor(ChessApp& app, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        (void)pump(app, [&] { return std::chrono::steady_clock::now() > end; }, seconds + 1);
    }
    // Gives the human to move `m` until `done` holds. The move is handed over again while
    // nothing happens, since a think thread that has not reached its wait yet starts by
    // forgetting any move it holds (a person never clicks that fast).
    template <class F>
    bool handOver(ChessApp& app, const Move& m, F done) {
        for (int i = 0; i < 1500 && !done(); ++i) {
            app.match()->currentPlayer().setMove(m);
            auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            (void)pump(app, [&] { return done() || std::chrono::steady_clock::now() > end; }, 1);
        }
        return done();
    }
    // Hands the person to move `m` and handles exactly the MoveReady that brings it back, so
    // that the computer's reply, when it comes, waits in the queue.
    bool playPerson(ChessApp& app, const Move& m) {
        for (int i = 0; i < 1500; ++i) {
            app.match()->currentPlayer().setMove(m);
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

// Counts the MoveReady events waiting in SDL's queue without taking them out.
int queuedMoveReadies() {
    SDL_PumpEvents();
    SDL_Event events[128];
    const int n = SDL_PeepEvents(events, 128, SDL_PEEKEVENT, SDL_EVENTMASK(SDL_USEREVENT));
    int count = 0;
    for (int i = 0; i < n; ++i) count += events[i].user.code == MoveReady;
    return count;
}

TEST_F(ChessAppGLTest, ComputerMovesArriveThroughMoveReadyTurnByTurn) {
    ChessApp& app = start(0, 0);
    app.createGLObjects();  // the first scene frame starts the first turn
    ASSERT_TRUE(app.thinking());
    bool whiteToMove = true;
    for (int ply = 0; ply < 6; ++ply) {
        SCOPED_TRACE(ply);
        // Stops at the event that played the move, before the next one can.
        ASSERT_TRUE(pump(app, [&] { return app.match()->game().whiteToMove() != whiteToMove; }));
        const Game& game = app.match()->game();
        EXPECT_EQ(2 * (game.fullMoveNumber() - 1) + (game.whiteToMove() ? 0 : 1), ply + 1);  // one ply, not more
        const Move& last = app.match()->game().lastMove();
        ASSERT_NE(last.piece, nullptr);
        EXPECT_EQ(last.piece->colour, whiteToMove ? White : Black);  // the side to move moved
        EXPECT_EQ(app.match()->game().board().pieceAt(last.to), last.piece);
        whiteToMove = !whiteToMove;
        // Six plies of depth-1 play end no game, so the next turn has started.
        ASSERT_EQ(app.match()->game().ending(), GameEnd::None);
        EXPECT_TRUE(app.thinking());
    }
}

// The first search starts with the first scene frame, before the events that the menus post
// as they are built (each side's stored "Difficulty") are handled: the players made at
// start-up must already play at their own stored strengths, White's too.
TEST_F(ChessAppGLTest, EachComputerPlaysItsFirstMoveAtItsStoredStrength) {
    settings().whitePlayer = settings().blackPlayer = playerKindCode("Computer");
    settings().whiteStrength = 4;  // "Grandmaster"
    settings().blackStrength = 1;  // "Beginner"
    ChessApp& app = ChessApp::instance();
    app.attach(std::make_unique<Match>(storedPlayer(White), storedPlayer(Black)), nullptr, nullptr);
    app.setComputerMovePace(0);
    testing::internal::CaptureStderr();
    app.loadResources();
    testing::internal::GetCapturedStderr();
    app.createGLObjects();  // the first turn starts; the menus' events still wait in the queue
    ASSERT_TRUE(app.thinking());
    ASSERT_TRUE(pump(app, [&] { return app.match()->strengths().size() >= 2; }, 120));
    EXPECT_EQ(app.match()->strengths()[0], 4) << "White's first move";
    EXPECT_EQ(app.match()->strengths()[1], 1) << "Black's first move";
    app.stopThinking();
}

TEST_F(ChessAppGLTest, IllegalHumanMoveIsRefusedAndTheSamePlayerIsAskedAgain) {
    ChessApp& app = start(2, 2);
    app.createGLObjects();
    const std::uint32_t first = app.thinkSerial();
    ASSERT_TRUE(handOver(app, move(*app.match(), "e2", "e5"), [&] { return app.thinkSerial() != first; }));
    EXPECT_TRUE(app.match()->game().whiteToMove());
    EXPECT_EQ(app.match()->game().lastMove().from, Square());
    EXPECT_TRUE(app.thinking());

    ASSERT_TRUE(handOver(app, move(*app.match(), "e2", "e4"), [&] { return !app.match()->game().whiteToMove(); }));
    EXPECT_TRUE(app.match()->game().board().pieceAt(Square('e', 4)) != nullptr);
    EXPECT_TRUE(app.thinking());
}

TEST_F(ChessAppGLTest, CheckmateEndsTheTurnsAndStartsTheGameOverPause) {
    ChessApp& app = start(2, 2);
    app.createGLObjects();
    const char* moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}};  // fool's mate
    for (auto& m : moves) {
        SCOPED_TRACE(m[0]);
        const bool whiteMoves = app.match()->game().whiteToMove();
        ASSERT_TRUE(handOver(app, move(*app.match(), m[0], m[1]),
                             [&] { return app.match()->game().whiteToMove() != whiteMoves; }));
    }
    EXPECT_TRUE(app.match()->game().board().isCheckmated(White));
    EXPECT_FALSE(app.thinking());  // no turn after the end
    EXPECT_TRUE(app.gameOverPause().isRunning());
    EXPECT_DOUBLE_EQ(app.gameOverPause().duration(), 1.0);

    // A new game starts the turns again.
    app.startNewGame();
    EXPECT_TRUE(app.thinking());
    EXPECT_FALSE(app.gameOverPause().isRunning());
    EXPECT_TRUE(app.match()->game().whiteToMove());
}

TEST_F(ChessAppGLTest, NewGameIgnoresTheMoveReadyOfTheSearchItAbandoned) {
    ChessApp& app = start(0, 2);
    app.createGLObjects();
    // Let the search finish and post, but leave its MoveReady in the queue.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (queuedMoveReadies() < 1) {
        ASSERT_LT(std::chrono::steady_clock::now(), end);
        SDL_Delay(1);
    }

    // The new game takes the stored kinds: White human, whose think waits for input.
    app.startNewGame();
    EXPECT_TRUE(app.thinking());
    // The stale MoveReady is handled here; the person's think posts nothing.
    ASSERT_TRUE(pump(app, [] { return queuedMoveReadies() == 0; }));
    EXPECT_TRUE(app.match()->game().whiteToMove());
    EXPECT_EQ(app.match()->game().lastMove().from, Square());
    EXPECT_NE(app.match()->game().board().pieceAt(Square('e', 2)), nullptr);
    EXPECT_NE(app.match()->game().board().pieceAt(Square('d', 2)), nullptr);
    EXPECT_TRUE(app.thinking());
}

TEST_F(ChessAppGLTest, AStaleMoveReadyNeverPlaysTheOldGamesMoveIntoTheNewOne) {
    // The old game: after 1. e2-e4 Black (a person here, so that nothing moves on its own)
    // hands in e7-e5, whose MoveReady is still queued when the new game starts. The new game
    // has two computers and its first think finishes too before either event is handled.
    settings().whitePlayer = settings().blackPlayer = 0;
    ChessApp& app = start(2, 2);
    app.createGLObjects();
    ASSERT_TRUE(handOver(app, move(*app.match(), "e2", "e4"), [&] { return !app.match()->game().whiteToMove(); }));
    app.match()->currentPlayer().setMove(move(*app.match(), "e7", "e5"));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (queuedMoveReadies() < 1) {
        ASSERT_LT(std::chrono::steady_clock::now(), end);
        SDL_Delay(1);
    }
    app.startNewGame();  // the stored kinds: two computers
    while (queuedMoveReadies() < 2) {
        ASSERT_LT(std::chrono::steady_clock::now(), end);
        SDL_Delay(1);
    }
    // Both events handled: whatever they did, every move in the new game is its own. One
    // event at a time, since two computers at depth 1 play several moves per queue's worth.
    end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (app.match()->game().fullMoveNumber() < 3) {
        ASSERT_LT(std::chrono::steady_clock::now(), end);
        SDL_Event e;
        if (SDL_PollEvent(&e)) app.handleEvent(e);
        else SDL_Delay(1);
    }
    const Game& game = app.match()->game();
    const Position& board = game.board();
    int blackOnHomeRanks = 0;
    for (int f = 0; f < 8; ++f)
        for (int r = 6; r < 8; ++r) blackOnHomeRanks += board.pieceAt(Square(f, r)) != nullptr;
    EXPECT_GE(blackOnHomeRanks, 14);  // two Black moves at most, not a third from the old game
    EXPECT_GE(board.pieceCount[White] + board.pieceCount[Black], 30);
    app.stopThinking();
}

TEST_F(ChessAppGLTest, TwoBeginnersPlayAWholeGameToItsEnd) {
    ChessApp& app = start(0, 0);
    app.setComputerMovePace(0);  // a whole game at one move a second would take minutes
    ::testing::internal::CaptureStdout();  // the move log
    app.createGLObjects();
    ASSERT_TRUE(pump(app, [&] { return app.gameOverPause().isRunning(); }, 120));
    const std::string log = ::testing::internal::GetCapturedStdout();
    const Game& game = app.match()->game();
    EXPECT_NE(game.ending(), GameEnd::None);
    EXPECT_FALSE(app.thinking());  // no think thread outlives the game
    EXPECT_FALSE(app.showsThinking());
    const struct {
        GameEnd end;
        const char* heading;
    } headings[] = {
        {GameEnd::WhiteWins, "Checkmate - White Wins"},
        {GameEnd::BlackWins, "Checkmate - Black Wins"},
        {GameEnd::Stalemate, "Stalemate"},
        {GameEnd::InsufficientMaterial, "Draw - Insufficient Material"},
        {GameEnd::FiftyMoveRule, "Draw - Fifty-Move Rule"},
        {GameEnd::Repetition, "Draw - Threefold Repetition"},
    };
    for (const auto& h : headings) {
        if (h.end == game.ending()) {
            EXPECT_EQ(app.resultHeading(), h.heading);
        }
    }
    EXPECT_FALSE(log.empty());
    // Nothing more happens after the end: no move arrives while the pause runs.
    const Move last = game.lastMove();
    pumpFor(app, 0.3);
    EXPECT_EQ(app.match()->game().lastMove().to, last.to);
    EXPECT_FALSE(app.thinking());
}

TEST_F(ChessAppGLTest, ModeChangesDuringAHumanTurnKeepTheSameThinkThread) {
    ChessApp& app = start(2, 0);
    app.createGLObjects();
    const std::uint32_t serial = app.thinkSerial();
    for (int i = 0; i < 4; ++i) {
        postUserEvent(selectResolutionCode(i % 2 == 0 ? 2 : 1));
        postUserEvent(ApplyResolution);
        loop.turn(app);
    }
    EXPECT_EQ(loop.modeChanges(), 4);
    EXPECT_EQ(app.thinkSerial(), serial);
    EXPECT_TRUE(app.thinking());
    EXPECT_TRUE(app.glObjectsLive());
    EXPECT_EQ(SDL_GetVideoSurface()->w, 800);
}

// The main loop changes the mode in the same context, so whatever is not deleted before a
// change stays behind: the font's 128 glyph textures did at every change until the
// application deleted them with its other objects. (Nothing else in this fixture makes
// textures, so a freed name can come back only as one of the font's new ones.)
TEST_F(ChessAppGLTest, ModeChangesLeaveNoFontTexturesBehind) {
    ChessApp& app = start(2, 2);
    app.createGLObjects();
    ASSERT_TRUE(addFont("sans", tarn::test::sourceDir() + "/fonts/CHAUCER.TTF", 32));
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

// Take back against the computer: its search has finished and its MoveReady waits in the
// queue when the person takes back; that move never arrives, and the game is the one before
// the person's move in every respect.
TEST_F(ChessAppGLTest, TakeBackWhileTheComputerThinksLetsNoneOfItsMovesIn) {
    for (const bool searchDone : {true, false}) {
        SCOPED_TRACE(searchDone ? "its move posted" : "its search running");
        ChessApp& app = start(2, 0);
        app.createGLObjects();
        if (!searchDone) dynamic_cast<ComputerPlayer&>(app.match()->blackPlayer()).setDepth(4);
        ASSERT_TRUE(playPerson(app, move(*app.match(), "e2", "e4")));
        ASSERT_FALSE(app.match()->game().whiteToMove());
        ASSERT_TRUE(app.thinking());
        if (searchDone) {
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (queuedMoveReadies() < 1) {
                ASSERT_LT(std::chrono::steady_clock::now(), end);
                SDL_Delay(1);
            }
        }
        testing::internal::CaptureStdout();
        app.takeBackMove();
        pumpFor(app, 0.5);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Taken back: 1. e2 e4\n");
        EXPECT_TRUE(app.match()->record().moves().empty());
        EXPECT_TRUE(app.match()->game().whiteToMove());
        EXPECT_EQ(app.match()->game().lastMove().from, Square());
        EXPECT_EQ(app.match()->game().board().pieceAt(Square('e', 4)), nullptr);
        EXPECT_TRUE(app.thinking()) << "the person's turn again";
        EXPECT_EQ(app.match()->pliesToTakeBack(), 0);
        app.takeBackMove();  // nothing left to take back: nothing happens
        EXPECT_TRUE(app.thinking());
        ChessApp::destroyInstance();
    }
}

// Against the computer, after its reply: both moves go; after the end of a game between two
// people the last move goes and the turns start again.
TEST_F(ChessAppGLTest, TakeBackUndoesTheReplyTooAndReopensAnEndedGame) {
    {
        ChessApp& app = start(2, 0);
        app.createGLObjects();
        ASSERT_TRUE(playPerson(app, move(*app.match(), "e2", "e4")));
        ASSERT_TRUE(pump(app, [&] { return app.match()->game().whiteToMove(); }));
        EXPECT_EQ(app.match()->pliesToTakeBack(), 2);
        app.takeBackMove();
        EXPECT_TRUE(app.match()->record().moves().empty());
        EXPECT_TRUE(app.thinking());
        ChessApp::destroyInstance();
    }
    ChessApp& app = start(2, 2);
    app.createGLObjects();
    const char* moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}};  // fool's mate
    for (auto& m : moves) {
        const bool whiteMoves = app.match()->game().whiteToMove();
        ASSERT_TRUE(handOver(app, move(*app.match(), m[0], m[1]),
                             [&] { return app.match()->game().whiteToMove() != whiteMoves; }));
    }
    ASSERT_TRUE(app.gameOverPause().isRunning());
    EXPECT_TRUE(app.match()->game().sideInCheck());
    app.takeBackMove();
    EXPECT_EQ(app.match()->record().moves().size(), 3u);
    EXPECT_FALSE(app.match()->game().sideInCheck()) << "the check tint goes with the move";
    EXPECT_EQ(app.match()->game().lastMove().to, Square('g', 4)) << "the arrow shows the move before";
    EXPECT_FALSE(app.gameOverPause().isRunning());
    EXPECT_TRUE(app.resultHeading().empty());
    EXPECT_TRUE(app.thinking());
}

// Resign: only a person to move against the computer; the game ends 0-1 and goes to the archive.
TEST_F(ChessAppGLTest, ResignEndsTheGameAndFilesIt) {
    ChessApp& app = start(2, 0);
    app.createGLObjects();
    ASSERT_TRUE(playPerson(app, move(*app.match(), "d2", "d4")));
    app.resign();  // the computer is to move: nothing happens
    EXPECT_FALSE(app.match()->record().resigned().has_value());
    ASSERT_TRUE(pump(app, [&] { return app.match()->game().whiteToMove(); }));
    testing::internal::CaptureStderr();
    app.resign();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Game over: White Resigns\n");
    EXPECT_EQ(app.resultHeading(), "White Resigns");
    EXPECT_EQ(app.match()->record().result(), "0-1");
    EXPECT_FALSE(app.thinking());
    EXPECT_EQ(app.match()->pliesToTakeBack(), 2);
    app.takeBackMove();  // a resignation is not taken back
    EXPECT_EQ(app.match()->record().moves().size(), 2u);
    std::ifstream archive(app.keeper().archivePath());
    const std::string text((std::istreambuf_iterator<char>(archive)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Result \"0-1\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Termination \"resigned\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1. d4 "), std::string::npos) << text;
}

// "Repeat Game" after a game from a position starts again from that position, again and
// again; "Start New Game" from the usual one.
TEST_F(ChessAppGLTest, RepeatGameStartsFromWhereTheGameBegan) {
    settings().whitePlayer = settings().blackPlayer = playerKindCode("Human");
    const char* fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 3 40";
    PgnGame fromFen;
    std::string error;
    ASSERT_TRUE(pgnGameFromFen(fen, fromFen, error)) << error;
    ChessApp& app = ChessApp::instance();
    app.attach(std::make_unique<Match>(makePlayer("Human", 1), makePlayer("Human", 1)), nullptr, nullptr);
    app.continueGame(fromFen.record());
    testing::internal::CaptureStderr();
    app.loadResources();
    testing::internal::GetCapturedStderr();
    app.createGLObjects();
    app.startThinking();  // as the first frame with the menus closed does
    const auto startsAtTheFen = [&] {
        return app.match()->record().moves().empty() && app.match()->record().fromPosition() &&
               app.match()->record().startFen() == fen;
    };
    ASSERT_TRUE(startsAtTheFen());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(playPerson(app, move(*app.match(), "e2", "e4")));
        ASSERT_EQ(app.match()->record().moves().size(), 1u);
        ASSERT_TRUE(postUserEvent(RepeatGame));
        testing::internal::CaptureStdout();
        const bool repeated = pump(app, startsAtTheFen, 10);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(repeated) << "the new game starts from " << app.match()->record().startFen();
        EXPECT_EQ(log, std::string("Set up: ") + fen + "\n");
        EXPECT_EQ(app.match()->game().board().pieceAt(Square('d', 1)), nullptr);
        EXPECT_TRUE(app.thinking());
    }
    ASSERT_TRUE(postUserEvent(StartNewGame));
    ASSERT_TRUE(pump(app, [&] { return !app.match()->record().fromPosition(); }, 10));
    EXPECT_NE(app.match()->game().board().pieceAt(Square('d', 1)), nullptr);
    EXPECT_TRUE(app.match()->record().moves().empty());
}

// "Quit" and "Resign" ask first while a game with a move in it goes on: the question's own
// entry does it, "Back" (MenuBack) leaves the game as it was. Before any move "Quit" quits at
// once and "Resign" is not offered; "Back To Game" is there from the first menu on, the first
// game being under way behind it.
TEST_F(ChessAppGLTest, QuitAndResignAskBeforeAGameInProgressIsLost) {
    ChessApp& app = start(2, 0);
    app.buildMenus();
    app.createGLObjects();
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
        for (const MenuItem* item : app.menus().menu("Tarn Chess")->items)
            if (item->label() == label) return item;
        return nullptr;
    };
    const std::vector<std::string> labels = [&] {
        std::vector<std::string> all;
        for (const MenuItem* item : app.menus().menu("Tarn Chess")->items) all.push_back(item->label());
        return all;
    }();
    ASSERT_GE(labels.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 7),
              (std::vector<std::string>{"New Game", "Game Options", "Graphics", "Help", "Quit", "", "Back To Game"}));
    app.drawFrame();  // the entries that apply are shown as a frame is drawn
    ASSERT_NE(entry("Resign"), nullptr);
    EXPECT_TRUE(entry("Resign")->isHidden()) << "no move made";
    user(Resign);
    EXPECT_EQ(app.menus().history().back(), "Tarn Chess");
    user(QuitGame);
    EXPECT_TRUE(quitQueued()) << "nothing to lose: no question";

    ASSERT_TRUE(playPerson(app, move(*app.match(), "d2", "d4")));
    ASSERT_TRUE(pump(app, [&] { return app.match()->game().whiteToMove(); }));
    app.drawFrame();
    EXPECT_FALSE(entry("Resign")->isHidden());

    // Asked, then "Back": nothing happens.
    for (const int code : {QuitGame, Resign}) {
        SCOPED_TRACE(code);
        user(code);
        EXPECT_FALSE(quitQueued());
        EXPECT_EQ(app.menus().history().back(),
                  code == QuitGame ? Confirmation::quitHeading : Confirmation::resignHeading);
        user(MenuBack);
        EXPECT_EQ(app.menus().history(), std::deque<std::string>{"Tarn Chess"});
        EXPECT_FALSE(app.match()->record().isOver());
    }
    // Asked, then confirmed.
    user(QuitGame);
    user(QuitConfirmed);
    EXPECT_TRUE(quitQueued());
    EXPECT_EQ(app.menus().history(), std::deque<std::string>{"Tarn Chess"});
    testing::internal::CaptureStderr();
    user(Resign);
    user(ResignConfirmed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Game over: White Resigns\n");
    EXPECT_EQ(app.menus().history(), (std::deque<std::string>{"Tarn Chess", "Game Over"}))
        << "\"Main Menu\" goes back to the main menu, not to the question";
    // The resigned game is filed: "Quit" asks no more.
    user(QuitGame);
    EXPECT_TRUE(quitQueued());
}

// A game that ends while "Quit This Game?" shows takes the question away: "Game Over" opens
// over the main menu, so that its "Main Menu" does not lead back to a question now moot.
TEST_F(ChessAppGLTest, AGameEndingWhileAQuestionShowsTakesItAway) {
    ChessApp& app = start(2, 2);
    app.buildMenus();
    app.createGLObjects();
    const char* moves[][2] = {{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}};
    for (auto& m : moves) {
        const bool whiteMoves = app.match()->game().whiteToMove();
        ASSERT_TRUE(handOver(app, move(*app.match(), m[0], m[1]),
                             [&] { return app.match()->game().whiteToMove() != whiteMoves; }));
    }
    SDL_Event quit{};
    quit.type = SDL_USEREVENT;
    quit.user.code = QuitGame;
    app.handleEvent(quit);
    ASSERT_EQ(app.menus().history().back(), Confirmation::quitHeading);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(handOver(app, move(*app.match(), "d8", "h4"), [&] { return app.gameOverPause().isRunning(); }));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (app.menus().history().back() != "Game Over" && std::chrono::steady_clock::now() < end) {
        app.drawFrame();  // the "Game Over" menu opens from the frame after the pause
        SDL_Delay(20);
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.menus().history(), (std::deque<std::string>{"Tarn Chess", "Game Over"}));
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
        ChessApp& app = ChessApp::instance();
        app.attach(std::make_unique<Match>(makePlayer("Human"), makePlayer("Human")), nullptr,
                   nullptr);
        testing::internal::CaptureStderr();
        app.loadResources();
        const std::string messages = testing::internal::GetCapturedStderr();
        ASSERT_EQ(chdir(previous), 0);
        // The lines about pictures (without a sound device there is one more).
        std::string pictureLines;
        std::istringstream lines(messages);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("Failed to load ", 0) == 0) pictureLines += line + "\n";
        EXPECT_EQ(pictureLines, c.messages);
        EXPECT_EQ(app.backgroundTexture().isLoaded(), c.background);
        EXPECT_EQ(app.menuTexture().isLoaded(), c.menu);
        EXPECT_TRUE(app.menusReady());
        EXPECT_TRUE(app.menus().isVisible());
        for (int i = 0; i < 3; ++i) {
            app.drawFrame();
            SDL_GL_SwapBuffers();
        }
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ChessApp::destroyInstance();
    }
}
