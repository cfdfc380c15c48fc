// The computer's answer to a draw offer.
#include "players/DrawOffer.h"

#include "players/Search.h"

namespace tarn {

DrawDecision answerDrawOffer(const Position& position, Colour toMove, Colour computer, std::int32_t depth,
                             const std::atomic<bool>* stop) {
    Move best;
    const std::int32_t forMover = search(position, toMove, depth, best, stop);
    DrawDecision decision;
    // The search scores for the side to move; the offer is judged from the computer's side.
    decision.score = toMove == computer ? forMover : -forMover;
    decision.accepted = decision.score <= drawOfferMargin && !(stop && stop->load());
    return decision;
}

}  // namespace tarn
