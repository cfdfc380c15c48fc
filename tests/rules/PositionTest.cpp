// Piece placement, attack queries, move execution, the repetition key and material draws.
#include <cstdint>

#include <gtest/gtest.h>

#include "rules/Position.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;
using tarn::testing::fen;
using tarn::testing::moveOf;
using tarn::testing::sq;

namespace {

Position startPosition() { return fen(std::string(startFen)).position; }

// Plays moves given as "e2e4" texts (promotion letter optional), alternating from White.
Position play(Position p, std::initializer_list<const char*> moves, Colour c = White) {
    // The position is taken by value, so callers can branch several lines from one position
    // without disturbing it. Legality is checked before each move and consistency after it, which
    // ties a failure to the move that caused it.
    for (const char* text : moves) {
        const std::string t = text;
        PieceKind promotion = NoKind;
        if (t.size() == 5) promotion = t[4] == 'q' ? Queen : t[4] == 'r' ? Rook : t[4] == 'b' ? Bishop : Knight;
        const Move m = moveOf(p, t.substr(0, 2).c_str(), t.substr(2, 2).c_str(), promotion);
        EXPECT_TRUE(p.isLegal(m)) << t;
        // A move without a piece yields the opponent's colour here, so an empty from-square fails
        // the check instead of dereferencing null.
        EXPECT_EQ(m.piece ? m.piece->colour : opponent(c), c) << t;
        p.applyMove(m);
        EXPECT_TRUE(p.isConsistent()) << t;
        c = opponent(c);
    }
    return p;
}

}  // namespace

TEST(Position, ClearedPosition) {
    Position p = startPosition();
    p.clear();
    // Clearing leaves all castling bits set. With a square's index as file + 8 * rank, the low
    // byte 0x91 holds bits 0, 4 and 7, which are a1, e1 and h1, and the high byte holds a8, e8 and
    // h8.
    EXPECT_EQ(p.castleRights, 0x9100000000000091ULL);
    EXPECT_EQ(p.occupancy(), 0u);
    EXPECT_EQ(p.pieceCount[White] + p.pieceCount[Black], 0);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(p.pieceAt(Square(i)), nullptr);
    EXPECT_EQ(Position().kingSquare[White], Square());
}

TEST(Position, PlacingOntoAPieceCapturesIt) {
    Position p;
    p.addPiece(*sharedPiece(Black, Knight), sq("d5"));
    p.addPiece(*sharedPiece(White, Queen), sq("d1"));
    // The queen is placed before she is taken off d1, so for a moment two are counted. The knight
    // under her must leave the counts, its colour's board and the board of its kind, which both
    // colours share.
    p.placePiece(*sharedPiece(White, Queen), sq("d5"));
    p.removePiece(sq("d1"));
    EXPECT_EQ(p.kindCount[Black][Knight], 0);
    EXPECT_EQ(p.pieceCount[Black], 0);
    EXPECT_EQ(p.colourBoards[Black], 0u);
    EXPECT_EQ(p.kindBoards[Knight], 0u);
    // Pieces are compared by address: sharedPiece must give the same object for the same colour
    // and kind.
    EXPECT_EQ(p.pieceAt(sq("d5")), sharedPiece(White, Queen));
    EXPECT_TRUE(p.isConsistent());
}

TEST(Position, EnPassantTargetsLiveForOneReply) {
    Position p = play(startPosition(), {"e2e4"});
    // The target square is recorded after any double step, even with no enemy pawn near enough to
    // take, as here. The next move clears or replaces it.
    EXPECT_EQ(p.enPassant, bit(sq("e3")));
    EXPECT_EQ(play(p, {"g8f6"}, Black).enPassant, 0u);
    EXPECT_EQ(play(p, {"c7c5"}, Black).enPassant, bit(sq("c6")));

    // e5 takes d6 en passant right after d7-d5; the d5 pawn leaves every board.
    Position q = play(startPosition(), {"e2e4", "a7a6", "e4e5", "d7d5"});
    const int blackPieces = q.pieceCount[Black];
    q = play(q, {"e5d6"});
    EXPECT_EQ(q.pieceAt(sq("d5")), nullptr);
    EXPECT_EQ(q.pieceAt(sq("d6")), sharedPiece(White, Pawn));
    EXPECT_EQ(q.pieceCount[Black], blackPieces - 1);
    EXPECT_EQ(q.kindCount[Black][Pawn], 7);

    // Not taken at once, the right is gone on White's next turn.
    Position r = play(startPosition(), {"e2e4", "a7a6", "e4e5", "d7d5", "h2h3", "a6a5"});
    EXPECT_FALSE(r.isLegal(moveOf(r, "e5", "d6")));
}

TEST(Position, CastlingMovesTheRookAndEndsRights) {
    Position p = fen("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1").position;
    // Castling is given as the king's move alone; applyMove has to bring the rook across.
    Position kingside = play(p, {"e1g1"});
    EXPECT_EQ(kingside.pieceAt(sq("f1")), sharedPiece(White, Rook));
    EXPECT_EQ(kingside.pieceAt(sq("g1")), sharedPiece(White, King));
    EXPECT_EQ(kingside.pieceAt(sq("h1")), nullptr);
    EXPECT_EQ(kingside.pieceAt(sq("e1")), nullptr);
    EXPECT_EQ(kingside.kingSquare[White], sq("g1"));
    // The mask keeps the first rank. The king's and the h-rook's bits are gone, while a1 stays
    // because that rook has not moved. A rook's bit alone gives no right, since the king's bit is
    // needed too.
    EXPECT_EQ(kingside.castleRights & 0xFF, bit(sq("a1")));

    Position both = play(p, {"e1c1", "e8g8"});
    EXPECT_EQ(both.pieceAt(sq("d1")), sharedPiece(White, Rook));
    EXPECT_EQ(both.pieceAt(sq("f8")), sharedPiece(Black, Rook));
    EXPECT_EQ(both.castleRights, bit(sq("h1")) | bit(sq("a8")));
    EXPECT_FALSE(play(p, {"e1c1"}).isLegal(moveOf(play(p, {"e1c1"}), "e8", "c8")));  // d8 is now attacked

    Position rookMoved = play(p, {"h1h2", "a8a7"});
    // Each rook that moves clears only the bit of its own corner, so both kings and the other two
    // rooks keep theirs.
    EXPECT_EQ(rookMoved.castleRights, bit(sq("a1")) | bit(sq("e1")) | bit(sq("e8")) | bit(sq("h8")));
    Position rookTaken = play(p, {"a1a8"});  // White's rook takes on a8: both a-rooks' rights end
    EXPECT_EQ(rookTaken.castleRights, bit(sq("e1")) | bit(sq("h1")) | bit(sq("e8")) | bit(sq("h8")));
}

TEST(Position, PromotionChangesTheCounts) {
    Position p = fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1").position;
    p.applyMove(moveOf(p, "b7", "b8", Knight));
    EXPECT_EQ(p.pieceAt(sq("b8")), sharedPiece(White, Knight));
    EXPECT_EQ(p.kindCount[White][Pawn], 0);
    EXPECT_EQ(p.kindCount[White][Knight], 1);
    EXPECT_EQ(p.pieceCount[White], 2);
    EXPECT_TRUE(p.isConsistent());
}

// isLegal tries a last-rank pawn move whatever its promotion field holds, so applyMove must
// stay inside the per-kind tables when no kind, or a kind a pawn cannot become, is given.
TEST(Position, PromotionWithoutAKindBecomesAQueen) {
    const Position free = fen("4k3/1P6/8/8/8/8/8/4K3 w - - 0 1").position;
    const Position pinned = fen("4k3/KP5r/8/8/8/8/8/8 w - - 0 1").position;  // the rook pins b7
    // The promotion field is a plain integer, so it can hold values outside the enum, such as -3
    // and 99, which must not be used as table indexes.
    for (const std::int32_t promotion : {static_cast<std::int32_t>(NoKind), static_cast<std::int32_t>(King),
                                         static_cast<std::int32_t>(Pawn), std::int32_t{-3}, std::int32_t{99}}) {
        SCOPED_TRACE(promotion);
        const Move m(sq("b7"), sq("b8"), sharedPiece(White, Pawn), promotion);
        Position q = free;
        q.applyMove(m);
        EXPECT_EQ(q.pieceAt(sq("b8")), sharedPiece(White, Queen));
        // If King were accepted as the new kind, the king's recorded square would be in danger of
        // moving to b8.
        EXPECT_EQ(q.kingSquare[White], sq("e1"));
        EXPECT_TRUE(q.isConsistent());
        EXPECT_TRUE(free.isLegal(m));
        EXPECT_FALSE(pinned.isLegal(m));
    }
}

TEST(Position, Attackers) {
    Position p = fen("4r2k/8/8/3p4/4P3/8/8/4K3 w - - 0 1").position;
    // The colour argument is the side under attack, so the result holds the other side's pieces:
    // asking for White on e4 gives Black's pawn on d5 and rook on e8.
    EXPECT_EQ(p.attackers(sq("e4"), White), bit(sq("d5")) | bit(sq("e8")));
    EXPECT_EQ(p.attackers(sq("d5"), Black), bit(sq("e4")));  // an occupied square is a valid argument
    EXPECT_EQ(p.attackers(sq("e2"), White), 0u);              // the pawn on e4 blocks the rook
    EXPECT_FALSE(p.inCheck(White));
    Position q = fen("4k3/8/8/8/8/8/3n4/4K3 w - - 0 1").position;
    EXPECT_FALSE(q.inCheck(White));
    EXPECT_EQ(q.attackers(sq("f1"), White), bit(sq("d2")));
    EXPECT_EQ(q.attackers(sq("d1"), Black), bit(sq("e1")));  // kings attack too
}

TEST(Position, RepetitionKeyFlags) {
    const RepetitionKey start = startPosition().repetitionKey();
    // Bits 17 to 20 are all set while the four castling rights stand. The en passant target adds
    // one bit for its file: 4 for e3, and 8 + 2 for c6, as Black's targets lie eight bits higher.
    EXPECT_EQ(start.flags, 0xFu << 17);
    const RepetitionKey afterE4 = play(startPosition(), {"e2e4"}).repetitionKey();
    EXPECT_EQ(afterE4.flags, (0xFu << 17) | (1u << 4));
    const RepetitionKey afterC5 = play(startPosition(), {"e2e4", "c7c5"}).repetitionKey();
    EXPECT_EQ(afterC5.flags, (0xFu << 17) | (1u << (8 + 2)));
    // Same pieces reached by other move orders give equal keys; lost rights do not.
    EXPECT_EQ(play(startPosition(), {"g1f3", "g8f6", "f3g1", "f6g8"}).repetitionKey(), start);
    // Both kings step out and return, so the rooks have never moved, yet no right is left and the
    // flags are 0.
    const RepetitionKey lost = play(startPosition(), {"e2e3", "e7e6", "e1e2", "e8e7", "e2e1", "e7e8"}).repetitionKey();
    EXPECT_EQ(lost.flags, 0u);
    // The pawn board covers both colours, and each xor toggles one square. Starting from the board
    // after e2e4, e4 and e7 go out and e3 and e6 come in, which is the pawn placement after e2e3
    // and e7e6.
    EXPECT_EQ(lost.pawns, afterE4.pawns ^ bit(sq("e4")) ^ bit(sq("e3")) ^ bit(sq("e7")) ^ bit(sq("e6")));
}

TEST(Position, InsufficientMaterial) {
    struct Case { const char* fen; bool drawn; };
    // Naming Case in the first entry gives the braced list its element type. Bare kings or a
    // single bishop or knight are drawn; two minor pieces are not, even one bishop on each side,
    // as in the last row.
    for (const Case& c : {Case{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},
                          {"4k3/8/8/8/8/8/8/3BK3 w - - 0 1", true},
                          {"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", true},
                          {"4k3/8/8/8/8/8/8/3RK3 w - - 0 1", false},
                          {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},
                          {"4k3/8/8/8/8/8/8/2NBK3 w - - 0 1", false},
                          {"4kb2/8/8/8/8/8/8/3BK3 w - - 0 1", false}}) {
        SCOPED_TRACE(c.fen);
        EXPECT_EQ(fen(c.fen).position.isInsufficientMaterial(), c.drawn);
    }
}
