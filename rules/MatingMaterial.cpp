// Mating material for the flag rule.
#include "rules/MatingMaterial.h"

namespace tarn {
namespace {

constexpr Bitboard lightSquares = 0x55AA55AA55AA55AAULL;  // b1, d1 ... a2 ...: h1 is light

// Pieces of c other than its king and bishops.
int othersThanBishops(const Position& position, Colour c) {
    return position.pieceCount[c] - 1 - position.kindCount[c][Bishop];
}

}  // namespace

bool canEverMate(const Position& position, Colour side) {
    const Colour other = opponent(side);
    // 1. A lone king gives no check.
    if (position.pieceCount[side] == 1) return false;
    // 2. A lone knight mates only a king that its own pieces hem in.
    if (position.pieceCount[side] == 2 && position.kindCount[side][Knight] == 1 && position.pieceCount[other] == 1)
        return false;
    // 3. Bishops of one square colour alone on the board.
    if (othersThanBishops(position, side) == 0 && othersThanBishops(position, other) == 0) {
        const Bitboard bishops = position.kindBoards[Bishop];
        if ((bishops & lightSquares) == 0 || (bishops & ~lightSquares) == 0) return false;
    }
    return true;
}

}  // namespace tarn
