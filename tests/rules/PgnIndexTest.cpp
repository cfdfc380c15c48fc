// The quick index of a file of games, checked against the full reader: for games of random
// legal moves written with comments, glyphs and variations, each entry's text is exactly one
// game whose moves and tags the reader agrees with. Then the order, newest first, and text
// that is damaged or odd costing no more than its own game.
#include <gtest/gtest.h>

#include <random>

#include "rules/Pgn.h"
#include "rules/PgnIndex.h"

using namespace tarn;

// Records are built by random play, written as one text and indexed, then each entry's offset and
// length cut out a slice for readPgn. Entries come back newest first, so fields are compared
// through the slice and not with the game built at the same loop index.
TEST(PgnIndex, AgreesWithTheFullReader) {
    std::mt19937 random(7);
    std::string text;
    const int games = 30;
    for (int g = 0; g < games; ++g) {
        GameRecord record;
        const int plies = static_cast<int>(random() % 90);
        // isOver() is tested before each pick, because an empty move list would make the modulo
        // below divide by zero.
        for (int i = 0; i < plies && !record.isOver(); ++i) {
            const MoveList moves = record.game().board().generateMoves(record.game().sideToMove());
            record.play(moves[random() % moves.size()]);
        }
        PgnHeader header;
        // Days run from 10 to 14, so six games share each date and the index order differs from
        // the order written.
        header.date = "2026.01." + std::to_string(10 + g % 5);
        header.white = "White \"" + std::to_string(g) + "\"";
        header.black = "Black\\" + std::to_string(g);
        header.extra = {{"ECO", "A0" + std::to_string(g % 10)}, {"Opening", "Line " + std::to_string(g)}};
        if (g % 3 == 0) header.extra.push_back({"Variation", "sideline"});
        const std::size_t n = record.moves().size();
        // With 15 plies the annotations land at 0, 7 and 14; a game without moves gets none. The
        // comment text holds parentheses and a move, which must not add to the ply count.
        for (std::size_t i = 0; i < n; i += 7) {
            header.moveComments.push_back({i, "a (comment) with 1. e4 in it"});
            header.nags.push_back({i, 2});
            // The variation repeats the move played at ply i, so it is legal there.
            header.variations.push_back({i, {record.moves()[i]}});
        }
        text += writePgn(record, header);
    }
    const std::vector<PgnIndexEntry> index = indexPgn(text);
    ASSERT_EQ(index.size(), static_cast<std::size_t>(games));
    for (const PgnIndexEntry& e : index) {
        SCOPED_TRACE(e.fileOrder);
        const PgnReading one = readPgn(text.substr(e.offset, e.length));
        ASSERT_TRUE(one.ok()) << one.error;
        ASSERT_EQ(one.games.size(), 1u);
        const PgnGame& g = one.games[0];
        EXPECT_EQ(e.plies, g.moves.size());
        // Rounded up: five plies make three moves, the last without a reply.
        EXPECT_EQ(e.moves(), (g.moves.size() + 1) / 2);
        EXPECT_EQ(e.date, g.tag("Date"));
        EXPECT_EQ(e.white, g.tag("White"));
        EXPECT_EQ(e.black, g.tag("Black"));
        EXPECT_EQ(e.result, g.tag("Result"));
        EXPECT_EQ(e.eco, g.tag("ECO"));
        const std::string opening = g.tag("Opening") + (g.tag("Variation").empty() ? "" : ", " + g.tag("Variation"));
        EXPECT_EQ(e.opening, opening);
    }
}

TEST(PgnIndex, NewestFirst) {
    std::string text;
    // Equal dates put the later game in the file first, so 3 precedes 1. The partly unknown 2027
    // date sorts after every full date, even 2025, and the wholly unknown one comes last.
    for (const char* date : {"2026.12.31", "2027.01.04", "????.??.??", "2027.01.04", "2027.??.??", "2025.06.01"})
        text += std::string("[Date \"") + date + "\"]\n[White \"" + date + "\"]\n\n1. e4 *\n\n";
    const std::vector<PgnIndexEntry> index = indexPgn(text);
    std::vector<std::size_t> order;
    for (const PgnIndexEntry& e : index) order.push_back(e.fileOrder);
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 1, 0, 5, 4, 2}));
}

TEST(PgnIndex, OddOrDamagedTextCostsOnlyItsGame) {
    struct Case { const char* text; std::vector<std::size_t> plies; };
    // In the fifth row only e4, e5 and Nc3 count: the nested variations, the glyph and the rest of
    // the semicolon's line are skipped.
    const Case cases[] = {
        {"", {}},
        {"1. e4 e5 2. Nf3 *", {3}},                                   // no tags
        {"[White \"a\"]\n\n1. e4 {never closed\n\n[White \"b\"]\n\n1. d4 Nf6 *\n", {1, 2}},
        {"[White \"a\"\n\n1. e4 e5 *\n\n[White \"b\"]\n\n1. d4 *\n", {2, 1}},  // a tag not closed
        {"[White \"a\"]\n\n1. e4 (1. d4 (1. c4) d5) 1... e5 $1 ; rest of line 2. Nf3\n2. Nc3 1-0\n", {3}},
        {"[White \"a\"]\n\n1. e4 ) e5 (unclosed\n", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<PgnIndexEntry> index = indexPgn(c.text);
        // Back to file order, so that the counts line up with the expected list.
        std::sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.fileOrder < b.fileOrder; });
        std::vector<std::size_t> plies;
        for (const PgnIndexEntry& e : index) plies.push_back(e.plies);
        EXPECT_EQ(plies, c.plies);
    }
}
