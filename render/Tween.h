// A timed transition of one double value, Linear or Logarithmic, stepped by its owner with
// update() once per frame against the millisecond clock; nothing moves unless update is
// called. A plain value: configure one anywhere and copy it to where it runs. Used only on
// the thread that draws and handles input. The clock is the animations' (AnimationClock.h):
// SDL_GetTicks unless a test sets its own, held while the window is made again.
#pragma once

#include <cstdint>

namespace tarn {

class Tween {
public:
    enum Mode : std::int32_t { Linear = 0, Logarithmic = 1 };
    using Clock = std::uint32_t (*)();

    explicit Tween(std::int32_t mode = Linear) : mode_(mode) {}

    void setMode(std::int32_t mode) { mode_ = mode; }
    void setRange(double start, double end);  // ignored while running
    void setDuration(double seconds);         // ignored while running
    void start();                             // ignored while running
    void update();
    void stop() { running_ = false; }
    void clearFinished() { finished_ = false; }

    bool isRunning() const { return running_; }
    bool isFinished() const { return finished_; }
    // current while running, otherwise the start value (an owner that needs the end value
    // after the finish accumulates delta() or sets it itself).
    double value() const { return running_ ? current_ : startValue_; }
    double delta() const { return running_ ? current_ - previous_ : 0.0; }

    std::int32_t mode() const { return mode_; }
    double startValue() const { return startValue_; }
    double endValue() const { return endValue_; }
    double duration() const { return duration_; }
    double rate() const { return rate_; }
    std::int32_t startTick() const { return startTick_; }
    std::int32_t endTick() const { return endTick_; }

    // Replaces the source of the animations' clock for every Tween (nullptr restores
    // SDL_GetTicks); AnimationClock::setSource.
    static void setClock(Clock clock);
    // The animations' clock's milliseconds, as update reads them.
    static std::uint32_t now();

private:
    std::int32_t mode_;
    bool running_ = false;
    bool finished_ = false;
    double startValue_ = 0.0;
    double endValue_ = 0.0;
    double rate_ = 0.0;
    double current_ = 0.0;
    double previous_ = 0.0;
    double duration_ = 0.0;
    std::int32_t startTick_ = 0;
    std::int32_t nowTick_ = 0;
    std::int32_t endTick_ = 0;
};

// Replaces the tween with a fresh one of that mode, range and duration and starts it, so a
// transition still in progress is abandoned rather than left to run (start ignores a running
// tween).
inline void restartTween(Tween& tween, std::int32_t mode, double from, double to, double seconds) {
    tween = Tween(mode);
    tween.setRange(from, to);
    tween.setDuration(seconds);
    tween.start();
}

}  // namespace tarn
