// A small FEN reader for tests and benchmarks: pieces, side to move, castling and the en
// passant square; the move counters are ignored. Returns false on malformed text.
// Also the coordinate form of a move for messages and tables.
#pragma once

#include <string>
#include <string_view>

#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn::testfen {

[[nodiscard]] bool readFen(std::string_view fen, Position& position, Colour& toMove);

// Coordinate form, "e2e4" or "e7e8q"; "none" for a move with a square off the board.
std::string moveName(const Move& move);

}  // namespace tarn::testfen
