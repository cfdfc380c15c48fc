// The straightforward move generator, kept as the yardstick for the fast one in
// MoveGen.cpp: candidates square by square from each piece's movement pattern, each put
// through isLegal (which tries the move on a copy of the position). Tests require the two
// to give the same moves in the same order; the benchmarks show what the fast one saves.
#pragma once

#include "rules/Position.h"

namespace tarn {

MoveList referenceMoves(const Position& p, Colour c, bool stopAtFirst = false);

}  // namespace tarn
