// Leaf counts of the tree of legal moves against the published figures for the standard
// test positions, and a node-by-node comparison of the fast generator with the reference.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "rules/Fen.h"
#include "rules/Perft.h"
#include "rules/ReferenceMoves.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;
using tarn::testing::fen;
using tarn::testing::texts;

namespace {

constexpr const char* kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";
constexpr const char* position3 = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";
constexpr const char* position4 = "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
constexpr const char* position4Mirrored = "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1";
constexpr const char* position5 = "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
constexpr const char* position6 = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

struct Counted {
    const char* fen;
    std::vector<std::uint64_t> leaves;  // depth 1, 2, ...
};

const Counted published[] = {
    {startFen.data(), {20, 400, 8902, 197281, 4865609}},
    {kiwipete, {48, 2039, 97862, 4085603}},
    {position3, {14, 191, 2812, 43238, 674624}},
    {position4, {6, 264, 9467, 422333}},
    {position4Mirrored, {6, 264, 9467, 422333}},
    {position5, {44, 1486, 62379, 2103487}},
    {position6, {46, 2079, 89890, 3894594}},
};

// At one node: the fast list equals the reference list, move for move, for both sides;
// every generated move passes isLegal and carries the piece on its origin; and every other
// move of a piece of the side to move to any square fails isLegal.
void crossCheckNode(const Position& p, Colour c) {
    ASSERT_TRUE(p.isConsistent()) << writeFen(p, c);
    for (const Colour side : {c, opponent(c)}) {
        const MoveList fast = p.generateMoves(side);
        const MoveList reference = referenceMoves(p, side);
        ASSERT_EQ(texts(fast), texts(reference)) << writeFen(p, c) << (side == c ? "" : " (side not to move)");
        for (std::size_t i = 0; i < fast.size(); ++i) ASSERT_EQ(fast[i], reference[i]);
        const MoveList first = p.generateMoves(side, true);
        ASSERT_EQ(first.size(), fast.empty() ? 0u : 1u);
        if (!fast.empty()) {
            ASSERT_EQ(first[0], fast[0]);
        }
    }
    const MoveList moves = p.generateMoves(c);
    bool generated[64][64] = {};
    for (const Move& m : moves) {
        ASSERT_TRUE(p.isLegal(m)) << m.text() << " in " << writeFen(p, c);
        ASSERT_EQ(m.piece, p.pieceAt(m.from));
        generated[m.from.index()][m.to.index()] = true;
    }
    for (Bitboard own = p.colourBoards[c]; own; own &= own - 1) {
        const Square from(std::countr_zero(own));
        for (int to = 0; to < 64; ++to) {
            const Move m(from, Square(to), p.pieceAt(from));
            ASSERT_EQ(p.isLegal(m), generated[from.index()][to]) << m.text() << " in " << writeFen(p, c);
        }
    }
}

void crossCheckTree(const Position& p, Colour c, int depth) {
    crossCheckNode(p, c);
    if (::testing::Test::HasFatalFailure() || depth == 0) return;
    for (const Move& m : p.generateMoves(c)) {
        Position child = p;
        child.applyMove(m);
        crossCheckTree(child, opponent(c), depth - 1);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace

TEST(Perft, PublishedCounts) {
    for (const Counted& c : published) {
        const FenResult r = fen(c.fen);
        for (std::size_t depth = 1; depth <= c.leaves.size(); ++depth) {
            SCOPED_TRACE(std::string(c.fen) + " depth " + std::to_string(depth));
            EXPECT_EQ(perft(r.position, r.toMove, static_cast<int>(depth)), c.leaves[depth - 1]);
        }
    }
}

TEST(Perft, FastGenerationMatchesTheReferenceAtEveryNode) {
    struct Tree { const char* fen; int depth; };
    const Tree trees[] = {
        {startFen.data(), 3},
        {kiwipete, 2},
        {position3, 4},
        {position4, 3},
        {position4Mirrored, 2},
        {position5, 2},
        {position6, 2},
        // En passant that would expose the king along the rank, and one that removes a checker.
        {"8/8/8/8/k2Pp2Q/8/8/3K4 b - d3 0 1", 3},
        {"8/8/8/2k5/3Pp3/8/8/3K4 b - d3 0 1", 3},
        // Pins on every line, promotions with and without capture, castling through attacks.
        {"r3k2r/1P4P1/8/2q5/8/6b1/1p4p1/R3K2R w KQkq - 0 1", 2},
        {"4k3/8/8/1b2r3/8/3N4/4B3/r2NK2q w - - 0 1", 3},
    };
    for (const Tree& t : trees) {
        SCOPED_TRACE(t.fen);
        const FenResult r = fen(t.fen);
        crossCheckTree(r.position, r.toMove, t.depth);
        if (HasFatalFailure()) return;
    }
}
