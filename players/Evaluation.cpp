// Evaluation by bitboards: the terms are summed per owner and set against each other at the
// end, which gives the same total as adding them square by square. Tables are in square
// index order, a1 first, so each block of eight below is one rank from rank 1 up to rank 8.
#include "players/Evaluation.h"

#include <bit>
#include <cstdlib>

#include "rules/AttackTables.h"

namespace tarn {

namespace {

using Table = std::array<std::int32_t, 64>;

constexpr Table bishopTable{
    -5, -5, -5, -5, -5, -5, -5, -5,  //
    -5, 10, 5,  10, 10, 5,  10, -5,  //
    -5, 5,  3,  12, 12, 3,  5,  -5,  //
    -5, 3,  12, 3,  3,  12, 3,  -5,  //
    -5, 3,  12, 3,  3,  12, 3,  -5,  //
    -5, 5,  3,  12, 12, 3,  5,  -5,  //
    -5, 10, 5,  10, 10, 5,  10, -5,  //
    -5, -5, -5, -5, -5, -5, -5, -5};

constexpr Table knightTable{
    -10, -5, -5, -5, -5, -5, -5, -10,  //
    -5,  0,  0,  3,  3,  0,  0,  -5,   //
    -5,  0,  5,  5,  5,  5,  0,  -5,   //
    -5,  0,  5,  10, 10, 5,  0,  -5,   //
    -5,  0,  5,  10, 10, 5,  0,  -5,   //
    -5,  0,  5,  5,  5,  5,  0,  -5,   //
    -5,  0,  0,  3,  3,  0,  0,  -5,   //
    -10, -5, -5, -5, -5, -5, -5, -10};

// [colour]: Black first, as Colour counts.
constexpr std::array<Table, 2> pawnTables{{
    {0, 0,  0,  0,  0,  0,  0,  0,  //
     5, 10, 15, 20, 20, 15, 10, 5,  //
     4, 8,  12, 16, 16, 12, 8,  4,  //
     3, 6,  9,  12, 12, 9,  6,  3,  //
     2, 4,  6,  8,  8,  6,  4,  2,  //
     1, 2,  3,  4,  4,  3,  2,  1,  //
     0, 0,  0,  -5, -5, 0,  0,  0,  //
     0, 0,  0,  0,  0,  0,  0,  0},
    {0, 0,  0,  0,  0,  0,  0,  0,  //
     0, 0,  0,  -5, -5, 0,  0,  0,  //
     1, 2,  3,  4,  4,  3,  2,  1,  //
     2, 4,  6,  8,  8,  6,  4,  2,  //
     3, 6,  9,  12, 12, 9,  6,  3,  //
     4, 8,  12, 16, 16, 12, 8,  4,  //
     5, 10, 15, 20, 20, 15, 10, 5,  //
     0, 0,  0,  0,  0,  0,  0,  0},
}};

constexpr std::array<Table, 2> kingTables{{
    {-55, -55, -89, -89, -89, -89, -55, -55,  //
     -34, -34, -55, -55, -55, -55, -34, -34,  //
     -21, -21, -34, -34, -34, -34, -21, -21,  //
     -13, -13, -21, -21, -21, -21, -13, -13,  //
     -8,  -8,  -13, -13, -13, -13, -8,  -8,   //
     -5,  -5,  -8,  -8,  -8,  -8,  -5,  -5,   //
     -3,  -3,  -5,  -5,  -5,  -5,  -3,  -3,   //
     2,   10,  4,   0,   0,   7,   10,  2},
    {2,   10,  4,   0,   0,   7,   10,  2,    //
     -3,  -3,  -5,  -5,  -5,  -5,  -3,  -3,   //
     -5,  -5,  -8,  -8,  -8,  -8,  -5,  -5,   //
     -8,  -8,  -13, -13, -13, -13, -8,  -8,   //
     -13, -13, -21, -21, -21, -21, -13, -13,  //
     -21, -21, -34, -34, -34, -34, -21, -21,  //
     -34, -34, -55, -55, -55, -55, -34, -34,  //
     -55, -55, -89, -89, -89, -89, -55, -55},
}};

constexpr Table kingEndgameTable{
    -5, -3, -1, 0,  0,  -1, -3, -5,  //
    -3, 5,  5,  5,  5,  5,  5,  -3,  //
    -1, 5,  10, 10, 10, 10, 5,  -1,  //
    0,  5,  10, 15, 15, 10, 5,  0,   //
    0,  5,  10, 15, 15, 10, 5,  0,   //
    -1, 5,  10, 10, 10, 10, 5,  -1,  //
    -3, 5,  5,  5,  5,  5,  5,  -3,  //
    -5, -3, -1, 0,  0,  -1, -3, -5};

constexpr std::array<std::int32_t, 8> isolatedPenalty{12, 14, 16, 20, 20, 16, 14, 12};

// The files beside each file: a pawn is isolated when its own side has no pawn on them.
constexpr std::array<Bitboard, 8> neighbourFiles = [] {
    std::array<Bitboard, 8> masks{};
    for (int f = 0; f < 8; ++f) {
        if (f > 0) masks[f] |= fileAMask << (f - 1);
        if (f < 7) masks[f] |= fileAMask << (f + 1);
    }
    return masks;
}();

template <typename Fn>
void forEachSquare(Bitboard b, Fn fn) {
    while (b) {
        fn(std::countr_zero(b));
        b &= b - 1;
    }
}

// Squares a rook on s reaches along its rank and file, blockers of either colour included,
// scored 2n - 4 capped at 20; it counts for the rooks of both colours alike.
std::int32_t rookTerm(Bitboard occupancy, int s) {
    const Square sq(s);
    const int n = std::popcount(rankAttacks[s][rankIndex(occupancy, sq)] | fileAttacks[s][fileIndex(occupancy, sq)]);
    return n < 12 ? 2 * n - 4 : 20;
}

}  // namespace

std::int32_t evaluate(const Position& position, Colour a) {
    const Bitboard occupancy = position.occupancy();
    const Bitboard* kinds = position.kindBoards;
    std::int32_t side[2] = {0, 0};  // everything but the rook terms, per owner
    std::int32_t material = 0;
    for (int c = Black; c <= White; ++c) {
        for (int k = Pawn; k <= Queen; ++k) {
            const std::int32_t value = pieceValues[k] * std::popcount(kinds[k] & position.colourBoards[c]);
            side[c] += value;
            material += value;
        }
    }
    const bool endgame = material < endgameMaterial;

    std::int32_t rooks = 0;
    forEachSquare(kinds[Rook], [&](int s) { rooks += rookTerm(occupancy, s); });

    for (int ci = Black; ci <= White; ++ci) {
        const Colour c = static_cast<Colour>(ci);
        const Bitboard own = position.colourBoards[c];
        std::int32_t& score = side[c];

        if (endgame) {
            const Square enemyKing = position.kingSquare[opponent(c)];
            forEachSquare(kinds[Queen] & own, [&](int s) {
                const Square q(s);
                score -= 2 * (std::abs(q.file - enemyKing.file) + std::abs(q.rank - enemyKing.rank));
            });
        }
        forEachSquare(kinds[Bishop] & own, [&](int s) { score += bishopTable[s]; });
        forEachSquare(kinds[Knight] & own, [&](int s) { score += knightTable[s]; });
        const Bitboard pawns = kinds[Pawn] & own;
        forEachSquare(pawns, [&](int s) {
            score += pawnTables[c][s];
            if (!(pawns & neighbourFiles[s & 7])) score -= isolatedPenalty[s & 7];
        });
        forEachSquare(kinds[King] & own, [&](int s) {
            const Bitboard attackers = position.attackers(Square(s), c);
            // A checkmated king loses its mate term; moves are generated only when in check.
            const bool checkmated = attackers && position.generateMoves(c, true).empty();
            if (!checkmated) score += kingValue;
            score += (endgame ? kingEndgameTable[s] : kingTables[c][s]) - 25 * std::popcount(attackers);
        });
    }
    return side[a] - side[opponent(a)] + rooks;
}

}  // namespace tarn
