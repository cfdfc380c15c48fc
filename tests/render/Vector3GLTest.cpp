// Vector3's hand-over to OpenGL: what reaches the current normal, texture coordinate and
// matrix. The texture coordinate's second component is flipped because pictures are stored
// top row first.
#include "render/Vector3.h"

#include <gtest/gtest.h>

#include "tests/support/GLWindow.h"

namespace tarn {
namespace {

class Vector3GLTest : public test::GLTest {};

TEST_F(Vector3GLTest, EmitsNormalTexCoordAndScale) {
    Vector3(0.5, 0.25, 2).emitTexCoord();
    GLdouble tex[4];
    glGetDoublev(GL_CURRENT_TEXTURE_COORDS, tex);
    EXPECT_DOUBLE_EQ(tex[0], 0.5);
    EXPECT_DOUBLE_EQ(tex[1], 0.75);
    EXPECT_DOUBLE_EQ(tex[2], 2);

    Vector3(0, 7, -1).emitNormal();
    GLdouble normal[3];
    glGetDoublev(GL_CURRENT_NORMAL, normal);
    EXPECT_DOUBLE_EQ(normal[1], 7);
    EXPECT_DOUBLE_EQ(normal[2], -1);

    Vector3(2, 3, 4).applyScale();
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(m[0], 2);
    EXPECT_DOUBLE_EQ(m[5], 3);
    EXPECT_DOUBLE_EQ(m[10], 4);
}

}  // namespace
}  // namespace tarn
