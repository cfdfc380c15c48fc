// Which sound a move makes.
#include "app/GameSounds.h"

namespace tarn {

const char* moveSound(const Game& before, const Move& move, const Game& after) {
    if (after.sideInCheck()) return checkSound;
    const Position& board = before.board();
    const bool pawn = move.piece && move.piece->kind == Pawn;
    // A pawn moving to the en passant target captures although that square is empty, so looking
    // for a piece there would miss it.
    if (board.pieceAt(move.to) || (pawn && board.isEnPassantTarget(move.to))) return captureSound;
    return nullptr;
}

}  // namespace tarn
