/*
 * Plays games through makeMove and checks what Game reports afterwards: side to move, counters,
 * repetition list, check and ending. Most tests pass coordinate moves to a shared helper that
 * checks each move's legality on the current board before making it. Two tests pick their moves
 * from generateMoves instead, one to reach a hundred quiet moves and one to strip the board to
 * bare kings. Several draw tests also assert that other causes of a draw are absent, which ties
 * the ending to a single rule.
 */
#include "rules/Game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rules/AttackTables.h"

using namespace tarn;

namespace {

class GameTest : public ::testing::Test {
protected:
    // googletest runs this once, before the first test of the suite, so the tests share the built
    // tables.
    static void SetUpTestSuite() { buildAttackTables(); }

    // Plays moves given as "g1f3" through makeMove, with the piece from the board.
    static void play(Game& game, const std::vector<std::string>& moves) {
        for (const std::string& text : moves) {
            // "g1f3" becomes Square('g', 1) and Square('f', 3): the file stays a letter and the
            // rank becomes a number from 1.
            const Square from(text[0], text[1] - '0'), to(text[2], text[3] - '0');
            // The piece is looked up when its turn comes, so a list may move a piece from a square
            // that an earlier move filled. A fifth character, whatever it is, means promotion to a
            // queen.
            const Move move(from, to, game.board().pieceAt(from), text.size() > 4 ? Queen : NoKind);
            // A failed ASSERT leaves only this helper; the calling test goes on with the moves
            // made so far.
            ASSERT_TRUE(game.board().isLegal(move)) << text;
            game.makeMove(move);
        }
    }
};

TEST_F(GameTest, NewGameStartsFresh) {
    Game game;
    // Leaves Black to move in pair 2 with a last move and a running clock, so newGame has
    // something to clear.
    play(game, {"e2e4", "e7e5", "g1f3"});
    game.newGame();
    EXPECT_TRUE(game.whiteToMove());
    EXPECT_EQ(game.sideToMove(), White);
    EXPECT_EQ(game.fullMoveNumber(), 1);
    EXPECT_EQ(game.halfMoveClock(), 0);
    EXPECT_TRUE(game.repetitions().empty());
    // With no move played, both squares of the last move lie off the board.
    EXPECT_FALSE(game.lastMove().from.onBoard());
    EXPECT_FALSE(game.lastMove().to.onBoard());
    EXPECT_EQ(game.lastMove().promotion, NoKind);
    EXPECT_FALSE(game.sideInCheck());
    EXPECT_EQ(game.board().pieceCount[White], 16);
    EXPECT_EQ(game.board().pieceCount[Black], 16);
    EXPECT_EQ(*game.board().pieceAt(Square('d', 1)), Piece(White, Queen));
    EXPECT_EQ(*game.board().pieceAt(Square('e', 8)), Piece(Black, King));
    EXPECT_EQ(*game.board().pieceAt(Square('h', 7)), Piece(Black, Pawn));
    // Sixteen pawn moves and four knight moves.
    EXPECT_EQ(game.board().generateMoves(White).size(), 20u);
}

// The pair number moves on after Black's move; the move log is the application's, so playing
// writes nothing.
TEST_F(GameTest, PairNumberMovesOnAfterBlackAndNothingIsWritten) {
    Game game;
    ::testing::internal::CaptureStdout();
    play(game, {"e2e4", "e7e5", "g1f3"});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // White's and Black's first moves complete pair 1; the knight move belongs to pair 2 and
    // leaves the number there.
    EXPECT_EQ(game.fullMoveNumber(), 2);
    EXPECT_FALSE(game.whiteToMove());
    EXPECT_EQ(game.lastMove().to, Square('f', 3));
}

TEST_F(GameTest, KnightShuffleRepeatsTheStartThreeTimes) {
    Game game;
    ::testing::internal::CaptureStdout();
    // Four knight moves that bring back the start position with White to move, so each full round
    // adds one occurrence of it.
    const std::vector<std::string> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
    play(game, shuffle);
    EXPECT_FALSE(game.repetitionDraw());
    // Three moves into the second round the start has still come only twice, so the draw must wait
    // for the last knight to return.
    play(game, {"g1f3", "g8f6", "f3g1"});
    EXPECT_FALSE(game.isDrawn());
    EXPECT_EQ(game.ending(), GameEnd::None);
    play(game, {"f6g8"});
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(game.repetitionDraw());
    EXPECT_TRUE(game.isDrawn());
    EXPECT_EQ(game.ending(), GameEnd::Repetition);
    EXPECT_EQ(game.halfMoveClock(), 8);
    // The start position (White to move) has come three times; the others twice.
    ASSERT_FALSE(game.repetitions().empty());
    // The list keeps the order of first appearance and raises the count of a returning position.
    // The nine positions of this game give four entries, counted 3, 2, 2 and 2.
    EXPECT_EQ(game.repetitions().front().count, 3);
    EXPECT_NE(game.repetitions().front().key.flags & (1u << 16), 0u);
}

TEST_F(GameTest, PawnMoveOrCaptureResetsClockAndRepetitions) {
    Game game;
    ::testing::internal::CaptureStdout();
    play(game, {"g1f3", "b8c6", "f3g5"});
    EXPECT_EQ(game.halfMoveClock(), 3);
    EXPECT_FALSE(game.repetitions().empty());
    play(game, {"e7e6"});  // pawn move
    EXPECT_EQ(game.halfMoveClock(), 0);
    EXPECT_EQ(game.repetitions().size(), 1u);  // only the position after the reset
    // Three quiet moves bring the clock up from 0 again, so the capture that follows has something
    // to reset.
    play(game, {"g5h3", "c6d4", "b1c3"});
    EXPECT_EQ(game.halfMoveClock(), 3);
    play(game, {"d4e2"});  // knight takes pawn
    EXPECT_EQ(game.halfMoveClock(), 0);
    EXPECT_EQ(game.repetitions().size(), 1u);
    EXPECT_FALSE(game.sideInCheck());
    // A second capture in a row leaves the clock at 0, since a resetting move is not counted
    // itself.
    play(game, {"f1e2"});  // bishop takes knight
    EXPECT_EQ(game.halfMoveClock(), 0);
    ::testing::internal::GetCapturedStdout();
}

TEST_F(GameTest, FiftyMoveRuleDrawsOnTheHundredthMove) {
    // After 1. e4 e5 the pieces wander: each move is the first quiet piece move (no pawn,
    // no capture) that reaches a position not seen before, so no repetition interferes.
    Game game;
    ::testing::internal::CaptureStdout();
    play(game, {"e2e4", "e7e5"});
    // Holds each position reached with the side then to move. The position after 1. e4 e5 is not
    // entered, so it may come back once, which is still below three occurrences.
    std::vector<std::pair<RepetitionKey, bool>> seen;
    for (int played = 0; played < 100; ++played) {
        ASSERT_EQ(game.halfMoveClock(), played);
        ASSERT_FALSE(game.isDrawn()) << "after " << played << " quiet moves";
        const Position position = game.position();
        bool moved = false;
        for (const Move& m : position.generateMoves(game.sideToMove())) {
            if (m.piece->kind == Pawn || position.isOccupied(m.to)) continue;
            // The move is tried on a copy, so a rejected one leaves the game untouched.
            Position next = position;
            next.applyMove(m);
            // The game has not moved yet, so its side to move is negated to match the position
            // after the move.
            const std::pair key{next.repetitionKey(), !game.whiteToMove()};
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            // Skips a move that leaves the opponent without a reply, since mate or stalemate would
            // end the game before the clock reaches 100.
            if (next.generateMoves(opponent(game.sideToMove()), true).empty()) continue;
            seen.push_back(key);
            game.makeMove(m);
            moved = true;
            break;
        }
        ASSERT_TRUE(moved) << "no fresh quiet move after " << played;
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(game.halfMoveClock(), 100);
    EXPECT_FALSE(game.repetitionDraw());
    EXPECT_TRUE(game.isDrawn());
    EXPECT_EQ(game.ending(), GameEnd::FiftyMoveRule);
}

TEST_F(GameTest, StalemateIsADrawButTheMoveBeforeIsNot) {
    // The shortest known stalemate from the opening position.
    Game game;
    ::testing::internal::CaptureStdout();
    // Stops after the capture on d7 because sideInCheck speaks of the side now to move, and
    // Black's next move ends the check.
    play(game, {"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6", "c7d7"});
    EXPECT_TRUE(game.sideInCheck());  // the queen takes on d7 with check
    play(game, {"e8f7", "d7b7", "d8d3", "b7b8", "d3h7", "b8c8", "f7g6"});
    EXPECT_FALSE(game.isDrawn());
    // White's tenth move leaves Black without a legal move and not in check.
    play(game, {"c8e6"});
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(game.sideInCheck());
    EXPECT_FALSE(game.repetitionDraw());
    EXPECT_TRUE(game.isDrawn());
    EXPECT_EQ(game.ending(), GameEnd::Stalemate);
}

TEST_F(GameTest, BareKingsAreADraw) {
    // Each side takes the most valuable piece it can, else plays a move picked by a fixed
    // stride through its list; this game ends with the two kings alone.
    Game game;
    ::testing::internal::CaptureStdout();
    // Indexed by piece kind, so the order has to follow the kinds' values. The king's 0 is a
    // placeholder, as a king is not captured.
    constexpr int worth[6] = {1, 5, 3, 3, 9, 0};
    int ply = 0;
    for (; ply < 600 && !game.isDrawn(); ++ply) {
        const Position p = game.position();
        // A checkmate does not count as drawn, so the loop would go on with an empty move list and
        // divide by its size below.
        ASSERT_FALSE(p.isCheckmated(game.sideToMove())) << "ply " << ply;
        const MoveList moves = p.generateMoves(game.sideToMove());
        int pick = -1, best = -1;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const Piece* victim = p.pieceAt(moves[i].to);
            // The strict comparison keeps the first of equally valuable captures; best starts at
            // -1, so a capture of any worth beats none.
            if (victim && worth[victim->kind] > best) best = worth[victim->kind], pick = static_cast<int>(i);
        }
        // Counts back from the end of the list and stays in range for any ply: with 20 moves at
        // ply 3 it gives 20 - 1 - 21 % 20 = 18.
        if (pick < 0) pick = static_cast<int>(moves.size()) - 1 - (ply * 7) % static_cast<int>(moves.size());
        game.makeMove(moves[pick]);
    }
    ::testing::internal::GetCapturedStdout();
    const Position end = game.position();
    EXPECT_EQ(end.pieceCount[White] + end.pieceCount[Black], 2) << "after " << ply << " plies";
    EXPECT_TRUE(game.isDrawn());
    // Drawn by material alone: no stalemate, clock or repetition.
    EXPECT_FALSE(end.isStalemated(game.sideToMove()));
    // Bare kings leave the other draw rules out of play here, so the ending below can come only
    // from material.
    EXPECT_LT(game.halfMoveClock(), 100);
    EXPECT_FALSE(game.repetitionDraw());
    EXPECT_EQ(game.ending(), GameEnd::InsufficientMaterial);
}

TEST_F(GameTest, CheckmateNamesTheWinner) {
    const struct {
        std::vector<std::string> moves;
        GameEnd end;
    } cases[] = {
        {{"f2f3", "e7e5", "g2g4", "d8h4"}, GameEnd::BlackWins},                              // fool's mate
        {{"e2e4", "e7e5", "f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}, GameEnd::WhiteWins},      // scholar's mate
    };
    for (const auto& c : cases) {
        Game game;
        ::testing::internal::CaptureStdout();
        play(game, c.moves);
        ::testing::internal::GetCapturedStdout();
        // ending() names the winning side, while isDrawn stays false for a decided game.
        EXPECT_EQ(game.ending(), c.end) << c.moves.back();
        EXPECT_FALSE(game.isDrawn());
    }
}

TEST_F(GameTest, CanSelectOnlyPiecesOfTheSideToMove) {
    Game game;
    EXPECT_TRUE(game.canSelect(Square('e', 2)));
    EXPECT_FALSE(game.canSelect(Square('e', 7)));   // Black's piece, White to move
    EXPECT_FALSE(game.canSelect(Square('e', 4)));   // empty
    // Two integers count from 0, unlike the letter form above, so -1 falls before the first file
    // and 8 just past the last.
    EXPECT_FALSE(game.canSelect(Square(-1, -1)));   // off the board
    EXPECT_FALSE(game.canSelect(Square(8, 0)));
    ::testing::internal::CaptureStdout();
    play(game, {"e2e4"});
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(game.canSelect(Square('e', 7)));
    // The pawn now on e4 is White's, and it is Black's turn.
    EXPECT_FALSE(game.canSelect(Square('e', 4)));
}

}  // namespace
