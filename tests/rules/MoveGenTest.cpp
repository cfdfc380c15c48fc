// Legality of single moves, the order of generated moves, and the end-of-game tests.
#include <gtest/gtest.h>

#include "rules/Position.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;
using tarn::testing::fen;
using tarn::testing::moveOf;
using tarn::testing::sq;
using tarn::testing::texts;

namespace {

// Keeps the generator's order, so the expected strings below pin down the order within one piece's
// moves as well as the set.
MoveList movesFrom(const MoveList& all, const char* from) {
    MoveList out;
    for (const Move& m : all)
        if (m.from == sq(from)) out.push_back(m);
    return out;
}

}  // namespace

TEST(MoveGen, StartPositionOrder) {
    const FenResult start = fen(std::string(startFen));
    // Origins run from a to h, lowest rank first, for both colours. White's knights on rank 1
    // therefore come before the pawns, Black's on rank 8 after them. A pawn's double step precedes
    // its single step.
    const MoveList moves = start.position.generateMoves(White);
    EXPECT_EQ(texts(moves),
              "b1c3 b1a3 g1h3 g1f3 a2a4 a2a3 b2b4 b2b3 c2c4 c2c3 d2d4 d2d3 e2e4 e2e3 f2f4 f2f3 g2g4 g2g3 h2h4 h2h3");
    // Compares pointers, not piece values: a generated move must refer to the very piece object
    // the board gives for its origin.
    for (const Move& m : moves) EXPECT_EQ(m.piece, start.position.pieceAt(m.from));
    EXPECT_EQ(texts(start.position.generateMoves(Black)),
              "a7a5 a7a6 b7b5 b7b6 c7c5 c7c6 d7d5 d7d6 e7e5 e7e6 f7f5 f7f6 g7g5 g7g6 h7h5 h7h6 b8c6 b8a6 g8h6 g8f6");
}

TEST(MoveGen, PromotionOrder) {
    const Position white = fen("r1n1k3/1P6/8/8/8/8/8/4K3 w - - 0 1").position;
    // Queen promotions come first: straight, then the capture toward the h-file, then the one
    // toward the a-file. The under-promotions follow with the targets reversed, each as rook,
    // bishop, knight. Three targets times four pieces make 12 moves.
    EXPECT_EQ(texts(movesFrom(white.generateMoves(White), "b7")),
              "b7b8q b7c8q b7a8q b7a8r b7a8b b7a8n b7c8r b7c8b b7c8n b7b8r b7b8b b7b8n");
    const Position black = fen("4k3/8/8/8/8/8/1p6/R1N1K3 b - - 0 1").position;
    // The target order follows the files and not the pawn's point of view, so Black also has c1
    // before a1 among the queens.
    EXPECT_EQ(texts(movesFrom(black.generateMoves(Black), "b2")),
              "b2b1q b2c1q b2a1q b2a1r b2a1b b2a1n b2c1r b2c1b b2c1n b2b1r b2b1b b2b1n");
    // An edge pawn whose capture would leave the board, and a blocked one that can only capture.
    const Position edge = fen("1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1").position;
    EXPECT_EQ(texts(movesFrom(edge.generateMoves(White), "a7")),
              "a7a8q a7b8q a7b8r a7b8b a7b8n a7a8r a7a8b a7a8n");
    const Position blocked = fen("nn2k3/P7/8/8/8/8/8/4K3 w - - 0 1").position;
    // The knight on a8 stops the straight step, leaving b8 as the only target and four moves.
    EXPECT_EQ(texts(movesFrom(blocked.generateMoves(White), "a7")), "a7b8q a7b8r a7b8b a7b8n");
}

TEST(MoveGen, SliderAndKingOrder) {
    // Rays nearest first: a bishop NE, NW, SW, SE; a rook N, W, S, E; a queen both; a king's
    // eight steps, then the two castlings.
    const Position p = fen("4k3/8/8/8/3Q4/8/8/R3K2R w KQ - 0 1").position;
    const MoveList all = p.generateMoves(White);
    // West and south leave the board at once, so only the north and east rays remain; the east ray
    // ends at d1, before the own king on e1.
    EXPECT_EQ(texts(movesFrom(all, "a1")), "a1a2 a1a3 a1a4 a1a5 a1a6 a1a7 a1a8 a1b1 a1c1 a1d1");
    // Three of the eight steps would fall below rank 1, which leaves five, followed by castling
    // toward the h-file and then toward the a-file.
    EXPECT_EQ(texts(movesFrom(all, "e1")), "e1e2 e1f1 e1d1 e1f2 e1d2 e1g1 e1c1");
    // Diagonals come before straight lines. The south-west ray ends at b2 because the own rook
    // holds a1: 12 diagonal and 14 straight moves.
    EXPECT_EQ(texts(movesFrom(all, "d4")),
              "d4e5 d4f6 d4g7 d4h8 d4c5 d4b6 d4a7 d4c3 d4b2 d4e3 d4f2 d4g1 "
              "d4d5 d4d6 d4d7 d4d8 d4c4 d4b4 d4a4 d4d3 d4d2 d4d1 d4e4 d4f4 d4g4 d4h4");
}

// Each row tests one move on its own board, without going through the generator. For long castling
// the king crosses d1 and lands on c1, so those squares must not be attacked; b1 is passed by the
// rook alone and need only be empty.
TEST(MoveGen, SingleMoveLegality) {
    struct Case { const char* fen; const char* from; const char* to; bool legal; const char* why; };
    const Case cases[] = {
        {"4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2", "e3", false, "straight pawn move onto a piece"},
        {"4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2", "e4", false, "double advance through a piece"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "d4", false, "two ranks and one file"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "d3", false, "diagonal onto an empty square"},
        {"4k3/8/8/8/8/3n4/4P3/4K3 w - - 0 1", "e2", "d3", true, "pawn capture"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e1", "e2", false, "onto an own piece"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e1", "e1", false, "a null move"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "d4", "d5", false, "no piece on the origin"},
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", "d3", false, "pinned bishop leaves the line"},
        {"4k3/4q3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e7", true, "pinned rook takes the pinner"},
        {"8/8/8/8/8/3k4/8/4K3 w - - 0 1", "e1", "e2", false, "king next to the enemy king"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", true, "castling"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true, "long castling"},
        {"4k3/4r3/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false, "castling out of check"},
        {"4k3/5r2/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false, "castling across an attacked square"},
        {"4k3/6r1/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false, "castling into check"},
        {"4k3/1r6/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true, "b1 attacked does not matter"},
        {"4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", "e1", "c1", false, "a piece on b1 blocks long castling"},
        {"4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", "e1", "g1", false, "no right on the h-side"},
        {"4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1", "e1", "g1", false, "a piece on the destination"},
    };
    for (const Case& c : cases) {
        // The trace names the row in a failure message, and since the check below is an EXPECT,
        // the remaining rows still run.
        SCOPED_TRACE(std::string(c.why) + ": " + c.fen);
        const Position p = fen(c.fen).position;
        const Move m = moveOf(p, c.from, c.to);
        EXPECT_EQ(p.isLegal(m), c.legal);
    }
}

TEST(MoveGen, IllFormedMovesAreIllegal) {
    const Position p = fen(std::string(startFen)).position;
    // The squares alone would make a legal double step; the missing piece is enough to refuse it.
    EXPECT_FALSE(p.isLegal(Move(sq("e2"), sq("e4"), nullptr)));
    // Integer coordinates count from 0, so row 8 lies just above the last rank. The next check
    // does the same for an origin left of the a-file.
    EXPECT_FALSE(p.isLegal(Move(sq("e2"), Square(4, 8), sharedPiece(White, Pawn))));
    EXPECT_FALSE(p.isLegal(Move(Square(-1, 1), sq("a3"), sharedPiece(White, Pawn))));
    // The shape is judged by the move's own piece: a "knight" move from a pawn's square fails.
    EXPECT_FALSE(p.isLegal(Move(sq("e2"), sq("f4"), sharedPiece(White, Knight))));
    // The counterpart to the refusals: a move built the same way passes when a knight really
    // stands on its origin.
    EXPECT_TRUE(p.isLegal(Move(sq("g1"), sq("f3"), sharedPiece(White, Knight))));
}

TEST(MoveGen, CastlingRightEndsWhenTheRookReturns) {
    Position p = fen("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1").position;
    // White's rook steps out and back while Black's king does the same to fill the turns. After
    // four plies every piece is on its first square again, so only the stored rights can tell the
    // two positions apart.
    for (const auto& [from, to] : {std::pair{"h1", "h2"}, {"e8", "d8"}, {"h2", "h1"}, {"d8", "e8"}}) {
        const Move m = moveOf(p, from, to);
        // Must stop the test on failure, as each later move relies on the ones before it having
        // been applied.
        ASSERT_TRUE(p.isLegal(m)) << from << to;
        p.applyMove(m);
    }
    EXPECT_FALSE(p.isLegal(moveOf(p, "e1", "g1")));
    // Only the h-side right is lost; the a-side rook never moved, so long castling stays legal.
    EXPECT_TRUE(p.isLegal(moveOf(p, "e1", "c1")));
}

TEST(MoveGen, MateAndStalemate) {
    struct Case { const char* fen; Colour side; bool mated, stalemated; };
    // The queen on c7 takes a7, b7 and b8 from the king on a8 without attacking it, which is
    // stalemate; on b7, guarded by its own king, she gives mate. The fourth row asks about White
    // on the stalemate board and expects neither, so the answer depends on the side passed in.
    for (const Case& c : {Case{"rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3", White, true, false},
                          {"k7/2Q5/1K6/8/8/8/8/8 b - - 0 1", Black, false, true},
                          {"k7/1Q6/1K6/8/8/8/8/8 b - - 0 1", Black, true, false},
                          {"k7/2Q5/1K6/8/8/8/8/8 w - - 0 1", White, false, false},
                          {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", White, false, false}}) {
        SCOPED_TRACE(c.fen);
        const Position p = fen(c.fen).position;
        EXPECT_EQ(p.isCheckmated(c.side), c.mated);
        EXPECT_EQ(p.isStalemated(c.side), c.stalemated);
        // With true the generator returns at most one move. It has to be the first of the full
        // list, and the list may be empty only when the full one is.
        const MoveList first = p.generateMoves(c.side, true);
        const MoveList all = p.generateMoves(c.side);
        EXPECT_EQ(first.size(), all.empty() ? 0u : 1u);
        // In the mate and stalemate rows both lists are empty, and reading element 0 would go past
        // their end.
        if (!all.empty()) {
            EXPECT_EQ(first[0], all[0]);
        }
    }
}
