// PGN: the export format written for a table of endings (tags in order, escapes, SetUp/FEN,
// results, closing comments), long games wrapped at 80 characters and read back, what the
// reader takes from other programs, and a table of texts it refuses with a message.
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "rules/Fen.h"
#include "rules/Notation.h"
#include "rules/Pgn.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;

namespace {

// A record of SAN moves from a FEN (or the initial position); the moves must be legal.
GameRecord recordOf(const std::string& fen, const std::vector<std::string>& moves) {
    GameRecord record;
    if (fen != startFen) {
        const FenResult f = tarn::testing::fen(fen);
        // The half-move clock and the full move number are the last two fields, so the last two
        // spaces mark where they begin. For "... b - - 7 40" stoi reads "7 40" as 7, stopping at
        // the space, and then "40" as 40. A FEN passed here must therefore carry both counters,
        // unless it is startFen.
        const std::size_t last = fen.rfind(' '), before = fen.rfind(' ', last - 1);
        record.setUp(f.position, f.toMove, std::stoi(fen.substr(before + 1)), std::stoi(fen.substr(last + 1)));
    }
    for (const std::string& m : moves) {
        // Each SAN text is read against the board left by the moves before it. After a failed
        // reading the loop stops, because later texts would be read on the wrong board and bury
        // the first error.
        const MoveReading r = readMove(record.game().board(), record.game().sideToMove(), m);
        EXPECT_TRUE(r.ok()) << m << ": " << r.error;
        if (!r.ok()) break;
        record.play(r.move);
    }
    return record;
}

PgnHeader header(const std::string& comment = "") {
    PgnHeader h;
    h.event = "Casual game";
    h.date = "2026.12.15";
    h.round = "-";
    h.white = "Human";
    h.black = "Computer (Expert)";
    h.comment = comment;
    return h;
}

}  // namespace

TEST(Pgn, WritesTheExportFormat) {
    struct Case {
        const char* fen;
        std::vector<std::string> moves;
        bool resignBlack;
        const char* comment;
        const char* tags;  // after the roster's first six
        const char* movetext;
    };
    const std::string start(startFen);
    const Case cases[] = {
        {startFen.data(), {"f3", "e5", "g4", "Qh4#"}, false, "checkmate",
         "[Result \"0-1\"]\n[Termination \"checkmate\"]\n", "1. f3 e5 2. g4 Qh4# {checkmate} 0-1\n"},
        {startFen.data(), {"e4", "e5", "Nf3"}, true, "Black resigns",
         "[Result \"1-0\"]\n[Termination \"resigned\"]\n", "1. e4 e5 2. Nf3 {Black resigns} 1-0\n"},
        {startFen.data(), {"d4"}, false, "", "[Result \"*\"]\n[Termination \"abandoned\"]\n", "1. d4 *\n"},
        {startFen.data(), {}, false, "", "[Result \"*\"]\n[Termination \"abandoned\"]\n", "*\n"},
        // From a position with Black to move: SetUp and FEN, and "40..." before the first move.
        {"7k/8/5Q2/8/8/8/8/K7 b - - 7 40", {"Kg8", "Qe6+", "Kh7", "Qf7+", "Kh8"}, false, "",
         "[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"7k/8/5Q2/8/8/8/8/K7 b - - 7 40\"]\n[Termination \"abandoned\"]\n",
         "40... Kg8 41. Qe6+ Kh7 42. Qf7+ Kh8 *\n"},
        {"7k/8/6Q1/8/8/8/8/K7 w - - 0 1", {"Qf7"}, false, "stalemate",
         "[Result \"1/2-1/2\"]\n[SetUp \"1\"]\n[FEN \"7k/8/6Q1/8/8/8/8/K7 w - - 0 1\"]\n[Termination \"stalemate\"]\n",
         "1. Qf7 {stalemate} 1/2-1/2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movetext);
        GameRecord record = recordOf(c.fen, c.moves);
        if (c.resignBlack) record.resign(Black);
        PgnHeader h = header(c.comment);
        // The caller supplies Termination, and the expected texts place it last: after Result, and
        // after SetUp and FEN when the game starts from a position. The tag must be built after
        // any resignation, which changes isOver().
        h.extra.push_back({"Termination", record.isOver() ? record.termination() : "abandoned"});
        const std::string text = writePgn(record, h);
        // The expected tags and movetext each end with a newline, so the "\n" added after each
        // makes a blank line: one parts the tags from the moves, the other ends the game so that
        // several can be joined in one text.
        EXPECT_EQ(text, std::string("[Event \"Casual game\"]\n[Site \"?\"]\n[Date \"2026.12.15\"]\n[Round \"-\"]\n"
                                    "[White \"Human\"]\n[Black \"Computer (Expert)\"]\n") +
                            c.tags + "\n" + c.movetext + "\n");
        // Read back: the same start, moves and result.
        const PgnReading back = readPgn(text);
        ASSERT_TRUE(back.ok()) << back.error;
        ASSERT_EQ(back.games.size(), 1u);
        const PgnGame& g = back.games[0];
        EXPECT_EQ(g.moves, record.moves());
        EXPECT_EQ(g.result, record.result());
        EXPECT_EQ(g.fromPosition, record.fromPosition());
        EXPECT_EQ(g.tag("Black"), "Computer (Expert)");
        if (record.fromPosition()) {
            // before(0) is the state ahead of the first move, while record.game() has moved on by
            // now. For the FEN ending in "7 40" the counters read back must be 40 and 7.
            EXPECT_EQ(writeFen(g.start, g.startSide), writeFen(record.before(0).board(), record.before(0).sideToMove()));
            EXPECT_EQ(g.fullMoveNumber, record.before(0).fullMoveNumber());
            EXPECT_EQ(g.halfMoveClock, record.before(0).halfMoveClock());
        }
    }
}

TEST(Pgn, TagValuesAreEscapedAndReadBack) {
    GameRecord record;
    PgnHeader h = header();
    // The value itself is Ann "The Rook" O\Neil. In the file each quote and each backslash gets a
    // backslash before it, and reading must undo this exactly.
    h.white = "Ann \"The Rook\" O\\Neil";
    // A tag value must close on its own line, so the line break is written as a space. That loses
    // the original value, which is why only White is compared after reading back.
    h.extra = {{"Annotator", "line\nbreak"}};
    const std::string text = writePgn(record, h);
    EXPECT_NE(text.find("[White \"Ann \\\"The Rook\\\" O\\\\Neil\"]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Annotator \"line break\"]\n"), std::string::npos) << text;
    const PgnReading back = readPgn(text);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.games[0].tag("White"), h.white);
}

// Long random games: no line longer than 80 characters, no move number parted from its
// move, and every game read back to the same moves and final position.
TEST(Pgn, LongGamesWrapAt80AndReadBack) {
    // The fixed seed gives the same numbers on each run, so a failing game can be repeated as long
    // as generateMoves keeps its order.
    std::mt19937 random(80);
    ::testing::internal::CaptureStdout();
    std::string all;
    std::vector<GameRecord> records;
    for (int g = 0; g < 40; ++g) {
        GameRecord record;
        // The cap of 400 half-moves ends games that would wander on. The loop relies on isOver()
        // being true when no legal move is left, since an empty list would make the % below divide
        // by zero.
        while (!record.isOver() && record.moves().size() < 400) {
            const MoveList legal = record.game().board().generateMoves(record.game().sideToMove());
            record.play(legal[random() % legal.size()]);
        }
        if (g % 3 == 0) record.resign(record.game().sideToMove());
        all += writePgn(record, header(g % 2 ? "a closing comment of several words to wrap" : ""));
        records.push_back(record);
    }
    ::testing::internal::GetCapturedStdout();
    std::istringstream lines(all);
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        ++count;
        if (line.empty()) continue;  // the blank lines between tags, movetext and games
        EXPECT_LE(line.size(), 80u) << line;
        EXPECT_NE(line.back(), '.') << "a move number at a line's end: " << line;
        EXPECT_NE(line.back(), ' ') << line;
    }
    // Without this floor of 800 lines, blank ones included, the checks in the loop could pass on
    // little or no text.
    EXPECT_GT(count, 40u * 20u);
    const PgnReading back = readPgn(all);
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(back.games.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(back.games[i].moves, records[i].moves());
        EXPECT_EQ(back.games[i].result, records[i].result());
    }
}

// Comments between the moves, written where they stand (with "N..." before a Black move after
// one, and wrapped word by word), and read back to the same places.
TEST(Pgn, MoveCommentsStandWhereTheyBelong) {
    const GameRecord record = recordOf(std::string(startFen), {"e4", "e5", "Nf3", "Nc6", "Bb5"});
    PgnHeader h = header("abandoned");
    h.moveComments = {{0, "before the first"},
                      {3, "Black plays at \"Expert\" from here"},
                      {3, std::string(90, 'x')},
                      {5, "after the last"}};
    const std::string text = writePgn(record, h);
    EXPECT_NE(text.find("\n\n{before the first} 1. e4 e5 2. Nf3 {Black plays at \"Expert\" from here}\n{" +
                        std::string(90, 'x') + "}\n2... Nc6 3. Bb5 {after the last} {abandoned} *\n"),
              std::string::npos)
        << text;
    const PgnReading r = readPgn(text);
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.games.size(), 1u);
    EXPECT_EQ(r.games[0].moves, record.moves());
    const std::vector<PgnComment> expected{{0, "before the first"},
                                           {3, "Black plays at \"Expert\" from here"},
                                           {3, std::string(90, 'x')},
                                           {5, "after the last"},
                                           {5, "abandoned"}};
    EXPECT_EQ(r.games[0].comments, expected);
}

// What other programs write: comments, variations with comments holding parentheses, NAGs,
// escape lines, numbers glued to moves, "..." numbers, annotation marks and a missing result.
TEST(Pgn, ReadsWhatOtherProgramsWrite) {
    const char* text =
        "% an escape line\n"
        "[Event \"Two games\"]\n[Result \"1-0\"]\n\n"
        "1.e4 {best by test} e5 $1 2. Nf3!? (2. f4 exf4 {a gambit (the King's)} (2... d5)) 2... Nc6\n"
        "; a rest-of-line comment\n"
        "3. Bb5 a6 4. Ba4 1-0\n\n"
        "[Event \"no result token\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 30\"]\n\n"
        "30. exd6 e.p. Kd7 31. dxe7?? \n";
    const PgnReading r = readPgn(text);
    // The last move is illegal (the pawn on e7 is not there): the reader names it and its line.
    EXPECT_EQ(r.error, "line 13: no legal move dxe7?? (game 2, move 2)");

    const PgnReading ok = readPgn(std::string(text).substr(0, std::string(text).find("31.")));
    ASSERT_TRUE(ok.ok()) << ok.error;
    ASSERT_EQ(ok.games.size(), 2u);
    EXPECT_EQ(ok.games[0].moves.size(), 7u);
    EXPECT_EQ(ok.games[0].result, "1-0");
    EXPECT_EQ(ok.games[0].tag("Event"), "Two games");
    // The comments between the moves are kept where they stand; those in variations are not.
    EXPECT_EQ(ok.games[0].comments, (std::vector<PgnComment>{{1, "best by test"}}));
    EXPECT_EQ(ok.games[1].moves.size(), 2u);
    EXPECT_EQ(ok.games[1].result, "*");
    EXPECT_TRUE(ok.games[1].fromPosition);
    EXPECT_EQ(ok.games[1].fullMoveNumber, 30);
    ::testing::internal::CaptureStdout();
    const GameRecord record = ok.games[1].record();
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(writeFen(record.game().board(), record.game().sideToMove()), "8/3k4/3P4/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(record.game().fullMoveNumber(), 31);
}

TEST(Pgn, RefusesWithAMessage) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "no game in the text"},
        {"  \n\n ; only a comment\n", "no game in the text"},
        {"[Event \"x\"\n1. e4 *", "line 1: tag Event is not closed by ']'"},
        {"[Event \"x]\n1. e4 *", "line 1: the value of tag Event is not closed on its line"},
        {"[Event x]\n1. e4 *", "line 1: a tag is not of the form [Name \"value\"]"},
        {"[ \"x\"]\n", "line 1: a tag is not of the form [Name \"value\"]"},
        {"1. e4 {never closed\n e5 *", "line 1: a comment '{' is never closed"},
        {"1. e4 (1. d4 d5\n\n2. c4 *", "line 1: a variation '(' is never closed"},
        {"1. e4 ) e5 *", "line 1: unexpected ')'"},
        {"1. e4 e5 2. Ke3 *", "line 1: no legal move Ke3 (game 1, move 2)"},
        {"1. Nf3 Nf6\n2. d3 d6 3. Nd2 *", "line 2: ambiguous: Nd2 — say Nbd2 or Nfd2 (game 1, move 3)"},
        {"1. e4 xyzzy *", "line 1: not a move: xyzzy (game 1, move 1)"},
        {"[FEN \"8/8/8 w - - 0 1\"]\n1. e4 *", "line 2: FEN tag: bad FEN: fewer than eight ranks"},
        {"[SetUp \"1\"]\n1. e4 *", "line 2: the game has SetUp \"1\" but no FEN tag"},
        {std::string("1. e4\x01 e5 *"), "line 1: not a move: e4\\x01 (game 1, move 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PgnReading r = readPgn(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.games.empty());
        EXPECT_EQ(r.error, c.error);
    }
    // Too large, and too many tags: refused before anything is read.
    EXPECT_EQ(readPgn(std::string(pgnMaxBytes + 1, ' ')).error, "the text is larger than 16 MiB");
    std::string tags;
    for (std::size_t i = 0; i <= pgnMaxTags; ++i) tags += "[T \"v\"]\n";
    EXPECT_EQ(readPgn(tags + "*").error, "line 201: more than 200 tags in one game");
}
