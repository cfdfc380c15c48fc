// Timed games in PGN: the TimeControl tag and each move's %clk comment written in the web
// sites' form and read back with any other comment text kept; losses and draws on time
// filed with their results and read back as over.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/Notation.h"
#include "rules/Pgn.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;

namespace {

// Plays SAN moves from `fen` (the initial position when empty), each with its clock.
GameRecord timedRecord(TimeControl control, const std::vector<std::pair<const char*, Millis>>& moves,
                       const std::string& fen = "") {
    GameRecord record;
    if (!fen.empty()) {
        const FenResult f = tarn::testing::fen(fen);
        record.setUp(f.position, f.toMove, 0, 1);
    }
    record.setTimeControl(control);
    for (const auto& [san, clock] : moves) {
        const MoveReading r = readMove(record.game().board(), record.game().sideToMove(), san);
        EXPECT_TRUE(r.ok()) << san << ": " << r.error;
        if (!r.ok()) break;
        record.play(r.move, clock);
    }
    return record;
}

// Line breaks as blanks: the writer wraps its lines at 80 characters.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

TEST(PgnClockTest, WritesTimeControlAndClocksAndReadsThemBack) {
    const GameRecord record =
        timedRecord({300000, 5000}, {{"e4", 302000}, {"e5", 299500}, {"Nf3", 292000}, {"Nc6", 9400}});
    PgnHeader header;
    header.moveComments.push_back({2, "Black plays at \"Expert\" from here"});
    const std::string text = writePgn(record, header);
    EXPECT_NE(text.find("[TimeControl \"300+5\"]\n"), std::string::npos) << text;
    // One comment after each move: the clock, with any other comment of that place.
    EXPECT_NE(oneLine(text).find("1. e4 { [%clk 0:05:02] } 1... e5 { [%clk 0:04:59.5] Black plays at \"Expert\" from "
                                 "here } 2. Nf3 { [%clk 0:04:52] } 2... Nc6 { [%clk 0:00:09.4] } *"),
              std::string::npos)
        << text;

    const PgnReading reading = readPgn(text);
    ASSERT_TRUE(reading.ok()) << reading.error;
    const PgnGame& game = reading.games.at(0);
    const std::vector<std::optional<Millis>> clocks{302000, 299500, 292000, 9400};
    EXPECT_EQ(game.clocks, clocks);
    // The clocks leave the comments; the other comment stays where it stood.
    ASSERT_EQ(game.comments.size(), 1u);
    EXPECT_EQ(game.comments[0].ply, 2u);
    EXPECT_EQ(oneLine(game.comments[0].text), "Black plays at \"Expert\" from here");
    const GameRecord back = game.record();
    EXPECT_EQ(back.timeControl(), (TimeControl{300000, 5000}));
    EXPECT_EQ(back.clocks(), clocks);
    // A game that comes back: each side's clock as it stood after its last move.
    EXPECT_EQ(back.clockAfterLastMove(White), 292000);
    EXPECT_EQ(back.clockAfterLastMove(Black), 9400);
    EXPECT_EQ(writePgn(back, header), text);
}

// A long game wraps its lines; every clock reads back, whatever line break falls in its comment.
TEST(PgnClockTest, LongGamesKeepEveryClock) {
    std::vector<std::pair<const char*, Millis>> moves;
    for (int i = 0; i < 10; ++i)
        for (const char* m : {"Nf3", "Nf6", "Ng1", "Ng8"}) moves.push_back({m, 600000 - 1700 * Millis(moves.size())});
    const GameRecord record = timedRecord({600000, 0}, moves);
    const PgnReading reading = readPgn(writePgn(record, PgnHeader{}));
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.games[0].clocks, record.clocks());
    EXPECT_TRUE(reading.games[0].comments.empty());
    // A comment broken inside the command by another writer reads too.
    EXPECT_EQ(readClkCommand("\n[%clk\n0:00:18.2]\n")->remaining, 18200);
}

TEST(PgnClockTest, UntimedGamesCarryNeither) {
    const GameRecord record = timedRecord({}, {{"e4", 0}});
    const std::string text = writePgn(record, PgnHeader{});
    EXPECT_EQ(text.find("TimeControl"), std::string::npos);
    EXPECT_EQ(text.find("%clk"), std::string::npos);
    EXPECT_EQ(record.clockAfterLastMove(White), 0);
}

TEST(PgnClockTest, ReadsTheWebSitesForm) {
    const char* text =
        "[Event \"Rated blitz game\"]\n[Site \"?\"]\n[Date \"2026.01.02\"]\n[Round \"-\"]\n[White \"a\"]\n"
        "[Black \"b\"]\n[Result \"*\"]\n[TimeControl \"180+2\"]\n\n"
        "1. e4 { [%eval 0.17] [%clk 0:03:00] } 1... c5 { [%clk 0:02:59.8] } 2. Nf3 { a fine move } 2... d6 *\n";
    const PgnReading reading = readPgn(text);
    ASSERT_TRUE(reading.ok()) << reading.error;
    const PgnGame& game = reading.games.at(0);
    const std::vector<std::optional<Millis>> clocks{180000, 179800, std::nullopt, std::nullopt};
    EXPECT_EQ(game.clocks, clocks);
    ASSERT_EQ(game.comments.size(), 2u);
    EXPECT_EQ(game.comments[0], (PgnComment{1, "[%eval 0.17]"}));
    EXPECT_EQ(game.comments[1].text, " a fine move ");
    const GameRecord record = game.record();
    // A side's clock with no %clk after its last move is taken as its whole base.
    EXPECT_EQ(record.clockAfterLastMove(White), 180000);
    EXPECT_EQ(record.clockAfterLastMove(Black), 180000);
    // A time control of another form is kept as a tag and played untimed.
    std::string other = text;
    other.replace(other.find("180+2"), 5, "40/7200");
    const PgnReading untimed = readPgn(other);
    ASSERT_TRUE(untimed.ok());
    EXPECT_FALSE(untimed.games[0].record().timeControl().timed());
    EXPECT_EQ(untimed.games[0].tag("TimeControl"), "40/7200");
    EXPECT_FALSE(untimed.games[0].record().clocks()[0].has_value());
}

TEST(PgnClockTest, FlagsFallWithTheRightResult) {
    struct Case {
        const char* fen;
        Colour flagged;
        const char* result;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", White, "1/2-1/2"},  // Black has a king alone
        {"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", Black, "1-0"},      // the pawn can mate
        {"4k3/8/8/8/8/8/8/4KQ2 w - - 0 1", White, "1/2-1/2"},   // Black cannot mate
        {"4kn2/8/8/8/8/8/8/4KQ2 w - - 0 1", White, "0-1"},      // a knight can
        {"4kb2/8/8/8/8/8/8/2B1K3 b - - 0 1", Black, "1/2-1/2"}, // same-coloured bishops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const FenResult f = tarn::testing::fen(c.fen);
        GameRecord record;
        record.setUp(f.position, f.toMove, 0, 1);
        record.setTimeControl({60000, 0});
        record.timeOut(c.flagged);
        EXPECT_TRUE(record.isOver());
        EXPECT_EQ(record.result(), c.result);
        EXPECT_EQ(record.termination(), "time forfeit");
        // Filed and read back: over on time, with the same result.
        PgnHeader header;
        header.extra.push_back({"Termination", record.termination()});
        const PgnReading reading = readPgn(writePgn(record, header));
        ASSERT_TRUE(reading.ok()) << reading.error;
        const GameRecord back = reading.games.at(0).record();
        EXPECT_EQ(back.timedOut(), c.flagged);
        EXPECT_EQ(back.result(), c.result);
    }
    // A take back withdraws the flag.
    GameRecord record = timedRecord({60000, 0}, {{"e4", 59000}, {"e5", 58000}});
    record.timeOut(White);
    EXPECT_EQ(record.result(), "0-1");
    EXPECT_EQ(record.takeBack(1), 1);
    EXPECT_FALSE(record.timedOut());
    EXPECT_EQ(record.result(), "*");
    EXPECT_EQ(record.clocks().size(), 1u);
    // "time forfeit" with a result the flag rule would not give is no loss on time.
    const char* wrong = "[Result \"0-1\"]\n[TimeControl \"60\"]\n[Termination \"time forfeit\"]\n\n1. e4 0-1\n";
    const PgnReading reading = readPgn(wrong);
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_FALSE(reading.games[0].record().timedOut());  // Black was to move: 1-0 on its flag
}

}  // namespace
