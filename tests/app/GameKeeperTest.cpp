// The kept games: the unfinished game written and brought back with its players, removed when
// it ends (and then in the archive), left games filed as abandoned, a damaged record set
// aside with a message, and a folder that cannot be written costing only a message. Two
// copies of the game at once: each keeps a game of its own, and the archive takes both copies'
// games whole. Each game is filed once, and a game continued from a file keeps its tags.
#include "app/GameKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Openings.h"
#include "players/ComputerPlayer.h"
#include "players/EnginePlayer.h"
#include "players/HumanPlayer.h"
#include "rules/AttackTables.h"
#include "rules/Notation.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

// A file that cannot be opened reads as an empty string, so a caller that must tell a missing file
// from an empty one has to check that it exists as well.
std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text with its line breaks as blanks: the movetext wraps wherever its words reach 80.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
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
    ChessPlayer& black = match.blackPlayer();
    black.setStrength(2);
    keeper.gameStarted();
    match.newGame();
    play(match, {"e4", "e5"});
    black.setStrength(3);  // chosen while White is to move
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
    black.setStrength(4);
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
    EXPECT_NE(err.find("Game not archived: cannot make folder " + folder.file("blocked")), std::string::npos) << err;
}

TEST_F(GameKeeperTest, AGameThatCannotBeFiledIsKeptForALaterStart) {
    std::ofstream(folder.file("blocked")) << "x";  // no archive can be made below a file
    GameKeeper blocked(folder.file("blocked/games.pgn"), unfinished);
    (void)blocked.restore();
    blocked.gameStarted();
    play(match, {"e4"});
    blocked.update(match);
    ::testing::internal::CaptureStderr();
    blocked.leave(match);
    match.newGame();
    blocked.gameStarted();
    play(match, {"d4"});
    blocked.update(match);
    const std::string next = folder.file("state/tarnchess/unfinished-2.pgn");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("The game left is kept in " + unfinished + "; the next one in " + next), std::string::npos)
        << err;
    ASSERT_TRUE(std::filesystem::exists(unfinished)) << "the game left was lost";
    EXPECT_NE(contents(unfinished).find("1. e4 *"), std::string::npos) << contents(unfinished);
    EXPECT_NE(contents(next).find("1. d4 *"), std::string::npos) << contents(next);
}

// The games of a PGN text, or a failure naming the reader's message.
std::vector<PgnGame> gamesIn(const std::string& path) {
    PgnReading reading = readPgn(contents(path));
    EXPECT_TRUE(reading.ok()) << reading.error << "\n" << contents(path);
    return std::move(reading.games);
}

TEST_F(GameKeeperTest, ASecondCopyKeepsAGameOfItsOwnAndALaterStartResumesEach) {
    Match other{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
    std::optional<GameKeeper> first(std::in_place, archive, unfinished), second(std::in_place, archive, unfinished);
    GameKeeper::Restored r1 = first->restore();
    EXPECT_EQ(r1.otherCopy, "");
    first->gameStarted();
    play(match, {"e4", "e5"});
    first->update(match);
    // Started while the first runs: it neither resumes nor overwrites the first's game.
    GameKeeper::Restored r2 = second->restore();
    EXPECT_FALSE(r2.game.has_value());
    const std::string secondRecord = folder.file("state/tarnchess/unfinished-2.pgn");
    EXPECT_EQ(r2.otherCopy, "Another copy of the game keeps its game in " + unfinished +
                                "; this one keeps its own in " + secondRecord);
    second->gameStarted();
    play(other, {"d4"});
    second->update(other);
    EXPECT_EQ(gamesIn(unfinished).at(0).moves.size(), 2u);
    EXPECT_EQ(gamesIn(secondRecord).at(0).moves.size(), 1u);

    // The first copy dies; a start meanwhile resumes its game, not the running second's.
    first.reset();
    GameKeeper::Restored r3 = GameKeeper(archive, unfinished).restore();
    ASSERT_TRUE(r3.game.has_value());
    EXPECT_EQ(r3.game->moves.size(), 2u);
    EXPECT_EQ(r3.otherCopy, "");
    // Both gone: one start after another resumes each game left.
    second.reset();
    GameKeeper a(archive, unfinished);
    GameKeeper::Restored ra = a.restore();
    GameKeeper b(archive, unfinished);
    GameKeeper::Restored rb = b.restore();
    ASSERT_TRUE(ra.game.has_value());
    ASSERT_TRUE(rb.game.has_value());
    EXPECT_EQ(ra.game->moves.size(), 2u);
    EXPECT_EQ(rb.game->moves.size(), 1u);
    EXPECT_EQ(b.unfinishedPath(), secondRecord);
    // One copy at a time from now on: the game left longest comes back first, so neither
    // waits for ever while the other is quit again and again.
    std::filesystem::last_write_time(unfinished, std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::hours(1));
    a = GameKeeper(archive, unfinished);
    b = GameKeeper(archive, unfinished);
    for (std::size_t expected : {2u, 1u, 2u}) {
        GameKeeper single(archive, unfinished);
        GameKeeper::Restored back = single.restore();
        ASSERT_TRUE(back.game.has_value());
        EXPECT_EQ(back.game->moves.size(), expected);
        EXPECT_EQ(back.otherCopy, "") << "alone, it says nothing of other copies";
        Match resumed{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
        resumed.setRecord(back.game->record());
        single.update(resumed);  // quit after a look: saved again, now the latest
    }
    EXPECT_FALSE(std::filesystem::exists(archive));
}

TEST_F(GameKeeperTest, CopiesFilingAtOnceLoseNoGame) {
    // Four processes each file twenty games as fast as they can into one archive.
    constexpr int copies = 4, games = 20;
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
        const pid_t child = ::fork();
        if (child == 0) {
            GameKeeper own(archive, folder.file("state/tarnchess/unfinished-" + std::to_string(c) + ".pgn"));
            for (int g = 0; g < games; ++g) {
                Match m{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
                own.gameStarted();
                for (const char* san : {"e4", c % 2 ? "e5" : "c5"}) {
                    const MoveReading r = readMove(m.game().board(), m.game().sideToMove(), san);
                    if (!r.ok() || !m.playMove(r.move)) ::_exit(2);
                }
                own.leave(m);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(gamesIn(archive).size(), std::size_t(copies * games));
}

TEST_F(GameKeeperTest, AGameIsFiledOnceAndAReopenedOneReplacesItsEntry) {
    // 1. A game ends, is taken back and ends again; another game is filed after it.
    keeper.gameStarted();
    Match people{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
    play(people, {"f3", "e5", "g4", "Qh4#"});
    keeper.update(people);
    people.takeBack(1);
    keeper.update(people);
    play(people, {"Qh4#"});
    keeper.update(people);
    keeper.leave(people);
    ASSERT_EQ(gamesIn(archive).size(), 1u) << contents(archive);
    keeper.gameStarted();
    people.newGame();
    play(people, {"d4", "d5"});
    keeper.leave(people);
    ASSERT_EQ(gamesIn(archive).size(), 2u);
    const std::string filed = contents(archive);

    // 2. The finished game comes back from the archive (as by --pgn): unchanged, it is not
    // filed again; taken back and ended otherwise, its entry is replaced where it stands.
    PgnGame mated = gamesIn(archive).at(0);
    GameKeeper again(archive, unfinished);
    again.continueGame(mated);
    people.setRecord(mated.record());
    again.update(people);
    EXPECT_EQ(contents(archive), filed) << "a finished game reloaded is filed again";
    // So is a finished game of another's, from a file of its own.
    PgnGame theirs = readPgn("[White \"alice\"]\n[Black \"bob\"]\n\n1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n").games.at(0);
    GameKeeper viewer(archive, folder.file("state/viewer.pgn"));
    viewer.continueGame(theirs);
    Match looking{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
    looking.setRecord(theirs.record());
    viewer.update(looking);
    EXPECT_EQ(contents(archive), filed) << "another's finished game, only looked at, is filed";
    people.takeBack(2);
    again.update(people);
    EXPECT_EQ(contents(archive), filed) << "the earlier ending stays until the game ends again";
    play(people, {"g4", "d6", "h4"});
    people.resign();
    again.update(people);
    const std::vector<PgnGame> after = gamesIn(archive);
    ASSERT_EQ(after.size(), 2u) << contents(archive);
    EXPECT_EQ(after[0].tag("Termination"), "resigned");
    EXPECT_EQ(after[0].moves.size(), 5u);
    EXPECT_EQ(after[0].tag("TarnGameId"), mated.tag("TarnGameId"));
    EXPECT_EQ(after[1].moves.size(), 2u) << "the game after it is kept as it was";
    EXPECT_NE(after[0].tag("TarnGameId"), after[1].tag("TarnGameId"));
}

TEST_F(GameKeeperTest, AContinuedGameKeepsItsTagsAndOursAreAdded) {
    const std::string text =
        "[Event \"Club match\"]\n[Site \"Leeds\"]\n[Date \"2024.05.01\"]\n[Round \"3\"]\n[White \"alice\"]\n"
        "[Black \"bob\"]\n[Result \"*\"]\n[ECO \"C20\"]\n[PlyCount \"2\"]\n\n1. e4 e5 *\n";
    PgnGame game = readPgn(text).games.at(0);
    keeper.continueGame(game);
    Match people{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
    people.setRecord(game.record());
    play(people, {"Nf3"});
    keeper.update(people);
    const std::string kept = contents(unfinished);
    EXPECT_NE(kept.find("[Event \"Club match\"]\n[Site \"Leeds\"]\n[Date \"2024.05.01\"]\n[Round \"3\"]\n"
                        "[White \"alice\"]\n[Black \"bob\"]\n[Result \"*\"]\n[ECO \"C20\"]\n"),
              std::string::npos)
        << kept;
    EXPECT_EQ(kept.find("PlyCount"), std::string::npos) << "a count that no longer holds";
    EXPECT_NE(kept.find("[TarnWhitePlayer \"Human\"]"), std::string::npos) << kept;
    const std::string id = gamesIn(unfinished).at(0).tag("TarnGameId");
    EXPECT_EQ(id.size(), 32u);

    // Resumed after a restart and ended: still alice's and bob's game, once, with its tags.
    GameKeeper next(archive, unfinished);
    const GameKeeper::Restored r = next.restore();
    ASSERT_TRUE(r.game.has_value()) << r.message;
    people.setRecord(r.game->record());
    people.resign();
    next.update(people);
    const std::vector<PgnGame> filed = gamesIn(archive);
    ASSERT_EQ(filed.size(), 1u);
    for (const char* name : {"Event", "Site", "Date", "Round", "White", "Black", "ECO"})
        EXPECT_EQ(filed[0].tag(name), game.tag(name)) << name;
    EXPECT_EQ(filed[0].tag("TarnGameId"), id);
    EXPECT_EQ(filed[0].result, "1-0");  // Black, to move, resigned

    // A game of our own, resumed: its players are named from who plays, as before.
    GameKeeper own(archive, folder.file("state/own.pgn"));
    own.gameStarted();
    Match computer{std::make_unique<HumanPlayer>(), std::make_unique<ComputerPlayer>(3)};
    play(computer, {"e4"});
    own.update(computer);
    GameKeeper ownNext(archive, folder.file("state/own.pgn"));
    const GameKeeper::Restored ownBack = ownNext.restore();
    ASSERT_TRUE(ownBack.game.has_value()) << ownBack.message;
    Match computer4{std::make_unique<HumanPlayer>(), std::make_unique<ComputerPlayer>(4)};
    computer4.setRecord(ownBack.game->record());
    play(computer4, {"e5"});
    ownNext.update(computer4);
    EXPECT_EQ(gamesIn(folder.file("state/own.pgn")).at(0).tag("Black"), "Computer (Grandmaster)");
    EXPECT_EQ(gamesIn(folder.file("state/own.pgn")).at(0).tag("Event"), "Casual game");
}

}  // namespace

namespace {

TEST_F(GameKeeperTest, TheRecordNamesItsOpeningAndKeepsAnotherProgramsName) {
    const std::string eco = folder.file("eco.pgn");
    std::ofstream(eco) << "[ECO \"C20\"]\n[Opening \"King's pawn game\"]\n\n1. e4 e5 *\n\n"
                          "[ECO \"C44\"]\n[Opening \"King's pawn game\"]\n[Variation \"Knight's line\"]\n\n"
                          "1. e4 e5 2. Nf3 Nc6 *\n";
    loadOpenings(eco);
    // Our own game is named as it stands, and named anew when it comes back and goes on.
    keeper.gameStarted();
    play(match, {"e4", "e5"});
    keeper.update(match);
    PgnGame kept = gamesIn(unfinished).at(0);
    EXPECT_EQ(kept.tag("ECO"), "C20");
    EXPECT_EQ(kept.tag("Opening"), "King's pawn game");
    EXPECT_EQ(kept.tag("Variation"), "");
    GameKeeper next(archive, unfinished);
    const GameKeeper::Restored r = next.restore();
    ASSERT_TRUE(r.game.has_value()) << r.message;
    match.setRecord(r.game->record());
    play(match, {"Nf3", "Nc6", "Bc4"});
    next.update(match);
    kept = gamesIn(unfinished).at(0);
    EXPECT_EQ(kept.tag("ECO"), "C44");
    EXPECT_EQ(kept.tag("Variation"), "Knight's line");
    EXPECT_EQ(std::count_if(kept.tags.begin(), kept.tags.end(), [](const PgnTag& t) { return t.name == "ECO"; }), 1);

    // A game from a file that named its own opening keeps that name, and gets none of ours.
    GameKeeper other(archive, folder.file("state/other.pgn"));
    PgnGame theirs = readPgn("[ECO \"C40\"]\n\n1. e4 e5 *\n").games.at(0);
    other.continueGame(theirs);
    Match people{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
    people.setRecord(theirs.record());
    play(people, {"Nf3", "Nc6"});
    other.update(people);
    kept = gamesIn(folder.file("state/other.pgn")).at(0);
    EXPECT_EQ(kept.tag("ECO"), "C40");
    EXPECT_EQ(kept.tag("Opening"), "");

    // No classification to be read: no names, and no message.
    loadOpenings(folder.file("no-such-eco.pgn"));
    EXPECT_TRUE(openings().empty());
    GameKeeper plain(archive, folder.file("state/plain.pgn"));
    plain.gameStarted();
    Match fresh{std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>()};
    play(fresh, {"e4", "e5"});
    plain.update(fresh);
    EXPECT_EQ(gamesIn(folder.file("state/plain.pgn")).at(0).tag("ECO"), "");
}

}  // namespace
