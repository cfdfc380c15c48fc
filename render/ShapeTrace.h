// What one pass of pieces draws, shape by shape: which model, where (the whole modelview
// matrix, camera included), in which colour and how. A piece set records it instead of
// drawing (PieceSet::traceShapes); two passes with equal traces under the same projection,
// viewport and lights draw the same pixels, which is what lets a frame reuse a layer drawn
// from the pieces in an earlier frame (StillLayers).
#pragma once

#include <array>
#include <vector>

namespace tarn {

struct ShapeRecord {
    int model = 0;                  // the piece set's own number for the shape drawn
    std::array<float, 16> modelview{};
    std::array<float, 4> colour{};  // the current colour, alpha included
    bool blended = false;
    bool outline = false;           // drawn as lines (a held piece's rim)

    bool operator==(const ShapeRecord&) const = default;
};

using ShapeTrace = std::vector<ShapeRecord>;

}  // namespace tarn
