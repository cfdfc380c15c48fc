// The two sides and the six kinds of chess piece. The numeric values are part of the
// program's data: per-kind tables (piece values, models) are indexed by PieceKind.
#pragma once

#include <cstdint>

namespace tarn {

enum Colour : std::int32_t { Black = 0, White = 1 };

enum PieceKind : std::int32_t { Pawn = 0, Rook = 1, Knight = 2, Bishop = 3, Queen = 4, King = 5, NoKind = 6 };

// Every value other than White counts as Black's opponent being White.
constexpr Colour opponent(Colour c) { return c == White ? Black : White; }

}  // namespace tarn
