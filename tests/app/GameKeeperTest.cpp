// The kept games: the unfinished game written and brought back with its players, removed when
// it ends (and then in the archive), left games filed as abandoned, a damaged record set
// aside with a message, and a folder that cannot be written costing only a message.
#include "app/GameKeeper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "players/ComputerPlayer.h"
#include "players/HumanPlayer.h"
#include "rules/AttackTables.h"
#include "rules/Notation.h"
#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

// A file that cannot be opened reads as an empty string, so a caller that must tell a missing file
// from an empty one has to check that it exists as well.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each move is read against the position left by the one before, so the order counts. A failed
// ASSERT here returns from this function only: the test goes on with the moves played so far.
void play(Match& match, std::initializer_list<const char*> moves) {
    for (const char* m : moves) {
        const MoveReading r = readMove(match.game().board(), match.game().sideToMove(), m);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_TRUE(match.playMove(r.move));
    }
}

class GameKeeperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    // The members below are initialised in this order: the paths come from the folder and the
    // keeper takes both paths, so the folder has to stay first. Each test gets a fresh set of
    // them.
    test::TempFolder folder;
    std::string archive = folder.file("data/tarnchess/games.pgn");
    std::string unfinished = folder.file("state/tarnchess/unfinished.pgn");
    GameKeeper keeper{archive, unfinished};
    // The strength 3 given here is what the first test looks for, as "Computer (Expert)" in the
    // text and as 3 once restored.
    Match match{std::make_unique<HumanPlayer>(), std::make_unique<ComputerPlayer>(3)};
};

TEST_F(GameKeeperTest, TheGameInProgressComesBackWithItsPlayers) {
    keeper.gameStarted();
    keeper.update(match);
    EXPECT_FALSE(std::filesystem::exists(unfinished)) << "nothing to keep before the first move";
    play(match, {"e4", "c5", "Nf3"});
    keeper.update(match);
    const std::string text = contents(unfinished);
    EXPECT_NE(text.find("[Result \"*\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[White \"Human\"]\n[Black \"Computer (Expert)\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("1. e4 c5 2. Nf3 *"), std::string::npos) << text;

    // A second keeper on the same paths stands for the next start of the program: it can know the
    // game only from the file.
    GameKeeper next(archive, unfinished);
    const GameKeeper::Restored r = next.restore();
    ASSERT_TRUE(r.game.has_value()) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.game->moves, match.record().moves());
    EXPECT_EQ(r.white.kind, "Human");
    EXPECT_EQ(r.black.kind, "Computer");
    EXPECT_EQ(r.black.strength, 3);
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(GameKeeperTest, EndedAndLeftGamesGoToTheArchive) {
    keeper.gameStarted();
    // Stopping one move pair short of the mate makes the keeper write the file first, so that its
    // removal after Qh4# can be seen.
    play(match, {"f3", "e5"});
    keeper.update(match);
    ASSERT_TRUE(std::filesystem::exists(unfinished));
    play(match, {"g4", "Qh4#"});
    keeper.update(match);
    EXPECT_FALSE(std::filesystem::exists(unfinished)) << "an ended game is no longer in progress";
    keeper.leave(match);  // leaving it after the end files nothing more
    match.newGame();
    keeper.gameStarted();
    play(match, {"d4"});
    keeper.update(match);
    keeper.leave(match);
    EXPECT_FALSE(std::filesystem::exists(unfinished));
    const PgnReading games = readPgn(contents(archive));
    ASSERT_TRUE(games.ok()) << games.error;
    // One mated game and one left game: a second filing of the mate by the first leave would make
    // this three.
    ASSERT_EQ(games.games.size(), 2u);
    EXPECT_EQ(games.games[0].result, "0-1");
    EXPECT_EQ(games.games[0].tag("Termination"), "checkmate");
    EXPECT_EQ(games.games[1].result, "*");
    EXPECT_EQ(games.games[1].tag("Termination"), "abandoned");
    EXPECT_EQ(games.games[1].moves.size(), 1u);
}

TEST_F(GameKeeperTest, ADamagedRecordIsSetAsideWithAMessage) {
    // The problem is only the middle part of the message; the test puts the path before it and the
    // new name after it.
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"1. e4 e5 2. Ke3 *", "line 1: no legal move Ke3 (game 1, move 2)"},
        {"", "no game in the text"},
        {"1. e4 *\n\n1. d4 *\n", "it holds 2 games, not one"},
        {"[TarnWhitePlayer \"Human\"]\n[TarnBlackPlayer \"Human\"]\n1. e4 1-0", "its game is over (1-0)"},
        {"[TarnWhitePlayer \"Robot\"]\n1. e4 *", "tag TarnWhitePlayer is \"Robot\", not Human or Computer"},
        {"[TarnWhitePlayer \"Human\"]\n[TarnBlackPlayer \"Computer\"]\n[TarnBlackStrength \"9\"]\n*",
         "tag TarnBlackStrength is \"9\", not 1 to 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No keeper has written in this test, so the folder must be made by hand or the stream
        // below would fail to open.
        std::filesystem::create_directories(folder.file("state/tarnchess"));
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before restore reads it.
        std::ofstream(unfinished) << c.text;
        // Clears what the case before set aside; for the first case there is nothing to remove,
        // which is no error.
        std::filesystem::remove(unfinished + ".damaged");
        const GameKeeper::Restored r = GameKeeper(archive, unfinished).restore();
        EXPECT_FALSE(r.game.has_value());
        EXPECT_EQ(r.message, "Unfinished game " + unfinished + " is damaged: " + c.problem + "; kept as " +
                                 unfinished + ".damaged; a new game starts");
        EXPECT_FALSE(std::filesystem::exists(unfinished));
        EXPECT_EQ(contents(unfinished + ".damaged"), c.text);
    }
}

TEST_F(GameKeeperTest, AFolderThatCannotBeWrittenCostsAMessage) {
    // A file where the folder should be: nothing can be made below it, even by root.
    std::ofstream(folder.file("blocked")) << "x";
    GameKeeper blocked(folder.file("blocked/games.pgn"), folder.file("blocked/unfinished.pgn"));
    // A move is needed, since a game without one is not written and would give no message.
    play(match, {"e4"});
    ::testing::internal::CaptureStderr();
    blocked.update(match);
    // Resigning ends the game, so the second update turns from saving the unfinished game to
    // archiving it, and both failures land in one capture.
    match.resign();
    blocked.update(match);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Game in progress not saved: cannot make folder " + folder.file("blocked")), std::string::npos)
        << err;
    EXPECT_NE(err.find("Game not archived: cannot read " + folder.file("blocked/games.pgn")), std::string::npos) << err;
}

}  // namespace
