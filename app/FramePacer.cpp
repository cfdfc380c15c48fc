// Frame pacing: when a frame is due, and the wait for events in between.
#include "app/FramePacer.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>

namespace tarn {
namespace {

std::uint32_t sdlTicks() { return SDL_GetTicks(); }

// Between two looks at the event queue: short enough that a pointer motion is drawn at once,
// long enough that a still picture costs next to nothing.
constexpr std::uint32_t pollSliceMs = 4;

}  // namespace

FramePacer::FramePacer(Clock clock) : clock_(clock ? clock : sdlTicks) {}

std::uint32_t FramePacer::now() const { return clock_(); }

std::uint32_t FramePacer::untilNextFrame(Animation animation) const {
    if (!drawnBefore_) return 0;
    if (!dirty_ && animation == Animation::None) return noFrame;
    const double wait = nextDue_ - double(now());
    return wait <= 0 ? 0 : std::uint32_t(std::ceil(wait));
}

void FramePacer::frameDrawn() {
    const double t = double(now());
    if (drawnBefore_ && t - nextDue_ >= 0 && t - nextDue_ < smoothFrameMs) {
        nextDue_ += smoothFrameMs;
    } else {
        nextDue_ = t + smoothFrameMs;  // the first frame, or one after a pause
    }
    lastFrame_ = t;
    drawnBefore_ = true;
    dirty_ = false;
    ++frames_;
}

bool waitForEvent(std::uint32_t ms) {
    const std::uint32_t start = SDL_GetTicks();
    SDL_Event event;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) > 0) return true;
        const std::uint32_t elapsed = SDL_GetTicks() - start;
        if (elapsed >= ms) return false;
        SDL_Delay(std::min(pollSliceMs, ms - elapsed));
    }
}

}  // namespace tarn
