// The clock every Tween steps on: the milliseconds of a source clock (SDL_GetTicks unless a
// test sets its own), less the time the window was away. While the window is made again for
// a change of video mode nothing can be drawn, so the clock is held from then until the next
// frame: every fade, slide, lift and pulse then takes up where it stood, however long the
// change took, and no owner of a tween needs to know that the window went.
//
// Main thread only, like the tweens: the application holds it before the OpenGL objects go
// and resumes it as the next frame steps the animations.
#pragma once

#include <cstdint>

namespace tarn {

class AnimationClock {
public:
    using Source = std::uint32_t (*)();

    // The clock's milliseconds: the source's, less every pause so far; while held, the time
    // it was held at.
    static std::uint32_t now();
    // Stops the clock where it stands (a second hold changes nothing).
    static void hold();
    // Runs it on from where it was held (nothing when it is not held).
    static void resume();
    static bool held();
    // Replaces the source (nullptr restores SDL_GetTicks); the clock then runs, unheld, at the
    // new source's time.
    static void setSource(Source source);
};

}  // namespace tarn
