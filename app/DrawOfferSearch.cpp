// The draw offer's thread and its hand-over.
#include "app/DrawOfferSearch.h"

#include <cstdio>

#include "platform/ProcessorClaim.h"
#include "ui/UserEvent.h"

namespace tarn {

int DrawOfferSearch::threadMain(void* self) {
    auto& offer = *static_cast<DrawOfferSearch*>(self);
    const std::uint32_t serial = offer.serial_;
    DrawDecision decision;
    {
        // The claim lasts for this block only, so it has ended before the answer is posted.
        const ProcessorClaim claim;
        decision = answerDrawOffer(offer.position_, offer.toMove_, offer.computer_, offer.depth_, &offer.stop_);
    }
    if (offer.stop_.load()) return 0;  // cancelled: nobody wants the answer
    // Stored before posting: the main thread may act on the post at once, though take still waits
    // for the thread to end before it reads the result.
    offer.result_ = decision;
    if (offer.post_) offer.post_(serial);
    else postUserEvent(DrawAnswered, reinterpret_cast<void*>(std::uintptr_t(serial)));
    return 0;
}

bool DrawOfferSearch::start(const Game& game, Colour computer, std::int32_t depth) {
    // Must come first, because a running thread still reads the fields set below, and clearing
    // stop_ would let it go on.
    cancel();
    stop_ = false;
    position_ = game.position();
    toMove_ = game.sideToMove();
    computer_ = computer;
    depth_ = depth;
    result_ = DrawDecision{};
    // A new number makes any event still queued from an earlier search fail the comparison in
    // take.
    ++serial_;
    thread_ = SDL_CreateThread(threadMain, this);
    if (!thread_) std::fprintf(stderr, "Unable to create draw offer thread: %s\n", SDL_GetError());
    return thread_ != nullptr;
}

void DrawOfferSearch::cancel() {
    if (!thread_) return;
    stop_ = true;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

std::optional<DrawDecision> DrawOfferSearch::take(std::uintptr_t serial) {
    if (!thread_ || serial != serial_) return std::nullopt;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
    return result_;
}

}  // namespace tarn
