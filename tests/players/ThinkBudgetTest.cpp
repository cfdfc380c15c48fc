// The computer keeps to its clock: the budget at each strength and time left, a timed search
// that stops within its budget on a clock of the test's own (it counts reads, so nothing here
// depends on the machine's speed), the same answer as the fixed-depth search when the budget
// allows, and the draw offer's answer.
#include <gtest/gtest.h>

#include "players/DrawOffer.h"
#include "players/Search.h"
#include "players/ThinkBudget.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"

using namespace tarn;

namespace {

class ThinkBudgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
};

TEST_F(ThinkBudgetTest, ShareOfTheClockAtEachStrength) {
    struct Case {
        std::int32_t strength;
        Millis own, increment, budget;
    };
    const Case cases[] = {
        // Plenty of time: the strength's own limit.
        {1, 300000, 0, 100}, {2, 300000, 0, 200}, {3, 300000, 0, 400}, {4, 300000, 0, 1000},
        {4, 1800000, 10000, 1000},
        // A thirtieth of the time left and three quarters of the increment.
        {4, 15000, 0, 500}, {4, 6000, 1000, 950}, {3, 6000, 0, 200}, {1, 1500, 0, 50},
        // Never more than half the time left, however large the increment.
        {4, 1000, 5000, 500}, {4, 100, 60000, 50},
        // Nothing left: depth 0 only.
        {4, 29, 0, 0}, {1, 0, 0, 0}, {2, -50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strength << " " << c.own << "+" << c.increment);
        const Millis budget = thinkBudget(c.strength, {c.own, 0, c.increment});
        EXPECT_EQ(budget, c.budget);
        EXPECT_LE(budget, c.own < 0 ? 0 : c.own / 2);
        EXPECT_LE(budget, strengthThinkLimit(c.strength));
    }
}

// A clock that moves one millisecond each time it is read: the search reads it once every 256
// nodes (and at each depth's start and end), so a budget of B lets it visit about 256 B nodes.
struct CountingClock {
    std::int64_t now = 1000;
    std::int64_t operator()() { return now++; }
};

TEST_F(ThinkBudgetTest, ATimedSearchStopsWithinItsBudget) {
    const FenResult middlegame = readFen("r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9");
    ASSERT_TRUE(middlegame.ok());
    Move fixed;
    SearchStats full;
    (void)search(middlegame.position, White, 4, fixed, nullptr, &full);
    const std::int64_t fullCost = static_cast<std::int64_t>(full.nodes / 256);  // on this clock
    ASSERT_GT(fullCost, 20);
    for (const std::int64_t budget : {std::int64_t{0}, std::int64_t{2}, std::int64_t{5}, fullCost / 8, fullCost / 2}) {
        SCOPED_TRACE(budget);
        CountingClock ticks;
        const SearchClock clock = [&ticks] { return ticks(); };
        Move best;
        SearchStats stats;
        (void)searchWithin(middlegame.position, White, 4, budget, clock, best, nullptr, &stats);
        EXPECT_TRUE(best.squaresOnBoard());
        EXPECT_LT(stats.depth, 4) << "the whole depth needs about " << fullCost << " ms of this clock";
        // Ended at most one read interval past its budget, depth 0 aside (it always ends).
        const std::int64_t used = ticks.now - 1000;
        EXPECT_LE(used, budget + 8) << stats.nodes << " nodes";
    }
    // Short budgets search less deep; a budget that allows the whole depth gives its answer.
    CountingClock ticks;
    const SearchClock clock = [&ticks] { return ticks(); };
    Move best;
    SearchStats stats;
    (void)searchWithin(middlegame.position, White, 4, 1'000'000, clock, best, nullptr, &stats);
    EXPECT_EQ(stats.depth, 4);
    EXPECT_EQ(best, fixed);
}

TEST_F(ThinkBudgetTest, EnoughTimeGivesTheFixedDepthAnswerEverywhere) {
    for (const char* fen : {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                            "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "7k/5K2/8/6Q1/8/8/8/8 w - - 0 1",
                            "8/8/3p4/KPp4r/1R3p1k/8/4P1P1/8 w - c6 0 1"}) {
        SCOPED_TRACE(fen);
        const FenResult f = readFen(fen);
        ASSERT_TRUE(f.ok());
        for (std::int32_t depth = 0; depth <= 2; ++depth) {
            Move fixed, timed;
            const std::int32_t a = search(f.position, f.toMove, depth, fixed);
            CountingClock ticks;
            const std::int32_t b =
                searchWithin(f.position, f.toMove, depth, 1'000'000, [&ticks] { return ticks(); }, timed);
            EXPECT_EQ(a, b);
            EXPECT_EQ(fixed, timed);
        }
    }
}

TEST_F(ThinkBudgetTest, DrawOffersAcceptedUnlessTheComputerIsBetter) {
    struct Case {
        const char* fen;  // the side to move is the person who offers
        Colour computer;
        bool accepted;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", Black, true},                  // kings alone
        {"4k3/pppp4/8/8/8/8/PPPP4/4K3 w - - 0 1", Black, true},          // dead equal
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", Black, true},
        {"4k3/8/8/8/8/8/8/Q3K3 b - - 0 1", White, false},                // a queen up: no
        {"q3k3/8/8/8/8/8/8/4K3 w - - 0 1", Black, false},
        {"q3k3/8/8/8/8/8/8/4K3 b - - 0 1", White, true},                 // a queen down: yes
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", Black, true},
        {"4k3/pppp4/8/8/8/8/PPP5/4K3 w - - 0 1", Black, false},          // a pawn up
        {"4k3/ppp5/8/8/8/8/PPPP4/4K3 w - - 0 1", Black, true},           // a pawn down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const FenResult f = readFen(c.fen);
        ASSERT_TRUE(f.ok()) << f.error;
        for (std::int32_t depth = 1; depth <= 4; depth += 3) {
            SCOPED_TRACE(depth);
            const DrawDecision decision = answerDrawOffer(f.position, f.toMove, c.computer, depth);
            EXPECT_EQ(decision.accepted, c.accepted) << "score " << decision.score;
            EXPECT_EQ(decision.accepted, decision.score <= drawOfferMargin);
        }
    }
}

}  // namespace
