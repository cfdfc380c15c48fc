// Squares, bitboard helpers and the movement shapes of moves.
#include <gtest/gtest.h>

#include "rules/Bitboard.h"
#include "rules/Move.h"
#include "rules/Position.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;
using tarn::testing::sq;

TEST(Square, IndexAndTextRoundTrip) {
    struct Case { int index; int file, rank; const char* text; };
    // The index is file + 8 * rank, both from zero: a2 is 0 + 8 * 1 = 8 and h8 is 7 + 8 * 7 = 63.
    for (const Case& c : {Case{0, 0, 0, "a1"}, {7, 7, 0, "h1"}, {8, 0, 1, "a2"}, {56, 0, 7, "a8"}, {63, 7, 7, "h8"}}) {
        SCOPED_TRACE(c.text);
        const Square s(c.index);
        EXPECT_EQ(s, Square(c.file, c.rank));
        EXPECT_EQ(s.text(), c.text);
        EXPECT_EQ(s.index(), c.index);
        // The constructor taking a file letter counts ranks from 1, while the one taking two ints
        // counts from 0, so ('e', 4) equals (4, 3).
        EXPECT_EQ(Square(c.text[0], c.text[1] - '0'), s);
    }
    EXPECT_EQ(Square('e', 4), Square(4, 3));
}

TEST(Square, DefaultAndOffBoard) {
    Square none;
    EXPECT_FALSE(none.onBoard());
    // The value is file + 8 * rank with both at -1. Other off-board squares can have an index that
    // looks valid: one step east of h4 is file 8, rank 3, which gives 32, the index of a5. Test
    // onBoard() before using an index.
    EXPECT_EQ(none.index(), -9);

    const Square h4 = sq("h4");
    EXPECT_EQ(h4.east().file, 8);
    EXPECT_TRUE(h4.east().offEast());
    EXPECT_FALSE(h4.east().onBoard());
    EXPECT_EQ(h4.east().east().file, 9);

    Square s = sq("e4");
    // This steps the square itself, whereas east() above returns a new one and leaves h4 as it
    // was.
    s.moveNorthWest();
    EXPECT_EQ(s, sq("d5"));
    s.reset();
    EXPECT_EQ(s, Square());
}

TEST(Bitboard, RankAndFileMasks) {
    for (int f = 0; f < 8; ++f) {
        // Only the rank of the argument matters here, and only the file in the next line. Rank 2
        // from zero covers bits 16 to 23, hence 0xFF0000.
        EXPECT_EQ(rankMask(Square(f, 2)), 0xFF0000u);
        EXPECT_EQ(fileMask(Square(0, f)), 0x0101010101010101ULL);
    }
    EXPECT_EQ(fileMask(sq("h3")), 0x8080808080808080ULL);
    // An off-board square must leave the board unchanged; by index alone, file 8 on rank 0 would
    // set bit 8, which is a2.
    EXPECT_EQ(setIfOnBoard(0, Square(8, 0)), 0u);
    EXPECT_EQ(setIfOnBoard(0, sq("h8")), Bitboard{1} << 63);
}

TEST(Move, Shapes) {
    struct Case { Colour colour; PieceKind kind; const char* from; const char* to; bool ok; };
    // Shapes depend on the piece and the two squares, not on what stands on the board. A pawn's
    // diagonal step therefore passes with nothing to take, and e1 to g1 passes as castling, but a
    // double step passes only from the pawn's own starting rank.
    const Case cases[] = {
        {White, Pawn, "e3", "e5", false}, {White, Pawn, "e2", "e4", true},  {White, Pawn, "e2", "d4", true},
        {White, Pawn, "e2", "d3", true},  {White, Pawn, "e4", "e3", false}, {White, Pawn, "e2", "c3", false},
        {Black, Pawn, "e5", "e6", false}, {Black, Pawn, "e7", "e5", true},  {Black, Pawn, "e6", "e4", false},
        {White, King, "e1", "g2", false}, {White, King, "e1", "g1", true},  {White, King, "e1", "f2", true},
        {White, King, "e1", "e3", false}, {White, Rook, "a1", "a8", true},  {White, Rook, "a1", "b2", false},
        {White, Knight, "b1", "c3", true}, {White, Knight, "b1", "d3", false}, {White, Bishop, "c1", "h6", true},
        {White, Bishop, "c1", "c3", false}, {White, Queen, "d1", "h5", true}, {White, Queen, "d1", "e3", false},
        {White, Queen, "d4", "d4", true},  // a null move has a slider's shape; legality refuses it
    };
    for (const Case& c : cases) {
        const Move m(sq(c.from), sq(c.to), sharedPiece(c.colour, c.kind));
        SCOPED_TRACE(m.text());
        EXPECT_EQ(m.shapeOk(), c.ok);
    }
}

TEST(Move, PromotionMoves) {
    const Piece* whitePawn = sharedPiece(White, Pawn);
    EXPECT_TRUE(Move(sq("b7"), sq("b8"), whitePawn).isPromotionMove());
    EXPECT_TRUE(Move(sq("b7"), sq("a8"), whitePawn).isPromotionMove());
    EXPECT_TRUE(Move(sq("b2"), sq("b1"), sharedPiece(Black, Pawn)).isPromotionMove());
    EXPECT_FALSE(Move(sq("b7"), sq("b8"), whitePawn, Queen).isPromotionMove());  // already chosen
    EXPECT_FALSE(Move(sq("b6"), sq("b7"), whitePawn).isPromotionMove());
    EXPECT_FALSE(Move(sq("b7"), sq("b8"), sharedPiece(White, Rook)).isPromotionMove());
    const Move noPiece(sq("b7"), sq("b8"), nullptr);
    EXPECT_FALSE(noPiece.shapeOk());
    EXPECT_FALSE(noPiece.isPromotionMove());
    EXPECT_EQ(Move(sq("e7"), sq("e8"), whitePawn, Queen).text(), "e7e8q");
    EXPECT_EQ(Move(sq("b2"), sq("a1"), sharedPiece(Black, Pawn), Knight).text(), "b2a1n");
}

TEST(MoveList, CopiesKeepOrderAndSize) {
    MoveList a;
    for (int i = 0; i < 5; ++i) a.push_back(Move(Square(i), Square(i + 8), sharedPiece(White, Pawn)));
    MoveList b = a;
    // Clearing the source after the copy shows that b holds its own entries.
    a.clear();
    ASSERT_EQ(b.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b[i].from, Square(i));
    a = b;
    EXPECT_EQ(a.size(), 5u);
    // The last move was built with i = 4, so it goes to 4 + 8 = 12.
    EXPECT_EQ(a[4].to, Square(12));
}
