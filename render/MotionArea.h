// Where a region of the board's space shows in the window: a piece (PieceSet::boxOf), its
// mirror image in the board and its shadow on it, or a square, projected with the camera that
// applyCamera sets for a view and a window size, worked out here without OpenGL. The frame
// renderer draws a frame only within the boxes of what changed since the frame last shown
// (FrameRenderer::changedArea).
//
// Pure arithmetic, on any thread; outsideDrawnPart alone reads the current OpenGL state.
#pragma once

#include <array>
#include <optional>

#include "render/Camera.h"
#include "render/PartialPresent.h"

namespace tarn {

// A box of the board's space, as the pieces are drawn in it: x along the files from a1's
// corner, y up from the board's top, z toward the eighth rank (negative).
struct BoardBox {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    // The smallest box holding both.
    BoardBox joined(const BoardBox& other) const;
};

// What a scene frame was seen through.
struct SceneCamera {
    std::array<double, 16> modelview{}, projection{};
    std::array<int, 4> viewport{};
    double yaw = 0, pitch = 0;  // the view's, which turn the shadows' light
    bool operator==(const SceneCamera&) const = default;

    // The camera applyCamera sets for the view in a window of that size (its viewport), and
    // resizeGL's projection.
    static SceneCamera of(const View& view, int width, int height);
    // Where point p (homogeneous, of the modelview's space) shows, in window pixels from the
    // bottom left; nothing when it lies at or behind the eye.
    std::optional<std::array<double, 2>> toWindow(const std::array<double, 4>& p) const;
};

// The window box (pixels from the bottom left, inside the viewport, with a margin of two
// pixels) covering `box` seen through `camera` (unless not `itself`), with its mirror image
// below the board when `reflections` and its shadow on the board when `shadows`. Nothing when
// a corner lies at or behind the eye, or the box misses the viewport.
std::optional<PixelBox> windowBoxOf(const BoardBox& box, const SceneCamera& camera, bool reflections, bool shadows,
                                    bool itself = true);

// The smallest box holding both.
PixelBox joined(const PixelBox& a, const PixelBox& b);

// Within a part of a frame (the scissor test on): the rectangle from (x0, y0) to (x1, y1) in the plane
// z = 0 of the current modelview matrix lies wholly outside the box, so all that drawing it
// gives is clipped away. False outside a part, and wherever a corner lies at or behind the eye.
bool outsideDrawnPart(double x0, double y0, double x1, double y1);

}  // namespace tarn
