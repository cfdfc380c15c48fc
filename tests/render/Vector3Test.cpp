// Vector3 arithmetic: the default value and the operations the loader and the arrows use.
#include "render/Vector3.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

TEST(Vector3Test, DefaultIsOnesAndExplicitKeepsComponents) {
    EXPECT_EQ(Vector3(), Vector3(1, 1, 1));
    const Vector3 v(-2.5, 0, 7);
    EXPECT_EQ(v.x, -2.5);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.z, 7);
}

TEST(Vector3Test, CrossProductIsRightHanded) {
    EXPECT_EQ(Vector3(1, 0, 0).cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    EXPECT_EQ(Vector3(0, 1, 0).cross(Vector3(1, 0, 0)), Vector3(0, 0, -1));
    EXPECT_EQ(Vector3(0, 0, 1).cross(Vector3(1, 0, 0)), Vector3(0, 1, 0));
    // Taking z as an example, 2*6 - 3*5 = -3; swapping the operands would flip the sign of each
    // component.
    EXPECT_EQ(Vector3(2, 3, 4).cross(Vector3(5, 6, 7)), Vector3(-3, 6, -3));
}

TEST(Vector3Test, ArithmeticAndNormalise) {
    Vector3 v(3, 4, 12);
    EXPECT_DOUBLE_EQ(v.length(), 13);
    EXPECT_DOUBLE_EQ(v.dot(Vector3(1, -1, 2)), 23);
    EXPECT_EQ(v.times(Vector3(2, 0, -1)), Vector3(6, 0, -12));
    EXPECT_EQ(v.scaled(2), Vector3(6, 8, 24));
    EXPECT_EQ(Vector3(2, 4, 8).divided(2), Vector3(1, 2, 4));
    // add and normalise change v in place, while times and scaled left it at (3, 4, 12), so the
    // checks above must stay ahead of this line.
    v.add(Vector3(1, 1, 1));
    EXPECT_EQ(v, Vector3(4, 5, 13));
    v.normalise();
    EXPECT_NEAR(v.length(), 1.0, 1e-12);
    EXPECT_NEAR(v.x * 5, v.y * 4, 1e-12);  // direction kept

    // A zero vector has no direction, and dividing it by its length would give NaN components, so
    // normalise has to leave it unchanged.
    Vector3 zero(0, 0, 0);
    zero.normalise();
    EXPECT_EQ(zero, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace tarn
