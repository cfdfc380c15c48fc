// Meshes drawn into a real window: the display list draws what immediate drawing draws, it
// survives deleteList/buildList, and faces that are not triangles keep the batch in step.
#include "render/Mesh.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/support/GLWindow.h"
#include "tests/support/TempFolder.h"

namespace tarn {
namespace {

using test::GLWindow;

std::string writeObj(const std::string& name, const std::string& text) {
    const std::string path = test::runFolder().file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A lumpy sphere: a latitude-longitude grid with a bump, so smooth normals vary.
std::string sphereObj(int rings, int segments) {
    std::string text;
    const double pi = std::acos(-1.0);
    for (int r = 0; r <= rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const double th = pi * r / rings, ph = 2 * pi * s / segments;
            const double rad = 1 + 0.2 * std::sin(3 * ph) * std::sin(th);
            text += "v " + std::to_string(rad * std::sin(th) * std::cos(ph)) + " " +
                    std::to_string(rad * std::cos(th)) + " " +
                    std::to_string(rad * std::sin(th) * std::sin(ph)) + "\n";
        }
    }
    auto at = [&](int r, int s) { return std::to_string(r * segments + s % segments + 1); };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            text += "f " + at(r, s) + " " + at(r, s + 1) + " " + at(r + 1, s) + "\n";
            text += "f " + at(r, s + 1) + " " + at(r + 1, s + 1) + " " + at(r + 1, s) + "\n";
        }
    }
    return text;
}

class MeshGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        gluPerspective(30, double(GLWindow::width) / GLWindow::height, 0.1, 100);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat direction[] = {3, 3, 5, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glEnable(GL_COLOR_MATERIAL);
        glEnable(GL_NORMALIZE);
        glEnable(GL_CULL_FACE);
        glColor3f(0.8f, 0.6f, 0.4f);
        glTranslated(0, 0, -4);
        glRotated(20, 1, 1, 0);
    }
    static std::vector<std::uint8_t> frame() { return GLWindow::readRegion(200, 100, 400, 400); }
    static void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
};

TEST_F(MeshGLTest, DisplayListDrawsAsImmediate) {
    Mesh m;
    ASSERT_TRUE(m.loadObj(writeObj("sphere.obj", sphereObj(16, 24))));
    m.smoothNormals();

    m.drawMesh();  // no list yet: immediate
    const std::vector<std::uint8_t> immediate = frame();
    const test::GLWindow::Box box = GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 40);
    ASSERT_FALSE(box.empty());
    // A unit-size sphere 4 units away fills a good part of the window's middle.
    EXPECT_GT(box.x1 - box.x0, 100);
    EXPECT_LT(box.x0, 400);
    EXPECT_GT(box.x1, 400);

    clear();
    m.buildList();
    ASSERT_TRUE(m.hasList());
    m.drawMesh();
    EXPECT_TRUE(frame() == immediate) << "display list image differs from immediate drawing";

    // After deleteList the mesh draws immediately again, and a new list draws the same.
    m.deleteList();
    EXPECT_FALSE(m.hasList());
    clear();
    m.drawMesh();
    EXPECT_TRUE(frame() == immediate);
    m.buildList();
    clear();
    m.drawMesh();
    EXPECT_TRUE(frame() == immediate);
    m.deleteList();
}

TEST_F(MeshGLTest, UnloadedMeshDrawsNothing) {
    Mesh m;
    EXPECT_FALSE(m.loadObj(writeObj("bad.obj", "v 0 0 0\nf 1 2 3\n")));
    m.buildList();
    EXPECT_FALSE(m.hasList());
    m.drawMesh();
    EXPECT_TRUE(GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 0).empty());
}

TEST_F(MeshGLTest, QuadAndShortFacesKeepTheTriangleBatchInStep) {
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    glTranslated(0, 0, -4);
    // A two-corner face, then a quad facing the viewer, then a triangle to its right. Drawn
    // without care the quad's fourth corner would shift every later triangle.
    Mesh m;
    ASSERT_TRUE(m.loadObj(writeObj("mixed.obj",
                                   "v -1 -0.5 0\nv 0 -0.5 0\nv 0 0.5 0\nv -1 0.5 0\n"
                                   "v 0.2 -0.5 0\nv 1 -0.5 0\nv 0.2 0.5 0\n"
                                   "f 1 2\nf 1 2 3 4\nf 5 6 7\n")));
    m.smoothNormals();
    m.setScale(Vector3(1, 1, 1));
    m.buildList();
    m.drawMesh();
    m.deleteList();
    auto lit = [](double x, double y) {
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, y, 0, model, proj, view, &wx, &wy, &wz);
        return GLWindow::readPixel(int(wx), int(wy)).r > 100;
    };
    // The model is centred on x: the box -1..1 stays, so coordinates are the file's.
    EXPECT_TRUE(lit(-0.8, -0.3));  // quad, first triangle
    EXPECT_TRUE(lit(-0.2, 0.3));   // quad, second triangle
    EXPECT_TRUE(lit(0.35, -0.3));  // the triangle after it
    EXPECT_FALSE(lit(0.9, 0.4));   // outside everything
}

}  // namespace
}  // namespace tarn
