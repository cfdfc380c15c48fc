// Reading and writing FEN text: what is kept of the castling and en passant fields, and a
// table of malformed texts, each of which must be refused with a message.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "rules/Fen.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;
using tarn::testing::sq;

TEST(Fen, StartPosition) {
    const FenResult r = readFen(startFen);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.toMove, White);
    EXPECT_EQ(r.position.castleRights, initialCastleRights);
    EXPECT_EQ(r.position.enPassant, 0u);
    EXPECT_EQ(r.position.pieceCount[White], 16);
    EXPECT_EQ(r.position.kindCount[Black][Pawn], 8);
    EXPECT_EQ(r.position.kingSquare[Black], sq("e8"));
    EXPECT_EQ(r.position.pieceAt(sq("d1")), sharedPiece(White, Queen));
    EXPECT_TRUE(r.position.isConsistent());
    EXPECT_EQ(writeFen(r.position, r.toMove), startFen);
}

TEST(Fen, CastlingRightsNeedTheirPieces) {
    struct Case { const char* fen; Bitboard rights; };
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", initialCastleRights},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", bit(sq("e1")) | bit(sq("h1")) | bit(sq("e8")) | bit(sq("a8"))},
        {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", 0},
        {"r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1", bit(sq("e1")) | bit(sq("h1")) | bit(sq("e8")) | bit(sq("a8"))},
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQ - 0 1", 0},  // the White king has left e1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        const FenResult r = readFen(c.fen);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.position.castleRights, c.rights);
    }
}

TEST(Fen, EnPassantAndSideToMove) {
    const FenResult r = readFen("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.position.enPassant, bit(sq("d6")));
    EXPECT_TRUE(r.position.isLegal(Move(sq("e5"), sq("d6"), sharedPiece(White, Pawn))));
    EXPECT_EQ(writeFen(r.position, r.toMove), "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 1");

    const FenResult b = readFen("4k3/8/8/8/4P3/8/8/4K3  b  -  e3");  // extra blanks, no counters
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_EQ(b.toMove, Black);
    EXPECT_EQ(b.position.enPassant, bit(sq("e3")));
}

TEST(Fen, MalformedTextIsRefused) {
    const char* bad[] = {
        "",
        "   ",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",                  // one field
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra",  // seven fields
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",              // seven ranks
        "rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // nine ranks
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/ w KQkq - 0 1",    // trailing slash
        "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",      // short rank
        "rnbqkbnrr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // long rank
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",     // digit 9
        "rnbqkbnr/pppppppp/54/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // two digits summing past 8
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",     // unknown letter
        "rnbqkbnr/pppppppp/0/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",     // zero
        "rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",     // no Black king
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKKNR w KQkq - 0 1",     // two White kings
        "8/8/8/8/8/8/8/8 w - - 0 1",                                    // no kings at all
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",     // side letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR white KQkq - 0 1", // side word
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",     // castling letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KK - 0 1",       // repeated castling letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1",     // file letters not supported
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e9 0 1",    // off-board square
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e 0 1",     // half a square
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1",    // wrong rank for White to move
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1",    // no pawn has just advanced
        "rnbqkbnr/pppppppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1",  // ...its origin is occupied
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",     // counter not a number
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1",    // negative counter
        "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",                               // pawn on the first rank
        "P3k3/8/8/8/8/8/8/4K3 w - - 0 1",                               // pawn on the last rank
        "4k3/8/8/8/8/8/8/4R2K w - - 0 1",                               // Black, who just moved, is in check
        "4k3/8/8/8/8/8/8/3K4\n w - - 0 1",                              // control character
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        const FenResult r = readFen(text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.rfind("bad FEN: ", 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(Fen, RoundTrips) {
    for (const char* text : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                             "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
                             "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
                             "rnbqkbnr/pppp1ppp/8/8/4pP2/8/PPPPP1PP/RNBQKBNR b KQkq f3 0 1"}) {
        SCOPED_TRACE(text);
        const FenResult r = readFen(text);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(writeFen(r.position, r.toMove), text);
    }
}

// Random damage to good texts: every result is either refused with a message or a position
// that is consistent, survives a round trip, and can be played from.
TEST(Fen, DamagedTextNeverYieldsABrokenPosition) {
    const std::string good[] = {std::string(startFen),
                                "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                                "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"};
    const std::string alphabet = "pnbrqkPNBRQK12345678/ wb-KQkqa3h6e9x\t";
    std::mt19937 random(5);
    int accepted = 0, refused = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text = good[n % 3];
        for (int edits = 1 + static_cast<int>(random() % 3); edits > 0; --edits) {
            const std::size_t at = random() % (text.size() + 1);
            const char ch = alphabet[random() % alphabet.size()];
            switch (random() % 4) {
                case 0: if (at < text.size()) text[at] = ch; break;
                case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), ch); break;
                case 2: if (at < text.size()) text.erase(at, 1); break;
                default: text.resize(at); break;
            }
        }
        SCOPED_TRACE(text);
        const FenResult r = readFen(text);
        if (!r.ok()) {
            ++refused;
            ASSERT_EQ(r.error.find('\n'), std::string::npos);
            continue;
        }
        ++accepted;
        ASSERT_TRUE(r.position.isConsistent());
        ASSERT_EQ(r.position.kindCount[White][King] + r.position.kindCount[Black][King], 2);
        const FenResult again = readFen(writeFen(r.position, r.toMove));
        ASSERT_TRUE(again.ok()) << again.error;
        ASSERT_EQ(writeFen(again.position, again.toMove), writeFen(r.position, r.toMove));
        for (const Move& m : r.position.generateMoves(r.toMove)) {
            Position child = r.position;
            child.applyMove(m);
            ASSERT_TRUE(child.isConsistent()) << m.text();
        }
    }
    // Both outcomes must have been exercised for the test to mean anything.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST(Fen, WritesTheCountersItIsGiven) {
    const FenResult r = readFen("4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(writeFen(r.position, r.toMove, 37, 112), "4k3/8/8/8/8/8/8/4K2R w K - 37 112");
}
