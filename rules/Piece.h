// A piece descriptor: kind and colour. Positions hand out references to twelve shared,
// read-only descriptors (see Position::pieceAt); moves refer to them without owning them.
#pragma once

#include "rules/Types.h"

namespace tarn {

struct Piece {
    PieceKind kind;
    Colour colour;

    constexpr Piece(Colour c, PieceKind k) : kind(k), colour(c) {}
    constexpr bool operator==(const Piece&) const = default;
};

}  // namespace tarn
