// Moves as people write them: standard algebraic notation (SAN) for records and the move
// list, and a lenient reader for typed moves and recorded games. Both work on a Position
// and the side to move; both need the attack tables built. The reader answers text it
// cannot take with a one-line message for the player, never a guess and never a crash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

// The SAN of `move`, a legal move of `side` in `position`: "e4", "Nbd2", "R1e2", "Qh4xe1",
// "exd6" (en passant written as a plain capture), "O-O-O", "e8=Q+", "Qh4#".
std::string writeSan(const Position& position, Colour side, const Move& move);

struct MoveReading {
    // Why no move was read, with its parts, for a caller that words the message itself.
    enum Problem { None, NotAMove, NoLegalMove, Ambiguous };

    Move move;          // the legal move read, when error is empty
    std::string error;  // for the player: "no legal move e2e5", "ambiguous: Nd2 — say Nbd2 or
                        // Nfd2", "not a move: xyz"
    Problem problem = None;
    std::string typed;                  // the text as error quotes it; empty for "(nothing)"
    std::vector<std::string> choices;   // Ambiguous: the moves it may be, in SAN, sorted
    bool ok() const { return error.empty(); }
};

// Reads a move as people type or record it: coordinate form ("e2e4", "e7e8q") or SAN,
// leniently (0-0, e8Q, missing or extra +/#, needless x, lower-case piece letters: "nf3";
// "b4" and "bxc3" are pawn moves, "Bb4" a bishop's), never an ambiguous one. A promotion
// that names no piece ("e8", "e7e8") becomes a queen.
MoveReading readMove(const Position& position, Colour side, std::string_view text);

}  // namespace tarn
