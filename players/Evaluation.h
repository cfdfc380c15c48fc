// Static evaluation of a Position for one colour (positive is good for that colour): material,
// the king mate term, and per-piece terms from square tables, rook mobility, isolated pawns,
// queen proximity to the enemy king in the endgame and attacks on each king. The search
// calls it at its leaves for the side that has just moved. Needs the attack tables built.
#pragma once

#include <array>
#include <cstdint>

#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

// Piece values by PieceKind; the king is counted through the mate term instead.
inline constexpr std::array<std::int32_t, 6> pieceValues{100, 500, 310, 325, 900, 0};
inline constexpr std::int32_t kingValue = 100000;
// Below this total of non-king material, both colours together, the endgame tables apply.
inline constexpr std::int32_t endgameMaterial = 3500;

std::int32_t evaluate(const Position& position, Colour a);

}  // namespace tarn
