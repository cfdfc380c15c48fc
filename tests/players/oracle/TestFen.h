// A small FEN reader for tests and benchmarks: pieces, side to move, castling and the en
// passant square; the move counters are ignored. Returns false on malformed text.
#pragma once

#include <string_view>

#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn::testfen {

[[nodiscard]] bool readFen(std::string_view fen, Position& position, Colour& toMove);

}  // namespace tarn::testfen
