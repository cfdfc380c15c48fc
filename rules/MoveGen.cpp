// Legality of single moves and move generation. isLegal is the one legality test for a
// move given from outside: it tries the move on a copy of the position. generateMoves
// works from bitboards instead: it finds checks and pins once per call, takes each piece's
// legal targets as a set, and emits them in the fixed candidate order of the rules (pieces
// by ascending square, rays nearest first), so it lists exactly the moves, in exactly the
// order, that filtering every candidate through isLegal would (referenceMoves, which the
// tests compare it with). En passant, rare and subtle, still goes through isLegal.
#include <cassert>
#include <cstdlib>

#include "rules/AttackTables.h"
#include "rules/Position.h"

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
        if (!hasSquare(castleRights, move.from)) return false;
        if (attackers(move.from, c)) return false;
        if (attackers(move.to, c)) return false;
        const Square rookSquare(move.fileDelta() < 0 ? 0 : 7, move.from.rank);
        if (!hasSquare(castleRights, rookSquare)) return false;
        const int step = move.fileDelta() < 0 ? -1 : 1;
        for (Square s(move.from.file + step, move.from.rank); s != rookSquare; s.file += step)
            if (isOccupied(s)) return false;
        const Square crossed = move.fileDelta() > 0 ? move.from.east() : move.from.west();
        if (attackers(crossed, c)) return false;
    }
    // 8. The mover's own king must not be left attacked.
    return !leavesKingInCheck(move);
}

namespace {

// The board squares a knight and a king reach from each square, in candidate order, with
// -1 where the step leaves the board.
struct StepOrders {
    signed char knight[64][8];
    signed char king[64][8];
};

constexpr StepOrders makeStepOrders() {
    StepOrders o{};
    constexpr int knightSteps[8][2] = {{1, 2}, {2, 1}, {-1, 2}, {-2, 1}, {1, -2}, {2, -1}, {-1, -2}, {-2, -1}};
    // north, south, east, west, north-east, north-west, south-east, south-west
    constexpr int kingSteps[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int s = 0; s < 64; ++s) {
        for (int i = 0; i < 8; ++i) {
            const int kf = s % 8 + knightSteps[i][0], kr = s / 8 + knightSteps[i][1];
            o.knight[s][i] = static_cast<signed char>(kf >= 0 && kf < 8 && kr >= 0 && kr < 8 ? kf + 8 * kr : -1);
            const int gf = s % 8 + kingSteps[i][0], gr = s / 8 + kingSteps[i][1];
            o.king[s][i] = static_cast<signed char>(gf >= 0 && gf < 8 && gr >= 0 && gr < 8 ? gf + 8 * gr : -1);
        }
    }
    return o;
}

constexpr StepOrders stepOrders = makeStepOrders();

struct SquareTable {
    Square at[64];
};
constexpr SquareTable makeSquareTable() {
    SquareTable t{};
    for (int i = 0; i < 64; ++i) t.at[i] = Square(i & 7, i >> 3);
    return t;
}
constexpr SquareTable squareTable = makeSquareTable();

// One load instead of splitting the index into file and rank for every move written.
constexpr Square squareOf(int i) { return squareTable.at[i]; }
constexpr Bitboard above(int s) { return s == 63 ? 0 : ~Bitboard{0} << (s + 1); }
constexpr Bitboard below(int s) { return (Bitboard{1} << s) - 1; }

// The four line lookups for a square. An entry does not depend on the first and last bits
// of its index (the line's ends), so they are masked off: that halves the part of each
// table the generator touches and keeps more of it in cache.
inline Bitboard rankLine(int s, Bitboard occ) { return rankAttacks[s][(occ >> (s & ~7)) & 0x7E]; }
inline Bitboard fileLine(int s, Bitboard occ) {
    return fileAttacks[s][((((occ >> (s & 7)) & fileAMask) * 0x0102040810204080ULL) >> 56) & 0x7E];
}
inline Bitboard diagonalLine(int s, Bitboard occ) {
    return diagonalAttacks[s][((((occ & lines::masks.diagonal[s]) * fileAMask) >> 56) >>
                               lines::masks.diagonalShift[s]) & 0x7E];
}
inline Bitboard antiDiagonalLine(int s, Bitboard occ) {
    return antiDiagonalAttacks[s][((((occ & lines::masks.antiDiagonal[s]) * fileAMask) >> 56) >>
                                   lines::masks.antiDiagonalShift[s]) & 0x7E];
}
inline Bitboard rookLines(int s, Bitboard occ) { return rankLine(s, occ) | fileLine(s, occ); }
inline Bitboard bishopLines(int s, Bitboard occ) { return diagonalLine(s, occ) | antiDiagonalLine(s, occ); }

// Whether a piece of colour `by` attacks square s when the board holds `occ`.
inline bool attackedBy(const Position& p, int s, Colour by, Bitboard occ) {
    const Bitboard them = p.colourBoards[by];
    if (pawnAttackers[opponent(by)][s] & p.kindBoards[Pawn] & them) return true;
    if (knightTargets[s] & p.kindBoards[Knight] & them) return true;
    if (kingTargets[s] & p.kindBoards[King] & them) return true;
    const Bitboard queens = p.kindBoards[Queen];
    if (rookLines(s, occ) & (p.kindBoards[Rook] | queens) & them) return true;
    return (bishopLines(s, occ) & (p.kindBoards[Bishop] | queens) & them) != 0;
}

template <bool stopAtFirst>
class Generator {
public:
    Generator(const Position& p, Colour c, MoveList& out) : p_(p), c_(c), out_(out) {}

    // Returns true when it stopped at the first move.
    bool run() {
        const Bitboard own = p_.colourBoards[c_];
        const Bitboard enemy = p_.colourBoards[opponent(c_)];
        occ_ = own | enemy;
        notOwn_ = ~own;
        king_ = p_.kingSquare[c_].index();
        findChecksAndPins(enemy);
        if (checkers_ < 2) preparePawns();

        // With two checkers only the king can move.
        Bitboard pieces = checkers_ > 1 ? own & p_.kindBoards[King] : own;
        while (pieces) {
            const int s = std::countr_zero(pieces);
            pieces &= pieces - 1;
            const Bitboard b = Bitboard{1} << s;
            from_ = squareOf(s);
            bool stopped;
            if (b & p_.kindBoards[Pawn]) {
                piece_ = sharedPiece(c_, Pawn);
                stopped = pawn(s);
            } else if (b & p_.kindBoards[Knight]) {
                piece_ = sharedPiece(c_, Knight);
                stopped = knight(s);
            } else if (b & p_.kindBoards[Bishop]) {
                piece_ = sharedPiece(c_, Bishop);
                stopped = bishop(s, targetMask(s));
            } else if (b & p_.kindBoards[Rook]) {
                piece_ = sharedPiece(c_, Rook);
                stopped = rook(s, targetMask(s));
            } else if (b & p_.kindBoards[Queen]) {
                piece_ = sharedPiece(c_, Queen);
                const Bitboard mask = targetMask(s);
                stopped = bishop(s, mask) || rook(s, mask);
            } else {
                piece_ = sharedPiece(c_, King);
                stopped = king(s);
            }
            if (stopped) return true;
        }
        return false;
    }

private:
    void findChecksAndPins(Bitboard enemy) {
        const Square k = squareOf(king_);
        checkMask_ = ~Bitboard{0};
        const Bitboard checkers = p_.attackers(k, c_);
        checkers_ = countBits(checkers);
        if (checkers_ == 1) checkMask_ = lines::masks.between[king_][std::countr_zero(checkers)] | checkers;

        // An enemy slider on an empty-board line of the king with exactly one piece between,
        // an own one, pins that piece to the line.
        const Bitboard queens = p_.kindBoards[Queen];
        Bitboard snipers = ((rankAttacks[king_][0] | fileAttacks[king_][0]) & (p_.kindBoards[Rook] | queens)) |
                           ((diagonalAttacks[king_][0] | antiDiagonalAttacks[king_][0]) &
                            (p_.kindBoards[Bishop] | queens));
        snipers &= enemy;
        pinned_ = 0;
        while (snipers) {
            const int s = std::countr_zero(snipers);
            snipers &= snipers - 1;
            const Bitboard between = lines::masks.between[king_][s] & occ_;
            if (between && !(between & (between - 1)) && (between & ~notOwn_)) pinned_ |= between;
        }
    }

    // Squares a piece on s may move to without leaving its king attacked.
    Bitboard targetMask(int s) const {
        Bitboard m = notOwn_ & checkMask_;
        if (pinned_ & (Bitboard{1} << s)) m &= lines::masks.line[king_][s];
        return m;
    }

    // Writes a move of the current piece (from_, piece_).
    bool emit(int to, std::int32_t promotion = NoKind) {
        out_.push_back(Move(from_, squareOf(to), piece_, promotion));
        return stopAtFirst;
    }

    // Emits the squares of a set in ascending or descending order (a ray's nearest first).
    bool ascending(Bitboard set) {
        for (; set; set &= set - 1)
            if (emit(std::countr_zero(set))) return true;
        return false;
    }
    bool descending(Bitboard set) {
        while (set) {
            const int t = 63 - std::countl_zero(set);
            set ^= Bitboard{1} << t;
            if (emit(t)) return true;
        }
        return false;
    }

    // Rays north-east, north-west, south-west, south-east.
    bool bishop(int s, Bitboard mask) {
        const Bitboard diagonal = diagonalLine(s, occ_) & mask, anti = antiDiagonalLine(s, occ_) & mask;
        return ascending(diagonal & above(s)) || ascending(anti & above(s)) || descending(diagonal & below(s)) ||
               descending(anti & below(s));
    }

    // Rays north, west, south, east.
    bool rook(int s, Bitboard mask) {
        const Bitboard file = fileLine(s, occ_) & mask, rank = rankLine(s, occ_) & mask;
        return ascending(file & above(s)) || descending(rank & below(s)) || descending(file & below(s)) ||
               ascending(rank & above(s));
    }

    bool knight(int s) {
        if (pinned_ & (Bitboard{1} << s)) return false;  // a pinned knight never stays on its line
        Bitboard targets = knightTargets[s] & notOwn_ & checkMask_;
        // Walk the jumps in candidate order until every target has been written.
        for (const signed char* t = stepOrders.knight[s]; targets; ++t) {
            if (*t < 0 || !((targets >> *t) & 1)) continue;
            targets &= ~(Bitboard{1} << *t);
            if (emit(*t)) return true;
        }
        return false;
    }

    bool king(int s) {
        const Colour them = opponent(c_);
        const Bitboard occWithoutKing = occ_ & ~(Bitboard{1} << s);
        Bitboard targets = kingTargets[s] & notOwn_;
        for (const signed char* t = stepOrders.king[s]; targets; ++t) {
            if (*t < 0 || !((targets >> *t) & 1)) continue;
            targets &= ~(Bitboard{1} << *t);
            if (!attackedBy(p_, *t, them, occWithoutKing) && emit(*t)) return true;
        }
        // Castling: east, then west.
        if (!((p_.castleRights >> s) & 1) || checkers_) return false;
        return castle(s, +1) || castle(s, -1);
    }

    // The rules of castling as isLegal states them: the king's and the rook's home squares
    // still in castleRights, nothing between them, and neither the king's square, the
    // square it crosses nor its destination attacked. The king cannot then be in check
    // after the move: the rook it passes shields the only line the move opens.
    bool castle(int s, int direction) {
        const int file = (s & 7) + 2 * direction;
        if (file < 0 || file > 7) return false;
        const int rookSquare = (s & ~7) + (direction > 0 ? 7 : 0);
        if (!((p_.castleRights >> rookSquare) & 1)) return false;
        if (lines::masks.between[s][rookSquare] & occ_) return false;
        const Colour them = opponent(c_);
        const int to = s + 2 * direction;
        if (attackedBy(p_, to, them, occ_) || attackedBy(p_, s + direction, them, occ_)) return false;
        return emit(to);
    }

    // Pawn targets of all pawns at once: for each kind of step, the squares reached. A
    // target's origin is fixed by the step, so one pawn's moves are read off by testing the
    // bits in front of it. Pinned pawns, and pawns that could reach an en passant target,
    // are handled one by one instead.
    void preparePawns() {
        constexpr Bitboard fileA = fileAMask, fileH = fileAMask << 7;
        const Bitboard pawns = p_.kindBoards[Pawn] & ~notOwn_;
        const Bitboard empty = ~occ_, enemy = occ_ & notOwn_, ep = p_.enPassant;
        if (c_ == White) {
            single_ = (pawns << 8) & empty;
            double_ = ((single_ & 0x0000000000FF0000ULL) << 8) & empty;
            east_ = ((pawns & ~fileH) << 9) & enemy;
            west_ = ((pawns & ~fileA) << 7) & enemy;
            slowPawns_ = (ep >> 8) | ((ep & ~fileA) >> 9) | ((ep & ~fileH) >> 7);
        } else {
            single_ = (pawns >> 8) & empty;
            double_ = ((single_ & 0x0000FF0000000000ULL) >> 8) & empty;
            east_ = ((pawns & ~fileH) >> 7) & enemy;
            west_ = ((pawns & ~fileA) >> 9) & enemy;
            slowPawns_ = (ep << 8) | ((ep & ~fileA) << 7) | ((ep & ~fileH) << 9);
        }
        slowPawns_ |= pinned_;
        single_ &= checkMask_;
        double_ &= checkMask_;
        east_ &= checkMask_;
        west_ &= checkMask_;
    }

    bool pawn(int s) {
        if ((slowPawns_ >> s) & 1) return slowPawn(s);
        const bool white = c_ == White;
        const int forward = white ? 8 : -8, east = white ? 9 : -7, west = white ? 7 : -9;
        const int file = s & 7, rank = s >> 3;
        if (rank == (white ? 7 : 0)) return false;  // never in play; nothing lies ahead
        int targets[4];
        targets[0] = rank == (white ? 1 : 6) && ((double_ >> (s + 2 * forward)) & 1) ? s + 2 * forward : -1;
        targets[1] = (single_ >> (s + forward)) & 1 ? s + forward : -1;
        targets[2] = file < 7 && ((east_ >> (s + east)) & 1) ? s + east : -1;
        targets[3] = file > 0 && ((west_ >> (s + west)) & 1) ? s + west : -1;
        return emitPawn(targets, rank == (white ? 6 : 1));
    }

    // One pawn at a time, with its pin line; moves onto an en passant target go through
    // isLegal.
    bool slowPawn(int s) {
        const bool white = c_ == White;
        const int forward = white ? 8 : -8;
        const int east = white ? 9 : -7, west = white ? 7 : -9;
        const int file = s & 7, rank = s >> 3;
        const Bitboard mask = targetMask(s);
        const Bitboard enemy = occ_ & notOwn_;

        int targets[4];  // double, single, east, west; -1 for none
        auto legal = [&](int to, bool capture) {
            const Bitboard b = Bitboard{1} << to;
            if (b & p_.enPassant) return p_.isLegal(Move(squareOf(s), squareOf(to), sharedPiece(c_, Pawn)));
            return capture ? (b & enemy & mask) != 0 : !(b & occ_) && (b & mask);
        };
        const int single = s + forward;
        const bool singleOnBoard = rank + (white ? 1 : -1) >= 0 && rank + (white ? 1 : -1) <= 7;
        const bool doubleStep = rank == (white ? 1 : 6);
        targets[0] = doubleStep && !((occ_ >> single) & 1) && legal(s + 2 * forward, false) ? s + 2 * forward : -1;
        targets[1] = singleOnBoard && legal(single, false) ? single : -1;
        targets[2] = singleOnBoard && file < 7 && legal(s + east, true) ? s + east : -1;
        targets[3] = singleOnBoard && file > 0 && legal(s + west, true) ? s + west : -1;
        return emitPawn(targets, rank == (white ? 6 : 1));
    }

    // A pawn's legal targets in the order of the rules: two squares ahead, one ahead, the
    // east capture, the west capture. On reaching the last rank each is a queen move in that
    // order, followed by the rook, bishop and knight versions of the west capture, the east
    // capture and the advance.
    bool emitPawn(const int (&targets)[4], bool promotes) {
        if (!promotes) {
            for (const int t : targets)
                if (t >= 0 && emit(t)) return true;
            return false;
        }
        for (int i = 1; i < 4; ++i)
            if (targets[i] >= 0 && emit(targets[i], Queen)) return true;
        for (int i = 3; i >= 1; --i) {
            if (targets[i] < 0) continue;
            for (const PieceKind k : {Rook, Bishop, Knight})
                if (emit(targets[i], k)) return true;
        }
        return false;
    }

    const Position& p_;
    const Colour c_;
    MoveList& out_;
    Bitboard occ_ = 0, notOwn_ = 0;
    Bitboard checkMask_ = 0, pinned_ = 0;
    Square from_;                // the piece whose moves are being written
    const Piece* piece_ = nullptr;
    Bitboard single_ = 0, double_ = 0, east_ = 0, west_ = 0, slowPawns_ = 0;
    int king_ = 0, checkers_ = 0;
};

}  // namespace

MoveList Position::generateMoves(Colour c, bool stopAtFirst) const {
    assert(kingSquare[c].onBoard() && hasSquare(kindBoards[King] & colourBoards[c], kingSquare[c]));
    MoveList moves;
    if (stopAtFirst) {
        Generator<true>(*this, c, moves).run();
    } else {
        Generator<false>(*this, c, moves).run();
    }
    return moves;
}

}  // namespace tarn
