#include "players/Evaluation.h"

#include <gtest/gtest.h>

#include "rules/AttackTables.h"
#include "rules/Game.h"
#include "tests/players/oracle/ReferenceSearch.h"
#include "rules/Fen.h"

using namespace tarn;

namespace {

class EvaluationTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }

    static Position fen(const char* text) {
        const FenResult read = readFen(text);
        EXPECT_TRUE(read.ok()) << text << ": " << read.error;
        return read.position;
    }
    // Both evaluations, which must agree, for colour a.
    static std::int32_t both(const Position& p, Colour a) {
        const std::int32_t fast = evaluate(p, a);
        EXPECT_EQ(fast, reference::evaluate(p, a));
        return fast;
    }
};

TEST_F(EvaluationTest, StartPositionIsLevel) {
    const Position start = Game().position();
    EXPECT_EQ(both(start, White), 0);
    EXPECT_EQ(both(start, Black), 0);
}

TEST_F(EvaluationTest, KingsPawnOpeningIsWorthThirteen) {
    Position p = Game().position();
    p.applyMove(Move(Square('e', 2), Square('e', 4), sharedPiece(White, Pawn)));
    EXPECT_EQ(both(p, White), 13);
    EXPECT_EQ(both(p, Black), -13);
}

// Each case changes one term between two positions; the difference is the term alone.
TEST_F(EvaluationTest, SingleTermsAsDifferences) {
    struct Case {
        const char* what;
        const char* before;
        const char* after;
        Colour side;
        std::int32_t difference;
    };
    const Case cases[] = {
        // A lone rook on a1 reaches 14 squares: 20 for either side's point of view.
        {"rook mobility, White's view", "7k/8/8/8/8/8/8/7K w - -", "7k/8/8/8/8/8/8/R6K w - -", White, 500 + 20},
        {"rook mobility, Black's view", "7k/8/8/8/8/8/8/7K w - -", "7k/8/8/8/8/8/8/R6K w - -", Black, -500 + 20},
        // An a2 pawn alone is isolated: its value, table 0 and the a-file penalty 12.
        {"isolated a-pawn", "4k3/8/8/8/8/8/8/4K3 w - -", "4k3/8/8/8/8/8/P7/4K3 w - -", White, 100 - 12},
        // A pawn put beside an isolated b2 pawn lifts the b-file penalty 14 as well.
        {"pawn beside b-pawn", "4k3/8/8/8/8/8/1P6/4K3 w - -", "4k3/8/8/8/8/8/PP6/4K3 w - -", White, 100 + 14},
        // Queen one square nearer the enemy king in the endgame: +2.
        {"queen nears the king", "8/k7/8/8/8/8/7Q/4K3 w - -", "8/k7/8/8/8/7Q/8/4K3 w - -", White, 2},
        // A White knight attacks the Black king: Black's king term falls by 25.
        {"king attacked", "4k3/8/8/8/8/8/8/N3K3 b - -", "4k3/8/3N4/8/8/8/8/4K3 b - -", White, 25 + 5 + 10},  // and the knight table, -10 -> 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(both(fen(c.after), c.side) - both(fen(c.before), c.side), c.difference);
    }
}

TEST_F(EvaluationTest, CheckmatedKingLosesItsMateTerm) {
    // Back-rank mate: Black's king is checkmated, White's stands.
    const Position mated = fen("R5k1/5ppp/8/8/8/8/8/6K1 b - -");
    const Position checked = fen("R5k1/5pp1/8/8/8/8/8/6K1 b - -");  // h7 free: not mate
    ASSERT_TRUE(mated.isCheckmated(Black));
    ASSERT_FALSE(checked.isCheckmated(Black));
    const std::int32_t m = both(mated, White);
    const std::int32_t c = both(checked, White);
    // Beside the mate term only the missing h7 pawn differs (Black's 100 and its table 0).
    EXPECT_EQ(m - c, 100000 - 100);
    EXPECT_GT(m, 100000 - 2000);
}

}  // namespace
