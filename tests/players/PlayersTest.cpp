/*
 * Exercises the human and built-in computer players through the ChessPlayer interface they share,
 * from their making by name or code to a finished, stopped or impossible think. chooseMove blocks
 * until it has an answer or is told to stop, so tests that must act meanwhile run it through
 * std::async and steer it from their own thread with setMove or requestStop. getMove is read once
 * the think has returned, and a move whose squares are off the board means no answer. A wait_for
 * that times out is the proof that a think is still running.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"
#include "players/PlayerFactory.h"
#include "rules/AttackTables.h"
#include "rules/Game.h"

using namespace tarn;
using namespace std::chrono_literals;

namespace {

class PlayersTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite, so the tables are ready before any game or
    // search here begins.
    static void SetUpTestSuite() { buildAttackTables(); }
};

TEST_F(PlayersTest, FactoriesKnowExactNamesAndCodes) {
    struct Case {
        std::unique_ptr<ChessPlayer> player;
        const char* what;
        bool exists, human;
    };
    // Names must match exactly, case and trailing space included, and codes run from 0 to 2, with
    // -1 and 3 probing just outside.
    Case cases[] = {
        {makePlayer("Computer"), "Computer", true, false}, {makePlayer("Human"), "Human", true, true},
        {makePlayer("computer"), "computer", false, false}, {makePlayer("Human "), "Human+space", false, false},
        {makePlayer(""), "empty", false, false},           {makePlayer(0), "code 0", true, false},
        {makePlayer(2), "code 2", true, true},             {makePlayer(1), "code 1, no engine", true, false},
        {makePlayer(-1), "code -1", false, false},         {makePlayer(3), "code 3", false, false},
        {makePlayer("Engine"), "Engine, none found", true, false}, {makePlayer("engine"), "engine", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.player != nullptr, c.exists);
        // Unknown names and codes give a null player, which the checks below would dereference.
        if (!c.exists) continue;
        EXPECT_EQ(c.player->isHuman(), c.human);
        EXPECT_EQ(c.player->isComputer(), !c.human);
        EXPECT_EQ(c.player->choosesPromotion(), c.human);
        // With no engine given, "Engine" and code 1 must also yield a ComputerPlayer.
        EXPECT_EQ(dynamic_cast<ComputerPlayer*>(c.player.get()) != nullptr, !c.human);
        EXPECT_FALSE(c.player->getMove().from.onBoard());
        EXPECT_FALSE(c.player->getMove().to.onBoard());
    }
}

TEST_F(PlayersTest, ComputerKeepsItsStartingDepthUntilSet) {
    auto player = makePlayer("Computer", 3);
    auto* computer = dynamic_cast<ComputerPlayer*>(player.get());
    ASSERT_NE(computer, nullptr);
    computer->setWhite(true);
    EXPECT_EQ(computer->colour(), White);
    EXPECT_EQ(computer->depth(), 3);
    computer->setDepth(1);
    EXPECT_EQ(computer->depth(), 1);
    // No depth is passed here, so 2 is the default; the temporary player lives until the whole
    // statement ends, which keeps the reference valid.
    EXPECT_EQ(dynamic_cast<ComputerPlayer&>(*makePlayer(0)).depth(), 2);
}

TEST_F(PlayersTest, HumanWaitsForAWholeMoveOnTheBoard) {
    HumanPlayer human;
    human.setWhite(true);
    const Game game;
    // The future is declared after the player and the game, so its destructor waits for the thread
    // before either is destroyed.
    auto think = std::async(std::launch::async, [&] { human.chooseMove(game); });
    std::this_thread::sleep_for(30ms);
    // A destination off the board is not a move: the player keeps waiting.
    human.setMove(Move(Square('e', 2), Square(-1, -1), sharedPiece(White, Pawn)));
    EXPECT_EQ(think.wait_for(150ms), std::future_status::timeout);
    // Not a legal move in the starting position, yet it is handed back unchanged: the player waits
    // for squares on the board and leaves legality to others.
    const Move move(Square('e', 7), Square('e', 8), sharedPiece(White, Pawn), Queen);
    human.setMove(move);
    ASSERT_EQ(think.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(human.getMove(), move);
}

// A move handed over just before the think begins is taken; one already collected is not
// played a second time.
TEST_F(PlayersTest, HumanTakesAnEarlyMoveButNeverACollectedOne) {
    HumanPlayer human;
    const Game game;
    const Move early(Square('e', 2), Square('e', 4), sharedPiece(White, Pawn));
    human.setMove(early);
    auto first = std::async(std::launch::async, [&] { human.chooseMove(game); });
    ASSERT_EQ(first.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(human.getMove(), early);

    auto second = std::async(std::launch::async, [&] { human.chooseMove(game); });
    EXPECT_EQ(second.wait_for(150ms), std::future_status::timeout);
    // Nobody hands over another move, so without this stop the second think would go on waiting,
    // and the future's destructor with it.
    human.requestStop();
    ASSERT_EQ(second.wait_for(2s), std::future_status::ready);
    EXPECT_FALSE(human.getMove().squaresOnBoard());
}

// A stop request ends a waiting human and a long computer search; the move left behind is
// empty, so the Match would refuse it. The 1 s bound only catches a think that ignores the
// stop; the measured delay is printed.
TEST_F(PlayersTest, StopEndsAThinkOfEitherKind) {
    struct Case {
        const char* what;
        std::unique_ptr<ChessPlayer> player;
    };
    Case cases[] = {{"human", std::make_unique<HumanPlayer>()},
                    {"computer at depth 7", std::make_unique<ComputerPlayer>(7)}};
    Game game;
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.player->setWhite(true);
        auto think = std::async(std::launch::async, [&] { c.player->chooseMove(game); });
        EXPECT_EQ(think.wait_for(300ms), std::future_status::timeout) << "returned before the stop";
        const auto asked = std::chrono::steady_clock::now();
        c.player->requestStop();
        ASSERT_EQ(think.wait_for(1s), std::future_status::ready);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
        std::printf("%s stopped after %.2f ms\n", c.what, ms);
        EXPECT_FALSE(c.player->getMove().squaresOnBoard());

        // The stop holds until cleared; afterwards the player thinks normally again.
        c.player->chooseMove(game);
        // This think ran on the test's own thread with no move supplied, so a human player that
        // had forgotten the stop would hang here.
        EXPECT_FALSE(c.player->getMove().squaresOnBoard());
        c.player->clearStop();
    }
    // The computer, cleared and at a low depth, answers again.
    auto& computer = dynamic_cast<ComputerPlayer&>(*cases[1].player);
    // Depth 7 was chosen to outlast the 300 ms wait; depth 1 lets this direct call finish quickly.
    computer.setDepth(1);
    computer.chooseMove(game);
    EXPECT_TRUE(computer.getMove().squaresOnBoard());
}

TEST_F(PlayersTest, ComputerWithoutLegalMoveLeavesAnEmptyMove) {
    // Fool's mate: White is checkmated and has nothing to play.
    Game game;
    ::testing::internal::CaptureStdout();
    for (const auto& [from, to] : {std::pair{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}) {
        // The text "f2" becomes file 'f' and rank '2' - '0' = 2. The piece is looked up on the
        // current board, so the moves must be played in order.
        const Square a(from[0], from[1] - '0'), b(to[0], to[1] - '0');
        game.makeMove(Move(a, b, game.board().pieceAt(a)));
    }
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(game.board().isCheckmated(White));
    ComputerPlayer computer(2);
    computer.setWhite(true);
    computer.chooseMove(game);
    EXPECT_FALSE(computer.getMove().from.onBoard());
    EXPECT_FALSE(computer.getMove().to.onBoard());
}

}  // namespace
