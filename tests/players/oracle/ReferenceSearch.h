// The straightforward search and evaluation that the fast ones in players/ must agree with,
// move for move and score for score. Written step by step in the plainest form, with its own
// copy of every table laid out as a board (rank 8 on top); nothing here is tuned for speed.
// Shared by the players tests and the search benchmark.
#pragma once

#include <cstdint>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn::reference {

std::int32_t evaluate(const Position& position, Colour a);

// Negamax with alpha-beta in generation order. A node without legal moves scores
// -(2147483647 - ply) when in check and 0 otherwise; `nodes` counts the calls.
std::int32_t search(Position position, Colour c, std::int32_t d, std::int32_t alpha, std::int32_t beta,
                    Move& best, std::uint64_t& nodes, std::int32_t ply = 0);

}  // namespace tarn::reference
