// The keyboard cursor's steps follow the board's turn ("up" is away from the viewer), and it
// moves only onto the squares allowed (the board, or the promotion pieces).
#include "app/KeyboardCursor.h"

#include <gtest/gtest.h>

#include <utility>

namespace tarn {
namespace {

TEST(KeyboardCursor, ArrowsStepAsSeenWhateverTheTurnOfTheBoard) {
    using Step = std::pair<int, int>;
    struct Case {
        double yaw;
        Step up, right;  // (file, rank) steps; Down and Left are their opposites
    };
    const Case cases[] = {
        {0, {0, 1}, {1, 0}},       // White's view: up toward rank 8, right toward the h-file
        {180, {0, -1}, {-1, 0}},   // Black's view
        {-180, {0, -1}, {-1, 0}},
        {90, {1, 0}, {0, -1}},     // turned a quarter: up toward the h-file
        {-90, {-1, 0}, {0, 1}},
        {30, {0, 1}, {1, 0}},      // the nearest direction wins
        {150, {0, -1}, {-1, 0}},
        {360 + 100, {1, 0}, {0, -1}},  // the yaw is not wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        EXPECT_EQ(cursorStep(CursorKey::Up, c.yaw), c.up);
        EXPECT_EQ(cursorStep(CursorKey::Right, c.yaw), c.right);
        EXPECT_EQ(cursorStep(CursorKey::Down, c.yaw), Step(-c.up.first, -c.up.second));
        EXPECT_EQ(cursorStep(CursorKey::Left, c.yaw), Step(-c.right.first, -c.right.second));
    }
}

TEST(KeyboardCursor, StepsOnlyOntoAllowedSquares) {
    KeyboardCursor cursor;
    EXPECT_FALSE(cursor.visible());
    cursor.show(Square('h', 8));
    auto board = [](Square s) { return s.onBoard(); };
    EXPECT_FALSE(cursor.step(CursorKey::Up, 0, board));
    EXPECT_FALSE(cursor.step(CursorKey::Right, 0, board));
    EXPECT_EQ(cursor.square(), Square('h', 8));
    EXPECT_TRUE(cursor.step(CursorKey::Down, 0, board));
    EXPECT_EQ(cursor.square(), Square('h', 7));
    // Along a row of four beside the board, as the promotion pieces stand.
    auto row = [](Square s) { return s.rank == 8 && s.file >= 2 && s.file <= 5; };
    cursor.show(Square(2, 8));
    EXPECT_FALSE(cursor.step(CursorKey::Down, 0, row));
    EXPECT_FALSE(cursor.step(CursorKey::Left, 0, row));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cursor.step(CursorKey::Right, 0, row));
    EXPECT_FALSE(cursor.step(CursorKey::Right, 0, row));
    EXPECT_EQ(cursor.square(), Square(5, 8));
    cursor.hide();
    EXPECT_FALSE(cursor.visible());
}

}  // namespace
}  // namespace tarn
