// The computer's answer to a draw offer: it searches the position as it would for a move, at
// its own depth, and accepts when its own evaluation says it is not better, at most
// drawOfferMargin (0.3 of a pawn) for its side; it refuses otherwise. Runs on whichever
// thread asks (a search of the computer's depth), honouring a stop like any search.
#pragma once

#include <atomic>
#include <cstdint>

#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

// The most the computer may think itself ahead and still take a draw, in centipawns.
inline constexpr std::int32_t drawOfferMargin = 30;

struct DrawDecision {
    bool accepted = false;
    std::int32_t score = 0;  // the search's score from the computer's side, in centipawns
};

// `toMove` is the side to move in `position`; `computer` answers the offer at search depth
// `depth` (its strength). A stopped search refuses.
DrawDecision answerDrawOffer(const Position& position, Colour toMove, Colour computer, std::int32_t depth,
                             const std::atomic<bool>* stop = nullptr);

}  // namespace tarn
