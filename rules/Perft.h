// Leaf counting over the tree of legal moves, the standard check of a move generator: the
// counts for well-known positions are published, and any difference points at a rule bug.
// The last ply is counted as the length of generateMoves, so every leaf has still passed
// the legality test.
#pragma once

#include <cstdint>

#include "rules/Position.h"

namespace tarn {

// Leaves of the tree of legal moves `depth` plies deep, with c to move; depth 0 counts 1.
inline std::uint64_t perft(const Position& p, Colour c, int depth) {
    if (depth <= 0) return 1;
    const MoveList moves = p.generateMoves(c);
    if (depth == 1) return moves.size();
    std::uint64_t leaves = 0;
    for (const Move& m : moves) {
        Position child = p;
        child.applyMove(m);
        leaves += perft(child, opponent(c), depth - 1);
    }
    return leaves;
}

}  // namespace tarn
