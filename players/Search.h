// The computer's move choice: a fixed-depth negamax search with alpha-beta pruning over
// Position copies, scoring the moves of depth-0 nodes with evaluate. Runs on the think thread;
// it shares nothing but the read-only attack tables and piece descriptors.
//
// The answer is the first move, in generation order, among those of highest minimax score,
// and that score. A side with no legal move scores as checkmated when in check (the nearer
// the root the worse) and 0 when stalemated.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

// The bounds of the root window; -scoreLimit is also the score of being checkmated at the root.
inline constexpr std::int32_t scoreLimit = 2147483647;

struct SearchStats {
    std::uint64_t nodes = 0;  // search nodes visited, the root included
    std::int32_t depth = 0;   // the depth whose answer was given (a timed search may stop short)
};

// Searches the position for colour c with remaining depth `depth` (depth + 1 plies ahead)
// (clamped to 0..63) and the full window; stores the chosen move in best (left as given when c has no legal
// move) and returns its score from c's point of view. When *stop becomes true the search
// returns within a few milliseconds and its result means nothing.
std::int32_t search(const Position& position, Colour c, std::int32_t depth, Move& best,
                    const std::atomic<bool>* stop = nullptr, SearchStats* stats = nullptr);

// A milliseconds clock that the timed search reads: the steady clock in the game, one of the
// test's own in the tests.
using SearchClock = std::function<std::int64_t()>;

// The same answer as search() at `depth`, when the search gets that far within `budgetMs` of
// `clock` from its start; else the answer of the deepest depth it finished (depth 0 is always
// finished, however short the budget: it costs one evaluation per legal move). Depths are
// searched 0, 1, ... in turn. A depth that its predecessors' cost says cannot end within the
// budget is not begun, and one under way when the budget runs out is abandoned: the clock is
// read every 256 nodes, so the search ends at most that many nodes past the budget.
std::int32_t searchWithin(const Position& position, Colour c, std::int32_t depth, std::int64_t budgetMs,
                          const SearchClock& clock, Move& best, const std::atomic<bool>* stop = nullptr,
                          SearchStats* stats = nullptr);

}  // namespace tarn
