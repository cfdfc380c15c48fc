// The search behind "Hint": what the computer would play for the person to move, at
// "Grandmaster" strength, found on a thread of its own (like a player's think thread) so the
// window never waits. start copies the position; the thread searches and posts HintReady
// with the search's serial in data1; the main thread hands that event to take, which answers
// only for the search still wanted. cancel (a move made, a new game, quitting) stops the
// search within milliseconds and waits for its thread; a HintReady it had already posted is
// then stale and take ignores it. All calls on the main thread.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <cstdint>
#include <optional>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

class HintSearch {
public:
    // The search depth of "Grandmaster".
    static constexpr std::int32_t depth = 4;

    HintSearch() = default;
    HintSearch(const HintSearch&) = delete;
    HintSearch& operator=(const HintSearch&) = delete;
    ~HintSearch() { cancel(); }

    // Starts a search for `side` (a running one is cancelled first). False, with a message on
    // standard error, if the thread cannot be made.
    bool start(const Position& position, Colour side);
    // Stops a running search and waits for its thread; its answer is never given.
    void cancel();
    // The answer of the search whose HintReady carried `serial`, once, if it is the one
    // running: its thread has ended by then. Nothing for a stale or cancelled one, or when
    // the side had no legal move.
    std::optional<Move> take(std::uintptr_t serial);

    bool running() const { return thread_ != nullptr; }
    std::uint32_t serial() const { return serial_; }

private:
    static int threadMain(void* self);

    SDL_Thread* thread_ = nullptr;
    std::atomic<bool> stop_{false};
    std::uint32_t serial_ = 0;
    // Written before the thread starts, read by it; result_ is written by the thread and read
    // by the main thread only after waiting for it.
    Position position_;
    Colour side_ = White;
    Move result_;
};

}  // namespace tarn
