// The hint from an engine: its move rather than the built-in search's, from a process of the
// hint's own that is kept from one hint to the next and ended with the hint search; an engine
// that misbehaves costs one line on standard error and the built-in "Grandmaster" gives the
// hint; a hint abandoned stops the engine at once. SDL without a window (the dummy video
// driver carries the HintReady events).
#include "app/HintSearch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "players/Search.h"
#include "rules/AttackTables.h"
#include "rules/Notation.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/SourceDir.h"

using namespace tarn;
using namespace std::chrono_literals;

namespace {

const std::string fakes = test::sourceDir() + "/tests/players/engines/";
constexpr EngineTimeouts quick{3000ms, 1500ms};

class HintSearchSDLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        buildAttackTables();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    void TearDown() override { EXPECT_TRUE(test::children().empty()) << "an engine process was left behind"; }

    // The game after these moves.
    static Game after(std::initializer_list<const char*> moves) {
        Game game;
        for (const char* m : moves) {
            const MoveReading r = readMove(game.board(), game.sideToMove(), m);
            EXPECT_TRUE(r.ok()) << r.error;
            game.makeMove(r.move);
        }
        return game;
    }
    // The hint for the game, once its search has ended (take waits for it), and the lines it
    // wrote on standard error.
    static std::optional<Move> hintFor(HintSearch& hint, const Game& game, std::string& said) {
        ::testing::internal::CaptureStderr();
        const bool started = hint.start(game);
        const std::optional<Move> move = started ? hint.take(hint.serial()) : std::nullopt;
        said = ::testing::internal::GetCapturedStderr();
        return move;
    }
    static std::string builtIn(const Game& game) {
        Move best;
        (void)search(game.position(), game.sideToMove(), HintSearch::depth, best);
        return best.text();
    }
};

TEST_F(HintSearchSDLTest, TheEnginesMoveFromAProcessKeptForTheNextHint) {
    const Game game = after({"e4", "e5"});
    ASSERT_NE(builtIn(game), "g1f3") << "the fake engine's answer must differ from the built-in hint";
    HintSearch hint;
    hint.useEngine(fakes + "knight.sh", quick);
    std::string said;
    EXPECT_EQ(hintFor(hint, game, said).value_or(Move()).text(), "g1f3");
    EXPECT_EQ(said, "");
    const pid_t engine = hint.enginePid();
    ASSERT_GT(engine, 0);
    EXPECT_EQ(test::children(), std::set<pid_t>{engine});
    EXPECT_EQ(hintFor(hint, after({"e4", "e5", "d4", "d5"}), said).value_or(Move()).text(), "g1f3");
    EXPECT_EQ(hint.enginePid(), engine) << "the engine is kept from one hint to the next";
}

// The engine is told the game from its first position, move by move, not the last position
// alone: it sees what was repeated, as a player does.
TEST_F(HintSearchSDLTest, TheEngineIsToldTheWholeGame) {
    GameRecord record;
    for (const char* m : {"e4", "e5"}) {
        const MoveReading r = readMove(record.game().board(), record.game().sideToMove(), m);
        ASSERT_TRUE(r.ok()) << r.error;
        record.play(r.move);
    }
    HintSearch hint;
    hint.useEngine(fakes + "told.sh", quick);
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(hint.start(record));
    const std::optional<Move> move = hint.take(hint.serial());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(move.value_or(Move()).text(), "g1f3");
    EXPECT_EQ(said, "");
}

TEST_F(HintSearchSDLTest, AMisbehavingEngineLeavesTheHintToTheBuiltInGrandmaster) {
    struct Case {
        const char* script;
        const char* message;  // a piece of the one line on standard error
        bool engineKept;
    };
    const Case cases[] = {
        {"illegal.sh", "\"e1e8\" is not a legal move here; the built-in computer gives this hint", true},
        {"garbage.sh", "is not a legal move here", true},
        {"dies.sh", "the engine ended during its search; the built-in computer gives the hints", false},
        {"silent.sh", "no bestmove within 2500 ms", false},
        {"mute.sh", "no \"uciok\" in time", false},
        {"no-such-engine", "cannot run", false},
    };
    const Game game = after({"e4", "e5"});
    const std::string expected = builtIn(game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        HintSearch hint;
        hint.useEngine(fakes + c.script, quick);
        std::string said;
        EXPECT_EQ(hintFor(hint, game, said).value_or(Move()).text(), expected);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        EXPECT_EQ(hint.enginePid() > 0, c.engineKept);
        // The next hint: from the engine kept (and refused again), or from the built-in search
        // alone, with no engine started and nothing more said.
        EXPECT_EQ(hintFor(hint, game, said).value_or(Move()).text(), expected);
        EXPECT_EQ(said.empty(), !c.engineKept) << said;
        if (!c.engineKept) {
            EXPECT_TRUE(test::children().empty());
        }
    }
}

TEST_F(HintSearchSDLTest, AHintAbandonedStopsTheEngineAtOnce) {
    HintSearch hint;
    hint.useEngine(fakes + "silent.sh", quick);
    ASSERT_TRUE(hint.start(after({"e4"})));
    SDL_Delay(300);  // the engine has been asked and does not answer
    const auto before = std::chrono::steady_clock::now();
    hint.cancel();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    EXPECT_FALSE(hint.running());
    EXPECT_FALSE(hint.take(hint.serial()).has_value()) << "an abandoned hint gives no answer";
}

TEST_F(HintSearchSDLTest, StockfishGivesTheHint) {
    constexpr const char* stockfish = "/usr/games/stockfish";
    if (access(stockfish, X_OK) != 0) GTEST_SKIP() << "no " << stockfish;
    const Game game = after({"e4", "e5"});
    HintSearch hint;
    hint.useEngine(stockfish, EngineTimeouts{20000ms, 5000ms});
    std::string said;
    const std::optional<Move> move = hintFor(hint, game, said);
    EXPECT_EQ(said, "");
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(game.position().isLegal(*move)) << move->text();
    EXPECT_NE(move->text(), "d1h5") << "the engine at full strength does not bring the queen out";
    EXPECT_GT(hint.enginePid(), 0);
}

}  // namespace
