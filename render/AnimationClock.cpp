// The animations' clock: a source clock with the pauses taken off.
#include "render/AnimationClock.h"

#include <SDL/SDL.h>

namespace tarn {
namespace {

std::uint32_t sdlClock() { return SDL_GetTicks(); }

AnimationClock::Source source = sdlClock;
std::uint32_t away = 0;  // milliseconds of the source's spent held
bool isHeld = false;
std::uint32_t heldAt = 0;

}  // namespace

std::uint32_t AnimationClock::now() { return isHeld ? heldAt : source() - away; }

void AnimationClock::hold() {
    if (isHeld) return;
    heldAt = now();
    isHeld = true;
}

void AnimationClock::resume() {
    if (!isHeld) return;
    away = source() - heldAt;  // so that now() goes on from heldAt
    isHeld = false;
}

bool AnimationClock::held() { return isHeld; }

void AnimationClock::setSource(Source replacement) {
    source = replacement ? replacement : sdlClock;
    away = 0;
    isHeld = false;
}

}  // namespace tarn
