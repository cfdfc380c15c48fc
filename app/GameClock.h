// The clocks of the game in progress, as the turn cycle runs them: a ChessClock read against
// the steady clock (or a test's own). The turn controller starts the side to move's clock with
// its turn, presses it with each move played, asks before each frame whether a flag has
// fallen, and stops it when the game ends; the application pauses it while the video mode
// changes. What it holds is what a frame will show of the clocks. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "players/ThinkBudget.h"
#include "rules/ChessClock.h"
#include "rules/GameRecord.h"

namespace tarn {

class GameClock {
public:
    using TimeSource = std::function<Millis()>;
    // Reads the steady clock.
    GameClock();
    explicit GameClock(TimeSource now) : now_(std::move(now)) {}

    Millis now() const { return now_(); }
    bool timed() const { return clock_.timed(); }
    const ChessClock& clock() const { return clock_; }

    // The clocks of a game as its record left them: each side's time after its last move (the
    // base before it has moved), neither running.
    void setFrom(const GameRecord& record);
    // The side to move's turn begins: its clock runs from now, unless one runs already.
    void startTurn(Colour side);
    // How both clocks stand for `side`'s think, or nothing untimed.
    std::optional<ThinkTime> thinkTime(Colour side) const;
    // A move chosen at `chosenAt` is played now: the mover's clock stops at `chosenAt` (a
    // pause between the choice and the move runs on neither clock) and the other's runs from
    // now. The mover's time left, or nothing when its flag had fallen by then (the move came
    // too late) or the game is untimed.
    std::optional<Millis> press(Millis chosenAt);
    // The side whose flag has fallen by `at`, if any.
    std::optional<Colour> flagFallen(Millis at) const;
    void stop() { clock_.stop(now()); }
    void pause() { clock_.pause(now()); }
    // The running clock stands from `at` (now or a moment ago) until resume.
    void pauseAt(Millis at) { clock_.pause(at); }
    void resume() { clock_.resume(now()); }
    Millis remaining(Colour side) const { return clock_.remaining(side, now()); }

private:
    TimeSource now_;
    ChessClock clock_;
};

}  // namespace tarn
