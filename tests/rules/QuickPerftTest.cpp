/*
 * Counts the move sequences from the initial position to depths one to four, by generating moves,
 * playing each on a copy and recursing, and compares the totals with fixed numbers once the attack
 * tables are built.
 */
#include <gtest/gtest.h>

#include "rules/AttackTables.h"
#include "rules/Position.h"

using namespace tarn;

namespace {
Position start() {
    Position p;
    const PieceKind back[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
    for (int f = 0; f < 8; ++f) {
        p.addPiece(*sharedPiece(White, back[f]), Square(f, 0));
        p.addPiece(*sharedPiece(White, Pawn), Square(f, 1));
        p.addPiece(*sharedPiece(Black, Pawn), Square(f, 6));
        p.addPiece(*sharedPiece(Black, back[f]), Square(f, 7));
    }
    return p;
}
std::uint64_t perft(const Position& p, Colour c, int d) {
    MoveList moves = p.generateMoves(c);
    // The last level counts the list without playing its moves. The depth must be at least 1,
    // since 0 would step past this test into negative depths.
    if (d == 1) return moves.size();
    std::uint64_t n = 0;
    for (const Move& m : moves) {
        Position q = p;
        q.applyMove(m);
        n += perft(q, opponent(c), d - 1);
    }
    return n;
}
}  // namespace

TEST(QuickPerft, StartPosition) {
    buildAttackTables();
    Position p = start();
    EXPECT_EQ(perft(p, White, 1), 20u);
    EXPECT_EQ(perft(p, White, 2), 400u);
    EXPECT_EQ(perft(p, White, 3), 8902u);
    EXPECT_EQ(perft(p, White, 4), 197281u);
}
