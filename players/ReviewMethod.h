// How a reviewed game is scored, by the method lichess publishes: winning chances from an
// evaluation, a move's accuracy from the Win% its mover gave away, the class of a move from the
// fall of its mover's winning chances, and each side's accuracy and counts. Plain functions of
// plain values, used by the analysis (players/GameAnalysis.h), the annotated PGN and the window.
//
//   winning chances  wc(cp) = 2 / (1 + e^(-0.00368208 * cp)) - 1        (-1 ... 1)
//   Win%             50 + 50 * wc(cp)                                    (0 ... 100)
//   a mate counts as the mating side's certain win: Win% 100 for it, 0 for the other
//   accuracy         103.1668 * e^(-0.04354 * (Win% before - Win% after)) - 3.1669, clamped to 0 ... 100
//   inaccuracy ?!, mistake ?, blunder ??: the mover's wc falls by at least 0.1, 0.2, 0.3
//   (5, 10, 15 points of Win%). A move that was the only legal one is never marked and counts
//   100. The one the analysis itself would have played is never marked either (the evaluations
//   before and after it come from two searches, and what differs between them is the searches'
//   noise), but counts its accuracy from them like any other, so that the evaluations alone,
//   as a PGN record keeps them, give every accuracy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/Move.h"
#include "rules/Types.h"

namespace tarn {

// An evaluation of a position from White's side: centipawns, or a mate in `mate` moves
// (positive: White mates; 0 is the position where the side to move is checkmated, which then
// carries its winner in `mateWinner`).
struct PositionEval {
    bool isMate = false;
    std::int32_t centipawns = 0;  // when !isMate
    std::int32_t mate = 0;        // when isMate: moves to mate, signed as above
    Colour mateWinner = White;    // when isMate and mate == 0

    static PositionEval cp(std::int32_t value) { return {false, value, 0, White}; }
    static PositionEval mateIn(std::int32_t moves) { return {true, 0, moves, moves < 0 ? Black : White}; }
    // The side to move is checkmated: `winner` has won.
    static PositionEval mated(Colour winner) { return {true, 0, 0, winner}; }
    // The side that mates, for a mate score.
    Colour mating() const { return mate > 0 ? White : mate < 0 ? Black : mateWinner; }
    bool operator==(const PositionEval&) const = default;
};

// White's winning chances, -1 ... 1.
double winningChances(const PositionEval& e);
// White's Win%, 0 ... 100.
double winPercent(const PositionEval& e);
// `side`'s Win% (100 - White's for Black).
double winPercentFor(const PositionEval& e, Colour side);
// The accuracy of a move that took its mover from `before` to `after` Win% (the mover's own).
double moveAccuracy(double winPercentBefore, double winPercentAfter);

enum class MoveClass { Good, Inaccuracy, Mistake, Blunder };

// The class of a fall of the mover's winning chances by `fall` (on the -1 ... 1 scale).
MoveClass classOfFall(double fall);
// "?!", "?", "??", or "" for a good move.
const char* classMark(MoveClass c);
// The PGN annotation glyph: 6, 2, 4, or 0 for none.
int classNag(MoveClass c);
// "Inaccuracy", "Mistake", "Blunder", "".
const char* className(MoveClass c);

// One move as the review sees it: who played it, the evaluations around it, and what follows.
struct ReviewedMove {
    Colour mover = White;
    PositionEval before, after;
    bool forced = false;              // the only legal move
    bool bestPlayed = false;          // the move the analysis would have played
    double accuracy = 100;
    MoveClass moveClass = MoveClass::Good;
    std::optional<Move> better;       // the best move in the position before, for a marked move
};

// A move's accuracy and class from its evaluations (see above for forced and best moves).
void scoreMove(ReviewedMove& move);

struct SideSummary {
    double accuracy = 100;  // the mean of its moves' accuracies; 100 with no move
    int moves = 0;
    int inaccuracies = 0, mistakes = 0, blunders = 0;
};

// The side's accuracy and counts over the scored moves.
SideSummary summarise(const std::vector<ReviewedMove>& moves, Colour side);

}  // namespace tarn
