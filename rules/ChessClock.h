// The two clocks of a timed game, as a plain value: a time control (minutes for each side
// and seconds added per move), each side's remaining time, which side's clock runs, and the
// instant its flag falls. It reads no clock itself: every operation that depends on time
// takes "now" in milliseconds from the caller's own steady source, and remaining times are
// worked out from the instant the running clock was last started, so that however many
// moves and frames pass no rounding adds up (the clocks drift from the caller's time by
// nothing). The increment is Fischer's, as on the chess web sites: added to the mover's
// clock as the move presses it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/Types.h"

namespace tarn {

using Millis = std::int64_t;

// Each side starts with `base` and gets `increment` after each of its moves; a base of 0 is
// no clock at all (an untimed game).
struct TimeControl {
    Millis base = 0;
    Millis increment = 0;

    bool timed() const { return base > 0; }
    bool operator==(const TimeControl&) const = default;
};

// The longest time control taken: a day a side, and an hour added per move.
inline constexpr Millis maxClockBase = 24LL * 3600 * 1000;
inline constexpr Millis maxClockIncrement = 3600LL * 1000;

// A time control as a person writes it: "5+3" (minutes, optionally with a fraction, "2.5+1",
// and whole seconds of increment), "10" (no increment), or "None" (untimed). The base must
// come to whole seconds. Nothing, with the reason in `error`, for anything else.
std::optional<TimeControl> parseTimeControl(std::string_view text, std::string& error);
// "5+3", "2.5+1", "None": what parseTimeControl reads back.
std::string timeControlName(TimeControl control);

// The PGN TimeControl tag's value for a timed game, seconds and increment: "300+5", "600".
std::string pgnTimeControl(TimeControl control);
// The tag's value read back: "300+5" or "600" (a sudden-death period); nothing for "-", "?",
// the other forms of the standard (moves per period, sandglass) and anything malformed, which
// are kept in the record as text and played untimed.
std::optional<TimeControl> readPgnTimeControl(std::string_view value);

// A remaining time as the clock shows it: "4:52", "1:02:03"; below ten seconds with tenths,
// "9.4", "0.0". The time is cut down (a clock shows 0.0 only once the flag has fallen).
std::string clockText(Millis remaining);
// The PGN %clk form, hours:minutes:seconds, with tenths when there are any: "0:04:52",
// "0:00:09.4".
std::string clkText(Millis remaining);
// A [%clk H:MM:SS(.f)] command found in a comment: its time, and the comment's text with the
// command taken out (the blanks around it closed up, and those at either end dropped). Nothing when the comment has none
// or its time is malformed.
struct ClkReading {
    Millis remaining = 0;
    std::string rest;
};
std::optional<ClkReading> readClkCommand(std::string_view comment);

class ChessClock {
public:
    ChessClock() = default;  // untimed: nothing runs, nothing falls
    explicit ChessClock(TimeControl control);

    TimeControl control() const { return control_; }
    bool timed() const { return control_.timed(); }

    // That side's clock runs from `now` (the other's stands). Nothing in an untimed game.
    void start(Colour side, Millis now);
    // The running side has moved: its clock stops at `stoppedAt` and gets the increment, and
    // the other side's clock runs from `nextStartsAt` (the same instant, or later when a pause
    // between the moves runs on neither clock). False, changing nothing, when the mover's flag
    // had fallen by `stoppedAt`: the move came too late. True with no clock running or untimed.
    bool press(Millis stoppedAt, Millis nextStartsAt);
    bool press(Millis now) { return press(now, now); }
    // Both clocks stand (the end of a game), each with the time it had at `now`.
    void stop(Millis now);
    // The running clock stands from `now` until resume; both then go on as they were. A pause
    // while paused, or a resume while not, changes nothing.
    void pause(Millis now);
    void resume(Millis now);
    bool paused() const { return paused_; }

    // Sets a side's remaining time (a game that comes back, a move taken back); the running
    // clock counts on from `now`.
    void setRemaining(Colour side, Millis remaining, Millis now);

    // The time left to that side at `now`, never below 0.
    Millis remaining(Colour side, Millis now) const;
    // The side whose clock runs (also while paused), if any.
    std::optional<Colour> running() const { return running_; }
    // The instant the running side's remaining time reaches 0, while a clock runs and is not
    // paused: the flag falls on the first frame whose time is at or past it.
    std::optional<Millis> flagTime() const;
    // A flag has fallen by `now`: the running side's time is used up.
    bool flagFallen(Millis now) const;

private:
    static int index(Colour side) { return side == White ? 1 : 0; }

    TimeControl control_;
    Millis left_[2] = {0, 0};  // at the instant the running clock last started (or stood)
    std::optional<Colour> running_;
    Millis startedAt_ = 0;  // when the running clock last started
    bool paused_ = false;
};

}  // namespace tarn
