// SAN written and read back: a table of the forms that need care, the lenient forms the
// reader takes, the texts it refuses, and a cross-check over many random games that every
// move's SAN is distinct in its position and reads back to that same move.
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "rules/Notation.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;
using tarn::testing::fen;
using tarn::testing::moveOf;

namespace {

struct SanCase {
    const char* fen;
    const char* from;
    const char* to;
    PieceKind promotion;
    const char* san;
};

const SanCase sanCases[] = {
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "e2", "e4", NoKind, "e4"},
    {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1", "f3", NoKind, "Nf3"},
    // Disambiguation: by file, by rank, by both.
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "b1", "d2", NoKind, "Nbd2"},
    {"4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1", "f3", "d2", NoKind, "Nfd2"},
    {"7k/8/8/8/8/8/4R3/R3K3 w - - 0 1", "a1", "a2", NoKind, "Raa2"},
    {"4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a4", NoKind, "R1a4"},
    {"4k3/R7/8/8/8/8/8/R3K3 w - - 0 1", "a7", "a4", NoKind, "R7a4"},
    {"8/7k/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a1", "b2", NoKind, "Qa1b2"},
    {"8/7k/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "c1", "b2", NoKind, "Qcb2"},
    {"8/7k/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", "a3", "b2", NoKind, "Q3b2"},
    // A pinned rival does not count.
    {"4k3/8/8/8/8/r4N1K/8/1N6 w - - 0 1", "b1", "d2", NoKind, "Nd2"},
    // Captures, pawn captures, en passant.
    {"4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1", "e4", "d5", NoKind, "exd5"},
    {"4k3/8/8/3p4/8/8/8/3QK3 w - - 0 1", "d1", "d5", NoKind, "Qxd5"},
    {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5", "d6", NoKind, "exd6"},
    {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "d4", "e3", NoKind, "dxe3"},
    // Promotions with and without capture, under-promotion, promotion with check.
    {"3r2k1/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "e8", Queen, "e8=Q+"},
    {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "d8", Knight, "exd8=N"},
    {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7", "d8", Rook, "exd8=R+"},
    {"4k3/8/8/8/8/8/p7/4K3 b - - 0 1", "a2", "a1", Queen, "a1=Q+"},
    // Both castlings, by both sides.
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", NoKind, "O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "c1", NoKind, "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8", NoKind, "O-O-O"},
    {"r3k2r/8/8/8/8/8/8/5K1R b kq - 0 1", "e8", "g8", NoKind, "O-O+"},
    // Check and mate.
    {"rnbqkbnr/pppp1ppp/8/4p3/6P1/5P2/PPPPP2P/RNBQKBNR b KQkq - 0 2", "d8", "h4", NoKind, "Qh4#"},
    {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a8", NoKind, "Ra8#"},
    {"6k1/5pp1/8/8/8/8/8/R3K3 w - - 0 1", "a1", "a8", NoKind, "Ra8+"},
};

}  // namespace

TEST(Notation, WritesSanAndReadsItBack) {
    for (const SanCase& c : sanCases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.from + c.to);
        const FenResult r = fen(c.fen);
        const Move move = moveOf(r.position, c.from, c.to, c.promotion);
        ASSERT_TRUE(r.position.isLegal(move));
        EXPECT_EQ(writeSan(r.position, r.toMove, move), c.san);
        const MoveReading back = readMove(r.position, r.toMove, c.san);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.move, move);
    }
}

// Forms people type and other programs write, each read to the move given in coordinates.
TEST(Notation, ReadsLenientForms) {
    struct Case { const char* fen; const char* text; const char* move; };
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const char* castles = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
    const char* promotes = "3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1";
    const char* bishops = "4k3/8/8/B7/8/2p5/1P6/4K3 w - - 0 1";  // bxc3 by pawn, Bxc3 by bishop
    const Case cases[] = {
        {start, "e2e4", "e2e4"},
        {start, "e2-e4", "e2e4"},
        {start, " Nf3 ", "g1f3"},
        {start, "nf3", "g1f3"},
        {start, "Ng1f3", "g1f3"},
        {start, "Ng1-f3", "g1f3"},
        {start, "Nf3+", "g1f3"},   // a check mark that is not true
        {start, "Nf3!?", "g1f3"},  // annotation marks
        {start, "Nxf3", "g1f3"},   // a needless capture mark
        {start, "b4", "b2b4"},
        {castles, "0-0", "e1g1"},
        {castles, "O-O-O", "e1c1"},
        {castles, "o-o-o", "e1c1"},
        {castles, "e1g1", "e1g1"},
        {castles, "Kg1", "e1g1"},  // the king's only way to g1
        {promotes, "e8Q", "e7e8q"},
        {promotes, "e8=q", "e7e8q"},
        {promotes, "e8", "e7e8q"},  // no piece named: a queen
        {promotes, "e7e8n", "e7e8n"},
        {promotes, "e7e8", "e7e8q"},
        {promotes, "exd8N", "e7d8n"},
        {promotes, "ed8=R", "e7d8r"},
        {promotes, "exd8=R#", "e7d8r"},  // a mate mark that is not true
        {promotes, "exd8=R", "e7d8r"},   // a missing check mark
        {bishops, "bxc3", "b2c3"},
        {bishops, "Bxc3", "a5c3"},
        {bishops, "b3", "b2b3"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6 e.p.", "e5d6"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "e5d6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " [" + c.text + "]");
        const FenResult r = fen(c.fen);
        const MoveReading reading = readMove(r.position, r.toMove, c.text);
        ASSERT_TRUE(reading.ok()) << reading.error;
        EXPECT_EQ(reading.move.text(), c.move);
    }
}

TEST(Notation, RefusesWithAMessage) {
    struct Case { const char* fen; const char* text; const char* error; };
    const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const char* knights = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
    const char* queens = "8/7k/8/8/8/Q7/8/Q1Q1K3 w - - 0 1";
    const Case cases[] = {
        {knights, "Nd2", "ambiguous: Nd2 — say Nbd2 or Nfd2"},
        {knights, "nd2+", "ambiguous: nd2+ — say Nbd2 or Nfd2"},
        {queens, "Qb2", "ambiguous: Qb2 — say Q3b2, Qa1b2 or Qcb2"},
        {queens, "Qab2", "ambiguous: Qab2 — say Q3b2 or Qa1b2"},
        {queens, "Q1b2", "ambiguous: Q1b2 — say Qa1b2 or Qcb2"},
        {start, "e2e5", "no legal move e2e5"},
        {start, "e5", "no legal move e5"},
        {start, "Nd2", "no legal move Nd2"},
        {start, "O-O", "no legal move O-O"},
        {start, "exd3", "no legal move exd3"},
        {start, "e4=Q", "no legal move e4=Q"},
        {"3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1", "e8=K", "not a move: e8=K"},
        {start, "xyz", "not a move: xyz"},
        {start, "", "not a move: (nothing)"},
        {start, "   ", "not a move: (nothing)"},
        {start, "Nf3 e5", "not a move: Nf3 e5"},
        {start, "i2i4", "not a move: i2i4"},
        {start, "e9", "not a move: e9"},
        {start, "Zf3", "not a move: Zf3"},
        {start, "--", "not a move: --"},
        {start, "e\x01", "not a move: e\\x01"},
        {start, "Nb1c3c3c3c3c3c3c3c3c3c3", "not a move: Nb1c3c3c3c3c3c3c3c3c..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " [" + c.text + "]");
        const FenResult r = fen(c.fen);
        const MoveReading reading = readMove(r.position, r.toMove, c.text);
        EXPECT_FALSE(reading.ok());
        EXPECT_EQ(reading.error, c.error);
    }
    // Bytes that are not text are shown as codes, and the message stays on one line.
    const FenResult r = fen(start);
    EXPECT_EQ(readMove(r.position, r.toMove, std::string("e\x01\n4", 4)).error, "not a move: e\\x01\\x0a4");
}

// Many random games: in every position each legal move's SAN is its own, reads back to that
// move, and so do its lenient forms (no check mark, lower-case piece letter, coordinates).
TEST(Notation, EveryMoveOfRandomGamesReadsBack) {
    std::mt19937 random(20261215);
    const FenResult start = fen(std::string(startFen));
    int moves = 0;
    for (int game = 0; game < 150; ++game) {
        Position position = start.position;
        Colour side = White;
        for (int ply = 0; ply < 160; ++ply) {
            const MoveList legal = position.generateMoves(side);
            if (legal.empty() || position.isInsufficientMaterial()) break;
            std::set<std::string> seen;
            for (const Move& m : legal) {
                const std::string san = writeSan(position, side, m);
                SCOPED_TRACE(writeFen(position, side) + " " + m.text() + " " + san);
                EXPECT_TRUE(seen.insert(san).second) << "two moves written alike";
                const MoveReading back = readMove(position, side, san);
                ASSERT_TRUE(back.ok()) << back.error;
                ASSERT_EQ(back.move, m);

                std::string lenient = san;
                while (lenient.back() == '+' || lenient.back() == '#') lenient.pop_back();
                if (lenient[0] >= 'A' && lenient[0] <= 'Z' && lenient[0] != 'B' && lenient[0] != 'O') lenient[0] += 32;
                EXPECT_EQ(readMove(position, side, lenient).move, m) << lenient;
                EXPECT_EQ(readMove(position, side, m.text()).move, m);
                EXPECT_EQ(san.back() == '+' || san.back() == '#', [&] {
                    Position after = position;
                    after.applyMove(m);
                    return after.inCheck(opponent(side));
                }());
                ++moves;
            }
            position.applyMove(legal[random() % legal.size()]);
            side = opponent(side);
        }
    }
    EXPECT_GT(moves, 100000);
}
