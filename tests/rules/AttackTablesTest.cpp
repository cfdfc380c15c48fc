// Contents of the attack tables and the occupancy indices of the lines through a square.
#include <initializer_list>
#include <random>

#include <gtest/gtest.h>

#include "rules/AttackTables.h"
#include "tests/rules/BoardHelpers.h"

using namespace tarn;
using tarn::testing::sq;

namespace {

Bitboard squares(std::initializer_list<const char*> names) {
    Bitboard b = 0;
    for (const char* n : names) b |= bit(sq(n));
    return b;
}

// The index of a line by walking it from its starting end with `step`, bit i for the i-th
// square visited: the definition the fast index functions must agree with.
template <typename Step>
int walkIndex(Bitboard occ, Square start, Step step) {
    int index = 0;
    for (int i = 0; start.onBoard(); ++i, start = step(start))
        if (hasSquare(occ, start)) index |= 1 << i;
    return index;
}

}  // namespace

TEST(AttackTables, PieceTables) {
    EXPECT_EQ(pawnAttackers[White][sq("e4").index()], squares({"d5", "f5"}));
    EXPECT_EQ(pawnAttackers[Black][sq("e4").index()], squares({"d3", "f3"}));
    EXPECT_EQ(pawnAttackers[White][sq("a4").index()], squares({"b5"}));
    EXPECT_EQ(pawnAttackers[White][sq("e8").index()], 0u);
    EXPECT_EQ(knightTargets[sq("a1").index()], squares({"b3", "c2"}));
    EXPECT_EQ(knightTargets[sq("e4").index()], squares({"d6", "f6", "g5", "g3", "f2", "d2", "c3", "c5"}));
    EXPECT_EQ(kingTargets[sq("h8").index()], squares({"g8", "g7", "h7"}));
    EXPECT_EQ(countBits(kingTargets[sq("e4").index()]), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(bitValue[i], 1 << i);
}

TEST(AttackTables, LineTables) {
    const int d1 = sq("d1").index(), e1 = sq("e1").index(), c1 = sq("c1").index();
    EXPECT_EQ(rankAttacks[d1][0], squares({"a1", "b1", "c1", "e1", "f1", "g1", "h1"}));
    EXPECT_EQ(rankAttacks[d1][(1 << 1) | (1 << 5)], squares({"b1", "c1", "e1", "f1"}));
    EXPECT_EQ(rankAttacks[d1][8], rankAttacks[d1][0]);  // the square's own bit does not matter
    EXPECT_EQ(fileAttacks[e1][2], squares({"e2"}));
    EXPECT_EQ(diagonalAttacks[c1][0], squares({"d2", "e3", "f4", "g5", "h6"}));
    EXPECT_EQ(antiDiagonalAttacks[c1][0], squares({"b2", "a3"}));
    EXPECT_EQ(antiDiagonalAttacks[sq("a1").index()][0], 0u);
    // h1's diagonal counts from h1 itself, and a1's anti-diagonal is a single square.
    EXPECT_EQ(diagonalIndex(~Bitboard{0}, sq("h1")), 1);
    EXPECT_EQ(antiDiagonalIndex(~Bitboard{0}, sq("a1")), 1);
    EXPECT_EQ(diagonalIndex(~Bitboard{0}, sq("a1")), 0xFF);
    // On c1's diagonal (lower-left end c1 = bit 0), a blocker on e3 is bit 2.
    EXPECT_EQ(diagonalAttacks[c1][1 << 2], squares({"d2", "e3"}));
    // On f6's anti-diagonal (upper-left end d8 = bit 0), g5 is bit 3.
    EXPECT_EQ(antiDiagonalAttacks[sq("f6").index()][1 << 3], squares({"g5", "e7", "d8"}));
}

// Every occupancy of every line, with random pieces off the line that must not count.
TEST(AttackTables, IndexFunctionsMatchTheLineWalks) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 64; ++i) {
        const Square s(i);
        SCOPED_TRACE(s.text());
        const Square low = s.rank < s.file ? Square(s.file - s.rank, 0) : Square(0, s.rank - s.file);
        const int sum = s.file + s.rank;
        const Square high = sum < 8 ? Square(0, sum) : Square(sum - 7, 7);
        struct Line { Square start; Square (*step)(Square); int (*index)(Bitboard, Square); };
        const Line lines[] = {
            {Square(0, s.rank), [](Square q) { return q.east(); }, rankIndex},
            {Square(s.file, 0), [](Square q) { return q.north(); }, fileIndex},
            {low, [](Square q) { return q.northEast(); }, diagonalIndex},
            {high, [](Square q) { return q.southEast(); }, antiDiagonalIndex},
        };
        for (const Line& line : lines) {
            Bitboard lineMask = 0;
            int length = 0;
            for (Square q = line.start; q.onBoard(); q = line.step(q), ++length) lineMask |= bit(q);
            for (int o = 0; o < (1 << length); ++o) {
                Bitboard occ = random() & ~lineMask;
                int k = 0;
                for (Square q = line.start; q.onBoard(); q = line.step(q), ++k)
                    if (o & (1 << k)) occ |= bit(q);
                ASSERT_EQ(line.index(occ, s), o);
                ASSERT_EQ(line.index(occ, s), walkIndex(occ, line.start, line.step));
            }
        }
    }
}

// The move generator looks entries up with the two end bits of the index cleared.
TEST(AttackTables, EntriesIgnoreTheEndsOfTheLine) {
    for (int i = 0; i < 64; ++i) {
        for (int o = 0; o < 256; ++o) {
            SCOPED_TRACE(Square(i).text() + " occupancy " + std::to_string(o));
            ASSERT_EQ(rankAttacks[i][o], rankAttacks[i][o & 0x7E]);
            ASSERT_EQ(fileAttacks[i][o], fileAttacks[i][o & 0x7E]);
            ASSERT_EQ(diagonalAttacks[i][o], diagonalAttacks[i][o & 0x7E]);
            ASSERT_EQ(antiDiagonalAttacks[i][o], antiDiagonalAttacks[i][o & 0x7E]);
        }
    }
}

TEST(AttackTables, LookupsMatchRayWalksOnRandomBoards) {
    std::mt19937_64 random(11);
    for (int n = 0; n < 200; ++n) {
        const Bitboard occ = random() & random();
        for (int i = 0; i < 64; ++i) {
            const Square s(i);
            auto ray = [&](auto step) {
                Bitboard b = 0;
                for (Square t = step(s); t.onBoard(); t = step(t)) {
                    b |= bit(t);
                    if (hasSquare(occ, t)) break;
                }
                return b;
            };
            const Bitboard rook = ray([](Square q) { return q.north(); }) | ray([](Square q) { return q.south(); }) |
                                  ray([](Square q) { return q.east(); }) | ray([](Square q) { return q.west(); });
            const Bitboard bishop =
                ray([](Square q) { return q.northEast(); }) | ray([](Square q) { return q.northWest(); }) |
                ray([](Square q) { return q.southEast(); }) | ray([](Square q) { return q.southWest(); });
            SCOPED_TRACE(s.text());
            ASSERT_EQ(rankAttacks[i][rankIndex(occ, s)] | fileAttacks[i][fileIndex(occ, s)], rook);
            ASSERT_EQ(diagonalAttacks[i][diagonalIndex(occ, s)] | antiDiagonalAttacks[i][antiDiagonalIndex(occ, s)],
                      bishop);
        }
    }
}
