// Whether a side could still mate, for the flag rule: certain draws only, "can mate" where in
// doubt, and for each case that mate is reachable a position where it stands on the board.
#include <gtest/gtest.h>

#include "rules/Fen.h"
#include "rules/MatingMaterial.h"

using namespace tarn;

namespace {

TEST(MatingMaterialTest, TableOfPositions) {
    struct Case {
        const char* fen;
        bool whiteCanMate, blackCanMate;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false, false},          // kings alone
        {"4k3/8/8/8/8/8/8/4KQ2 w - - 0 1", true, false},          // a queen against a lone king
        {"4k3/8/8/8/8/8/8/4KR2 w - - 0 1", true, false},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", true, false},         // a pawn may promote
        {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", false, false},         // lone knight, lone king
        {"4k3/8/8/8/8/8/8/4KB2 w - - 0 1", false, false},         // lone bishop, lone king
        {"4k3/4p3/8/8/8/8/8/4KN2 w - - 0 1", true, true},         // the pawn can hem its king in
        {"4k3/4r3/8/8/8/8/8/4KN2 w - - 0 1", true, true},
        {"4kn2/8/8/8/8/8/8/4KN2 w - - 0 1", true, true},          // knight against knight
        {"4kb2/8/8/8/8/8/8/4KN2 w - - 0 1", true, true},
        {"4kq2/8/8/8/8/8/8/4KN2 w - - 0 1", true, true},          // in doubt: can
        {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", false, false},       // bishops on dark squares
        {"4k1b1/8/8/8/8/8/8/3BK3 w - - 0 1", false, false},       // bishops on light squares
        {"4kb2/8/8/8/8/8/8/3BK3 w - - 0 1", true, true},          // opposite colours
        {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", true, false},        // a pair of both colours
        {"4k3/8/8/8/3B4/8/8/2B1K3 w - - 0 1", false, false},      // two dark-squared bishops alone
        {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", true, false},         // two knights: with help
        {"4k3/8/8/8/8/8/8/3NKB2 w - - 0 1", true, false},
        {"4kb2/8/8/8/8/8/8/4KB1N w - - 0 1", true, true},         // a knight beside the bishops
        {"4kb2/4p3/8/8/8/8/8/2B1K3 w - - 0 1", true, true},       // a pawn beside them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const FenResult fen = readFen(c.fen);
        ASSERT_TRUE(fen.ok()) << fen.error;
        EXPECT_EQ(canEverMate(fen.position, White), c.whiteCanMate);
        EXPECT_EQ(canEverMate(fen.position, Black), c.blackCanMate);
    }
}

// Where the table says a lone minor piece can mate, it can: positions with the mate on the
// board, found by the rules themselves.
TEST(MatingMaterialTest, TheMatesThatMakeMinorPiecesCount) {
    struct Case {
        const char* fen;
        Colour mated;
    };
    const Case cases[] = {
        {"5K1k/5N1p/8/8/8/8/8/8 b - - 0 1", Black},  // knight, the king hemmed in by its pawn
        {"6rk/5N2/7K/8/8/8/8/8 b - - 0 1", Black},   // by its rook
        {"6nk/5N2/6K1/8/8/8/8/8 b - - 0 1", Black},  // by its knight
        {"6bk/8/6K1/4B3/8/8/8/8 b - - 0 1", Black},  // opposite-coloured bishops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const FenResult fen = readFen(c.fen);
        ASSERT_TRUE(fen.ok()) << fen.error;
        EXPECT_TRUE(fen.position.isCheckmated(c.mated));
        EXPECT_TRUE(canEverMate(fen.position, opponent(c.mated)));
    }
}

}  // namespace
