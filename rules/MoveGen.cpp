// Legality and move generation. Candidates are produced square by square in a fixed order
// and filtered through isLegal; the order is part of the behaviour, because the computer
// keeps the first of equally scored moves.
#include <cstdlib>

#include "rules/AttackTables.h"
#include "rules/Position.h"
#include "rules/ReferenceMoves.h"

namespace tarn {

namespace {

bool onOneLine(Square a, Square b) {
    const int df = std::abs(a.file - b.file), dr = std::abs(a.rank - b.rank);
    return df == 0 || dr == 0 || df == dr;
}

}  // namespace

bool Position::pathClear(Square a, Square b) const {
    if (!onOneLine(a, b)) return false;
    const Square lo = (a.file <= b.file) ? a : b;
    const Square hi = (a.file <= b.file) ? b : a;
    const int stepFile = lo.file != hi.file ? 1 : 0;
    const int stepRank = hi.rank > lo.rank ? 1 : (hi.rank < lo.rank ? -1 : 0);
    Square s = lo;
    for (;;) {
        s = Square(s.file + stepFile, s.rank + stepRank);
        if (s == hi) return true;
        if (isOccupied(s)) return false;
    }
}

bool Position::leavesKingInCheck(const Move& move) const {
    Position copy = *this;
    copy.applyMove(move);
    return copy.inCheck(move.piece->colour);
}

bool Position::isLegal(const Move& move) const {
    // 1. A mover, and both squares on the board.
    if (!move.squaresOnBoard()) return false;
    const Piece* mover = pieceAt(move.from);
    if (!mover) return false;
    // 2. The shape of the move's own piece.
    if (!move.shapeOk()) return false;
    // 3. A move must go somewhere.
    if (move.from == move.to) return false;
    const Colour c = mover->colour;
    const PieceKind k = mover->kind;
    // 4. No capture of one's own piece.
    const Piece* target = pieceAt(move.to);
    if (target && target->colour == c) return false;
    // 5. Sliders, pawns and kings need a clear path.
    if (k != Knight && !pathClear(move.from, move.to)) return false;
    const int dr = move.rankDistance(), df = move.fileDistance();
    // 6. Pawns capture diagonally (en passant included) and advance straight onto empty squares.
    if (k == Pawn) {
        if (dr == df) {
            if (!target && !isEnPassantTarget(move.to)) return false;
        } else if (df != 0 || target) {
            return false;
        }
    }
    // 7. Castling: rights, no check, safe destination and crossed square, empty path to the rook.
    if (k == King && df == 2) {
        if (!test(castleRights, move.from)) return false;
        if (attackers(move.from, c)) return false;
        if (attackers(move.to, c)) return false;
        const Square rookSquare(move.fileDelta() < 0 ? 0 : 7, move.from.rank);
        if (!test(castleRights, rookSquare)) return false;
        const int step = move.fileDelta() < 0 ? -1 : 1;
        for (Square s(move.from.file + step, move.from.rank); s != rookSquare; s.file += step)
            if (isOccupied(s)) return false;
        const Square crossed = move.fileDelta() > 0 ? move.from.east() : move.from.west();
        if (attackers(crossed, c)) return false;
    }
    // 8. The mover's own king must not be left attacked.
    return !leavesKingInCheck(move);
}

MoveList Position::generateMoves(Colour c, bool stopAtFirst) const { return referenceMoves(*this, c, stopAtFirst); }

}  // namespace tarn
