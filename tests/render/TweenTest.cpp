// Tween behaviour against a clock the test controls: linear and logarithmic progress,
// the finish, the calls that a running Tween ignores, and the clock held through a pause.
#include "render/Tween.h"

#include "render/AnimationClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarn {
namespace {

std::uint32_t fakeNow = 0;
std::uint32_t fakeClock() { return fakeNow; }

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow = 5000;
        Tween::setClock(fakeClock);
    }
    void TearDown() override { Tween::setClock(nullptr); }

    static Tween started(std::int32_t mode, double from, double to, double seconds) {
        Tween t(mode);
        t.setRange(from, to);
        t.setDuration(seconds);
        t.start();
        return t;
    }
};

TEST_F(TweenTest, LinearProgressAndAccumulatedDeltas) {
    Tween t = started(Tween::Linear, 10, 20, 1.0);
    EXPECT_TRUE(t.isRunning());
    EXPECT_EQ(t.endTick(), 6000);
    EXPECT_DOUBLE_EQ(t.rate(), 0.01);
    EXPECT_EQ(t.value(), 10);

    double accumulated = 10;
    for (std::uint32_t step : {250u, 250u, 300u}) {
        fakeNow += step;
        t.update();
        accumulated += t.delta();
    }
    EXPECT_NEAR(t.value(), 18, 1e-9);
    EXPECT_NEAR(accumulated, 18, 1e-9);
    EXPECT_TRUE(t.isRunning());
    EXPECT_FALSE(t.isFinished());
}

TEST_F(TweenTest, JumpPastEndFinishesOnEndValueThenReadsIdle) {
    Tween t = started(Tween::Linear, 0, 1, 0.5);
    fakeNow += 100;
    t.update();
    EXPECT_GT(t.delta(), 0);
    fakeNow += 10000;  // the clock passes endTick between two frames
    t.update();
    EXPECT_FALSE(t.isRunning());
    EXPECT_TRUE(t.isFinished());
    // Once over, value falls back to the start value and delta to 0.
    EXPECT_EQ(t.value(), 0);
    EXPECT_EQ(t.delta(), 0);
    fakeNow += 100;
    t.update();
    EXPECT_TRUE(t.isFinished());
    t.clearFinished();
    EXPECT_FALSE(t.isFinished());
    EXPECT_FALSE(t.isRunning());
}

TEST_F(TweenTest, ZeroDurationFinishesOnFirstUpdate) {
    Tween t = started(Tween::Logarithmic, 3, 7, 0.0);
    EXPECT_EQ(t.rate(), 0);
    EXPECT_TRUE(t.isRunning());
    t.update();  // same tick as start
    EXPECT_TRUE(t.isFinished());
    EXPECT_FALSE(t.isRunning());
}

TEST_F(TweenTest, RunningTweenIgnoresRangeDurationAndRestart) {
    Tween t = started(Tween::Linear, 0, 100, 1.0);
    fakeNow += 400;
    t.update();
    t.setRange(50, 60);
    t.setDuration(9);
    t.start();  // no restart
    EXPECT_EQ(t.startValue(), 0);
    EXPECT_EQ(t.endValue(), 100);
    EXPECT_EQ(t.duration(), 1.0);
    EXPECT_EQ(t.startTick(), 5000);
    EXPECT_NEAR(t.value(), 40, 1e-9);

    t.stop();  // back to idle without finishing; the settings take again
    EXPECT_FALSE(t.isFinished());
    t.setRange(50, 60);
    t.start();
    EXPECT_EQ(t.startTick(), 5400);
    EXPECT_EQ(t.value(), 50);
}

TEST_F(TweenTest, RestartFromFinishedClearsFinished) {
    Tween t = started(Tween::Linear, 0, 1, 0.1);
    fakeNow += 100;
    t.update();
    ASSERT_TRUE(t.isFinished());
    t.start();
    EXPECT_TRUE(t.isRunning());
    EXPECT_FALSE(t.isFinished());
}

TEST_F(TweenTest, LogarithmicCurveRisesFastAndLands) {
    Tween t = started(Tween::Logarithmic, 0.2, 0.01, 0.5);
    fakeNow += 250;
    t.update();
    const double expected = 0.2 - 0.19 * std::log(6.0) / std::log(11.0);
    EXPECT_NEAR(t.value(), expected, 1e-12);
    EXPECT_NEAR(t.value(), 0.06, 0.005);
    fakeNow += 250;
    t.update();
    EXPECT_TRUE(t.isFinished());
}

// The animations' clock held through a pause (a change of video mode) while its source runs
// on: both kinds take up where they stood and keep their length, a tween started during the
// pause starts at the held time, and a second hold or resume changes nothing.
TEST_F(TweenTest, AHeldClockResumesEveryTweenWhereItStood) {
    for (std::int32_t mode : {Tween::Linear, Tween::Logarithmic}) {
        SCOPED_TRACE(mode);
        Tween::setClock(fakeClock);
        fakeNow = 5000;
        Tween t = started(mode, 0, 1, 0.4);
        fakeNow = 5100;
        t.update();
        const double before = t.value();
        AnimationClock::hold();
        AnimationClock::hold();
        fakeNow = 5600;
        Tween during = started(Tween::Linear, 0, 1, 0.1);
        fakeNow = 6100;
        EXPECT_EQ(Tween::now(), 5100u);
        t.update();
        EXPECT_NEAR(t.value(), before, 1e-9) << "moved while held";
        AnimationClock::resume();
        AnimationClock::resume();
        EXPECT_FALSE(AnimationClock::held());
        t.update();
        EXPECT_NEAR(t.value(), before, 1e-9) << "jumped at the resume";
        fakeNow = 6150;
        during.update();
        EXPECT_NEAR(during.value(), 0.5, 1e-9);
        fakeNow = 6399;
        t.update();
        EXPECT_TRUE(t.isRunning());
        fakeNow = 6400;
        t.update();
        EXPECT_TRUE(t.isFinished());
    }
}

TEST_F(TweenTest, UnknownModeBehavesAsLinear) {
    Tween t = started(7, 0, 10, 1.0);
    fakeNow += 500;
    t.update();
    EXPECT_NEAR(t.value(), 5, 1e-9);
    t.setMode(Tween::Logarithmic);  // allowed while running
    fakeNow += 100;
    t.update();
    EXPECT_NEAR(t.value(), 10 * std::log(7.0) / std::log(11.0), 1e-9);
}

}  // namespace
}  // namespace tarn
