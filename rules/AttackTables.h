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

// Occupancy indices of the line through s, for the full occupancy of the board.
int rankIndex(Bitboard occupancy, Square s);
int fileIndex(Bitboard occupancy, Square s);
int diagonalIndex(Bitboard occupancy, Square s);
int antiDiagonalIndex(Bitboard occupancy, Square s);

}  // namespace tarn
