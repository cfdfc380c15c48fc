// Filling the attack tables: each entry is made by walking the board from its square, the
// line tables once for every occupancy of the line. Runs once, at start-up.
#include "rules/AttackTables.h"

namespace tarn {

namespace lines {

constexpr LineMasks makeLineMasks() {
    LineMasks m;
    for (int s = 0; s < 64; ++s) {
        const int f0 = s % 8, r0 = s / 8;
        for (int t = 0; t < 64; ++t) {
            const int f = t % 8, r = t / 8;
            if (f - r == f0 - r0) m.diagonal[s] |= Bitboard{1} << t;
            if (f + r == f0 + r0) m.antiDiagonal[s] |= Bitboard{1} << t;
        }
        m.diagonalShift[s] = r0 < f0 ? f0 - r0 : 0;
        m.antiDiagonalShift[s] = f0 + r0 < 8 ? 0 : f0 + r0 - 7;
    }
    constexpr int steps[8][2] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    for (int s = 0; s < 64; ++s) {
        for (const auto& step : steps) {
            // Walk one way to the edge, then add the opposite way for the whole line.
            Bitboard full = 0;
            for (int sign = -1; sign <= 1; sign += 2)
                for (int f = s % 8 + sign * step[0], r = s / 8 + sign * step[1]; f >= 0 && f < 8 && r >= 0 && r < 8;
                     f += sign * step[0], r += sign * step[1])
                    full |= Bitboard{1} << (f + 8 * r);
            full |= Bitboard{1} << s;
            Bitboard passed = 0;
            for (int f = s % 8 + step[0], r = s / 8 + step[1]; f >= 0 && f < 8 && r >= 0 && r < 8;
                 f += step[0], r += step[1]) {
                const int t = f + 8 * r;
                m.between[s][t] = passed;
                m.line[s][t] = full;
                passed |= Bitboard{1} << t;
            }
        }
    }
    return m;
}

constinit const LineMasks masks = makeLineMasks();

}  // namespace lines

int bitValue[8];
Bitboard pawnAttackers[2][64];
Bitboard knightTargets[64];
Bitboard kingTargets[64];
Bitboard rankAttacks[64][256];
Bitboard fileAttacks[64][256];
Bitboard diagonalAttacks[64][256];
Bitboard antiDiagonalAttacks[64][256];

namespace {

// The bit that square (f, r) of a line through s = (f0, r0) has in that line's occupancy.
int rankBit(Square sq, Square) { return sq.file; }
int fileBit(Square sq, Square) { return sq.rank; }
int diagonalBit(Square sq, Square s) { return s.rank < s.file ? sq.rank : sq.file; }
int antiDiagonalBit(Square sq, Square s) { return s.file + s.rank < 8 ? sq.file : 7 - sq.rank; }

// Walks from s one step at a time, adding each square until the board ends or a blocker
// (a square whose line bit is set in o) has been added.
template <typename Step, typename Off, typename BitOf>
Bitboard walk(Square s, int o, Step step, Off off, BitOf bitOf) {
    Bitboard b = 0;
    Square sq = s;
    for (;;) {
        sq = step(sq);
        if (off(sq)) break;
        b = setSquare(b, sq);
        if (o & bitValue[bitOf(sq, s)]) break;
    }
    return b;
}

}  // namespace

void buildAttackTables() {
    // 1. Powers of two.
    bitValue[0] = 1;
    for (int i = 1; i < 8; ++i) bitValue[i] = bitValue[i - 1] * 2;

    // 2. Pawn, knight and king tables.
    for (int i = 0; i < 64; ++i) {
        const Square s(i);
        pawnAttackers[White][i] = setIfOnBoard(setIfOnBoard(0, s.northWest()), s.northEast());
        pawnAttackers[Black][i] = setIfOnBoard(setIfOnBoard(0, s.southWest()), s.southEast());
        Bitboard k = 0;
        for (Square t : {s.northWest().north(), s.northWest().west(), s.northEast().north(),
                         s.northEast().east(), s.southWest().south(), s.southWest().west(),
                         s.southEast().south(), s.southEast().east()})
            k = setIfOnBoard(k, t);
        knightTargets[i] = k;
        Bitboard n = 0;
        for (Square t : {s.north(), s.northWest(), s.west(), s.southWest(), s.south(),
                         s.southEast(), s.east(), s.northEast()})
            n = setIfOnBoard(n, t);
        kingTargets[i] = n;
    }

    // 3. Line tables for every square and every occupancy of its line.
    for (int r0 = 0; r0 < 8; ++r0) {
        for (int f0 = 0; f0 < 8; ++f0) {
            const Square s(f0, r0);
            const int i = s.index();
            for (int o = 0; o < 256; ++o) {
                rankAttacks[i][o] =
                    walk(s, o, [](Square q) { return q.east(); }, [](Square q) { return q.offEast(); }, rankBit) |
                    walk(s, o, [](Square q) { return q.west(); }, [](Square q) { return q.offWest(); }, rankBit);
                fileAttacks[i][o] =
                    walk(s, o, [](Square q) { return q.north(); }, [](Square q) { return q.offNorth(); }, fileBit) |
                    walk(s, o, [](Square q) { return q.south(); }, [](Square q) { return q.offSouth(); }, fileBit);
                antiDiagonalAttacks[i][o] =
                    walk(s, o, [](Square q) { return q.southEast(); }, [](Square q) { return q.offSouthEast(); },
                         antiDiagonalBit) |
                    walk(s, o, [](Square q) { return q.northWest(); }, [](Square q) { return q.offNorthWest(); },
                         antiDiagonalBit);
                diagonalAttacks[i][o] =
                    walk(s, o, [](Square q) { return q.southWest(); }, [](Square q) { return q.offSouthWest(); },
                         diagonalBit) |
                    walk(s, o, [](Square q) { return q.northEast(); }, [](Square q) { return q.offNorthEast(); },
                         diagonalBit);
            }
        }
    }
}

}  // namespace tarn
