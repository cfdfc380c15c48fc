// A held piece's legal targets: pins, castling (through and out of attack), en passant (also
// the one that would expose the king), promotion, and squares that hold no piece of the side.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "rules/Fen.h"
#include "rules/MoveTargets.h"

namespace tarn {
namespace {

// "c3 d6" as a bitboard.
Bitboard squares(const std::string& names) {
    std::istringstream in(names);
    Bitboard b = 0;
    for (std::string s; in >> s;) b |= bit(Square(s[0], s[1] - '0'));
    return b;
}

TEST(MoveTargets, CapturesAndQuietMovesOfOnePiece) {
    struct Case {
        const char* what;
        const char* fen;
        const char* from;
        const char* quiet;
        const char* captures;
    };
    const Case cases[] = {
        {"bishop pinned to its king: only along the pin", "4k3/8/8/8/8/2b5/3B4/4K3 w - - 0 1", "d2", "", "c3"},
        {"knight pinned on the file: nowhere", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2", "", ""},
        {"king with both castlings", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "c1 d1 d2 e2 f2 f1 g1", ""},
        {"no castling through an attacked square", "4k3/8/b7/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1 d1 d2 f2", ""},
        {"Black castles on the queen's side only", "r3k2r/8/8/8/8/8/8/4K2R b q - 0 1", "e8", "c8 d8 d7 e7 f7 f8", ""},
        {"en passant is a capture", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5", "e6", "d6"},
        {"en passant that would open the rank to the king", "8/8/8/KpP4r/8/8/8/4k3 w - b6 0 2", "c5", "c6", ""},
        {"promotion on an empty square and by capture", "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", "a8"},
        {"Black pawn's first step, double step and capture", "4k3/3p4/4N3/8/8/8/8/4K3 b - - 0 1", "d7", "d6 d5", "e6"},
        {"a piece of the other side", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e8", "", ""},
        {"an empty square", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e4", "", ""},
        {"off the board", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FenResult r = readFen(c.fen);
        ASSERT_TRUE(r.ok()) << r.error;
        const Square from = *c.from ? Square(c.from[0], c.from[1] - '0') : Square();
        const MoveTargets t = legalTargets(r.position, r.toMove, from);
        EXPECT_EQ(t.quiet, squares(c.quiet));
        EXPECT_EQ(t.captures, squares(c.captures));
    }
}

// Every legal move of every piece appears, as one target each, in the start position after
// a few moves: the counts agree with the generator's (promotions aside, none here).
TEST(MoveTargets, AddUpToTheLegalMovesOfTheSide) {
    const FenResult r = readFen("r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
    ASSERT_TRUE(r.ok());
    int total = 0;
    for (int i = 0; i < 64; ++i) {
        const MoveTargets t = legalTargets(r.position, White, Square(i));
        EXPECT_EQ(t.quiet & t.captures, 0u);
        total += countBits(t.quiet) + countBits(t.captures);
    }
    EXPECT_EQ(total, int(r.position.generateMoves(White).size()));
}

}  // namespace
}  // namespace tarn
