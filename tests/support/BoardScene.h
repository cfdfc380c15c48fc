// Helpers for drawing tests and tools that look at the board scene: plain boxes that stand in
// for chess pieces (lit, closed, wound counter-clockwise from outside, so that back-face
// culling and the mirrored pass treat them as they treat pieces), and where a board point
// lands in the window under the current matrices. Call on the thread that owns the context.
#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

namespace tarn::test {

// A box standing on the board plane over x in [x0, x1], z in [z0, z1], up to y = height,
// in the current colour. Normals have length 7 as the game's do.
inline void drawBox(double x0, double z0, double x1, double z1, double height) {
    const double y0 = 0, y1 = height;
    glBegin(GL_QUADS);
    glNormal3d(0, 7, 0);  // top
    glVertex3d(x0, y1, z1), glVertex3d(x1, y1, z1), glVertex3d(x1, y1, z0), glVertex3d(x0, y1, z0);
    glNormal3d(0, -7, 0);  // bottom
    glVertex3d(x0, y0, z0), glVertex3d(x1, y0, z0), glVertex3d(x1, y0, z1), glVertex3d(x0, y0, z1);
    glNormal3d(0, 0, 7);  // near
    glVertex3d(x0, y0, z1), glVertex3d(x1, y0, z1), glVertex3d(x1, y1, z1), glVertex3d(x0, y1, z1);
    glNormal3d(0, 0, -7);  // far
    glVertex3d(x1, y0, z0), glVertex3d(x0, y0, z0), glVertex3d(x0, y1, z0), glVertex3d(x1, y1, z0);
    glNormal3d(7, 0, 0);  // right
    glVertex3d(x1, y0, z1), glVertex3d(x1, y0, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y1, z1);
    glNormal3d(-7, 0, 0);  // left
    glVertex3d(x0, y0, z0), glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1), glVertex3d(x0, y1, z0);
    glEnd();
}

// A box of the given footprint half-width and height centred on square (file, rank).
inline void drawBoxOn(int file, int rank, double halfWidth, double height) {
    const double cx = file + 0.5, cz = -(rank + 0.5);
    drawBox(cx - halfWidth, cz - halfWidth, cx + halfWidth, cz + halfWidth, height);
}

// The window pixel (OpenGL window coordinates, origin bottom left) where the current
// modelview and projection put point (x, y, z).
struct Pixel {
    int x = 0, y = 0;
};
inline Pixel projectPoint(double x, double y, double z) {
    GLdouble model[16], proj[16], wx, wy, wz;
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    gluProject(x, y, z, model, proj, view, &wx, &wy, &wz);
    return {int(wx + 0.5), int(wy + 0.5)};
}

}  // namespace tarn::test
