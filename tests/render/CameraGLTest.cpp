// The camera in a real window: picking finds the square that the camera shows under the
// pointer, whatever the angles; the horizon and the board's surroundings give squares off
// the board; the overlay is the unit square; a height of 0 is survived.
#include "render/Camera.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/support/GLWindow.h"

namespace tarn {
namespace {

using test::GLWindow;

class CameraGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        setupGL();
        resizeGL(GLWindow::width, GLWindow::height);
    }
    // Window pixel (x from the left, y from the top) where the camera shows board point p.
    static void project(const View& v, double x, double z, int& px, int& py) {
        applyCamera(v);
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, 0, z, model, proj, view, &wx, &wy, &wz);
        px = int(std::lround(wx));
        py = view[3] - int(std::lround(wy));
    }
};

TEST_F(CameraGLTest, PickFindsTheSquareUnderThePointer) {
    const struct {
        double yaw, pitch;
    } angles[] = {{0, 0}, {30, 10}, {-90, -20}, {180, 48}, {400, 0}};
    // Squares that stay inside the window at every angle (the corners turn out of it).
    const Square squares[] = {Square('e', 4), Square('b', 3), Square('g', 6), Square('d', 5),
                              Square('c', 7)};
    for (const auto& a : angles) {
        for (const Square& s : squares) {
            SCOPED_TRACE(testing::Message() << "square " << s.file << "," << s.rank << " yaw " << a.yaw << " pitch " << a.pitch);
            View v;
            v.yaw = a.yaw, v.pitch = a.pitch;
            project(v, s.file + 0.5, -(s.rank + 0.5), v.pointerX, v.pointerY);
            ASSERT_TRUE(v.pointerX >= 0 && v.pointerX < GLWindow::width && v.pointerY >= 0 &&
                        v.pointerY < GLWindow::height);
            pickBoard(v);
            EXPECT_EQ(v.hoveredSquare, s);
            EXPECT_GE(v.boardPointX, s.file);
            EXPECT_LT(v.boardPointX, s.file + 1);
            EXPECT_GT(v.boardPointZ, -(s.rank + 1));
            EXPECT_LE(v.boardPointZ, -s.rank);
            EXPECT_NEAR(v.boardPointX, s.file + 0.5, 0.25);
            EXPECT_NEAR(v.boardPointZ, -(s.rank + 0.5), 0.25);
        }
    }
}

TEST_F(CameraGLTest, EverySquarePicksItselfAtTheOpeningView) {
    double worst = 0;
    for (int index = 0; index < 64; ++index) {
        const Square s(index);
        SCOPED_TRACE(testing::Message() << "square " << s.file << "," << s.rank);
        View v;
        const double cx = s.file + 0.5, cz = -(s.rank + 0.5);
        project(v, cx, cz, v.pointerX, v.pointerY);
        pickBoard(v);
        EXPECT_EQ(v.hoveredSquare, s);
        worst = std::max({worst, std::abs(v.boardPointX - cx), std::abs(v.boardPointZ - cz)});
    }
    // The depth buffer's resolution limits how exactly the point comes back.
    EXPECT_LT(worst, 0.1);
    RecordProperty("worstPickError", std::to_string(worst));
}

// At every allowed tilt, in windows of 4:3, 5:4 and 16:9, the board with its frame stays in
// the window, the default view keeps its full size, the lowest view is no sliver (the board
// takes a good part of the window's height), and every square still picks itself.
TEST_F(CameraGLTest, TheWholeBoardStaysInViewAndUsableAtEveryTilt) {
    for (const auto& [w, h] : {std::pair{800, 600}, std::pair{750, 600}, std::pair{800, 450}}) {
        resizeGL(w, h);
        for (const double pitch : {minPitch, -10.0, 0.0, 20.0, maxPitch}) {
            SCOPED_TRACE(testing::Message() << w << "x" << h << " pitch " << pitch);
            View v;
            v.pitch = pitch;
            if (pitch == 0 && w * 3 == h * 4) {
                EXPECT_EQ(boardFit(v, double(w) / h), 1);
            }
            int top = h, bottom = 0;
            for (const double x : {-0.2, 8.2}) {
                for (const double z : {0.2, -8.2}) {
                    int px, py;
                    project(v, x, z, px, py);
                    EXPECT_GE(px, 0);
                    EXPECT_LE(px, w);
                    EXPECT_GE(py, 0);
                    EXPECT_LE(py, h);
                    top = std::min(top, py);
                    bottom = std::max(bottom, py);
                }
            }
            EXPECT_GT(bottom - top, h * 3 / 10);
            for (int index = 0; index < 64; index += 9) {
                const Square s(index);
                project(v, s.file + 0.5, -(s.rank + 0.5), v.pointerX, v.pointerY);
                pickBoard(v);
                EXPECT_EQ(v.hoveredSquare, s) << s.text();
            }
        }
    }
    resizeGL(GLWindow::width, GLWindow::height);
}

TEST_F(CameraGLTest, PointsAroundTheBoardAreOffIt) {
    const struct {
        double x, z;
        Square expected;
    } cases[] = {
        {4.5, 0.5, Square(4, -1)},    // in front of rank 1
        {-1.5, -4.5, Square(-2, 4)},  // left of the a-file
        {9.5, -9.5, Square(9, 9)},    // beyond h8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "board point " << c.x << ", " << c.z);
        View v;
        project(v, c.x, c.z, v.pointerX, v.pointerY);
        pickBoard(v);
        EXPECT_EQ(v.hoveredSquare, c.expected);
        EXPECT_FALSE(v.hoveredSquare.onBoard());
    }
}

TEST_F(CameraGLTest, AboveTheHorizonIsOffTheBoard) {
    View v;
    v.pitch = -30;  // 12 degrees of elevation: the far edge of the plane sits mid-window
    v.pointerX = GLWindow::width / 2;
    v.pointerY = 2;
    pickBoard(v);
    GLfloat depth = 0;
    glReadPixels(v.pointerX, GLWindow::height - v.pointerY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT,
                 &depth);
    EXPECT_EQ(depth, 1.0f);  // the plane does not reach this pixel
    EXPECT_FALSE(v.hoveredSquare.onBoard());
    EXPECT_LT(v.boardPointZ, -8);  // on the far plane, beyond the board
}

TEST_F(CameraGLTest, ZeroHeightCountsAsOne) {
    resizeGL(640, 0);
    GLdouble proj[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (double m : proj) EXPECT_TRUE(std::isfinite(m));
    EXPECT_EQ(viewport[3], 1);
    EXPECT_NEAR(proj[5] / proj[0], 640.0, 1e-3);  // aspect 640 / 1
    resizeGL(GLWindow::width, GLWindow::height);
}

TEST_F(CameraGLTest, OverlayIsTheUnitSquareAndRestoresProjection) {
    GLdouble before[16], after[16];
    glGetDoublev(GL_PROJECTION_MATRIX, before);
    beginOverlay();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    glRectd(0.25, 0.25, 0.5, 0.5);
    endOverlay();
    glGetDoublev(GL_PROJECTION_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    const GLWindow::Box box = GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height);
    EXPECT_EQ(box.x0, 200);
    EXPECT_EQ(box.y0, 150);
    EXPECT_EQ(box.x1, 399);
    EXPECT_EQ(box.y1, 299);
}

TEST_F(CameraGLTest, LongNormalsLightAsUnitOnesWhateverTheYaw) {
    // The light is fixed to the eye, so an upward-facing board lights the same at every yaw,
    // and a normal of length 7 lights as one of length 1.
    auto shade = [](double yaw, double normalLength) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        View v;
        v.yaw = yaw;
        applyCamera(v);
        glColor3f(0.6f, 0.6f, 0.6f);
        glNormal3d(0, normalLength, 0);
        glBegin(GL_QUADS);
        glVertex3d(0, 0, 0), glVertex3d(8, 0, 0), glVertex3d(8, 0, -8), glVertex3d(0, 0, -8);
        glEnd();
        return GLWindow::readPixel(GLWindow::width / 2, GLWindow::height / 2);
    };
    const test::Rgba unit = shade(0, 1);
    EXPECT_GT(unit.g, 60);
    EXPECT_EQ(shade(0, 7), unit);
    EXPECT_EQ(shade(123, 7), unit);
}

}  // namespace
}  // namespace tarn
