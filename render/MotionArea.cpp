/*
 * Projects boxes of the board's space to window pixels by carrying out OpenGL's matrix steps on
 * the CPU in double precision. SceneCamera::of builds the matrices and toWindow applies them to
 * one point. windowBoxOf sends the corners of a box, its reflection and its shadow through
 * toWindow, clips the last two to the board and merges the rest into one pixel box.
 * outsideDrawnPart uses toWindow too, but with matrices read from the current context. A corner
 * that cannot be projected yields no box, or false, rather than an estimate.
 */
#include "render/MotionArea.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "render/Scene.h"
#include "render/WindowLayout.h"

namespace tarn {

// Expects each low bound to be no greater than its high one. A default box counts as the point at
// the origin, so joining with it stretches the result to there.
BoardBox BoardBox::joined(const BoardBox& o) const {
    return {std::min(x0, o.x0), std::max(x1, o.x1), std::min(y0, o.y0),
            std::max(y1, o.y1), std::min(z0, o.z0), std::max(z1, o.z1)};
}

namespace {

using Matrix = std::array<double, 16>;  // column-major, as OpenGL's

// Gives a * b, which applies b to a point first and a second. Entry (row, column) sits at column *
// 4 + row.
Matrix times(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k) r[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
    return r;
}

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix translation(double x, double y, double z) {
    Matrix m = identity();
    // Elements 12 to 14 are the fourth column, which is added to a point in proportion to its w.
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}

// glRotated about the x axis (axis 0) or the y axis (axis 1).
Matrix rotation(double degrees, int axis) {
    // Degrees become radians for cos and sin. A turn of 90 about x takes +y to +z; about y it
    // takes +z to +x.
    const double a = degrees * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
    Matrix m = identity();
    if (axis == 0) m[5] = c, m[6] = s, m[9] = -s, m[10] = c;
    else m[0] = c, m[2] = -s, m[8] = s, m[10] = c;
    return m;
}

}  // namespace

// Each step multiplies on the right, so a point meets the steps in reverse: the last translation
// acts first and the move away from the eye comes near the end. Changing the order changes the
// picture, and the boxes would no longer match what is drawn.
SceneCamera SceneCamera::of(const View& view, int width, int height) {
    SceneCamera c;
    c.viewport = {0, 0, width, height};
    c.yaw = view.yaw;
    c.pitch = view.pitch;
    // resizeGL's gluPerspective(30, width / height, 0.1, 151).
    const double aspect = double(float(width) / float(height > 0 ? height : 1)), f = 1 / halfViewSlope;
    const double nearPlane = 0.1, farPlane = 151;
    // The -1 in the third column makes clip w equal to minus the eye-space z, which is positive in
    // front of the eye; toWindow relies on that sign.
    c.projection = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (farPlane + nearPlane) / (nearPlane - farPlane), -1,
                    0, 0, 2 * farPlane * nearPlane / (nearPlane - farPlane), 0};
    // applyCamera's steps, in its order.
    const WindowLayout layout = windowLayout(width, height);
    const double scale = 7 * boardFit(layout, view.pitch);
    Matrix m = identity();
    // A shear that adds a multiple of z to x. Dividing by -z cancels the depth, so every point
    // moves sideways by the same amount: boardCentreX = 0.5 shifts the image by 0.5 in the -1 to 1
    // range, a quarter of the window's width. It stands leftmost in the product so that it acts on
    // eye coordinates.
    if (layout.boardCentreX != 0 && height > 0) m[8] = -layout.boardCentreX * (double(width) / height) * halfViewSlope;
    m = times(m, translation(0, 0, -106));
    m = times(m, rotation(42, 0));
    m = times(m, rotation(view.pitch, 0));
    m = times(m, rotation(view.yaw, 1));
    Matrix s = identity();
    s[0] = s[5] = s[10] = scale;
    // The translation takes the board's centre (4, 0, -4) to the origin first, so that scaling and
    // both view turns happen about the centre.
    m = times(times(m, s), translation(-4, 0, 4));
    c.modelview = m;
    return c;
}

namespace {

// m (column-major) times (x, y, z, w).
std::array<double, 4> transform(const double* m, const std::array<double, 4>& p) {
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row) {
        r[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row] * p[3];
    }
    return r;
}

}  // namespace

// Applies modelview, then projection, then the division by w and the viewport mapping. With a
// viewport 800 wide starting at 0, a clip x / w of 0 lands at 400 and 1 at 800.
std::optional<std::array<double, 2>> SceneCamera::toWindow(const std::array<double, 4>& p) const {
    const std::array<double, 4> clip = transform(projection.data(), transform(modelview.data(), p));
    // Written as a negated comparison so that a NaN is refused too. At or below zero the division
    // would mirror the point or blow it up.
    if (!(clip[3] > 1e-9)) return std::nullopt;
    return std::array<double, 2>{viewport[0] + (clip[0] / clip[3] + 1) / 2 * viewport[2],
                                 viewport[1] + (clip[1] / clip[3] + 1) / 2 * viewport[3]};
}

// Corners are enough because a box wholly in front of the eye projects to the convex hull of its
// projected corners. The result is therefore a covering rectangle, not the exact outline.
std::optional<PixelBox> windowBoxOf(const BoardBox& box, const SceneCamera& camera, bool reflections, bool shadows,
                                    bool itself) {
    View view;
    // Only the angles are carried over; shadowMatrix gets defaults for the rest of the view.
    view.yaw = camera.yaw;
    view.pitch = camera.pitch;
    float shadow[16];
    shadowMatrix(view, shadow);
    double shadowD[16];
    std::copy(shadow, shadow + 16, shadowD);

    // The window rectangle of each group of points.
    struct Rect {
        // Starts inside out, so the first point added sets all four sides and a rectangle without
        // points counts as empty.
        double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
        void add(double x, double y) {
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
        // Rectangles that do not overlap come out with left > right or bottom > top, which empty
        // recognises.
        Rect cut(const Rect& o) const {
            return {std::max(left, o.left), std::min(right, o.right), std::max(bottom, o.bottom), std::min(top, o.top)};
        }
        bool empty() const { return !(left <= right && bottom <= top); }
        void join(const Rect& o) {
            // Without this test the crossed sides of an empty cut would enter the result as real
            // points and enlarge it.
            if (o.empty()) return;
            add(o.left, o.bottom);
            add(o.right, o.top);
        }
    };
    bool behind = false;
    const auto add = [&](Rect& rect, const std::array<double, 4>& p) {
        const std::optional<std::array<double, 2>> w = camera.toWindow(p);
        // One hidden corner spoils the whole rectangle, as the shape may then reach any distance
        // across the window; the flag ends the work after the loops.
        if (w) rect.add((*w)[0], (*w)[1]);
        else behind = true;
    };
    // The mirror image shows only within the board's top face (the stencil holds its outline),
    // and the shadows only within the dark quad that lies just above it, 0.1 wider each way.
    Rect pieces, mirror, mirrorBounds, shadowsOnBoard, shadowBounds;
    // These bounds are projected even when neither reflections nor shadows are asked for, so a
    // board corner behind the eye also gives no box.
    for (const double x : {0.0, 8.0})
        for (const double z : {-8.0, 0.0}) add(mirrorBounds, {x, 0, z, 1});
    for (const double x : {-0.1, 8.1})
        for (const double y : {0.0, 0.01})
            for (const double z : {-8.1, 0.1}) add(shadowBounds, {x, y, z, 1});
    for (const double x : {box.x0, box.x1}) {
        for (const double y : {box.y0, box.y1}) {
            for (const double z : {box.z0, box.z1}) {
                add(pieces, {x, y, z, 1});
                // Negating y reflects in the board's top at y = 0: a piece from 0 to 2 has its
                // image from 0 to -2.
                if (reflections) add(mirror, {x, -y, z, 1});
                if (shadows) {
                    // Flattened along the light's ray: the light stands far above any piece, so w > 0.
                    const std::array<double, 4> s = transform(shadowD, {x, y, z, 1});
                    if (!(s[3] > 1e-9)) return std::nullopt;
                    // The division by w gives the flattened point in board space, which then
                    // passes through the camera like any other.
                    add(shadowsOnBoard, {s[0] / s[3], s[1] / s[3], s[2] / s[3], 1});
                }
            }
        }
    }
    if (behind) return std::nullopt;
    // Without itself the union starts empty, leaving the mirror image and the shadow alone.
    Rect all = itself ? pieces : Rect{};
    if (reflections) all.join(mirror.cut(mirrorBounds));
    if (shadows) all.join(shadowsOnBoard.cut(shadowBounds));
    const double left = all.left, right = all.right, bottom = all.bottom, top = all.top;
    // Also catches a union that received nothing, whose sides are still infinite.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top))
        return std::nullopt;
    // Two pixels beyond the corners: a fragment's centre lies within the shape, and the
    // rounding of the corners' positions differs from the rasteriser's by far less.
    const int vx0 = camera.viewport[0], vy0 = camera.viewport[1];
    const int vx1 = vx0 + camera.viewport[2], vy1 = vy0 + camera.viewport[3];
    // The inner max limits a far-off left edge before the conversion to int. With the viewport
    // starting at 0, left = -5000 becomes -4, then -6, then 0; left = 100.3 gives 98.
    const int x0 = std::max(vx0, int(std::floor(std::max(left, double(vx0) - 4))) - 2);
    const int y0 = std::max(vy0, int(std::floor(std::max(bottom, double(vy0) - 4))) - 2);
    const int x1 = std::min(vx1, int(std::ceil(std::min(right, double(vx1) + 4))) + 2);
    const int y1 = std::min(vy1, int(std::ceil(std::min(top, double(vy1) + 4))) + 2);
    // Happens when the shape lies beyond a side of the viewport, so a returned box has at least
    // one pixel each way.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

// An empty box is not ignored: {0, 0, 0, 0} with {10, 10, 5, 5} gives {0, 0, 15, 15}.
PixelBox joined(const PixelBox& a, const PixelBox& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Must run with the matrices the rectangle will be drawn with, since it reads them from the
// context. True lets a caller skip the drawing; false promises nothing.
bool outsideDrawnPart(double x0, double y0, double x1, double y1) {
    if (glIsEnabled(GL_SCISSOR_TEST) != GL_TRUE) return false;
    SceneCamera camera;
    glGetDoublev(GL_MODELVIEW_MATRIX, camera.modelview.data());
    glGetDoublev(GL_PROJECTION_MATRIX, camera.projection.data());
    glGetIntegerv(GL_VIEWPORT, camera.viewport.data());
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    // Bounds of the four projected corners, compared with the scissor box below. If that box
    // starts at x = 100, a right edge at 98.5 is outside, while 99.5 falls within the one-pixel
    // margin and is not.
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    for (const double x : {x0, x1}) {
        for (const double y : {y0, y1}) {
            const std::optional<std::array<double, 2>> w = camera.toWindow({x, y, 0, 1});
            if (!w) return false;
            left = std::min(left, (*w)[0]), right = std::max(right, (*w)[0]);
            bottom = std::min(bottom, (*w)[1]), top = std::max(top, (*w)[1]);
        }
    }
    // A pixel whose centre the shape covers is drawn; one pixel more each way is safe.
    return right + 1 < box[0] || left - 1 > box[0] + box[2] || top + 1 < box[1] || bottom - 1 > box[1] + box[3];
}

}  // namespace tarn
