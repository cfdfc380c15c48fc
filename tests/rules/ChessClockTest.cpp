// The clocks' arithmetic with the caller's time given: increments, the flag's instant, pauses
// (a change of video mode), the texts, and no drift over a long game; the time controls'
// texts and the %clk command, read and written.
#include <string>

#include <gtest/gtest.h>

#include "rules/ChessClock.h"

using namespace tarn;

namespace {

TEST(TimeControlTest, ParsesWhatPeopleWrite) {
    struct Case {
        const char* text;
        Millis base, increment;
    };
    const Case cases[] = {
        {"5+3", 300000, 3000}, {"1+0", 60000, 0},      {"10", 600000, 0},       {"2.5+1", 150000, 1000},
        {"0.5+0", 30000, 0},   {"0.25+2", 15000, 0 + 2000}, {"5:20+2", 320000, 2000}, {" 15+10 ", 900000, 10000},
        {"1440+3600", maxClockBase, maxClockIncrement}, {"None", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto control = parseTimeControl(c.text, error);
        ASSERT_TRUE(control) << error;
        EXPECT_EQ(control->base, c.base);
        EXPECT_EQ(control->increment, c.increment);
        // What the name says reads back as the same control.
        const auto again = parseTimeControl(timeControlName(*control), error);
        ASSERT_TRUE(again) << timeControlName(*control);
        EXPECT_EQ(*again, *control);
    }
}

TEST(TimeControlTest, RefusesWithAReason) {
    for (const char* text : {"", "+", "5+", "+3", "five", "5+3+1", "-5+3", "5+-3", "5.+3", "5+3.5", "0+0", "0+5",
                             "0.01+0", "1441+0", "5+3601", "5:60+0", "5:5+0", "99999999+0"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parseTimeControl(text, error));
        EXPECT_NE(error.find('"'), std::string::npos) << error;  // names what it was given
    }
}

TEST(TimeControlTest, PgnTagForms) {
    EXPECT_EQ(pgnTimeControl({300000, 5000}), "300+5");
    EXPECT_EQ(pgnTimeControl({600000, 0}), "600");
    EXPECT_EQ(readPgnTimeControl("300+5"), (TimeControl{300000, 5000}));
    EXPECT_EQ(readPgnTimeControl("600"), (TimeControl{600000, 0}));
    for (const char* value : {"-", "?", "", "40/9000", "*180", "40/7200:3600", "0+2", "300+", "abc"}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(readPgnTimeControl(value));
    }
}

TEST(ClockTextTest, MinutesAndTenthsBelowTenSeconds) {
    struct Case {
        Millis ms;
        const char* shown;
        const char* clk;
    };
    const Case cases[] = {
        {300000, "5:00", "0:05:00"},   {292999, "4:52", "0:04:52.9"}, {10000, "0:10", "0:00:10"},
        {9999, "9.9", "0:00:09.9"},    {9400, "9.4", "0:00:09.4"},    {99, "0.0", "0:00:00"},
        {0, "0.0", "0:00:00"},         {-5, "0.0", "0:00:00"},        {3723000, "1:02:03", "1:02:03"},
        {maxClockBase, "24:00:00", "24:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(clockText(c.ms), c.shown);
        EXPECT_EQ(clkText(c.ms), c.clk);
    }
}

TEST(ClockTextTest, ClkCommandReadWithTheRestOfTheComment) {
    struct Case {
        const char* comment;
        Millis ms;
        const char* rest;
    };
    const Case cases[] = {
        {"[%clk 0:04:52]", 292000, ""},
        {" [%clk 0:04:52] ", 292000, ""},
        {"[%clk 0:00:09.4]", 9400, ""},
        {"[%clk 1:02:03.25]", 3723250, ""},
        {"[%eval 0.17] [%clk 0:04:52]", 292000, "[%eval 0.17]"},
        {"good move [%clk 0:01:00] really", 60000, "good move really"},
        {"[%clk 0:00:30]Black plays at \"Expert\" from here", 30000, "Black plays at \"Expert\" from here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        const auto reading = readClkCommand(c.comment);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->remaining, c.ms);
        EXPECT_EQ(reading->rest, c.rest);
    }
    for (const char* bad : {"no clock", "[%clk]", "[%clk 4:52]", "[%clk 0:04]", "[%clk 0:04:60]",
                            "[%clk 0:04:5a]", "[%clk 0:04:52", "[%clk 0:61:00]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readClkCommand(bad));
    }
    // Written and read back, to the tenth.
    for (const Millis ms : {Millis{0}, Millis{9400}, Millis{292000}, Millis{3723200}})
        EXPECT_EQ(readClkCommand("[%clk " + clkText(ms) + "]")->remaining, ms);
}

TEST(ChessClockTest, UntimedNeverRunsNorFalls) {
    ChessClock clock;
    clock.start(White, 0);
    EXPECT_FALSE(clock.running());
    EXPECT_TRUE(clock.press(1000000));
    EXPECT_FALSE(clock.flagFallen(1000000000));
    EXPECT_FALSE(clock.flagTime());
}

TEST(ChessClockTest, RunningSideLosesTimeAndGetsTheIncrementOnItsMove) {
    ChessClock clock({300000, 3000});
    clock.start(White, 1000);
    EXPECT_EQ(clock.running(), White);
    EXPECT_EQ(clock.remaining(White, 1000), 300000);
    EXPECT_EQ(clock.remaining(White, 13500), 287500);
    EXPECT_EQ(clock.remaining(Black, 13500), 300000);  // Black's stands
    ASSERT_TRUE(clock.press(13500));                    // 12.5 s used, 3 s back
    EXPECT_EQ(clock.running(), Black);
    EXPECT_EQ(clock.remaining(White, 20000), 290500);
    EXPECT_EQ(clock.remaining(Black, 20000), 293500);
    // A pause between the moves (the computers' pace) runs on neither clock.
    ASSERT_TRUE(clock.press(20000, 21000));
    EXPECT_EQ(clock.remaining(Black, 20500), 296500);
    EXPECT_EQ(clock.remaining(White, 20500), 290500);
    EXPECT_EQ(clock.remaining(White, 22000), 289500);
}

TEST(ChessClockTest, FlagFallsAtTheInstantTimeRunsOut) {
    ChessClock clock({60000, 0});
    clock.start(White, 500);
    ASSERT_TRUE(clock.press(10500));  // White 50 s left
    ASSERT_TRUE(clock.press(20500));  // Black 50 s left; White runs from 20.5 s
    ASSERT_EQ(clock.flagTime(), 70500);
    // Frames every 16 ms: the flag falls on the first frame at or past its instant, never later.
    Millis fellOn = -1;
    for (Millis frame = 20500; frame < 80000 && fellOn < 0; frame += 16)
        if (clock.flagFallen(frame)) fellOn = frame;
    EXPECT_GE(fellOn, 70500);
    EXPECT_LT(fellOn, 70500 + 16);
    EXPECT_FALSE(clock.flagFallen(70499));
    EXPECT_EQ(clock.remaining(White, 70499), 1);
    EXPECT_EQ(clock.remaining(White, 70500), 0);
    EXPECT_EQ(clock.remaining(White, 99999), 0);  // never below zero
    // A move that arrives once the time is up is too late, and changes nothing.
    EXPECT_FALSE(clock.press(70500));
    EXPECT_EQ(clock.running(), White);
    EXPECT_TRUE(clock.press(70499));  // one millisecond earlier it counts
    EXPECT_EQ(clock.remaining(White, 70499), 1);
}

TEST(ChessClockTest, PauseStopsBothClocksUntilResumed) {
    ChessClock clock({180000, 2000});
    clock.start(White, 0);
    ASSERT_TRUE(clock.press(5000));  // White 177 s; Black runs
    clock.pause(8000);               // a change of video mode
    EXPECT_TRUE(clock.paused());
    EXPECT_FALSE(clock.flagTime());
    clock.pause(9000);  // a second pause changes nothing
    EXPECT_EQ(clock.remaining(Black, 50000), 177000);
    EXPECT_EQ(clock.remaining(White, 50000), 177000);
    EXPECT_FALSE(clock.flagFallen(10'000'000));
    clock.resume(60000);
    clock.resume(61000);  // nor a second resume
    EXPECT_FALSE(clock.paused());
    EXPECT_EQ(clock.remaining(Black, 61000), 176000);
    EXPECT_EQ(clock.flagTime(), 60000 + 177000);
    ASSERT_TRUE(clock.press(62000));
    EXPECT_EQ(clock.remaining(Black, 62000), 177000);  // 3 s used in all, 2 s back
}

TEST(ChessClockTest, StopAndSetRemaining) {
    ChessClock clock({60000, 0});
    clock.start(White, 0);
    clock.setRemaining(Black, 12345, 1000);  // a game that comes back
    clock.setRemaining(White, 40000, 1000);
    EXPECT_EQ(clock.remaining(White, 3000), 38000);
    EXPECT_EQ(clock.remaining(Black, 3000), 12345);
    clock.stop(4000);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.remaining(White, 90000), 37000);
    EXPECT_FALSE(clock.flagFallen(90000));
}

// Over 60 moves at irregular intervals, with pauses between some of them, the time the
// clocks have used is exactly the time that passed on them: no rounding adds up.
TEST(ChessClockTest, NoDriftOverALongGame) {
    const TimeControl control{600000, 5000};
    ChessClock clock(control);
    Millis now = 123456789;
    const Millis start = now;
    clock.start(White, now);
    Millis paused = 0;
    unsigned seed = 1;
    for (int ply = 0; ply < 120; ++ply) {
        seed = seed * 1103515245u + 12345u;
        now += 1 + seed % 7919;  // 1 ms to 8 s a move
        if (ply % 9 == 4) {
            clock.pause(now);
            now += 777;
            paused += 777;
            clock.resume(now);
        }
        ASSERT_TRUE(clock.press(now));
    }
    const Millis used = 2 * control.base + 120 * control.increment - clock.remaining(White, now) -
                        clock.remaining(Black, now);
    EXPECT_EQ(used, now - start - paused);
}

}  // namespace
