// The arithmetic of picking and dragging, without a window: which square holds a board
// point, and how a drag turns the camera.
#include "render/Camera.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

TEST(CameraTest, SquareAtBoardPoint) {
    const struct {
        float x, z;
        Square expected;
    } cases[] = {
        {4.5f, -3.5f, Square('e', 4)},
        {4.0f, -3.0f, Square('e', 4)},    // a square owns its left edge and its near edge
        {0.01f, -0.0f, Square(0, 0)},     // exactly on the line z = 0: ceil(-0) = 0
        {0.5f, 0.5f, Square(0, -1)},      // in front of rank 1
        {7.99f, -7.99f, Square('h', 8)},
        {8.0f, -8.5f, Square(8, 8)},      // beyond h8
        {-0.5f, -2.5f, Square(-1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        EXPECT_EQ(squareAt(c.x, c.z), c.expected);
    }
    EXPECT_FALSE(squareAt(0.5f, 0.5f).onBoard());
}

TEST(CameraTest, DragTurnsAndClampsPitch) {
    const struct {
        const char* what;
        double yaw, pitch;
        int dx, dy;
        double expectedYaw, expectedPitch;
    } cases[] = {
        {"quarter width", 0, 0, 200, 0, 90, 0},
        {"full height down", 0, 0, 0, 600, 0, maxPitch},
        {"full height up", 0, 10, 0, -600, 0, minPitch},
        {"small step", 10, 5, -20, 30, 10 - 9, 5 + 18},
        {"yaw is not wrapped", 350, 0, 1600, 0, 350 + 720, 0},
        {"already at the top", 0, 48, 0, 1, 0, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View v;
        v.yaw = c.yaw, v.pitch = c.pitch;
        rotateByDrag(v, c.dx, c.dy, 800, 600);
        EXPECT_NEAR(v.yaw, c.expectedYaw, 1e-4);
        EXPECT_NEAR(v.pitch, c.expectedPitch, 1e-4);
    }
}

}  // namespace
}  // namespace tarn
