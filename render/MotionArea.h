// The part of the window that pieces moving by themselves (a slide, a sink) can still change
// before they come to rest. While nothing else on the screen moves and no event comes, the
// main loop draws a frame only within that part and shows only the part (PartialPresent):
// the pieces, their mirror image and their shadows cover a small box of the window, and the
// rest of the picture, the open menu's panel over it included, is the same as last shown.
//
// A piece set names the region of the board's space that its animations can touch until
// they end (PieceSet::movingArea); that region, its mirror image in the board and its
// shadow on it are projected with the camera of the last scene drawn. The region is the
// same in every frame of an animation, so the box does not depend on when within the frame
// the animation steps, and it holds where the pieces stood in the frame last shown.
//
// Calls, on the main thread with the context current: SceneCamera::current right after the
// frame's camera is applied; windowBoxOf whenever a box is wanted.
#pragma once

#include <GL/gl.h>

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
    std::array<GLint, 4> viewport{};
    double yaw = 0, pitch = 0;  // the view's, which turn the shadows' light
    bool operator==(const SceneCamera&) const = default;

    // The current matrices and viewport, with the view they were applied for.
    static SceneCamera current(const View& view);
    // Where point p (homogeneous, of the modelview's space) shows, in window pixels from the
    // bottom left; nothing when it lies at or behind the eye.
    std::optional<std::array<double, 2>> toWindow(const std::array<double, 4>& p) const;
};

// The window box (pixels from the bottom left, inside the viewport, with a margin of two
// pixels) covering `box` seen through `camera`, with its mirror image below the board when
// `reflections` and its shadow on the board when `shadows`. Nothing when a corner lies at or
// behind the eye, or the box misses the viewport.
std::optional<PixelBox> windowBoxOf(const BoardBox& box, const SceneCamera& camera, bool reflections, bool shadows);

// The smallest box holding both.
PixelBox joined(const PixelBox& a, const PixelBox& b);

// Within a part of a frame (drawingPart): the rectangle from (x0, y0) to (x1, y1) in the plane
// z = 0 of the current modelview matrix lies wholly outside the box, so all that drawing it
// gives is clipped away. False outside a part, and wherever a corner lies at or behind the eye.
bool outsideDrawnPart(double x0, double y0, double x1, double y1);

}  // namespace tarn
