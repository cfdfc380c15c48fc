// The typed-move line: what is typed, edited and read against a position. A table of inputs
// (coordinates, SAN, case, castling, promotion, ambiguity, illegal moves, nonsense, over-long
// text) gives the move played or the line's message; then the keys that edit the line and
// which keys it takes while empty.
#include "app/MoveEntry.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Notation.h"

namespace tarn {
namespace {

class MoveEntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    // Types the characters, '\b' standing for Backspace; false if one was not taken.
    static bool typeAll(MoveEntry& entry, const std::string& keys) {
        bool all = true;
        for (char c : keys) all = (c == '\b' ? entry.erase() : entry.type(c)) && all;
        return all;
    }
};

constexpr const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* afterE4D5 = "rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2";
constexpr const char* afterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr const char* castling = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
constexpr const char* bishopAndPawn = "4k3/8/8/8/8/8/1P6/4B1K1 w - - 0 1";
constexpr const char* promotion = "3r4/4P3/8/8/8/8/k7/4K3 w - - 0 1";
constexpr const char* twoKnights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
constexpr const char* threeQueens = "8/7k/8/8/8/Q7/8/Q1Q1K3 w - - 0 1";

TEST_F(MoveEntryTest, TypedTextIsReadAsAMoveOrExplained) {
    struct Case {
        const char* fen;
        const char* typed;
        const char* move;   // coordinate form of the move read, or null
        const char* error;  // the line's message when no move is read
    };
    const Case cases[] = {
        // Coordinates, and SAN as people type it.
        {start, "e2e4", "e2e4", ""},
        {start, "E2E4", "e2e4", ""},  // caps lock on
        {promotion, "E7E8N", "e7e8n", ""},
        {start, "e4", "e2e4", ""},
        {start, "Nf3", "g1f3", ""},
        {start, "nf3", "g1f3", ""},
        {start, "Ng1f3", "g1f3", ""},
        {start, "e2-e4!!", "e2e4", ""},
        {afterE4, "e5", "e7e5", ""},
        {afterE4, "Nc6", "b8c6", ""},
        {afterE4D5, "exd5", "e4d5", ""},
        {afterE4D5, "ed5", "e4d5", ""},
        {afterE4D5, "exd5+", "e4d5", ""},
        {afterE4D5, "Qg4", "d1g4", ""},
        // A pawn's file letter is lower case; the bishop's is the capital.
        {bishopAndPawn, "b4", "b2b4", ""},
        {bishopAndPawn, "Bb4", "e1b4", ""},
        {bishopAndPawn, "Bxb4", "e1b4", ""},
        // Castling in its three spellings.
        {castling, "O-O", "e1g1", ""},
        {castling, "0-0", "e1g1", ""},
        {castling, "O-O-O", "e1c1", ""},
        {castling, "e1g1", "e1g1", ""},
        // Promotion, by move and by capture.
        {promotion, "e8=Q", "e7e8q", ""},
        {promotion, "e8Q", "e7e8q", ""},
        {promotion, "e7e8n", "e7e8n", ""},
        {promotion, "exd8=R", "e7d8r", ""},
        // Ambiguity is explained, and the fuller forms are read.
        {twoKnights, "Nd2", nullptr, "ambiguous: Nd2 \xE2\x80\x94 say Nbd2 or Nfd2"},
        {twoKnights, "Nbd2", "b1d2", ""},
        {twoKnights, "Nfd2", "f3d2", ""},
        {threeQueens, "Qb2", nullptr, "ambiguous: Qb2 \xE2\x80\x94 say Q3b2, Qa1b2 or Qcb2"},
        // Illegal and nonsense.
        {start, "e2e5", nullptr, "no legal move e2e5"},
        {start, "Nf6", nullptr, ""},
        {afterE4, "e2e4", nullptr, ""},
        {castling, "O-O-O-O", nullptr, ""},
        {start, "xyz", nullptr, "not a move: xyz"},
        {start, "hello", nullptr, ""},
        // Over-long: the line keeps the first sixteen characters and refuses them.
        {start, "e2e4e2e4e2e4e2e4e2e4e2e4", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + c.fen);
        const FenResult r = readFen(c.fen);
        ASSERT_TRUE(r.ok()) << r.error;
        MoveEntry entry;
        typeAll(entry, c.typed);
        EXPECT_LE(entry.text().size(), MoveEntry::maxLength);
        const std::string typed = entry.text();
        const std::optional<Move> move = entry.submit(r.position, r.toMove);
        if (c.move) {
            ASSERT_TRUE(move.has_value()) << entry.message();
            EXPECT_EQ(move->text(), c.move);
            ASSERT_NE(move->piece, nullptr);
            EXPECT_EQ(move->piece->colour, r.toMove);
            EXPECT_TRUE(r.position.isLegal(*move));
            EXPECT_TRUE(entry.empty()) << "a move played empties the line";
        } else {
            EXPECT_FALSE(move.has_value()) << move->text();
            EXPECT_FALSE(entry.message().empty());
            if (*c.error) {
                EXPECT_EQ(entry.message(), c.error);
            }
            // The line words its reason itself (to translate it): in English, as the reader does.
            EXPECT_EQ(entry.message(), readMove(r.position, r.toMove, typed).error);
            EXPECT_EQ(entry.text(), typed) << "the text stays to be mended";
        }
    }
}

TEST_F(MoveEntryTest, BackspaceEscapeAndMessagesEditTheLine) {
    const Position board = readFen(start).position;
    MoveEntry entry;
    // Backspace mends a typing slip.
    ASSERT_TRUE(typeAll(entry, "e2e5\b4"));
    EXPECT_EQ(entry.text(), "e2e4");
    // A refused move keeps its text beside the message; the next key clears the message.
    MoveEntry slip;
    typeAll(slip, "e2e5");
    EXPECT_FALSE(slip.submit(board, White));
    EXPECT_EQ(slip.message(), "no legal move e2e5");
    EXPECT_TRUE(slip.erase());
    EXPECT_EQ(slip.text(), "e2e");
    EXPECT_TRUE(slip.message().empty());
    EXPECT_TRUE(slip.type('4'));
    const auto played = slip.submit(board, White);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->text(), "e2e4");
    // Escape clears text and message at once, and then has nothing left to clear.
    MoveEntry cleared;
    typeAll(cleared, "Nf6");
    EXPECT_FALSE(cleared.submit(board, White));
    EXPECT_TRUE(cleared.clear());
    EXPECT_TRUE(cleared.empty());
    EXPECT_FALSE(cleared.clear());
    // On an empty line Backspace and Return are left to their other uses.
    EXPECT_FALSE(cleared.erase());
    EXPECT_FALSE(cleared.submit(board, White));
}

TEST_F(MoveEntryTest, AnEmptyLineTakesOnlyWhatCanBeginAMove) {
    MoveEntry entry;
    for (char c : std::string(" ?1-=+#\t")) {
        SCOPED_TRACE(int(c));
        EXPECT_FALSE(entry.type(c));
        EXPECT_TRUE(entry.empty());
    }
    EXPECT_TRUE(entry.type('0'));  // 0-0
    EXPECT_TRUE(entry.type('-'));
    EXPECT_TRUE(entry.type(' '));  // once text is there, every printable key belongs to it
    EXPECT_FALSE(entry.type('\r'));
    EXPECT_FALSE(entry.type(char(0x80)));
    EXPECT_EQ(entry.text(), "0- ");
}

}  // namespace
}  // namespace tarn
