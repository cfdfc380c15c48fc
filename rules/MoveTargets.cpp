// Legal targets from the generated moves of the side, so they agree with what the game accepts.
#include "rules/MoveTargets.h"

namespace tarn {

MoveTargets legalTargets(const Position& position, Colour side, Square from) {
    MoveTargets targets;
    if (!from.onBoard()) return targets;
    const Piece* piece = position.pieceAt(from);
    if (!piece || piece->colour != side) return targets;
    for (const Move& m : position.generateMoves(side)) {
        if (m.from != from) continue;
        // A pawn's diagonal step onto an empty square is en passant, a capture too.
        const bool capture = position.isOccupied(m.to) || (piece->kind == Pawn && m.fileDistance() == 1);
        (capture ? targets.captures : targets.quiet) |= bit(m.to);
    }
    return targets;
}

}  // namespace tarn
