// The coordinate form of a move for test messages and benchmark tables: "e2e4", "e7e8q", and
// "none" for the empty move that a side without a legal move gets back.
#pragma once

#include <string>

#include "rules/Move.h"

namespace tarn {

inline std::string moveName(const Move& move) { return move.squaresOnBoard() ? move.text() : "none"; }

}  // namespace tarn
