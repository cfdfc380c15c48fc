// When frames fall due, on a clock of the test's own: at once for the first and after a
// change, never more than 60 a second while something moves or the caption pulses (also when
// a frame was late), none for a still picture.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

std::uint32_t now = 0;
std::uint32_t testClock() { return now; }

// Runs a loop that asks every millisecond for `ms` milliseconds; returns the frames drawn.
long framesOver(FramePacer& pacer, std::uint32_t ms, Animation animation, std::uint32_t drawMs = 0) {
    const long before = pacer.framesDrawn();
    const std::uint32_t end = now + ms;
    while (now < end) {
        if (pacer.untilNextFrame(animation) == 0) {
            now += drawMs;  // the frame takes this long
            pacer.frameDrawn();
        } else {
            ++now;
        }
    }
    return pacer.framesDrawn() - before;
}

TEST(FramePacerTest, AStillPictureIsDrawnOnceAndAgainOnlyAfterAChange) {
    now = 5000;
    FramePacer pacer(testClock);
    EXPECT_EQ(pacer.untilNextFrame(Animation::None), 0u);  // the first frame
    pacer.frameDrawn();
    EXPECT_EQ(pacer.untilNextFrame(Animation::None), FramePacer::noFrame);
    EXPECT_EQ(framesOver(pacer, 10000, Animation::None), 0);
    pacer.invalidate();  // an event long after the last frame: drawn at once
    EXPECT_EQ(pacer.untilNextFrame(Animation::None), 0u);
    pacer.frameDrawn();
    pacer.invalidate();  // and one right after a frame waits for the cap
    const std::uint32_t wait = pacer.untilNextFrame(Animation::None);
    EXPECT_GE(wait, 16u);
    EXPECT_LE(wait, 17u);
    now += wait;
    EXPECT_EQ(pacer.untilNextFrame(Animation::None), 0u);
}

TEST(FramePacerTest, MovingPicturesGetSixtyFramesASecond) {
    now = 100;
    FramePacer pacer(testClock);
    // Whole milliseconds add up to exactly 60 a second, not 58 (17 ms) or 62 (16 ms).
    EXPECT_EQ(framesOver(pacer, 10000, Animation::Smooth), 600);
    // Frames that take 10 ms each still come at 60 a second.
    EXPECT_EQ(framesOver(pacer, 10000, Animation::Smooth, 10), 600);
    // Late frames (25 ms each) are not followed by a burst that catches up.
    EXPECT_LE(framesOver(pacer, 10000, Animation::Smooth, 25), 400);
    EXPECT_NEAR(framesOver(pacer, 10000, Animation::Overlay), 600, 1);
    // Events (a pointer dragged across the window) get no more than a moving picture.
    long frames = 0;
    for (int i = 0; i < 10000; ++i) {
        pacer.invalidate();
        frames += framesOver(pacer, 1, Animation::None);
    }
    EXPECT_LE(frames, 601);
    EXPECT_GE(frames, 599);
}

TEST(FramePacerTest, TheStrongerAnimationWins) {
    EXPECT_EQ(Animation::None | Animation::Overlay, Animation::Overlay);
    EXPECT_EQ(Animation::Smooth | Animation::Overlay, Animation::Smooth);
    EXPECT_EQ(Animation::None | Animation::None, Animation::None);
}

}  // namespace
}  // namespace tarn
