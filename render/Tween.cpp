// Tween stepping: linear progress by rate per millisecond, or the logarithmic ease-out curve
// recomputed from the elapsed fraction, until the end tick lands it exactly on the end value.
#include "render/Tween.h"

#include <cmath>

#include "render/AnimationClock.h"

namespace tarn {

namespace {
std::int32_t readClock() { return static_cast<std::int32_t>(AnimationClock::now()); }
}  // namespace

void Tween::setClock(Clock clock) { AnimationClock::setSource(clock); }

std::uint32_t Tween::now() { return AnimationClock::now(); }

void Tween::setRange(double start, double end) {
    if (running_) return;
    startValue_ = start;
    endValue_ = end;
}

void Tween::setDuration(double seconds) {
    if (running_) return;
    duration_ = seconds;
}

void Tween::start() {
    if (running_) return;
    const std::int32_t t = readClock();
    startTick_ = nowTick_ = t;
    endTick_ = t + static_cast<std::int32_t>(duration_ * 1000.0);
    current_ = previous_ = startValue_;
    rate_ = duration_ == 0.0 ? 0.0 : (endValue_ - startValue_) / (duration_ * 1000.0);
    running_ = true;
    finished_ = false;
}

void Tween::update() {
    if (!running_) return;
    previous_ = current_;
    const std::int32_t t = readClock();
    const std::int32_t elapsedStep = t - nowTick_;
    nowTick_ = t;
    if (nowTick_ < endTick_) {
        current_ += elapsedStep * rate_;
        // endTick > startTick whenever the clock has not run backwards; the guard keeps a
        // replaced clock that does from dividing by zero.
        if (mode_ == Logarithmic && endTick_ > startTick_) {
            const double fraction =
                double(nowTick_ - startTick_) / double(endTick_ - startTick_);
            current_ = startValue_ +
                       (endValue_ - startValue_) * std::log(1.0 + 10.0 * fraction) / std::log(11.0);
        }
    } else {
        current_ = previous_ = endValue_;
        running_ = false;
        finished_ = true;
    }
}

}  // namespace tarn
