// Whether a side could still checkmate by some series of legal moves, however badly the other
// side played: what decides a flag that falls (the side out of time loses unless the other
// side cannot mate, which is a draw). The answer errs towards "can mate", as the chess web
// sites' does: it says "cannot" only where that is certain, so that a side whose time has
// run out never escapes with a draw it was not owed.
#pragma once

#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

// False only where no mate is possible:
// - `side` has its king alone;
// - `side` has king and one knight, and the other side its king alone (with anything more
//   the other side's own pieces can hem its king in);
// - neither side has anything but its king and bishops, and every bishop on the board stands
//   on squares of one colour (such bishops never stand on or attack the squares of the other
//   colour; every king has at least two neighbours of that colour, beside it along a rank or
//   file, which only the mating king could cover, and no square the mating king may stand on
//   covers them all).
// True for everything else, pawns included (they may promote).
bool canEverMate(const Position& position, Colour side);

}  // namespace tarn
