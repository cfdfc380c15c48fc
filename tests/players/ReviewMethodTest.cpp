// The review's arithmetic against values worked out from the published formulas with bc:
// Win% from centipawns and mates, accuracy with its clamps, the classes at and just below
// their thresholds, mates found, missed and walked into, a forced move, the analysis' own
// choice, a side's summary.
#include <gtest/gtest.h>

#include "players/ReviewMethod.h"

using namespace tarn;

namespace {

ReviewedMove move(Colour mover, PositionEval before, PositionEval after, bool forced = false) {
    ReviewedMove m;
    m.mover = mover;
    m.before = before;
    m.after = after;
    m.forced = forced;
    return m;
}

}  // namespace

TEST(ReviewMethod, WinPercentFromCentipawnsAndMates) {
    struct Case { PositionEval e; double white; };
    const Case cases[] = {
        {PositionEval::cp(0), 50.0},
        {PositionEval::cp(100), 59.102589719},
        {PositionEval::cp(-100), 40.897410281},
        {PositionEval::cp(300), 75.112550094},
        {PositionEval::cp(1000), 97.544743634},
        {PositionEval::mateIn(7), 100.0},
        {PositionEval::mateIn(-1), 0.0},
        {PositionEval::mated(White), 100.0},
        {PositionEval::mated(Black), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.white);
        EXPECT_NEAR(winPercent(c.e), c.white, 1e-6);
        EXPECT_NEAR(winPercentFor(c.e, Black), 100.0 - c.white, 1e-6);
        EXPECT_NEAR(winningChances(c.e), (c.white - 50.0) / 50.0, 1e-8);
    }
}

TEST(ReviewMethod, AccuracyIsClampedToZeroAndHundred) {
    struct Case { double before, after, accuracy; };
    const Case cases[] = {
        {50, 50, 99.9999},         // no loss: the formula's own 99.9999
        {50, 40, 63.582619307},
        {60, 10, 8.530271914},
        {100, 0, 0.0},             // the formula gives -1.84
        {40, 45, 100.0},           // a gain: the formula gives 125.09
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before - c.after);
        EXPECT_NEAR(moveAccuracy(c.before, c.after), c.accuracy, 1e-6);
    }
}

TEST(ReviewMethod, ClassesAtTheirThresholds) {
    EXPECT_EQ(classOfFall(0.0999), MoveClass::Good);
    EXPECT_EQ(classOfFall(0.1), MoveClass::Inaccuracy);
    EXPECT_EQ(classOfFall(0.2), MoveClass::Mistake);
    EXPECT_EQ(classOfFall(0.3), MoveClass::Blunder);
    // Falls of exactly 5, 10 and 15 Win% points, which doubles give a hair short.
    EXPECT_EQ(classOfFall((8.7 - 3.7) / 50), MoveClass::Inaccuracy);
    EXPECT_EQ(classOfFall((16.4 - 6.4) / 50), MoveClass::Mistake);
    EXPECT_EQ(classOfFall((32.3 - 17.3) / 50), MoveClass::Blunder);
    EXPECT_EQ(classOfFall(-0.5), MoveClass::Good);           // a move that gains
    // From an even position, the centipawns at which the mover's chances have fallen by 0.1,
    // 0.2 and 0.3 are 54.5, 110.1 and 168.1: one short of each is the class below.
    struct Case { std::int32_t after; MoveClass expected; };
    const Case cases[] = {{-54, MoveClass::Good},       {-55, MoveClass::Inaccuracy}, {-110, MoveClass::Inaccuracy},
                          {-111, MoveClass::Mistake},   {-168, MoveClass::Mistake},   {-169, MoveClass::Blunder}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        ReviewedMove white = move(White, PositionEval::cp(0), PositionEval::cp(c.after));
        scoreMove(white);
        EXPECT_EQ(white.moveClass, c.expected);
        ReviewedMove black = move(Black, PositionEval::cp(0), PositionEval::cp(-c.after));
        scoreMove(black);
        EXPECT_EQ(black.moveClass, c.expected);
    }
    EXPECT_STREQ(classMark(MoveClass::Inaccuracy), "?!");
    EXPECT_STREQ(classMark(MoveClass::Blunder), "??");
    EXPECT_EQ(classNag(MoveClass::Inaccuracy), 6);
    EXPECT_EQ(classNag(MoveClass::Mistake), 2);
    EXPECT_EQ(classNag(MoveClass::Blunder), 4);
    EXPECT_EQ(classNag(MoveClass::Good), 0);
}

TEST(ReviewMethod, MatesFoundMissedAndWalkedInto) {
    struct Case {
        const char* what;
        ReviewedMove move;
        MoveClass expected;
        double accuracy;
    };
    const Case cases[] = {
        {"keeps a mate", move(White, PositionEval::mateIn(3), PositionEval::mateIn(2)), MoveClass::Good, 99.9999},
        {"delivers mate", move(White, PositionEval::mateIn(1), PositionEval::mated(White)), MoveClass::Good, 99.9999},
        {"Black keeps its mate", move(Black, PositionEval::mateIn(-2), PositionEval::mateIn(-1)), MoveClass::Good, 99.9999},
        {"misses a mate for +3", move(White, PositionEval::mateIn(3), PositionEval::cp(300)), MoveClass::Blunder, 31.742199537},
        {"misses a mate for +10", move(White, PositionEval::mateIn(2), PositionEval::cp(1000)), MoveClass::Good, 89.540216029},
        {"walks into a mate", move(White, PositionEval::cp(0), PositionEval::mateIn(-4)), MoveClass::Blunder, 8.530271914},
        {"lets a lost side off", move(Black, PositionEval::mateIn(5), PositionEval::cp(0)), MoveClass::Good, 100.0},
        {"the only legal move", move(White, PositionEval::cp(0), PositionEval::mateIn(-4), true), MoveClass::Good, 100.0},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        scoreMove(c.move);
        EXPECT_EQ(c.move.moveClass, c.expected);
        EXPECT_NEAR(c.move.accuracy, c.accuracy, 1e-3);
    }
    // The analysis' own choice, whose next position a second search scored lower: unmarked,
    // its accuracy from the evaluations.
    ReviewedMove best = move(White, PositionEval::cp(0), PositionEval::cp(-169));
    best.bestPlayed = true;
    scoreMove(best);
    EXPECT_EQ(best.moveClass, MoveClass::Good);
    EXPECT_NEAR(best.accuracy, moveAccuracy(50, winPercent(PositionEval::cp(-169))), 1e-9);
}

TEST(ReviewMethod, SideSummaryIsTheMeanAndTheCounts) {
    std::vector<ReviewedMove> moves = {
        move(White, PositionEval::cp(0), PositionEval::cp(0)),
        move(Black, PositionEval::cp(0), PositionEval::cp(169)),     // blunder
        move(White, PositionEval::cp(169), PositionEval::cp(100)),   // inaccuracy
        move(Black, PositionEval::cp(100), PositionEval::cp(100)),
        move(White, PositionEval::cp(100), PositionEval::cp(-20)),   // mistake
    };
    for (ReviewedMove& m : moves) scoreMove(m);
    const SideSummary white = summarise(moves, White);
    const SideSummary black = summarise(moves, Black);
    EXPECT_EQ(white.moves, 3);
    EXPECT_EQ(white.inaccuracies, 1);
    EXPECT_EQ(white.mistakes, 1);
    EXPECT_EQ(white.blunders, 0);
    EXPECT_NEAR(white.accuracy, (moves[0].accuracy + moves[2].accuracy + moves[4].accuracy) / 3, 1e-9);
    EXPECT_EQ(black.moves, 2);
    EXPECT_EQ(black.blunders, 1);
    EXPECT_NEAR(black.accuracy, (moves[1].accuracy + moves[3].accuracy) / 2, 1e-9);
    EXPECT_EQ(summarise({}, White).accuracy, 100.0);
}
