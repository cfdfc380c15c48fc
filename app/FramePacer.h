// When the main loop draws. A frame is drawn only when the picture can have changed: after an
// event (pointer motion, a key, a move arriving, a mode change), or while something moves by
// itself, as the application reports before each frame (LoopClient::animation). Moving
// pictures get at most 60 frames a second: under a software renderer nothing makes the swap
// wait, and where swap control makes it wait for the display the cap costs nothing. A still
// picture gets no frames at all: the loop then waits for the next event in short sleeps
// (SDL 1.2 has no wait with a timeout).
//
// Used on the main thread only, by MainLoop: invalidate after events, untilNextFrame before
// deciding to draw, frameDrawn after each swap. The clock is SDL_GetTicks unless a test sets
// its own.
#pragma once

#include <cstdint>

namespace tarn {

// What the picture does by itself between events.
enum class Animation {
    None,     // nothing changes until an event arrives
    Overlay,  // only what is drawn over the scene changes (the "Thinking" pulse, the menus'
              // fades, slides and bar): frames as for Smooth, but the application may put
              // back its copy of the scene
    Smooth,   // something moves (a fade, lift, slide, menu animation): up to 60 frames a second
};

// The stronger of two: what a client with several parts reports.
constexpr Animation operator|(Animation a, Animation b) { return a > b ? a : b; }

class FramePacer {
public:
    using Clock = std::uint32_t (*)();
    static constexpr double smoothFrameMs = 1000.0 / 60;
    static constexpr std::uint32_t noFrame = 0xFFFFFFFF;

    explicit FramePacer(Clock clock = nullptr);

    // The picture has changed (an event was handled): a frame is due as soon as the cap allows.
    void invalidate() { dirty_ = true; }
    // Milliseconds until the next frame is due: 0 to draw now, noFrame to wait for an event.
    std::uint32_t untilNextFrame(Animation animation) const;
    // A frame has been drawn and swapped.
    void frameDrawn();

    bool dirty() const { return dirty_; }
    long framesDrawn() const { return frames_; }

private:
    std::uint32_t now() const;

    Clock clock_;
    bool dirty_ = true;  // the first frame is due at once
    bool drawnBefore_ = false;
    double lastFrame_ = 0;  // when the last frame was drawn (the clock's ms)
    // When the next moving frame is due: 1/60 s after the last one's due time while frames
    // follow at the cap, so that whole milliseconds add up to 60 a second and a display's own
    // 60 a second (swap control) is never missed by a rounding.
    double nextDue_ = 0;
    long frames_ = 0;
};

// Waits until an event is queued or `ms` milliseconds have passed, in sleeps of a few
// milliseconds (SDL_WaitEvent has no timeout); true if an event is waiting. Main thread only:
// it pumps SDL's events.
bool waitForEvent(std::uint32_t ms);

}  // namespace tarn
