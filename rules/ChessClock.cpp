// The clocks' arithmetic, the time controls' texts and the %clk command.
#include "rules/ChessClock.h"

#include <algorithm>

namespace tarn {
namespace {

// A plain range test gives the same answer in any locale and also accepts negative char values,
// which std::isdigit would not take without a cast.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, at most `maxDigits` of them, as a number; nothing for anything else.
std::optional<std::int64_t> readDigits(std::string_view text, std::size_t maxDigits) {
    // Signs, blanks and empty text are all turned down, so a half-written "5+" or "+3" fails here
    // and not as a zero. The digit limit also bounds the value: callers allow at most 9 digits, so
    // neither the sum below nor their later multiplication by 1000 or 60000 can overflow 64 bits.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "5", "2.5", "0.75" minutes, or "5:20" minutes and seconds, as milliseconds; nothing for
// anything else.
std::optional<Millis> readMinutes(std::string_view text) {
    // A colon decides for minutes and seconds. "5:20" gives (5 * 60 + 20) * 1000 = 320000 ms. The
    // seconds need exactly two digits up to 59, so "5:7" and "5:75" give nothing.
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        const auto minutes = readDigits(text.substr(0, colon), 5);
        const std::string_view secondsText = text.substr(colon + 1);
        const auto seconds = secondsText.size() == 2 ? readDigits(secondsText, 2) : std::nullopt;
        if (!minutes || !seconds || *seconds > 59) return std::nullopt;
        return (*minutes * 60 + *seconds) * 1000;
    }
    const std::size_t dot = text.find('.');
    // Without a dot, substr takes the whole text. Digits are required on both sides of a dot, so
    // ".5" and "5." are turned down.
    const auto whole = readDigits(text.substr(0, dot), 5);
    if (!whole) return std::nullopt;
    Millis ms = *whole * 60000;
    if (dot == std::string_view::npos) return ms;
    const std::string_view fraction = text.substr(dot + 1);
    const auto digits = readDigits(fraction, 6);
    if (!digits) return std::nullopt;
    // fraction / 10^n of a minute: 60000 * digits / 10^n ms, which must be whole.
    std::int64_t scale = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
    // "2.5" has digits 5 and scale 10: 300000 / 10 = 30000 ms on top of 120000. "0.00001" would be
    // 0.6 ms and is refused instead of rounded. "0.3333" passes as 19998 ms; parseTimeControl then
    // refuses it for not being whole seconds.
    if ((60000 * *digits) % scale != 0) return std::nullopt;
    return ms + 60000 * *digits / scale;
}

// The text in double quotes, as a message names what it was given.
std::string quoted(std::string_view text) {
    std::string q = "\"";
    q += text;
    q += '"';
    return q;
}

// 0 to 59 with a leading zero.
std::string twoDigits(Millis n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Without the blanks (line breaks too: a writer may wrap a comment anywhere) at either end.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<TimeControl> parseTimeControl(std::string_view text, std::string& error) {
    text = trimmed(text);
    if (text == "None" || text == "none") return TimeControl{};
    const std::size_t plus = text.find('+');
    const auto base = readMinutes(text.substr(0, plus));
    // A missing increment counts as 0, while a plus sign with nothing behind it is an error. Only
    // the ends of the text were trimmed, so blanks around the plus sign fail as well.
    const auto increment = plus == std::string_view::npos ? std::optional<std::int64_t>(0)
                                                          : readDigits(text.substr(plus + 1), 4);
    if (!base || !increment) {
        error = quoted(text) + " is no time control (minutes and seconds added per move: 5+3, 2.5+1, 10)";
        return std::nullopt;
    }
    if (*base % 1000 != 0) {
        error = quoted(text) + " is no whole number of seconds";
        return std::nullopt;
    }
    const TimeControl control{*base, *increment * 1000};
    // A base of 0 would mean an untimed game, so "0" and "0+5" are refused here; None is the only
    // way to ask for no clock.
    if (control.base <= 0 || control.base > maxClockBase || control.increment > maxClockIncrement) {
        error = quoted(text) + " is out of range (more than 0 and at most 1440 minutes, at most 3600 "
                "seconds added)";
        return std::nullopt;
    }
    return control;
}

std::string timeControlName(TimeControl control) {
    if (!control.timed()) return "None";
    const Millis seconds = control.base / 1000;
    std::string name = std::to_string(seconds / 60);
    if (const Millis rest = seconds % 60) {
        // A fraction of a minute where four digits write it exactly (a multiple of 3 s), else
        // minutes and seconds.
        if (rest * 10000 % 60 == 0) {
            // Adding 10000 keeps the leading zeros and substr drops the 1 again. For 30 s, 15000
            // becomes "5000" and then "5"; for 3 s, 10500 becomes "0500" and then "05". The
            // stripping loop stops in time because rest is not 0, so some digit is not 0 either. A
            // rest of 20 s has no exact four-digit form and is written ":20".
            std::string digits = std::to_string(10000 + rest * 10000 / 60).substr(1);  // "5000"
            while (digits.back() == '0') digits.pop_back();
            name += '.';
            name += digits;
        } else {
            name += ':';
            name += twoDigits(rest);
        }
    }
    // The increment is written even when it is 0, so "10" comes back as "10+0", which parses to
    // the same control.
    return name + "+" + std::to_string(control.increment / 1000);
}

std::string pgnTimeControl(TimeControl control) {
    std::string value = std::to_string(control.base / 1000);
    if (control.increment > 0) {
        value += '+';
        value += std::to_string(control.increment / 1000);
    }
    return value;
}

std::optional<TimeControl> readPgnTimeControl(std::string_view value) {
    value = trimmed(value);
    const std::size_t plus = value.find('+');
    // Any character other than a digit fails the reading, which is how "-", "?", "40/7200" and
    // "*60" are turned away without a case of their own.
    const auto base = readDigits(value.substr(0, plus), 6);
    const auto increment = plus == std::string_view::npos ? std::optional<std::int64_t>(0)
                                                          : readDigits(value.substr(plus + 1), 5);
    if (!base || !increment) return std::nullopt;
    const TimeControl control{*base * 1000, *increment * 1000};
    if (!control.timed() || control.base > maxClockBase || control.increment > maxClockIncrement) return std::nullopt;
    return control;
}

std::string clockText(Millis remaining) {
    // A negative time would print a minus sign and take twoDigits out of its 0 to 59 range, so it
    // counts as 0.
    remaining = std::max<Millis>(remaining, 0);
    // Integer division cuts and never rounds up: 9999 ms shows as "9.9", and 10000 ms is the first
    // value in the other form, "0:10".
    if (remaining < 10000) return std::to_string(remaining / 1000) + "." + std::to_string(remaining % 1000 / 100);
    const Millis seconds = remaining / 1000;
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
    return std::to_string(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::string clkText(Millis remaining) {
    remaining = std::max<Millis>(remaining, 0);
    const Millis seconds = remaining / 1000;
    std::string text =
        std::to_string(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
    // Hundredths and below are dropped, so a time read back from this text can be up to 99 ms
    // shorter: 9450 ms is written "0:00:09.4" and read as 9400.
    if (const Millis tenths = remaining % 1000 / 100) {
        text += '.';
        text += std::to_string(tenths);
    }
    return text;
}

std::optional<ClkReading> readClkCommand(std::string_view comment) {
    // Only the first command in the comment is considered. If its time is malformed the whole
    // reading fails, even when a good one follows.
    const std::size_t at = comment.find("[%clk");
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t close = comment.find(']', at);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view time = trimmed(comment.substr(at + 5, close - at - 5));
    // H:MM:SS, the hours of any length, the seconds perhaps with a fraction.
    const std::size_t first = time.find(':');
    // With no first colon, npos is passed on, so the single test below covers both missing colons.
    const std::size_t second = first == std::string_view::npos ? first : time.find(':', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const auto hours = readDigits(time.substr(0, first), 4);
    const auto minutes = readDigits(time.substr(first + 1, second - first - 1), 2);
    const std::string_view secondsText = time.substr(second + 1);
    const std::size_t dot = secondsText.find('.');
    const auto seconds = readDigits(secondsText.substr(0, dot), 2);
    // Hours have no upper bound besides their four digits. Minutes and seconds may have one digit
    // or two, but not exceed 59.
    if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
    Millis ms = ((*hours * 60 + *minutes) * 60 + *seconds) * 1000;
    if (dot != std::string_view::npos) {
        const std::string_view fraction = secondsText.substr(dot + 1);
        const auto digits = readDigits(fraction, 9);
        if (!digits) return std::nullopt;
        std::int64_t scale = 1;
        for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
        // The fraction is scaled by its own length: ".4" gives 4 * 1000 / 10 = 400 ms, ".05" gives
        // 5 * 1000 / 100 = 50 ms. Anything finer than a millisecond is cut off.
        ms += *digits * 1000 / scale;
    }
    ClkReading reading;
    reading.remaining = ms;
    const std::string_view before = comment.substr(0, at), after = comment.substr(close + 1);
    std::string_view left = before, right = after;
    while (!left.empty() && isBlank(left.back())) left.remove_suffix(1);
    while (!right.empty() && isBlank(right.front())) right.remove_prefix(1);
    reading.rest = std::string(left);
    // One space replaces the command and its blanks when text stands on both sides: "Good [%clk
    // 0:05:00] move" leaves "Good move". With text on one side only, no space is added.
    if (!left.empty() && !right.empty()) reading.rest += ' ';
    reading.rest += right;
    // The blanks that stood around the command within the braces go with it.
    reading.rest = std::string(trimmed(reading.rest));
    return reading;
}

ChessClock::ChessClock(TimeControl control) : control_(control) {
    // Both sides get the full base, but neither clock runs until start is called.
    left_[0] = left_[1] = control.base;
}

void ChessClock::start(Colour side, Millis now) {
    if (!timed()) return;
    // The time used so far is booked before running_ and startedAt_ change, since remaining()
    // works from both; afterwards it would be lost.
    if (running_) left_[index(*running_)] = remaining(*running_, now);
    running_ = side;
    startedAt_ = now;
}

bool ChessClock::press(Millis stoppedAt, Millis nextStartsAt) {
    if (!timed() || !running_) return true;
    const Colour mover = *running_;
    // Tested before anything is written, so a late move leaves the clock exactly as it was and
    // gets no increment.
    if (flagFallen(stoppedAt)) return false;
    // With 60000 ms left since instant 1000, a stop at 5000 and an increment of 3000, the mover
    // keeps 60000 - 4000 + 3000 = 59000 ms.
    left_[index(mover)] = remaining(mover, stoppedAt) + control_.increment;
    running_ = opponent(mover);
    startedAt_ = nextStartsAt;
    return true;
}

void ChessClock::stop(Millis now) {
    // Needs no test for an untimed game, because start never sets running_ there. The booking
    // comes before the reset, as remaining() charges elapsed time only to the side that is
    // running.
    if (running_) left_[index(*running_)] = remaining(*running_, now);
    running_.reset();
    paused_ = false;
}

void ChessClock::pause(Millis now) {
    if (paused_ || !running_) return;
    // Booked before paused_ is set: once paused, remaining() returns left_ as it stands and the
    // time since startedAt_ would go uncharged.
    left_[index(*running_)] = remaining(*running_, now);
    paused_ = true;
}

void ChessClock::resume(Millis now) {
    if (!paused_) return;
    paused_ = false;
    // Counting restarts from now, so the length of the pause is charged to nobody; the time used
    // before it is already in left_.
    startedAt_ = now;
}

void ChessClock::setRemaining(Colour side, Millis remainingTime, Millis now) {
    // Moving startedAt_ wipes out the elapsed time, so the running side's is booked first, even
    // when the other side's time is being set. If the running side itself is set, the new value
    // replaces the booked one and counts down from now. During a pause left_ is already up to
    // date.
    if (running_ && !paused_) {
        left_[index(*running_)] = remaining(*running_, now);
        startedAt_ = now;
    }
    left_[index(side)] = std::max<Millis>(remainingTime, 0);
}

Millis ChessClock::remaining(Colour side, Millis now) const {
    const Millis left = left_[index(side)];
    if (!running_ || *running_ != side || paused_) return left;
    // The inner limit matters after press with a later nextStartsAt: until that instant the
    // elapsed time would be negative and would add to the clock. The outer one keeps a fallen
    // clock at 0.
    return std::max<Millis>(left - std::max<Millis>(now - startedAt_, 0), 0);
}

std::optional<Millis> ChessClock::flagTime() const {
    if (!running_ || paused_) return std::nullopt;
    // Started at 1000 with 60000 ms left, the flag falls at 61000, the same instant at which
    // remaining() first gives 0.
    return startedAt_ + left_[index(*running_)];
}

bool ChessClock::flagFallen(Millis now) const {
    if (!running_) return false;
    if (paused_) return left_[index(*running_)] <= 0;
    // flagTime has a value here, since both cases in which it is empty have returned above.
    return now >= *flagTime();
}

}  // namespace tarn
