// Reading and writing positions in Forsyth-Edwards Notation, for tests and tools (the game
// itself always starts from the initial position). The reader checks what it is given and
// answers a malformed or impossible position with a one-line message, never a crash.
// The attack tables must have been built: the reader refuses positions in which the side
// that has just moved is left in check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

struct FenResult {
    Position position;
    Colour toMove = White;
    std::string error;  // empty when the text was read

    bool ok() const { return error.empty(); }
};

inline constexpr std::string_view startFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Board, side to move, castling and en passant fields; the two move counters are optional
// and, when present, must be numbers. Castling rights are kept only for home squares that
// still hold their king or rook.
FenResult readFen(std::string_view text);

// The four position fields and the two move counters ("0 1" unless given).
std::string writeFen(const Position& position, Colour toMove, std::int32_t halfMoveClock = 0,
                     std::int32_t fullMoveNumber = 1);

}  // namespace tarn
