#include "players/Search.h"

#include <gtest/gtest.h>

#include <vector>

#include "bench/search/BenchPositions.h"
#include "players/Evaluation.h"
#include "rules/AttackTables.h"
#include "tests/players/oracle/ReferenceSearch.h"
#include "tests/players/oracle/TestFen.h"

using namespace tarn;

namespace {

// Positions for the cross-check beside the benchmark suite: promotions, castling, en
// passant, mates in one and two, stalemate traps and sides with no move at all.
const char* const specialPositions[] = {
    // Promotions, with and without captures and checks.
    "8/P7/8/8/8/8/8/k6K w - -",
    "3r4/4P3/8/8/8/8/1k6/4K3 w - -",
    "8/8/8/8/8/8/p6k/4K3 b - -",
    "r3k3/1P6/8/8/8/8/8/4K3 w q -",
    "1n2k3/P1P5/8/8/8/8/8/4K3 w - -",
    "8/1P6/8/8/8/8/6p1/k5K1 w - -",
    // Castling: free, through an attacked square, across a rook's file.
    "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -",
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq -",
    "r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq -",
    "r3k2r/8/8/8/8/8/6b1/R3K2R w KQkq -",
    "3rk3/8/8/8/8/8/8/R3K2R w KQ -",
    // En passant, once legal and twice exposing the king.
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
    "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3",
    "8/8/3p4/KPp4r/1R3p1k/8/4P1P1/8 w - c6",
    "rnbqkbnr/ppp1pppp/8/8/2Pp4/8/PP1PPPPP/RNBQKBNR b KQkq c3",
    // Mates in one.
    "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -",
    "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -",
    "6k1/5ppp/8/8/8/8/5PPP/1R4K1 w - -",
    "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - -",
    "6rk/6pp/8/6N1/8/8/8/6K1 w - -",
    "7k/8/5K2/8/8/8/8/6Q1 w - -",
    // Mates in two; the second has a stalemate one move away (Kb6).
    "r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - -",
    "k7/8/2K5/8/8/8/8/1R6 w - -",
    // Stalemate traps: a queen move stalemates, others mate or keep winning.
    "7k/5K2/8/6Q1/8/8/8/8 w - -",
    "k7/8/1Q6/8/8/8/8/4K3 w - -",
    // No legal move at the root: checkmated, stalemated.
    "rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -",
    "7k/5K2/6Q1/8/8/8/8/8 b - -",
    // More openings, middlegames and endgames, Black to move among them.
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq -",
    "r2qkb1r/pp2pppp/2n2n2/3p4/3P2b1/2N2N2/PP2PPPP/R1BQKB1R w KQkq -",
    "2kr3r/ppp2ppp/2n5/2b1p3/4P1q1/2NP4/PPP2PPP/R1BQ1RK1 b - -",
    "8/8/8/3k4/8/3K4/3P4/8 b - -",
    "8/1k6/8/8/8/8/6K1/3q4 w - -",
    "8/8/8/8/8/5k2/R7/5K2 b - -",
    "4k3/4p3/8/8/8/8/4P3/4K3 w - -",
    "8/6k1/8/8/3K4/8/5R2/8 w - -",
    "4k3/8/8/8/8/8/4P3/4K3 w - -",
    "8/8/8/4k3/8/8/8/4K2R w K -",
};

struct Case {
    Position position;
    Colour side;
    std::string fen;
};

std::vector<Case> allCases() {
    std::vector<Case> cases;
    auto add = [&](const char* fen) {
        Case c;
        c.fen = fen;
        EXPECT_TRUE(testfen::readFen(fen, c.position, c.side)) << fen;
        // The side that has just moved must not have left its king attacked.
        EXPECT_FALSE(c.position.inCheck(opponent(c.side))) << fen;
        cases.push_back(c);
    };
    for (const BenchPosition& p : benchPositions) add(p.fen);
    for (const char* fen : specialPositions) add(fen);
    return cases;
}

class SearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
};

// The production search must return the reference search's move and score everywhere.
TEST_F(SearchTest, AgreesWithTheReferenceSearch) {
    const std::vector<Case> cases = allCases();
    ASSERT_GE(cases.size(), 60u);
    for (const Case& c : cases) {
        for (int depth = 0; depth <= 3; ++depth) {
            SCOPED_TRACE(c.fen + " depth " + std::to_string(depth));
            Move fast, slow;
            std::uint64_t nodes = 0;
            const std::int32_t expected = reference::search(c.position, c.side, depth, -scoreLimit, scoreLimit, slow, nodes);
            const std::int32_t score = search(c.position, c.side, depth, fast);
            EXPECT_EQ(score, expected);
            EXPECT_EQ(testfen::moveName(fast), testfen::moveName(slow));
            EXPECT_EQ(fast, slow);
        }
    }
}

}  // namespace

