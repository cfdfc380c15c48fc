// The analysis behind the review: scores read from UCI and from the built-in search as
// evaluations from White's side, every position of a game delivered once with a legal best
// move (the endings from the rules), known positions left alone, an engine that fails handing
// the rest to the built-in search, a cancel that ends an engine's long analysis at once, and
// the analysis and its engine below the program's other threads.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "players/GameAnalysis.h"
#include "players/Search.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/SourceDir.h"

using namespace tarn;

namespace {

constexpr const char* stockfishPath = "/usr/games/stockfish";

GameRecord analysedGame(const std::string& movetext) {
    const PgnReading r = readPgn(movetext + " *");
    EXPECT_TRUE(r.ok()) << r.error;
    return r.ok() ? r.games[0].record() : GameRecord();
}

// Runs the analysis to its end, collecting what it delivers, woken by its own signal.
struct AnalysisRun {
    std::vector<PositionAnalysis> results;
    std::string analyser, problem;
    std::size_t total = 0;
};
AnalysisRun analyseToTheEnd(const GameRecord& record, AnalysisOptions options) {
    std::mutex mutex;
    std::condition_variable changed;
    options.onResult = [&] {
        const std::lock_guard lock(mutex);
        changed.notify_all();
    };
    GameAnalysis analysis(record, std::move(options));
    AnalysisRun c;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return analysis.finished() || analysis.done() > c.results.size(); });
        }
        for (PositionAnalysis& p : analysis.take()) c.results.push_back(p);
        if (analysis.finished()) break;
    }
    for (PositionAnalysis& p : analysis.take()) c.results.push_back(p);
    c.analyser = analysis.analyser();
    c.problem = analysis.problem();
    c.total = analysis.total();
    return c;
}

class GameAnalysisTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
};

}  // namespace

TEST_F(GameAnalysisTest, ScoresReadAsEvaluationsFromWhitesSide) {
    struct Case { const char* info; Colour toMove; std::optional<PositionEval> eval; };
    const Case cases[] = {
        {"info depth 12 seldepth 15 multipv 1 score cp 23 nodes 100 pv e2e4", White, PositionEval::cp(23)},
        {"info depth 12 score cp 23 nodes 100 pv e7e5", Black, PositionEval::cp(-23)},
        {"info depth 9 score mate 3 pv d1h5", White, PositionEval::mateIn(3)},
        {"info depth 9 score mate -2 pv g8f6", White, PositionEval::mateIn(-2)},
        {"info depth 9 score mate 2 pv d8h4", Black, PositionEval::mateIn(-2)},
        {"info depth 9 score cp -41 lowerbound nodes 5", Black, PositionEval::cp(41)},
        {"info depth 9 nodes 5 pv e2e4", White, std::nullopt},
        {"info depth 9 score cp x12", White, std::nullopt},
        {"info string score cpx 1", White, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        EXPECT_EQ(evalFromUciInfo(c.info, c.toMove), c.eval);
    }
    // The built-in search: centipawns from the mover's side; a mate found at `plies` plies
    // scores scoreLimit - plies (an odd count: the mover mates; even: the mover is mated).
    EXPECT_EQ(evalFromSearchScore(35, White), PositionEval::cp(35));
    EXPECT_EQ(evalFromSearchScore(35, Black), PositionEval::cp(-35));
    EXPECT_EQ(evalFromSearchScore(scoreLimit - 1, White), PositionEval::mateIn(1));
    EXPECT_EQ(evalFromSearchScore(scoreLimit - 3, Black), PositionEval::mateIn(-2));
    EXPECT_EQ(evalFromSearchScore(-(scoreLimit - 2), White), PositionEval::mateIn(-1));
    EXPECT_EQ(evalFromSearchScore(-(scoreLimit - 4), Black), PositionEval::mateIn(2));
}

TEST_F(GameAnalysisTest, EveryPositionOnceWithALegalBestMoveAndTheEndingFromTheRules) {
    // The fool's mate: five positions, the last one checkmate.
    const GameRecord record = analysedGame("1. f3 e5 2. g4 Qh4#");
    AnalysisOptions options;  // the built-in search
    const AnalysisRun c = analyseToTheEnd(record, options);
    EXPECT_EQ(c.analyser, "built-in search");
    EXPECT_EQ(c.problem, "");
    ASSERT_EQ(c.total, 5u);
    ASSERT_EQ(c.results.size(), 5u);
    std::set<std::size_t> plies;
    for (const PositionAnalysis& p : c.results) {
        SCOPED_TRACE(p.ply);
        plies.insert(p.ply);
        const Game& game = p.ply < 4 ? record.before(p.ply) : record.game();
        if (p.ply == 4) {
            EXPECT_EQ(p.eval, PositionEval::mated(Black));
            EXPECT_FALSE(p.best);
            continue;
        }
        ASSERT_TRUE(p.best);
        EXPECT_TRUE(game.board().isLegal(*p.best));
    }
    EXPECT_EQ(plies.size(), 5u);
    // After 2. g4 Black mates at once, and sees it.
    EXPECT_EQ(c.results[3].eval, PositionEval::mateIn(-1));
    EXPECT_EQ(c.results[3].best->text(), "d8h4");

    // Known positions are not analysed again.
    options.known = {true, true, false, true, true};
    const AnalysisRun one = analyseToTheEnd(record, options);
    ASSERT_EQ(one.total, 1u);
    ASSERT_EQ(one.results.size(), 1u);
    EXPECT_EQ(one.results[0].ply, 2u);
}

TEST_F(GameAnalysisTest, AnEngineThatFailsHandsTheRestToTheBuiltInSearch) {
    // The engine answers g1f3 everywhere: legal only in the first position.
    const GameRecord record = analysedGame("1. e4 e5 2. d4");
    AnalysisOptions options;
    options.engine = test::sourceDir() + "/tests/players/engines/knight.sh";
    const AnalysisRun c = analyseToTheEnd(record, options);
    ASSERT_EQ(c.results.size(), 4u);
    EXPECT_EQ(c.results[0].eval, PositionEval::cp(20));
    EXPECT_EQ(c.results[0].best->text(), "g1f3");
    EXPECT_NE(c.problem.find("is no legal move here"), std::string::npos) << c.problem;
    EXPECT_EQ(c.analyser, "built-in search");
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(c.results[i].ply, i);
        ASSERT_TRUE(c.results[i].best);
        const Game& game = i < 3 ? record.before(i) : record.game();
        EXPECT_TRUE(game.board().isLegal(*c.results[i].best));
    }
}

TEST_F(GameAnalysisTest, StockfishAnalysesAndACancelEndsItAtOnce) {
    if (access(stockfishPath, X_OK) != 0) GTEST_SKIP() << "no " << stockfishPath;
    const GameRecord record = analysedGame("1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6");
    AnalysisOptions options;
    options.engine = stockfishPath;
    options.limit.nodes = 20000;
    const AnalysisRun c = analyseToTheEnd(record, options);
    ASSERT_EQ(c.results.size(), 7u) << c.problem;
    EXPECT_EQ(c.problem, "");
    EXPECT_EQ(c.analyser.rfind("Stockfish", 0), 0u) << c.analyser;
    // After 3... Nf6 White mates with the queen on f7.
    EXPECT_EQ(c.results[6].eval, PositionEval::mateIn(1));
    EXPECT_EQ(c.results[6].best->text(), "h5f7");

    // An analysis of ten seconds a position (seventy in all), cancelled as it starts: the
    // engine is told to stop, the thread says it has finished, and the positions not reached
    // are never delivered.
    std::mutex mutex;
    std::condition_variable changed;
    AnalysisOptions slow;
    slow.engine = stockfishPath;
    slow.limit.moveTimeMs = 10000;
    slow.onResult = [&] {
        const std::lock_guard lock(mutex);
        changed.notify_all();
    };
    GameAnalysis analysis(record, std::move(slow));
    analysis.cancel();
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return analysis.finished(); });
    }
    EXPECT_LT(analysis.done(), analysis.total());
    EXPECT_LE(analysis.take().size(), 1u);
}

TEST_F(GameAnalysisTest, TheAnalysisAndItsEngineRunBelowTheOtherThreads) {
    if (access(stockfishPath, X_OK) != 0) GTEST_SKIP() << "no " << stockfishPath;
    const GameRecord record = analysedGame("1. e4 e5 2. Nf3");
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background);
        const std::set<pid_t> before = test::children();
        std::mutex mutex;
        std::condition_variable changed;
        int threadNice = -100, engineNice = -100;
        AnalysisOptions options;
        options.engine = stockfishPath;
        options.limit.nodes = 5000;
        options.background = background;
        options.onResult = [&] {
            // On the analysis thread, with its engine running.
            const std::lock_guard lock(mutex);
            if (threadNice == -100) {
                threadNice = getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
                for (const pid_t child : test::children())
                    if (!before.count(child)) engineNice = getpriority(PRIO_PROCESS, static_cast<id_t>(child));
            }
            changed.notify_all();
        };
        GameAnalysis analysis(record, std::move(options));
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return analysis.finished(); });
        const int expected = background ? std::min(own + 10, 19) : own;
        EXPECT_EQ(threadNice, expected);
        EXPECT_EQ(engineNice, expected);
    }
}
