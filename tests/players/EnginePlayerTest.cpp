// The "Engine" player against engines that misbehave (small scripts in engines/ that speak
// UCI badly) and against Debian's Stockfish: each time the game goes on, standard error says
// what happened, and no engine process is left once the player is gone.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "players/ComputerPlayer.h"
#include "players/EnginePlayer.h"
#include "players/EngineProgram.h"
#include "players/UciEngine.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Game.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/SourceDir.h"

using namespace tarn;
using namespace std::chrono_literals;

namespace {

const std::string fakes = tarn::test::sourceDir() + "/tests/players/engines/";
constexpr const char* stockfish = "/usr/games/stockfish";

// Short limits, so that an engine that never answers costs the test about a second.
constexpr EngineTimeouts quick{2000ms, 1000ms};
// Stockfish reads its network at start-up, which takes seconds on a busy machine.
constexpr EngineTimeouts forStockfish{20000ms, 5000ms};

using test::children;

// Runs chooseMove on a thread of its own, as the application does, and returns the move;
// fails the test if the call takes longer than `bound`.
Move think(ChessPlayer& player, const Game& game, std::chrono::milliseconds bound) {
    auto done = std::async(std::launch::async, [&] { player.chooseMove(game); });
    EXPECT_EQ(done.wait_for(bound), std::future_status::ready) << "chooseMove did not return in time";
    done.wait();
    return player.getMove();
}

bool legalIn(const Game& game, const Move& move) {
    for (const Move& m : game.board().generateMoves(game.sideToMove()))
        if (m == move) return true;
    return false;
}

class EnginePlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    void TearDown() override { EXPECT_TRUE(children().empty()) << "an engine process was left behind"; }
};

TEST_F(EnginePlayerTest, MisbehavingEnginesLeaveTheMoveToTheBuiltInComputer) {
    struct Case {
        const char* script;
        const char* message;  // a piece of the line on standard error
        bool engineKept;      // the engine is asked again for the next move
    };
    const Case cases[] = {
        {"illegal.sh", "\"e1e8\" is not a legal move here", true},
        {"garbage.sh", "\"$(rm\" is not a legal move here", true},
        {"silent.sh", "no bestmove within 1100 ms", false},
        {"dies.sh", "the engine ended during its search", false},
        {"mute.sh", "no \"uciok\" in time", false},
        {"no-such-engine", "cannot run", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Game game;
        auto player = std::make_unique<EnginePlayer>(fakes + c.script, /*depth=*/1, quick);
        player->setWhite(true);
        const pid_t pid = player->enginePid();
        testing::internal::CaptureStderr();
        const Move first = think(*player, game, 6s);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        // The game goes on: the built-in search's move, then another turn.
        ASSERT_TRUE(legalIn(game, first)) << first.text();
        EXPECT_EQ(player->engineLost(), !c.engineKept);
        game.makeMove(first);
        game.makeMove(game.board().generateMoves(Black).front());
        testing::internal::CaptureStderr();
        const Move second = think(*player, game, 6s);
        const std::string saidAgain = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(legalIn(game, second)) << second.text();
        EXPECT_EQ(saidAgain.empty(), !c.engineKept) << saidAgain;
        player.reset();
        EXPECT_TRUE(children().empty());
        if (pid > 0) {
            EXPECT_NE(kill(pid, 0), 0) << "process " << pid << " still exists";
        }
    }
}

TEST_F(EnginePlayerTest, AStopEndsTheSearchAndTheNextOneStillWorks) {
    if (access(stockfish, X_OK) != 0) GTEST_SKIP() << "no " << stockfish;
    EnginePlayer player(stockfish, 4, forStockfish);
    player.setWhite(true);
    Game game;
    testing::internal::CaptureStderr();
    // The first stop may come while the engine is still starting, the second surely comes
    // during a search; after each the next search answers with a legal move of its own.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        player.setFixedLevel({20, 60000});
        auto thinking = std::async(std::launch::async, [&] { player.chooseMove(game); });
        std::this_thread::sleep_for(300ms);
        const auto asked = std::chrono::steady_clock::now();
        player.requestStop();
        ASSERT_EQ(thinking.wait_for(2s), std::future_status::ready);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
        std::printf("stopped after %.2f ms\n", ms);
        EXPECT_FALSE(player.getMove().squaresOnBoard()) << "a stopped search's move is never used";
        EXPECT_FALSE(player.engineLost());
        // The stopped search's bestmove is skipped, not taken for the next answer.
        player.clearStop();
        player.setFixedLevel({20, 50});
        const Move next = think(player, game, 30s);
        EXPECT_TRUE(legalIn(game, next)) << next.text();
        game.makeMove(next);
        player.setWhite(game.whiteToMove());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(EnginePlayerTest, AnEngineKilledMidSearchIsReplacedAtOnce) {
    if (access(stockfish, X_OK) != 0) GTEST_SKIP() << "no " << stockfish;
    EnginePlayer player(stockfish, 2, forStockfish);
    player.setWhite(true);
    Game game;
    // A first short search, so that the engine is surely searching when it is killed.
    player.setFixedLevel({20, 20});
    game.makeMove(think(player, game, 30s));
    player.setWhite(false);
    player.setFixedLevel({20, 60000});
    const pid_t engine = player.enginePid();  // read while no think runs
    testing::internal::CaptureStderr();
    auto thinking = std::async(std::launch::async, [&] { player.chooseMove(game); });
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(kill(engine, SIGKILL), 0);
    ASSERT_EQ(thinking.wait_for(3s), std::future_status::ready);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the engine ended during its search"), std::string::npos) << said;
    EXPECT_TRUE(legalIn(game, player.getMove()));
    EXPECT_TRUE(player.engineLost());
}

// A whole game: Stockfish at full strength and 30 ms a move against the built-in "Beginner";
// every move it names must be legal in the game as it stands (so it was told the position and
// the moves since it joined correctly), and it wins.
TEST_F(EnginePlayerTest, StockfishPlaysAWholeGameToMate) {
    if (access(stockfish, X_OK) != 0) GTEST_SKIP() << "no " << stockfish;
    ComputerPlayer white(1);
    white.setWhite(true);
    EnginePlayer black(stockfish, 4, forStockfish);
    black.setWhite(false);
    black.setFixedLevel({20, 30});
    Game game;
    testing::internal::CaptureStderr();
    int plies = 0;
    while (game.ending() == GameEnd::None && plies < 300) {
        ChessPlayer& side = game.whiteToMove() ? static_cast<ChessPlayer&>(white) : black;
        const Move move = think(side, game, 30s);
        ASSERT_TRUE(legalIn(game, move)) << "ply " << plies + 1 << ": " << move.text();
        game.makeMove(move);
        ++plies;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the engine failed somewhere";
    EXPECT_EQ(game.ending(), GameEnd::BlackWins) << "after " << plies << " plies";
    EXPECT_FALSE(black.engineLost());
    EXPECT_EQ(black.engineName().rfind("Stockfish ", 0), 0u) << black.engineName();
}

TEST(EngineProgramTest, FoundOnThePathOrInTheGamesFolderAndNeverRelative) {
    std::string problem;
    // The default is looked for on PATH, then in /usr/games; an empty or relative PATH entry
    // is never searched.
    if (access(stockfish, X_OK) == 0) {
        EXPECT_EQ(findEngine("", "/nonexistent:.:", problem), stockfish);
        EXPECT_EQ(problem, "");
    }
    EXPECT_EQ(findEngine(fakes + "illegal.sh", "", problem), fakes + "illegal.sh");
    EXPECT_EQ(problem, "");
    EXPECT_EQ(findEngine("illegal.sh", fakes.substr(0, fakes.size() - 1), problem), fakes + "illegal.sh");
    EXPECT_EQ(findEngine(fakes + "missing", "", problem), "");
    EXPECT_NE(problem.find("Engine not found or not executable: "), std::string::npos);
    EXPECT_EQ(findEngine(fakes, "", problem), "") << "a folder is no program";
    EXPECT_EQ(findEngine("illegal.sh", "tests/players/engines", problem), "");
}

TEST(UciMoveTest, OnlyLegalMovesInCoordinateForm) {
    buildAttackTables();
    const FenResult promotion = readFen("4k3/1P6/8/8/8/8/8/R3K2R w KQ - 0 1");
    ASSERT_TRUE(promotion.ok());
    struct Case { const char* text; bool legal; };
    const Case cases[] = {
        {"b7b8q", true}, {"b7b8N", true}, {"e1g1", true}, {"e1c1", true}, {"a1a8", true},
        {"b7b8", false}, {"b7b8k", false}, {"e1e2x", false}, {"e1h1", false}, {"", false},
        {"e1", false}, {"a1a9", false}, {"O-O", false}, {"b7b8qq", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto move = readUciMove(promotion.position, White, c.text);
        EXPECT_EQ(move.has_value(), c.legal);
    }
    EXPECT_EQ(readUciMove(promotion.position, White, "b7b8n")->promotion, Knight);
}

}  // namespace

TEST_F(EnginePlayerTest, TheEnginesNameIsKeptTrimmedPrintableAndShort) {
    Game game;
    EnginePlayer player(fakes + "oddname.sh", /*depth=*/1, quick);
    player.setWhite(true);
    EXPECT_EQ(player.engineName(), "oddname.sh") << "the program's file before the engine has spoken";
    EXPECT_EQ(think(player, game, 6s).text(), "e2e4");
    EXPECT_EQ(player.engineName(), "Odd?Name" + std::string(52, 'x'));
}

TEST_F(EnginePlayerTest, TheSkillLevelIsToldOnlyWhenTheStrengthChanges) {
    Game game;
    EnginePlayer player(fakes + "skills.sh", /*depth=*/1, quick);
    player.setWhite(true);
    const auto toldAfterAThink = [&] {
        testing::internal::CaptureStderr();
        (void)think(player, game, 6s);
        return testing::internal::GetCapturedStderr();
    };
    const std::string first = toldAfterAThink();
    EXPECT_NE(first.find("\"skills:0,\" is not a legal move here"), std::string::npos) << first;
    const std::string again = toldAfterAThink();
    EXPECT_NE(again.find("\"skills:0,\" is not a legal move here"), std::string::npos) << again;
    player.setStrength(4);
    const std::string stronger = toldAfterAThink();
    EXPECT_NE(stronger.find("\"skills:0,20,\" is not a legal move here"), std::string::npos) << stronger;
}

namespace {

TEST(EngineGoCommandTest, ClocksInsteadOfTheMoveTimeInATimedGame) {
    EXPECT_EQ(goCommand({10, 400}, std::nullopt, White), "go movetime 400");
    EXPECT_EQ(goCommand({10, 400}, ThinkTime{61000, 59000, 2000}, White),
              "go wtime 61000 btime 59000 winc 2000 binc 2000");
    EXPECT_EQ(goCommand({10, 400}, ThinkTime{59000, 61000, 2000}, Black),
              "go wtime 61000 btime 59000 winc 2000 binc 2000");
    EXPECT_EQ(goCommand({0, 100}, ThinkTime{-3, 5000, 0}, Black), "go wtime 5000 btime 0 winc 0 binc 0");
}

TEST_F(EnginePlayerTest, ATimedGameHandsTheEngineBothClocks) {
    EnginePlayer player(fakes + "clocks.sh", 3, quick);
    player.setWhite(true);
    player.setThinkTime(ThinkTime{61000, 59000, 2000});
    Game game;
    testing::internal::CaptureStderr();
    const Move move = think(player, game, 6s);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(move.text(), "e2e4");
}

// Stockfish with a few seconds on its clock answers well within them, every move legal.
TEST_F(EnginePlayerTest, StockfishKeepsToItsClock) {
    if (access(stockfish, X_OK) != 0) GTEST_SKIP() << "no " << stockfish;
    EnginePlayer player(stockfish, 4, forStockfish);
    Game game;
    (void)think(player, game, 30s);  // started and ready: its start-up is not on its clock
    testing::internal::CaptureStderr();
    Millis left[2] = {3000, 3000};
    for (int ply = 0; ply < 6; ++ply) {
        const int side = game.whiteToMove() ? 1 : 0;
        player.setWhite(game.whiteToMove());
        player.setThinkTime(ThinkTime{left[side], left[1 - side], 100});
        const auto began = std::chrono::steady_clock::now();
        const Move move = think(player, game, 20s);
        const auto used = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
        ASSERT_TRUE(legalIn(game, move)) << move.text();
        std::printf("ply %d: %lld ms of %lld\n", ply + 1, static_cast<long long>(used.count()),
                    static_cast<long long>(left[side]));
        left[side] += 100 - used.count();
        game.makeMove(move);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Its own time management spends a small share a move: well inside the clock even on a
    // loaded machine (the bound is the clock itself, not a speed).
    EXPECT_GT(left[0], 0);
    EXPECT_GT(left[1], 0);
}

}  // namespace
