#include "players/Search.h"

#include <gtest/gtest.h>

#include <vector>

#include "bench/search/BenchPositions.h"
#include "players/Evaluation.h"
#include "rules/AttackTables.h"
#include "tests/players/oracle/ReferenceSearch.h"
#include "rules/Fen.h"
#include "tests/players/oracle/MoveName.h"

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
    "1n4k1/5ppp/8/8/8/8/1Q3PPP/3R2K1 w - -",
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

struct SuiteCase {
    Position position;
    Colour side;
    std::string fen;
};

std::vector<SuiteCase> allCases() {
    std::vector<SuiteCase> cases;
    auto add = [&](const char* fen) {
        const FenResult read = readFen(fen);
        EXPECT_TRUE(read.ok()) << fen << ": " << read.error;
        cases.push_back({read.position, read.toMove, fen});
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
    const std::vector<SuiteCase> cases = allCases();
    ASSERT_GE(cases.size(), 60u);
    for (const SuiteCase& c : cases) {
        for (int depth = 0; depth <= 3; ++depth) {
            SCOPED_TRACE(c.fen + " depth " + std::to_string(depth));
            Move fast, slow;
            std::uint64_t nodes = 0;
            const std::int32_t expected = reference::search(c.position, c.side, depth, -scoreLimit, scoreLimit, slow, nodes);
            const std::int32_t score = search(c.position, c.side, depth, fast);
            EXPECT_EQ(score, expected);
            EXPECT_EQ(moveName(fast), moveName(slow));
            EXPECT_EQ(fast, slow);
        }
    }
}

// At depth 4 the reference is slow on full boards; these are the quicker ones.
TEST_F(SearchTest, AgreesWithTheReferenceSearchAtDepthFour) {
    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "8/8/4k3/8/2K5/3P4/8/8 w - -",
        "8/5pk1/6p1/7p/7P/6P1/5PK1/8 w - -",
        "8/8/1p6/p1p1k3/P1P5/1P2K3/8/8 w - -",
        "8/8/8/4k3/8/8/2Q5/4K3 w - -",
        "8/P7/8/8/8/8/8/k6K w - -",
        "3r4/4P3/8/8/8/8/1k6/4K3 w - -",
        "r3k3/1P6/8/8/8/8/8/4K3 w q -",
        "1n2k3/P1P5/8/8/8/8/8/4K3 w - -",
        "8/8/8/8/k2Pp2Q/8/8/3K4 b - d3",
        "8/8/3p4/KPp4r/1R3p1k/8/4P1P1/8 w - c6",
        "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -",
        "3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - -",
        "6rk/6pp/8/6N1/8/8/8/6K1 w - -",
        "7k/8/5K2/8/8/8/8/6Q1 w - -",
        "k7/8/2K5/8/8/8/8/1R6 w - -",
        "7k/5K2/8/6Q1/8/8/8/8 w - -",
        "k7/8/1Q6/8/8/8/8/4K3 w - -",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        const FenResult read = readFen(fen);
        ASSERT_TRUE(read.ok()) << read.error;
        const Position& p = read.position;
        const Colour side = read.toMove;
        Move fast, slow;
        std::uint64_t nodes = 0;
        const std::int32_t expected = reference::search(p, side, 4, -scoreLimit, scoreLimit, slow, nodes);
        EXPECT_EQ(search(p, side, 4, fast), expected);
        EXPECT_EQ(moveName(fast), moveName(slow));
    }
}

Position load(const char* fen, Colour& side) {
    const FenResult read = readFen(fen);
    EXPECT_TRUE(read.ok()) << fen << ": " << read.error;
    side = read.toMove;
    return read.position;
}

Position after(const Position& p, const Move& m) {
    Position child = p;
    child.applyMove(m);
    return child;
}

TEST_F(SearchTest, DepthZeroTakesTheFirstMoveOfBestEvaluation) {
    // A negative depth from a damaged setting searches as depth 0 instead of never ending.
    {
        Colour side;
        const Position p = load("6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -", side);
        Move atZero, negative;
        EXPECT_EQ(search(p, side, -3, negative), search(p, side, 0, atZero));
        EXPECT_EQ(negative, atZero);
    }
    for (const char* fen : {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -",
                            "2kr3r/ppp2ppp/2n5/2b1p3/4P1q1/2NP4/PPP2PPP/R1BQ1RK1 b - -",
                            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"}) {
        SCOPED_TRACE(fen);
        Colour side;
        const Position p = load(fen, side);
        Move expected;
        std::int32_t best = -scoreLimit;
        for (const Move& m : p.generateMoves(side)) {
            const std::int32_t score = evaluate(after(p, m), side);
            if (score > best) best = score, expected = m;
        }
        Move chosen;
        EXPECT_EQ(search(p, side, 0, chosen), best);
        EXPECT_EQ(chosen, expected);
    }
}

// Mates are found at every depth; with depth >= 1 the score says how near: a mate delivered
// n plies from the root scores 2147483647 - n.
TEST_F(SearchTest, MatesAreTakenAndTheNearestIsPreferred) {
    struct Case {
        const char* fen;
        const char* move;
        int plies;  // to the mate
        int fromDepth;
    };
    const Case cases[] = {
        {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq -", "h5f7", 1, 0},
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -", "d1d8", 1, 0},
        {"3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - -", "d8d1", 1, 0},
        {"6rk/6pp/8/6N1/8/8/8/6K1 w - -", "g5f7", 1, 0},
        {"7k/8/5K2/8/8/8/8/6Q1 w - -", "g1g7", 1, 0},
        // Two mates in one: the quiet Rd8 comes first in generation order, Qxb8 captures.
        {"1n4k1/5ppp/8/8/8/8/1Q3PPP/3R2K1 w - -", "d1d8", 1, 1},
        {"r1b2k1r/ppp1bppp/8/1B1Q4/5q2/2P5/PPP2PPP/R3R1K1 w - -", "d5d8", 3, 2},
        {"k7/8/2K5/8/8/8/8/1R6 w - -", "c6c7", 3, 2},
    };
    for (const Case& c : cases) {
        for (int depth = c.fromDepth; depth <= 3; ++depth) {
            SCOPED_TRACE(std::string(c.fen) + " depth " + std::to_string(depth));
            Colour side;
            const Position p = load(c.fen, side);
            Move chosen;
            const std::int32_t score = search(p, side, depth, chosen);
            EXPECT_EQ(moveName(chosen), c.move);
            if (depth >= c.plies) EXPECT_EQ(score, scoreLimit - c.plies);
            else EXPECT_GT(score, 90000);  // seen at a leaf through the evaluation's mate term
        }
    }
}

TEST_F(SearchTest, StalemateIsADrawNotAWin) {
    // Each position has a move that stalemates the lone Black king.
    for (const char* fen : {"7k/5K2/8/6Q1/8/8/8/8 w - -", "k7/8/1Q6/8/8/8/8/4K3 w - -",
                            "k7/8/2K5/8/8/8/8/1R6 w - -"}) {
        Colour side;
        const Position p = load(fen, side);
        bool stalemateExists = false;
        for (const Move& m : p.generateMoves(side)) stalemateExists |= after(p, m).isStalemated(Black);
        ASSERT_TRUE(stalemateExists) << fen;
        for (int depth = 1; depth <= 3; ++depth) {
            SCOPED_TRACE(std::string(fen) + " depth " + std::to_string(depth));
            Move chosen;
            EXPECT_GT(search(p, side, depth, chosen), 0);
            EXPECT_FALSE(after(p, chosen).isStalemated(Black)) << moveName(chosen);
        }
    }
    // A side that is stalemated scores 0; one that is checkmated the lowest score. Neither
    // gets a move.
    struct Case {
        const char* fen;
        std::int32_t score;
    };
    for (const Case& c : {Case{"7k/5K2/6Q1/8/8/8/8/8 b - -", 0},
                          Case{"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq -", -scoreLimit}}) {
        Colour side;
        const Position p = load(c.fen, side);
        for (int depth = 0; depth <= 2; ++depth) {
            Move chosen;
            EXPECT_EQ(search(p, side, depth, chosen), c.score) << c.fen;
            EXPECT_FALSE(chosen.from.onBoard());
            EXPECT_FALSE(chosen.to.onBoard());
        }
    }
}

// Positions nobody chose: those of two games, checked against the reference at depth 2 and
// every third one at depth 3 as well. In the first the search plays itself; in the second a
// fixed pseudo-random choice of moves brings lopsided material, promotions and bare kings.
TEST_F(SearchTest, AgreesWithTheReferenceAlongGames) {
    for (bool searched : {true, false}) {
        Colour side;
        Position p = load("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -", side);
        std::uint32_t random = 12345;
        for (int ply = 0; ply < 90; ++ply) {
            const MoveList moves = p.generateMoves(side);
            if (moves.empty()) break;
            Move played;
            for (int depth = ply % 3 == 0 ? 3 : 2; depth >= 2; --depth) {
                SCOPED_TRACE((searched ? "searched game, ply " : "random game, ply ") + std::to_string(ply) +
                             " depth " + std::to_string(depth));
                Move fast, slow;
                std::uint64_t nodes = 0;
                const std::int32_t expected = reference::search(p, side, depth, -scoreLimit, scoreLimit, slow, nodes);
                ASSERT_EQ(search(p, side, depth, fast), expected);
                ASSERT_EQ(moveName(fast), moveName(slow));
                played = fast;
            }
            if (!searched) {
                random = random * 1103515245u + 12345u;
                played = moves[(random >> 16) % moves.size()];
            }
            p.applyMove(played);
            side = opponent(side);
        }
    }
}

}  // namespace
