// The complete board state: where every piece stands, the counts, the open en passant
// targets and the castling rights. A plain value with no heap storage, copied freely (the
// search copies one per move tried). It does not know whose turn it is: every query that
// depends on a side takes the Colour. Move generation and legality are in MoveGen.cpp.
#pragma once

#include <cstdint>

#include "rules/Bitboard.h"
#include "rules/Move.h"
#include "rules/Piece.h"
#include "rules/Square.h"
#include "rules/Types.h"

namespace tarn {

// The twelve piece descriptors that positions hand out, subscripted [colour * 6 + kind].
inline constexpr Piece sharedPieces[12] = {
    {Black, Pawn}, {Black, Rook}, {Black, Knight}, {Black, Bishop}, {Black, Queen}, {Black, King},
    {White, Pawn}, {White, Rook}, {White, Knight}, {White, Bishop}, {White, Queen}, {White, King}};

constexpr const Piece* sharedPiece(Colour c, PieceKind k) { return &sharedPieces[c * 6 + k]; }

// Identifies a position for the repetition count. Flags word:
//   bits 0-7   en passant targets on rank 3, bit i for file i
//   bits 8-15  en passant targets on rank 6
//   bit 16     side to move is White (set by the game record, clear here)
//   bit 17     castleRights holds a1 and e1     bit 18  holds h1 and e1
//   bit 19     castleRights holds a8 and e8     bit 20  holds h8 and e8
struct RepetitionKey {
    Bitboard pawns = 0, rooks = 0, knights = 0, bishops = 0, queens = 0;
    Bitboard black = 0, white = 0;
    std::uint32_t flags = 0;
    bool operator==(const RepetitionKey&) const = default;
};

inline constexpr Bitboard initialCastleRights = 0x9100000000000091ULL;  // a1 e1 h1 a8 e8 h8

struct Position {
    std::int32_t pieceCount[2];
    std::int32_t kindCount[2][6];
    Bitboard kindBoards[6];
    Bitboard colourBoards[2];
    Bitboard enPassant;
    Bitboard castleRights;
    Square kingSquare[2];

    Position() { clear(); }

    void clear();
    void addPiece(const Piece& piece, Square s);
    void placePiece(const Piece& piece, Square s) { placePiece(piece.colour, piece.kind, s); }
    void placePiece(Colour c, PieceKind k, Square s);
    void removePiece(Square s);

    Bitboard occupancy() const { return colourBoards[Black] | colourBoards[White]; }
    const Piece* pieceAt(Square s) const;
    bool isOccupied(Square s) const { return hasSquare(occupancy(), s); }
    bool isEnPassantTarget(Square s) const { return hasSquare(enPassant, s); }

    // Pieces of opponent(c) that attack s (s may be empty or hold any piece).
    Bitboard attackers(Square s, Colour c) const;
    bool inCheck(Colour c) const { return attackers(kingSquare[c], c) != 0; }

    // Executes a move that has passed isLegal: captures, castling, en passant, promotion.
    void applyMove(const Move& move);
    RepetitionKey repetitionKey() const;
    bool isInsufficientMaterial() const;

    // Legality and generation (MoveGen.cpp).
    bool isLegal(const Move& move) const;
    bool pathClear(Square from, Square to) const;
    bool leavesKingInCheck(const Move& move) const;
    MoveList generateMoves(Colour c, bool stopAtFirst = false) const;
    bool isCheckmated(Colour c) const { return inCheck(c) && generateMoves(c, true).empty(); }
    bool isStalemated(Colour c) const { return !inCheck(c) && generateMoves(c, true).empty(); }

    // Debug aid for tests: boards, counts and king squares agree with each other.
    bool isConsistent() const;

private:
    // Takes the piece on an occupied square off the board, counts included.
    void capture(Square s);
    void updateRights(const Move& move);
};

}  // namespace tarn
