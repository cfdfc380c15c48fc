// Plain turned shapes that stand in for a piece model that could not be read, so that a
// game with a missing or damaged model file stays playable. The piece set loads them on the
// loading thread like a model file; each kind keeps the height and width of its own model,
// in the models' units, so a stand-in stands at the size of the piece it replaces.
#pragma once

#include <string>

#include "rules/Types.h"

namespace tarn {

// OBJ text of a closed surface turned about the y axis from the kind's profile, standing on
// y = 0, triangles wound counter-clockwise seen from outside.
std::string standInObj(PieceKind kind);

}  // namespace tarn
