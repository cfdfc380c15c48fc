// The computer's answer to a draw offer (players/DrawOffer.h), weighed on a thread of its own
// as a think is, so that the window never waits for it. start copies the position; the thread
// searches at the computer's depth and posts DrawAnswered with the search's serial in data1;
// the main thread hands that event to take, which answers only for the search still wanted.
// cancel (a move, a take back, a new game, quitting) stops the search within milliseconds and
// waits for its thread; a DrawAnswered it had already posted is then stale and take ignores it.
// All calls on the main thread.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "players/DrawOffer.h"
#include "rules/Game.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

class DrawOfferSearch {
public:
    // Called on the search's thread with its serial once it has answered (tests give their own).
    using AnswerPost = std::function<void(std::uintptr_t serial)>;

    DrawOfferSearch() = default;
    DrawOfferSearch(const DrawOfferSearch&) = delete;
    DrawOfferSearch& operator=(const DrawOfferSearch&) = delete;
    ~DrawOfferSearch() { cancel(); }

    // Starts weighing the offer made in `game` (its side to move offers) by `computer` at
    // search depth `depth`; a running search is cancelled first. False, with a message on
    // standard error, if the thread cannot be made.
    bool start(const Game& game, Colour computer, std::int32_t depth);
    // Stops a running search and waits for its thread; its answer is never given.
    void cancel();
    // The answer of the search whose DrawAnswered carried `serial`, once, if it is the one
    // running: its thread has ended by then. Nothing for a stale or cancelled one.
    std::optional<DrawDecision> take(std::uintptr_t serial);

    bool running() const { return thread_ != nullptr; }
    std::uint32_t serial() const { return serial_; }
    // Instead of posting DrawAnswered; set while no search runs.
    void setAnswerPost(AnswerPost post) { post_ = std::move(post); }

private:
    static int threadMain(void* self);

    SDL_Thread* thread_ = nullptr;
    std::atomic<bool> stop_{false};
    std::uint32_t serial_ = 0;
    // Written before the thread starts and read by it; result_ is written by the thread and
    // read by the main thread only after waiting for it.
    Position position_;
    Colour toMove_ = White;
    Colour computer_ = Black;
    std::int32_t depth_ = 1;
    DrawDecision result_;
    AnswerPost post_;
};

}  // namespace tarn
