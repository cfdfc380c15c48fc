// When "Quit" and "Resign" ask first: only while a game with a move in it goes on. The flows
// in the shown panel (Return, a click, Escape) are in MenuSystemGLTest.
#include "ui/Confirmation.h"

#include <gtest/gtest.h>

#include "rules/AttackTables.h"

namespace tarn {
namespace {

void play(GameRecord& record, const char* from, const char* to) {
    const Square f(from[0], from[1] - '0'), t(to[0], to[1] - '0');
    record.play(Move(f, t, record.game().board().pieceAt(f)));
}

TEST(ConfirmationTest, AsksOnlyWhileAGameWithAMoveGoesOn) {
    buildAttackTables();
    GameRecord record;
    EXPECT_FALSE(Confirmation::worthAsking(record)) << "no move made: nothing to lose";
    play(record, "f2", "f3");
    EXPECT_TRUE(Confirmation::worthAsking(record));
    record.takeBack(1);
    EXPECT_FALSE(Confirmation::worthAsking(record)) << "taken back to the start";
    play(record, "f2", "f3");
    record.resign(Black);
    EXPECT_FALSE(Confirmation::worthAsking(record)) << "resigned: filed already";
    record.takeBack(1);
    for (const auto& m : {std::pair{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}) play(record, m.first, m.second);
    ASSERT_EQ(record.game().ending(), GameEnd::BlackWins);
    EXPECT_FALSE(Confirmation::worthAsking(record)) << "mated: filed already";
}

}  // namespace
}  // namespace tarn
