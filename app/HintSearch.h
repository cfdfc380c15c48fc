// The search behind "Hint": what the computer would play for the person to move, at
// "Grandmaster" strength, found on a thread of its own (like a player's think thread) so the
// window never waits. start copies the position; the thread searches and posts HintReady
// with the search's serial in data1; the main thread hands that event to take, which answers
// only for the search still wanted. cancel (a move made, a new game, quitting) stops the
// search within milliseconds and waits for its thread; a HintReady it had already posted is
// then stale and take ignores it. All calls on the main thread.
//
// With an engine program (useEngine), the hint is the engine's move at the limits of its
// "Grandmaster" (full strength, one second): the engine runs as a process of the hint's own,
// started with the first hint on the main thread (so that it dies with the program, see
// UciEngine.h) and kept for the next; a hint abandoned tells it to stop. What it says is
// checked like any engine's answer: a move that is not legal here gives one line on standard
// error and the built-in search's hint; an engine that cannot be run, dies, speaks nonsense or
// does not answer in time gives one line and is given up, and the built-in search gives every
// hint from then on.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "players/EnginePlayer.h"
#include "players/UciEngine.h"
#include "rules/Game.h"
#include "rules/GameRecord.h"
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

    // The engine program that gives the hints from now on (empty: the built-in search alone).
    void useEngine(std::string program, EngineTimeouts timeouts = {});
    // Starts a search for the side to move (a running one is cancelled first). False, with a
    // message on standard error, if the thread cannot be made.
    bool start(const Game& game);
    // The same for the game's last position, the engine told the whole game (its first
    // position and every move since), so that it sees which positions were repeated.
    bool start(const GameRecord& record);
    // Stops a running search and waits for its thread; its answer is never given.
    void cancel();
    // The answer of the search whose HintReady carried `serial`, once, if it is the one
    // running: its thread has ended by then. Nothing for a stale or cancelled one, or when
    // the side had no legal move.
    std::optional<Move> take(std::uintptr_t serial);

    bool running() const { return thread_ != nullptr; }
    std::uint32_t serial() const { return serial_; }
    // The hint engine's process while it runs, else -1. Read while no search runs.
    pid_t enginePid() const { return engine_ ? engine_->pid() : -1; }

private:
    bool start(const Game& game, std::string positionCommand);
    static int threadMain(void* self);
    // The engine's legal move for the position, or nothing (with a line on standard error
    // unless the search was cancelled). On the hint's thread.
    std::optional<Move> askEngine();
    void giveUpEngine(const std::string& why);

    SDL_Thread* thread_ = nullptr;
    std::atomic<bool> stop_{false};
    std::uint32_t serial_ = 0;
    // Written before the thread starts, read by it; result_ is written by the thread and read
    // by the main thread only after waiting for it.
    Position position_;
    Colour side_ = White;
    std::string positionCommand_;  // the position as the engine is told it
    Move result_;

    // The engine: made and dropped on the main thread, asked on the hint's thread (which also
    // gives it up), never both at once.
    std::string program_;
    EngineTimeouts timeouts_;
    std::unique_ptr<UciEngine> engine_;
    bool engineGivenUp_ = false;
    bool engineReady_ = false;  // its handshake is done
    int skillSent_ = -1;  // the Skill Level it was last told
};

}  // namespace tarn
