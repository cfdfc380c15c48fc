// The reference search and evaluation, one step after another as the algorithm reads.
#include "tests/players/oracle/ReferenceSearch.h"

#include <array>
#include <cstdlib>

#include "rules/AttackTables.h"

namespace tarn::reference {

namespace {

using Board = std::int32_t[8][8];  // [row][file], row 0 is rank 8

const Board bishopBoard = {
    {-5, -5, -5, -5, -5, -5, -5, -5}, {-5, 10, 5, 10, 10, 5, 10, -5}, {-5, 5, 3, 12, 12, 3, 5, -5},
    {-5, 3, 12, 3, 3, 12, 3, -5},     {-5, 3, 12, 3, 3, 12, 3, -5},   {-5, 5, 3, 12, 12, 3, 5, -5},
    {-5, 10, 5, 10, 10, 5, 10, -5},   {-5, -5, -5, -5, -5, -5, -5, -5}};
const Board knightBoard = {
    {-10, -5, -5, -5, -5, -5, -5, -10}, {-5, 0, 0, 3, 3, 0, 0, -5},   {-5, 0, 5, 5, 5, 5, 0, -5},
    {-5, 0, 5, 10, 10, 5, 0, -5},       {-5, 0, 5, 10, 10, 5, 0, -5}, {-5, 0, 5, 5, 5, 5, 0, -5},
    {-5, 0, 0, 3, 3, 0, 0, -5},         {-10, -5, -5, -5, -5, -5, -5, -10}};
// Rows run from rank 8 down to rank 1, so the second row is rank 7, one step from promotion. A
// pawn on e2 reads -5 and on e4 reads 8, so e2-e4 gains 13 points. The bishop and knight tables
// are the same from both ends and need no second copy; this one does, and blackPawnBoard holds its
// rows in reverse order.
const Board whitePawnBoard = {
    {0, 0, 0, 0, 0, 0, 0, 0},     {5, 10, 15, 20, 20, 15, 10, 5}, {4, 8, 12, 16, 16, 12, 8, 4},
    {3, 6, 9, 12, 12, 9, 6, 3},   {2, 4, 6, 8, 8, 6, 4, 2},       {1, 2, 3, 4, 4, 3, 2, 1},
    {0, 0, 0, -5, -5, 0, 0, 0},   {0, 0, 0, 0, 0, 0, 0, 0}};
const Board blackPawnBoard = {
    {0, 0, 0, 0, 0, 0, 0, 0},       {0, 0, 0, -5, -5, 0, 0, 0},   {1, 2, 3, 4, 4, 3, 2, 1},
    {2, 4, 6, 8, 8, 6, 4, 2},       {3, 6, 9, 12, 12, 9, 6, 3},   {4, 8, 12, 16, 16, 12, 8, 4},
    {5, 10, 15, 20, 20, 15, 10, 5}, {0, 0, 0, 0, 0, 0, 0, 0}};
const Board whiteKingBoard = {
    {-55, -55, -89, -89, -89, -89, -55, -55}, {-34, -34, -55, -55, -55, -55, -34, -34},
    {-21, -21, -34, -34, -34, -34, -21, -21}, {-13, -13, -21, -21, -21, -21, -13, -13},
    {-8, -8, -13, -13, -13, -13, -8, -8},     {-5, -5, -8, -8, -8, -8, -5, -5},
    {-3, -3, -5, -5, -5, -5, -3, -3},         {2, 10, 4, 0, 0, 7, 10, 2}};
const Board blackKingBoard = {
    {2, 10, 4, 0, 0, 7, 10, 2},               {-3, -3, -5, -5, -5, -5, -3, -3},
    {-5, -5, -8, -8, -8, -8, -5, -5},         {-8, -8, -13, -13, -13, -13, -8, -8},
    {-13, -13, -21, -21, -21, -21, -13, -13}, {-21, -21, -34, -34, -34, -34, -21, -21},
    {-34, -34, -55, -55, -55, -55, -34, -34}, {-55, -55, -89, -89, -89, -89, -55, -55}};
// Reads the same from either end, so both colours share it. It rewards a centralised king, where
// the two middlegame tables punish one for leaving its back rows.
const Board kingEndgameBoard = {
    {-5, -3, -1, 0, 0, -1, -3, -5}, {-3, 5, 5, 5, 5, 5, 5, -3},     {-1, 5, 10, 10, 10, 10, 5, -1},
    {0, 5, 10, 15, 15, 10, 5, 0},   {0, 5, 10, 15, 15, 10, 5, 0},   {-1, 5, 10, 10, 10, 10, 5, -1},
    {-3, 5, 5, 5, 5, 5, 5, -3},     {-5, -3, -1, 0, 0, -1, -3, -5}};

// The table's entry for the square with index s.
std::int32_t at(const Board& board, int s) { return board[7 - s / 8][s % 8]; }

// The king falls to the default of 0; evaluate() scores it apart from the other material.
std::int32_t value(PieceKind k) {
    switch (k) {
        case Pawn: return 100;
        case Rook: return 500;
        case Knight: return 310;
        case Bishop: return 325;
        case Queen: return 900;
        default: return 0;
    }
}

std::int32_t isolatedPenalty(int file) {
    switch (file) {
        case 0: case 7: return 12;
        case 1: case 6: return 14;
        case 2: case 5: return 16;
        default: return 20;
    }
}

int countBits(Bitboard b) {
    int n = 0;
    for (int i = 0; i < 64; ++i)
        if (b & (Bitboard{1} << i)) ++n;
    return n;
}

// Looks at the whole neighbouring files, so an own pawn far ahead or behind still counts as a
// neighbour, while one on the same file does not. Pawns on the a and h files have one neighbouring
// file, since the other square is off the board.
bool isIsolatedPawn(const Position& position, Square s, Colour c) {
    const Bitboard ownPawns = position.kindBoards[Pawn] & position.colourBoards[c];
    const Square east = s.east(), west = s.west();
    if (east.onBoard() && (ownPawns & fileMask(east))) return false;
    if (west.onBoard() && (ownPawns & fileMask(west))) return false;
    return true;
}

}  // namespace

// The score is in points from the view of a: positive is good for a, whichever side is to move.
std::int32_t evaluate(const Position& position, Colour a) {
    std::int32_t score = 0;
    // Non-king material of both sides together, which decides the endgame switch. A full set is
    // 3970 a side, 7940 in all.
    std::int32_t total = 0;
    // The squares of each kind in board order. Arrays, not vectors: a search evaluates millions
    // of leaves, and their allocations were a third of its time in the instrumented builds.
    std::array<Square, 64> lists[6];
    int counts[6] = {};

    // 1. Material pass.
    for (int i = 0; i < 64; ++i) {
        const Square s(i);
        const Piece* p = position.pieceAt(s);
        if (!p) continue;
        lists[p->kind][counts[p->kind]++] = s;
        if (p->kind != King) {
            score += p->colour == a ? value(p->kind) : -value(p->kind);
            total += value(p->kind);
        } else if (!position.isCheckmated(p->colour)) {
            // With neither king mated the two terms cancel. A mated king adds nothing, so the
            // other side's 100000 stays and outweighs ordinary material and positional terms.
            score += p->colour == a ? 100000 : -100000;
        }
    }

    // 2.
    const bool endgame = total < 3500;

    // 3. Positional pass.
    const Bitboard occupancy = position.occupancy();
    for (PieceKind kind : {Queen, Rook, Bishop, Knight, Pawn, King}) {
        for (int listed = 0; listed < counts[kind]; ++listed) {
            const Square s = lists[kind][listed];
            const Colour owner = position.pieceAt(s)->colour;
            const int i = s.index();
            std::int32_t term = 0;
            switch (kind) {
                case Queen:
                    if (endgame) {
                        const Square k = position.kingSquare[opponent(owner)];
                        // Two points lost for each file and rank between queen and enemy king. A
                        // queen on d1 against a king on e8 gets -2 * (1 + 7) = -16.
                        term = -2 * (std::abs(s.file - k.file) + std::abs(s.rank - k.rank));
                    }
                    break;
                case Rook: {
                    const int n = countBits(rankAttacks[i][rankIndex(occupancy, s)] |
                                            fileAttacks[i][fileIndex(occupancy, s)]);
                    // 5 squares give 6 points, 11 give 18, and 12 or more give 20. The continue
                    // skips the signed addition at the end of the loop, so the term is added once
                    // and never negated.
                    score += n < 12 ? 2 * n - 4 : 20;  // for every rook, whoever owns it
                    continue;
                }
                case Bishop: term = at(bishopBoard, i); break;
                case Knight: term = at(knightBoard, i); break;
                case Pawn:
                    term = owner == White ? at(whitePawnBoard, i) : at(blackPawnBoard, i);
                    if (isIsolatedPawn(position, s, owner)) term -= isolatedPenalty(s.file);
                    break;
                case King:
                    term = endgame ? at(kingEndgameBoard, i)
                                   : (owner == White ? at(whiteKingBoard, i) : at(blackKingBoard, i));
                    term -= 25 * countBits(position.attackers(s, owner));
                    break;
                default: break;
            }
            score += owner == a ? term : -term;
        }
    }
    // 4.
    return score;
}

// Even at d == 0 every legal move is made and the position after it evaluated, so depth d looks d
// + 1 plies ahead. d must not be negative: the leaf test is for exactly 0. position is a copy, and
// ply is the distance from the root.
std::int32_t search(Position position, Colour c, std::int32_t d, std::int32_t alpha, std::int32_t beta,
                    Move& best, std::uint64_t& nodes, std::int32_t ply) {
    ++nodes;
    // 1., 2.
    std::int32_t max = -2147483647;
    const MoveList moves = position.generateMoves(c, false);
    // No legal move: checkmated (nearer the root is worse) or stalemated.
    if (moves.empty()) return position.inCheck(c) ? -(2147483647 - ply) : 0;
    // 3.
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        // Gives the caller a legal move even if no score rises above the starting max. With no
        // legal moves the function has already returned and best is left as it was passed in.
        if (i == 0) best = m;
        Position child = position;
        child.applyMove(m);
        std::int32_t score;
        if (d == 0) {
            score = evaluate(child, c);
        } else {
            // Takes the reply found deeper down, so that it does not overwrite the caller's best.
            Move scratch;
            // The opponent's score is negated, and the window is negated and swapped with it: (10,
            // 50) here becomes (-50, -10) there.
            score = -search(child, opponent(c), d - 1, -beta, -alpha, scratch, nodes, ply + 1);
        }
        // Strictly greater, so of equal moves the first generated wins. The tests compare moves as
        // well as scores and depend on this tie-break.
        if (score > max) {
            max = score;
            best = m;
        }
        if (max > alpha) alpha = max;
        // A cutoff returns the bound, not the score found: with beta 50 and a move worth 70 the
        // result is 50.
        if (alpha >= beta) return beta;
    }
    // 4.
    return max;
}

}  // namespace tarn::reference
