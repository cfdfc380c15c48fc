// Where each piece of a frame stands, as plain values: the piece set works them out once per
// frame from its animations (PieceSet::poses), the frame's snapshot carries them, and every
// pass that draws pieces draws exactly these. Two frames with equal poses draw their pieces
// alike, so comparing poses tells which pieces a frame must draw again.
#pragma once

#include "rules/Piece.h"

#include <vector>

namespace tarn {

struct PiecePose {
    Piece piece{White, Pawn};
    double x = 0, y = 0, z = 0;  // the point it stands on, in board units (see Camera.h)
    bool inCheck = false;        // a king in check, tinted red
    bool held = false;           // held at the pointer: half-clear, with a rim
    bool operator==(const PiecePose&) const = default;
};

// In the order drawn: the sliding pieces, the board from a1 to h8, the held piece last.
using PiecePoses = std::vector<PiecePose>;

}  // namespace tarn
