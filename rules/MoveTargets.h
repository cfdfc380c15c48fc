// The squares a piece may legally move to, split into captures and quiet moves, for showing a
// held piece's choices. A capture takes a piece on its target or en passant; castling counts
// as the king's quiet move to its target; a pawn's promotions share one target.
#pragma once

#include "rules/Bitboard.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

struct MoveTargets {
    Bitboard quiet = 0;
    Bitboard captures = 0;
    bool empty() const { return (quiet | captures) == 0; }
    bool operator==(const MoveTargets&) const = default;
};

// The targets of the piece of `side` on `from`; none when that square holds no such piece.
MoveTargets legalTargets(const Position& position, Colour side, Square from);

}  // namespace tarn
