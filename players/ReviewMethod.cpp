// The review's arithmetic: see players/ReviewMethod.h for the formulas.
#include "players/ReviewMethod.h"

#include <algorithm>
#include <cmath>

namespace tarn {

namespace {

// Turns evaluations into winning chances, then Win%, and rates a move by how far its mover's Win%
// falls. Evaluations are from White's side, so winPercentFor flips them for Black before scoreMove
// compares before with after. Accuracy and class both come from that fall, and summarise totals
// them per side.
constexpr double chanceSlope = 0.00368208;

}  // namespace

double winningChances(const PositionEval& e) {
    if (e.isMate) return e.mating() == White ? 1.0 : -1.0;
    // Logistic curve from -1 to 1, with 0 for an even position: 100 centipawns give about 0.18, a
    // Win% of about 59.
    return 2.0 / (1.0 + std::exp(-chanceSlope * e.centipawns)) - 1.0;
}

double winPercent(const PositionEval& e) { return 50.0 + 50.0 * winningChances(e); }

double winPercentFor(const PositionEval& e, Colour side) {
    const double white = winPercent(e);
    return side == White ? white : 100.0 - white;
}

// A fall of 10 points, say 60 to 50, gives about 63.6. The clamp matters at both ends: a gain
// would exceed 100 and a large fall would go below 0.
double moveAccuracy(double winPercentBefore, double winPercentAfter) {
    const double raw = 103.1668 * std::exp(-0.04354 * (winPercentBefore - winPercentAfter)) - 3.1669;
    return std::clamp(raw, 0.0, 100.0);
}

MoveClass classOfFall(double fall) {
    // Compared in hundredths, so that a fall of exactly 0.3 (15 Win% points, which floating
    // point may give as 0.29999999) is a blunder as the method says.
    const double hundredths = std::round(fall * 1e9) / 1e7;
    if (hundredths >= 30) return MoveClass::Blunder;
    if (hundredths >= 20) return MoveClass::Mistake;
    if (hundredths >= 10) return MoveClass::Inaccuracy;
    return MoveClass::Good;
}

const char* classMark(MoveClass c) {
    switch (c) {
    case MoveClass::Inaccuracy: return "?!";
    case MoveClass::Mistake: return "?";
    case MoveClass::Blunder: return "??";
    case MoveClass::Good: break;
    }
    return "";
}

int classNag(MoveClass c) {
    switch (c) {
    case MoveClass::Inaccuracy: return 6;
    case MoveClass::Mistake: return 2;
    case MoveClass::Blunder: return 4;
    case MoveClass::Good: break;
    }
    return 0;
}

const char* className(MoveClass c) {
    switch (c) {
    case MoveClass::Inaccuracy: return "Inaccuracy";
    case MoveClass::Mistake: return "Mistake";
    case MoveClass::Blunder: return "Blunder";
    case MoveClass::Good: break;
    }
    return "";
}

// A best move is never marked, yet its accuracy still follows the fall. Otherwise, 60 to 48 is a
// fall of 12 / 50 = 0.24, a Mistake.
void scoreMove(ReviewedMove& move) {
    if (move.forced) {
        move.accuracy = 100;
        move.moveClass = MoveClass::Good;
        return;
    }
    const double before = winPercentFor(move.before, move.mover);
    const double after = winPercentFor(move.after, move.mover);
    move.accuracy = moveAccuracy(before, after);
    // Win% is 50 + 50 * wc, so the fall of wc is the fall of Win% over 50.
    move.moveClass = move.bestPlayed ? MoveClass::Good : classOfFall((before - after) / 50.0);
}

SideSummary summarise(const std::vector<ReviewedMove>& moves, Colour side) {
    SideSummary s;
    double total = 0;
    for (const ReviewedMove& m : moves) {
        if (m.mover != side) continue;
        ++s.moves;
        total += m.accuracy;
        s.inaccuracies += m.moveClass == MoveClass::Inaccuracy;
        s.mistakes += m.moveClass == MoveClass::Mistake;
        s.blunders += m.moveClass == MoveClass::Blunder;
    }
    // With no moves for this side the division is skipped and accuracy keeps its initial value.
    if (s.moves > 0) s.accuracy = total / s.moves;
    return s;
}

}  // namespace tarn
