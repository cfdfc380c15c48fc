// Attack tables: which squares a pawn, knight, king or slider on a square bears on, looked
// up instead of walking the board. Line tables are indexed by the 8-bit occupancy of the
// slider's rank, file or diagonal. buildAttackTables() fills them once at start-up, before
// any other thread starts; afterwards they are read-only and shared without locks.
#pragma once

#include "rules/Bitboard.h"
#include "rules/Square.h"
#include "rules/Types.h"

namespace tarn {

extern int bitValue[8];
extern Bitboard pawnAttackers[2][64];  // [colour][s]: squares from which an opposing pawn attacks s
extern Bitboard knightTargets[64];
extern Bitboard kingTargets[64];
extern Bitboard rankAttacks[64][256];
extern Bitboard fileAttacks[64][256];
extern Bitboard diagonalAttacks[64][256];      // constant file - rank (a1-h8 direction)
extern Bitboard antiDiagonalAttacks[64][256];  // constant file + rank (a8-h1 direction)

void buildAttackTables();

// Line masks and shifts for the occupancy indices below, and the squares between two
// squares of a line for the move generator.
namespace lines {

struct LineMasks {
    Bitboard diagonal[64] = {};      // the a1-h8 diagonal through each square
    Bitboard antiDiagonal[64] = {};  // the a8-h1 diagonal through each square
    int diagonalShift[64] = {};      // file of the diagonal's lower-left end
    int antiDiagonalShift[64] = {};  // file of the anti-diagonal's upper-left end
    Bitboard between[64][64] = {};   // squares strictly between two squares on one line, else 0
    Bitboard line[64][64] = {};      // the whole line through two distinct squares, else 0
};

// Computed at compile time (AttackTables.cpp), so they need no start-up call.
extern const LineMasks masks;

}  // namespace lines

// Occupancy indices of the line through s, for the full occupancy of the board: bit i of
// an index stands for the i-th square of the line counted from its starting end (the
// a-file for ranks, rank 1 for files, the lower-left end of a diagonal and the upper-left
// end of an anti-diagonal). Multiplications gather the line's bits into one byte instead
// of walking it: the file's bits land in file order, a diagonal's in file order, which is
// then shifted down to count from the line's own end.
inline int rankIndex(Bitboard occupancy, Square s) { return static_cast<int>((occupancy >> (8 * s.rank)) & 0xFF); }

inline int fileIndex(Bitboard occupancy, Square s) {
    return static_cast<int>((((occupancy >> s.file) & fileAMask) * 0x0102040810204080ULL) >> 56);
}

inline int diagonalIndex(Bitboard occupancy, Square s) {
    const int i = s.index();
    return static_cast<int>((((occupancy & lines::masks.diagonal[i]) * fileAMask) >> 56) >>
                            lines::masks.diagonalShift[i]);
}

inline int antiDiagonalIndex(Bitboard occupancy, Square s) {
    const int i = s.index();
    return static_cast<int>((((occupancy & lines::masks.antiDiagonal[i]) * fileAMask) >> 56) >>
                            lines::masks.antiDiagonalShift[i]);
}

}  // namespace tarn
