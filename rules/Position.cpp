// Piece placement, the attacker query, move execution with its captures, castling,
// en passant and promotion, the repetition key and the insufficient-material test.
#include "rules/Position.h"

#include "rules/AttackTables.h"

namespace tarn {

// Keeps a chess position as bitboards by kind and by colour, with piece counts and king squares
// that must change in step with them. Set-up goes through addPiece, which counts a new piece;
// applyMove shifts pieces already counted with placePiece and removePiece, while capture lowers
// the victim's counts. The queries read the boards and change nothing. Clearing leaves kingSquare
// as it was, so it means nothing until a king is placed.
void Position::clear() {
    for (int c = 0; c < 2; ++c) {
        pieceCount[c] = 0;
        colourBoards[c] = 0;
        for (int k = 0; k < 6; ++k) kindCount[c][k] = 0;
    }
    for (Bitboard& b : kindBoards) b = 0;
    enPassant = 0;
    castleRights = initialCastleRights;
}

// Counts rise before placePiece, whose capture lowers those of a piece already on s: a white
// knight added over a black rook leaves one knight more and one rook fewer.
void Position::addPiece(const Piece& piece, Square s) {
    ++pieceCount[piece.colour];
    ++kindCount[piece.colour][piece.kind];
    placePiece(piece, s);
}

void Position::placePiece(Colour c, PieceKind k, Square s) {
    const Bitboard b = bit(s);
    // The occupant goes before the new bits are set, because capture reads the victim's kind and
    // colour from the boards.
    if (occupancy() & b) capture(s);
    kindBoards[k] |= b;
    colourBoards[c] |= b;
    if (k == King) kingSquare[c] = s;
}

// On an empty square the victim would pass for Black and pieceCount[Black] would drop, so callers
// must know that s is occupied.
void Position::capture(Square s) {
    const Bitboard b = bit(s);
    const Colour victim = (colourBoards[White] & b) ? White : Black;
    for (int k = Pawn; k <= King; ++k) {
        if (kindBoards[k] & b) {
            --kindCount[victim][k];
            break;
        }
    }
    --pieceCount[victim];
    removePiece(s);
}

// Leaves the counts alone, which suits a piece that is only changing squares.
void Position::removePiece(Square s) {
    const Bitboard keep = ~bit(s);
    for (Bitboard& kb : kindBoards) kb &= keep;
    colourBoards[Black] &= keep;
    colourBoards[White] &= keep;
}

// Null for an empty square. The pointer leads to a shared descriptor, not into this position, so
// it outlives later moves.
const Piece* Position::pieceAt(Square s) const {
    const Bitboard b = bit(s);
    if (!(occupancy() & b)) return nullptr;
    const Colour c = (colourBoards[White] & b) ? White : Black;
    for (int k = Pawn; k <= King; ++k)
        if (kindBoards[k] & b) return sharedPiece(c, static_cast<PieceKind>(k));
    return nullptr;
}

Bitboard Position::attackers(Square s, Colour c) const {
    const Bitboard occ = occupancy();
    const Bitboard enemy = colourBoards[opponent(c)];
    const int i = s.index();
    Bitboard a = pawnAttackers[c][i] & kindBoards[Pawn];
    a |= knightTargets[i] & kindBoards[Knight];
    a |= kingTargets[i] & kindBoards[King];
    // Occupancy selects the table entry for each line through s. Queens are in this mask and the
    // diagonal one; colour is sorted out by the enemy mask at the end.
    a |= (rankAttacks[i][rankIndex(occ, s)] | fileAttacks[i][fileIndex(occ, s)]) &
         (kindBoards[Rook] | kindBoards[Queen]);
    a |= (diagonalAttacks[i][diagonalIndex(occ, s)] | antiDiagonalAttacks[i][antiDiagonalIndex(occ, s)]) &
         (kindBoards[Bishop] | kindBoards[Queen]);
    return a & enemy;
}

// The from square must hold a piece, and move.piece must describe it, since updateRights relies on
// that.
void Position::applyMove(const Move& move) {
    const Piece* mover = pieceAt(move.from);
    const Colour c = mover->colour;
    PieceKind k = mover->kind;
    const Square from = move.from, to = move.to;

    if (k == Pawn) {
        // 1. En passant captures and promotion.
        if (isEnPassantTarget(to) && c == White) {
            // The victim stands behind the target: after d7-d5, e5xd6 takes the pawn on d5. The
            // target itself is empty, so placePiece captures nothing.
            capture(to.south());
        } else if (isEnPassantTarget(to) && c == Black) {
            capture(to.north());
        } else if (to.rankNumber() == 8 || to.rankNumber() == 1) {
            // A move whose promotion kind is not yet chosen (or is no kind a pawn may become)
            // still has to be tried out by isLegal, whose answer does not depend on the kind:
            // it becomes a queen rather than an index past the per-kind tables.
            const bool chosen = move.promotion >= Rook && move.promotion <= Queen;
            k = chosen ? static_cast<PieceKind>(move.promotion) : Queen;
            --kindCount[c][Pawn];
            ++kindCount[c][k];
        }
    } else if (k == King && move.fileDelta() == -2) {
        // 2. Castling toward the a-file.
        const Square rookSquare = c == White ? Square(0, 0) : Square(0, 7);
        placePiece(*pieceAt(rookSquare), from.west());
        removePiece(rookSquare);
        // updateRights sees just the king's two squares, so the rook's corner is dropped here.
        castleRights &= ~bit(rookSquare);
    } else if (k == King && move.fileDelta() == 2) {
        // 3. Castling toward the h-file.
        const Square rookSquare = c == White ? Square(7, 0) : Square(7, 7);
        placePiece(*pieceAt(rookSquare), from.east());
        removePiece(rookSquare);
        castleRights &= ~bit(rookSquare);
    }
    placePiece(c, k, to);  // 4. whatever stands on `to` is captured
    removePiece(from);     // 5.
    updateRights(move);    // 6.
}

void Position::updateRights(const Move& move) {
    const Colour c = move.piece->colour;
    const PieceKind k = move.piece->kind;
    // White's move clears rank 6 and Black's rank 3, so a target lasts for one reply.
    enPassant &= ~(c == Black ? rankMask(Square(0, 2)) : rankMask(Square(0, 5)));
    // A rook taken on its corner loses its right too: Rh1xh8 clears h8 here and h1 in the last
    // line.
    castleRights &= ~bit(move.to);
    if (k == Queen || k == Knight || k == Bishop) return;
    if (k == Pawn) {
        if (move.rankDistance() != 2) return;
        enPassant |= bit(c == White ? move.from.north() : move.from.south());
        return;
    }
    castleRights &= ~bit(move.from);
}

RepetitionKey Position::repetitionKey() const {
    RepetitionKey key;
    key.pawns = kindBoards[Pawn];
    key.rooks = kindBoards[Rook];
    key.knights = kindBoards[Knight];
    key.bishops = kindBoards[Bishop];
    key.queens = kindBoards[Queen];
    key.black = colourBoards[Black];
    key.white = colourBoards[White];
    // A target on e3 is bit 20 and becomes flag bit 4.
    std::uint32_t flags = static_cast<std::uint32_t>((enPassant >> 16) & 0xFF);
    flags |= static_cast<std::uint32_t>((enPassant >> 40) & 0xFF) << 8;
    // Both squares are needed, so a rook bit left over after the king has moved does not make
    // equal positions differ.
    auto holds = [this](int a, int b) { return (castleRights & bit(Square(a))) && (castleRights & bit(Square(b))); };
    if (holds(0, 4)) flags |= 1u << 17;
    if (holds(7, 4)) flags |= 1u << 18;
    if (holds(56, 60)) flags |= 1u << 19;
    if (holds(63, 60)) flags |= 1u << 20;
    key.flags = flags;
    return key;
}

bool Position::isInsufficientMaterial() const {
    const int total = pieceCount[Black] + pieceCount[White];
    if (total >= 4) return false;
    // Assumes both kings are on the board; a third piece then decides, and a lone knight or bishop
    // is not enough.
    if (total == 2) return true;
    for (int c = 0; c < 2; ++c)
        if (kindCount[c][Pawn] || kindCount[c][Rook] || kindCount[c][Queen]) return false;
    return true;
}

bool Position::isConsistent() const {
    if (colourBoards[Black] & colourBoards[White]) return false;
    Bitboard all = 0;
    for (int k = 0; k < 6; ++k) {
        if (all & kindBoards[k]) return false;
        all |= kindBoards[k];
    }
    if (all != occupancy()) return false;
    for (int c = 0; c < 2; ++c) {
        int sum = 0;
        for (int k = 0; k < 6; ++k) {
            if (kindCount[c][k] != countBits(kindBoards[k] & colourBoards[c])) return false;
            sum += kindCount[c][k];
        }
        if (sum != pieceCount[c]) return false;
        const Bitboard kings = kindBoards[King] & colourBoards[c];
        // A side without a king passes. onBoard is asked first because an unset king square has
        // index -9.
        if (kings && !(kingSquare[c].onBoard() && hasSquare(kings, kingSquare[c]))) return false;
    }
    return true;
}

}  // namespace tarn
