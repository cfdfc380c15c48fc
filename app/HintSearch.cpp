// The hint's thread and its hand-over.
#include "app/HintSearch.h"

#include <cstdio>

#include "platform/ProcessorClaim.h"
#include "players/Search.h"
#include "ui/UserEvent.h"

namespace tarn {

// Runs one search at a time on its own thread and hands the move to the main thread by an event.
// start fills the fields that the thread reads, and cancel or take waits for the thread before
// they are used again.
int HintSearch::threadMain(void* self) {
    auto& hint = *static_cast<HintSearch*>(self);
    const std::uint32_t serial = hint.serial_;
    Move best;
    {
        const ProcessorClaim claim;
        (void)search(hint.position_, hint.side_, depth, best, &hint.stop_);
    }
    if (hint.stop_.load()) return 0;  // cancelled: nobody wants the answer
    hint.result_ = best;
    postUserEvent(HintReady, reinterpret_cast<void*>(std::uintptr_t(serial)));
    return 0;
}

bool HintSearch::start(const Position& position, Colour side) {
    // The old thread must have ended before stop_ is cleared and the position it reads is
    // overwritten.
    cancel();
    stop_ = false;
    position_ = position;
    side_ = side;
    result_ = Move();
    ++serial_;
    thread_ = SDL_CreateThread(threadMain, this);
    if (!thread_) std::fprintf(stderr, "Unable to create hint thread: %s\n", SDL_GetError());
    return thread_ != nullptr;
}

void HintSearch::cancel() {
    if (!thread_) return;
    stop_ = true;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

std::optional<Move> HintSearch::take(std::uintptr_t serial) {
    // cancel leaves serial_ unchanged, so a late event can still match it; the empty thread_ is
    // what turns it away.
    if (!thread_ || serial != serial_) return std::nullopt;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
    if (!result_.from.onBoard()) return std::nullopt;
    return result_;
}

}  // namespace tarn
