// The kept games: the unfinished game written and brought back with its players, removed when
// it ends (and then in the archive), left games filed as abandoned, a damaged record set
// aside with a message, and a folder that cannot be written costing only a message.
#include "app/GameKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "players/ComputerPlayer.h"
#include "players/EnginePlayer.h"
#include "players/HumanPlayer.h"
#include "rules/AttackTables.h"
#include "rules/Notation.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text with its line breaks as blanks: the movetext wraps wherever its words reach 80.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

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
    test::TempFolder folder;
    std::string archive = folder.file("data/tarnchess/games.pgn");
    std::string unfinished = folder.file("state/tarnchess/unfinished.pgn");
    GameKeeper keeper{archive, unfinished};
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
    ASSERT_EQ(games.games.size(), 2u);
    EXPECT_EQ(games.games[0].result, "0-1");
    EXPECT_EQ(games.games[0].tag("Termination"), "checkmate");
    EXPECT_EQ(games.games[1].result, "*");
    EXPECT_EQ(games.games[1].tag("Termination"), "abandoned");
    EXPECT_EQ(games.games[1].moves.size(), 1u);
}

// An engine side is kept as the engine, named as it names itself, with its strength; the game
// comes back with an engine on that side.
TEST_F(GameKeeperTest, AnEngineSideIsKeptAsTheEngine) {
    // This engine says "id name Illegal" and answers no legal move: the built-in computer then
    // plays for it, but the side stays the engine's.
    auto engine = std::make_unique<EnginePlayer>(test::sourceDir() + "/tests/players/engines/illegal.sh", 3,
                                                 EngineTimeouts{std::chrono::seconds(5), std::chrono::seconds(2)});
    EnginePlayer& black = *engine;
    Match engineMatch(std::make_unique<HumanPlayer>(), std::move(engine));
    keeper.gameStarted();
    play(engineMatch, {"e4"});
    ::testing::internal::CaptureStderr();
    black.chooseMove(engineMatch.game());
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(engineMatch.playMove(black.getMove()));
    keeper.update(engineMatch);
    const std::string text = contents(unfinished);
    EXPECT_NE(text.find("[White \"Human\"]\n[Black \"Illegal (Expert)\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[TarnBlackPlayer \"Engine\"]\n[TarnBlackStrength \"3\"]"), std::string::npos) << text;

    const GameKeeper::Restored r = GameKeeper(archive, unfinished).restore();
    ASSERT_TRUE(r.game.has_value()) << r.message;
    EXPECT_EQ(r.black.kind, "Engine");
    EXPECT_EQ(r.black.strength, 3);
    EXPECT_EQ(r.white.kind, "Human");
    keeper.leave(engineMatch);
    const PgnReading games = readPgn(contents(archive));
    ASSERT_TRUE(games.ok()) << games.error;
    ASSERT_EQ(games.games.size(), 1u);
    EXPECT_EQ(games.games[0].tag("Black"), "Illegal (Expert)");
    EXPECT_EQ(games.games[0].tag("TarnBlackPlayer"), "Engine");
}

// "Difficulty" reaches a running computer at once: the record names the strength each move was
// played at, marks a change where it took effect, and files a game left for a new one under
// what it was played at, not under the strength chosen for the next.
TEST_F(GameKeeperTest, TheRecordNamesTheStrengthsThatWerePlayed) {
    auto& black = dynamic_cast<ComputerPlayer&>(match.blackPlayer());
    black.setDepth(2);
    keeper.gameStarted();
    match.newGame();
    play(match, {"e4", "e5"});
    black.setDepth(3);  // chosen while White is to move
    keeper.update(match);
    std::string text = contents(unfinished);
    EXPECT_NE(text.find("[Black \"Computer (Advanced)\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[TarnBlackStrength \"2\"]"), std::string::npos) << text;
    EXPECT_NE(oneLine(text).find("1. e4 e5 {Black plays at \"Expert\" from here} *"), std::string::npos) << text;
    play(match, {"Nf3", "Nc6", "Bb5"});
    keeper.update(match);
    text = contents(unfinished);
    EXPECT_NE(oneLine(text).find("1. e4 e5 2. Nf3 {Black plays at \"Expert\" from here} 2... Nc6 3. Bb5 *"),
              std::string::npos)
        << text;

    // Continued, the game goes on at "Expert" and is written again as it was.
    GameKeeper next(archive, unfinished);
    const GameKeeper::Restored r = next.restore();
    ASSERT_TRUE(r.game.has_value()) << r.message;
    EXPECT_EQ(r.black.strength, 2);
    EXPECT_EQ(r.black.changes, (std::vector<StrengthChange>{{3, 3}}));
    EXPECT_EQ(r.black.current(), 3);
    std::vector<std::int32_t> strengths;
    applyStrengthHistory(match.record(), Black, r.black.strength, r.black.changes, strengths);
    EXPECT_EQ(strengths, match.strengths());
    Match continued(std::make_unique<HumanPlayer>(), std::make_unique<ComputerPlayer>(r.black.current()));
    ::testing::internal::CaptureStdout();
    continued.setRecord(r.game->record(), strengths);
    ::testing::internal::GetCapturedStdout();
    next.update(continued);
    EXPECT_EQ(contents(unfinished), text);

    // "Grandmaster" chosen for the next game, then "Start New Game": no move was played at it.
    black.setDepth(4);
    keeper.update(match);
    EXPECT_NE(oneLine(contents(unfinished)).find("3. Bb5 {Black plays at \"Grandmaster\" from here} *"),
              std::string::npos)
        << "a game in progress goes on at the strength chosen: " << contents(unfinished);
    keeper.leave(match);
    const PgnReading games = readPgn(contents(archive));
    ASSERT_TRUE(games.ok()) << games.error;
    ASSERT_EQ(games.games.size(), 1u);
    EXPECT_EQ(games.games[0].tag("Black"), "Computer (Advanced)");
    EXPECT_EQ(contents(archive).find("Grandmaster"), std::string::npos) << contents(archive);
    EXPECT_NE(oneLine(contents(archive)).find("{Black plays at \"Expert\" from here} 2... Nc6"), std::string::npos)
        << contents(archive);
}

TEST_F(GameKeeperTest, ADamagedRecordIsSetAsideWithAMessage) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"1. e4 e5 2. Ke3 *", "line 1: no legal move Ke3 (game 1, move 2)"},
        {"", "no game in the text"},
        {"1. e4 *\n\n1. d4 *\n", "it holds 2 games, not one"},
        {"[TarnWhitePlayer \"Human\"]\n[TarnBlackPlayer \"Human\"]\n1. e4 1-0", "its game is over (1-0)"},
        {"[TarnWhitePlayer \"Robot\"]\n1. e4 *", "tag TarnWhitePlayer is \"Robot\", not Human, Computer or Engine"},
        {"[TarnWhitePlayer \"Human\"]\n[TarnBlackPlayer \"Computer\"]\n[TarnBlackStrength \"9\"]\n*",
         "tag TarnBlackStrength is \"9\", not 1 to 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::filesystem::create_directories(folder.file("state/tarnchess"));
        std::ofstream(unfinished) << c.text;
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
    play(match, {"e4"});
    ::testing::internal::CaptureStderr();
    blocked.update(match);
    match.resign();
    blocked.update(match);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Game in progress not saved: cannot make folder " + folder.file("blocked")), std::string::npos)
        << err;
    EXPECT_NE(err.find("Game not archived: cannot read " + folder.file("blocked/games.pgn")), std::string::npos) << err;
}

}  // namespace
