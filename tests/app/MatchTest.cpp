#include "app/Match.h"
#include "app/MoveLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"
#include "players/PlayerFactory.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"

using namespace tarn;

namespace {

// Standard output is captured around each test. The log is filled only in TearDown, so a test body
// can't read its own output from it.
class MatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    void SetUp() override { ::testing::internal::CaptureStdout(); }
    void TearDown() override { log = ::testing::internal::GetCapturedStdout(); }
    std::string log;
};

// Reads names such as "e2": the letter is passed on as it is, the digit becomes a number ('2' -
// '0' = 2). The length isn't checked, and an empty from-square gives a move with a null piece.
Move move(const Match& match, const char* from, const char* to) {
    const Square a(from[0], from[1] - '0'), b(to[0], to[1] - '0');
    return Move(a, b, match.game().board().pieceAt(a));
}

// Records the notifications it gets.
class Listener : public HumanPlayer {
public:
    void onNewGame() override { ++newGames; }
    void onStart() override { ++starts; }
    int newGames = 0, starts = 0;
};

TEST_F(MatchTest, PlayersGetTheirColoursAndTurns) {
    Match match(makePlayer("Human"), makePlayer("Computer"));
    EXPECT_EQ(match.whitePlayer().colour(), White);
    EXPECT_EQ(match.blackPlayer().colour(), Black);
    EXPECT_EQ(&match.currentPlayer(), &match.whitePlayer());
    ASSERT_TRUE(match.playMove(move(match, "e2", "e4")));
    EXPECT_EQ(&match.currentPlayer(), &match.blackPlayer());
}

// The move log ("stdout.txt"): a line per move played with the number of its move pair, none
// for a refused move, a line naming the moves taken back, latest first, and none when there
// was nothing to take back; a game continued from a set-up position begins with its FEN.
TEST_F(MatchTest, MovesPlayedAndTakenBackAreLoggedALineEach) {
    Match match(makePlayer("Human"), makePlayer("Human"));
    std::string written = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();
    for (const auto& [from, to] : {std::pair{"e2", "e4"}, {"e7", "e5"}, {"e1", "e3"}, {"g1", "f3"}})
        (void)match.playMove(move(match, from, to));  // Ke1-e3 is refused
    EXPECT_EQ(match.takeBack(2), 2);
    EXPECT_EQ(match.takeBack(5), 1);
    EXPECT_EQ(match.takeBack(1), 0);
    written = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(written,
              "1. e2 e4\n1. e7 e5\n2. g1 f3\nTaken back: 2. g1 f3, 1. e7 e5\nTaken back: 1. e2 e4\n");

    PgnGame fromFen;
    std::string error;
    ASSERT_TRUE(pgnGameFromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 3 40", fromFen, error)) << error;
    ::testing::internal::CaptureStdout();
    match.setRecord(fromFen.record());
    ASSERT_TRUE(match.playMove(move(match, "e2", "e4")));
    ASSERT_TRUE(match.playMove(move(match, "e8", "d7")));
    logRecord(match.record());
    written = ::testing::internal::GetCapturedStdout();
    ::testing::internal::CaptureStdout();  // for TearDown
    EXPECT_EQ(written, "40. e2 e4\n40. e8 d7\n"
                       "Set up: 4k3/8/8/8/8/8/4P3/4K3 w - - 3 40\n40. e2 e4\n40. e8 d7\n");
}

TEST_F(MatchTest, HumanMovesAreTestedComputerMovesAreTrusted) {
    struct Case {
        const char* what;
        bool computer;
        bool played;
    };
    // e2-e5 is illegal; only a computer's copy of it is played without a test.
    for (const Case c : {Case{"human", false, false}, Case{"computer", true, true}}) {
        SCOPED_TRACE(c.what);
        Match match(c.computer ? makePlayer("Computer") : makePlayer("Human"), makePlayer("Human"));
        // A copy, not a reference: a refused move must leave the key, move number and repetitions
        // as they were.
        const Game before = match.game();
        EXPECT_EQ(match.playMove(move(match, "e2", "e5")), c.played);
        EXPECT_EQ(match.game().whiteToMove(), !c.played);
        if (!c.played) {
            EXPECT_EQ(match.game().board().repetitionKey(), before.board().repetitionKey());
            EXPECT_EQ(match.game().fullMoveNumber(), before.fullMoveNumber());
            EXPECT_EQ(match.game().repetitions().size(), before.repetitions().size());
        }
    }
}

TEST_F(MatchTest, HumanMoveMustNameThePieceOnItsSquare) {
    Match match(makePlayer("Human"), makePlayer("Human"));
    // The pawn on e2 named as a queen: its shape would pass for a queen's.
    EXPECT_FALSE(match.playMove(Move(Square('e', 2), Square('e', 5), sharedPiece(White, Queen))));
    // The squares alone would make a legal pawn move; the null piece is what gets it refused.
    EXPECT_FALSE(match.playMove(Move(Square('e', 2), Square('e', 4), nullptr)));
    EXPECT_EQ(match.game().board().pieceAt(Square('e', 5)), nullptr);
    EXPECT_TRUE(match.game().whiteToMove());
    // A descriptor of its own with the same kind and colour is as good as the shared one.
    const Piece pawn(White, Pawn);
    EXPECT_TRUE(match.playMove(Move(Square('e', 2), Square('e', 4), &pawn)));
    EXPECT_EQ(match.game().lastMove().piece, sharedPiece(White, Pawn));  // not the caller's copy
}

TEST_F(MatchTest, MovesWithASquareOffTheBoardAreRefusedFromAnyone) {
    for (bool computer : {false, true}) {
        Match match(computer ? makePlayer("Computer") : makePlayer("Human"), makePlayer("Human"));
        EXPECT_FALSE(match.playMove(Move()));
        // The computer's turn matters here: its moves skip the legality test, yet this one must
        // still be refused.
        EXPECT_FALSE(match.playMove(Move(Square('e', 2), Square(4, 8), sharedPiece(White, Pawn))));
        EXPECT_TRUE(match.game().whiteToMove());
    }
}

TEST_F(MatchTest, NewGameStartAndReplacement) {
    auto white = std::make_unique<Listener>();
    auto black = std::make_unique<Listener>();
    // The match takes ownership below, so these plain pointers are the only way left to read the
    // counters. They are last used before White is replaced.
    Listener* w = white.get();
    Listener* b = black.get();
    Match match(std::move(white), std::move(black));
    match.start();
    ASSERT_TRUE(match.playMove(move(match, "d2", "d4")));
    match.newGame();
    EXPECT_EQ(w->starts, 1);
    EXPECT_EQ(b->newGames, 1);
    EXPECT_TRUE(match.game().whiteToMove());
    EXPECT_EQ(match.game().board().pieceAt(Square('d', 4)), nullptr);

    auto computer = makePlayer("Computer");
    computer->setWhite(true);
    match.replaceWhite(std::move(computer));
    EXPECT_TRUE(match.currentPlayer().isComputer());
}

// Each move keeps the strength it was chosen at: a strength set while the computer thinks
// counts from its next move; a person's moves have none; a take back drops the moves' too.
TEST_F(MatchTest, MovesKeepTheStrengthTheyWereChosenAt) {
    auto engineless = std::make_unique<ComputerPlayer>(1);
    ComputerPlayer& black = *engineless;
    Match match(std::make_unique<HumanPlayer>(), std::move(engineless));
    EXPECT_EQ(match.openingStrength(White), 0);
    EXPECT_EQ(match.openingStrength(Black), 1);
    ASSERT_TRUE(match.playMove(move(match, "e2", "e4")));
    black.chooseMove(match.game());
    black.setDepth(3);  // "Difficulty" while it thinks
    ASSERT_TRUE(match.playMove(black.getMove()));
    ASSERT_TRUE(match.playMove(move(match, "d2", "d4")));
    black.chooseMove(match.game());
    ASSERT_TRUE(match.playMove(black.getMove()));
    EXPECT_EQ(match.strengths(), (std::vector<std::int32_t>{0, 1, 0, 3}));
    match.takeBack(match.pliesToTakeBack());
    EXPECT_EQ(match.strengths(), (std::vector<std::int32_t>{0, 1}));
    match.newGame();
    EXPECT_TRUE(match.strengths().empty());
    EXPECT_EQ(match.openingStrength(Black), 3);
}

// Plays a whole game between two computers the way the application does, and returns the
// log of moves. Ends at checkmate or a draw; a game that reaches neither fails.
std::vector<Move> playOut(int whiteDepth, int blackDepth) {
    Match match(std::make_unique<ComputerPlayer>(whiteDepth), std::make_unique<ComputerPlayer>(blackDepth));
    std::vector<Move> moves;
    for (int ply = 0; ply < 1000; ++ply) {
        // The end is tested before a player is asked, so nobody has to choose a move in a finished
        // game.
        const Position p = match.game().position();
        if (p.isCheckmated(White) || p.isCheckmated(Black) || match.game().isDrawn()) return moves;
        ChessPlayer& player = match.currentPlayer();
        player.chooseMove(match.game());
        const Move m = player.getMove();
        // playMove wouldn't catch an illegal move from a computer, so legality is checked here
        // against the position before the move.
        EXPECT_TRUE(p.isLegal(m)) << "move " << moves.size() + 1;
        if (!match.playMove(m)) break;
        moves.push_back(m);
    }
    ADD_FAILURE() << "the game did not end";
    return moves;
}

TEST_F(MatchTest, ComputersPlayAWholeGameTheSameWayTwice) {
    const auto first = playOut(2, 1);
    const auto second = playOut(2, 1);
    // Two empty logs would also compare equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

}  // namespace
