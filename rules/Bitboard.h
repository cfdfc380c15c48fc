// A set of squares as a 64-bit word: bit i stands for the square of index i (a1 = 0, h8 = 63).
#pragma once

#include <bit>
#include <cstdint>

#include "rules/Square.h"

namespace tarn {

using Bitboard = std::uint64_t;

constexpr Bitboard fileAMask = 0x0101010101010101ULL;

constexpr Bitboard bit(Square s) { return Bitboard{1} << s.index(); }
constexpr Bitboard setSquare(Bitboard b, Square s) { return b | bit(s); }
constexpr Bitboard setIfOnBoard(Bitboard b, Square s) { return s.onBoard() ? setSquare(b, s) : b; }
constexpr Bitboard rankMask(Square s) { return Bitboard{0xFF} << (8 * s.rank); }
constexpr Bitboard fileMask(Square s) { return fileAMask << s.file; }
constexpr bool hasSquare(Bitboard b, Square s) { return (b & bit(s)) != 0; }
constexpr int countBits(Bitboard b) { return std::popcount(b); }

}  // namespace tarn
