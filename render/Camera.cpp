// Camera, lights, picking and the overlay projection.
#include "render/Camera.h"

#include "render/WindowLayout.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace tarn {

bool setupGL() {
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);

    // The modelview matrix is the identity here, so the light direction is fixed to the eye:
    // from the upper right, in front of the screen, whichever way the board is turned.
    const GLfloat position[] = {3, 3, 5, 0};
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_AMBIENT, ambient);
        glLightfv(light, GL_DIFFUSE, white);
        glLightfv(light, GL_SPECULAR, white);
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);  // GL_LIGHT1 is for the mirrored pass only

    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, 128);

    glEnable(GL_NORMALIZE);  // normals are given with length 7
    glEnable(GL_CULL_FACE);
    return true;
}

bool resizeGL(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30, static_cast<float>(width) / static_cast<float>(height), 0.1, 151);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return true;
}

double boardFit(const View& view, double aspect) {
    // A window of that aspect with no list in it: the board centred in the whole of it.
    WindowLayout plain;
    plain.width = int(std::lround(1000 * aspect));
    plain.height = 1000;
    plain.listBeside = true;
    plain.boardAspect = aspect;
    return tarn::boardFit(plain, view.pitch);
}

namespace {

// The last fit asked for: applyCamera runs several times a frame (the scene, picking, the
// copies' keys) for the same window and tilt.
double cachedFit(const WindowLayout& layout, double pitch) {
    static int width = -1, height = -1;
    static double cachedPitch = 0, k = 1;
    if (layout.width != width || layout.height != height || pitch != cachedPitch) {
        width = layout.width, height = layout.height, cachedPitch = pitch;
        k = tarn::boardFit(layout, pitch);
    }
    return k;
}

}  // namespace

void applyCamera(const View& view) {
    GLint viewport[4] = {0, 0, 4, 3};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const WindowLayout layout = windowLayout(viewport[2], viewport[3]);
    const double scale = 7 * cachedFit(layout, view.pitch);
    glLoadIdentity();
    if (layout.boardCentreX != 0) {
        // The board centred left of the list: every point moved across the window by the same
        // share of its width, as a shifted lens would, a shear of x by depth in eye space
        // (x_ndc = focal / aspect * x / -z).
        const double aspect = double(viewport[2]) / viewport[3];
        const double focal = 1 / halfViewSlope;
        GLdouble shear[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        shear[8] = -layout.boardCentreX * aspect / focal;
        glMultMatrixd(shear);
    }
    glTranslated(0, 0, -106);
    glRotated(42, 1, 0, 0);
    glRotated(view.pitch, 1, 0, 0);
    glRotated(view.yaw, 0, 1, 0);
    glScaled(scale, scale, scale);
    glTranslated(-4, 0, 4);
}

Square squareAt(float x, float z) {
    return Square(static_cast<int>(std::floor(x)), -static_cast<int>(std::ceil(z)));
}

// Picking reads the depth buffer rather than intersecting the ray with the plane itself, so
// the result is exactly what the camera shows, pixel for pixel. Where the plane does not
// cover the pixel (above the horizon) the depth is the cleared 1.0 and the point lies on the
// far plane, off the board.
void drawPickingPlane(const View& view) {
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    applyCamera(view);
    glBegin(GL_QUADS);
    glVertex3d(-13, 0, 9.5);
    glVertex3d(20, 0, 9.5);
    glVertex3d(20, 0, -13);
    glVertex3d(-13, 0, -13);
    glEnd();
}

void pickBoard(View& view) {
    drawPickingPlane(view);

    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);

    const GLint windowY = viewport[3] - view.pointerY;
    GLfloat depth = 1.0f;
    glReadPixels(view.pointerX, windowY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    GLdouble bx = 0, by = 0, bz = 0;
    gluUnProject(view.pointerX, windowY, depth, modelview, projection, viewport, &bx, &by, &bz);
    view.boardPointX = static_cast<float>(bx);
    view.boardPointZ = static_cast<float>(bz);
    view.hoveredSquare = squareAt(view.boardPointX, view.boardPointZ);
}

void projectToWindow(const View& view, double x, double y, double z, double& windowX, double& windowY) {
    applyCamera(view);
    GLdouble modelview[16], projection[16], wz = 0;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(x, y, z, modelview, projection, viewport, &windowX, &windowY, &wz);
    windowY = viewport[3] - windowY;
}

void beginOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void endOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void rotateByDrag(View& view, int dx, int dy) {
    GLfloat viewport[4] = {0, 0, 1, 1};
    glGetFloatv(GL_VIEWPORT, viewport);
    rotateByDrag(view, dx, dy, viewport[2], viewport[3]);
}

void rotateByDrag(View& view, int dx, int dy, float viewportWidth, float viewportHeight) {
    if (viewportWidth > 0) view.yaw += dx / viewportWidth * 360;
    if (viewportHeight > 0) view.pitch += dy / viewportHeight * 360;
    view.pitch = std::clamp(view.pitch, minPitch, maxPitch);
}

}  // namespace tarn
