// The mirror image, board, shadow and background passes of a scene frame. The mirror image
// and the shadows share the one stencil bit: the mirror pass fills it with the board's
// outline and clears it when done, the shadow pass fills it with the shadows' outline.
#include "render/Scene.h"

#include <GL/gl.h>

#include <cmath>

namespace tarn {

namespace {

// The board's top face, x in [0, 8], z in [-8, 0], counter-clockwise from above.
void boardQuad(double margin, double y) {
    glNormal3d(0, 7, 0);
    glBegin(GL_QUADS);
    glVertex3d(-margin, y, margin);
    glVertex3d(8 + margin, y, margin);
    glVertex3d(8 + margin, y, -8 - margin);
    glVertex3d(-margin, y, -8 - margin);
    glEnd();
}

// The point light of the shadows in board coordinates (w = 1) for the view's angles:
// (6, 12, 10) turned by the inverse of the user's rotation, -pitch about x and then -yaw
// about y, and moved to the board centre at a height of 12. The fixed 42 degree tilt is not
// undone, so the light stays above the board.
void shadowLight(const View& view, float light[4]) {
    constexpr double degrees = 3.14159265358979323846 / 180;
    const double p = -view.pitch * degrees, w = -view.yaw * degrees;
    // Turning about x changes the height too, but the light keeps its height of 12.
    const double x = 6, z = 12 * std::sin(p) + 10 * std::cos(p);
    light[0] = float(x * std::cos(w) + z * std::sin(w) + 4);
    light[1] = 12;
    light[2] = float(-x * std::sin(w) + z * std::cos(w) - 4);
    light[3] = 1;
}

// The flattened pieces set the stencil to 1 and draw no colour; lighting and the depth
// test are left off, the stencil test on, passing where the stencil is 1.
void markShadowOutline(const std::function<void()>& drawPieces, const View& view) {
    GLfloat shadow[16];
    shadowMatrix(view, shadow);
    glPushMatrix();
    glMultMatrixf(shadow);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glColorMask(0, 0, 0, 0);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
    drawPieces();
    glColorMask(1, 1, 1, 1);
    glStencilFunc(GL_EQUAL, 1, 0xFFFFFFFF);
    glPopMatrix();
}

// One dark quad just above the board and its frame darkens the marked pixels once.
void darkenShadowOutline() {
    glTranslatef(0, 0.01f, 0);
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0, 0, 0, 0.5f);
    boardQuad(0.1, 0);
    glTranslatef(0, -0.01f, 0);
}

}  // namespace

void drawMirrorImage(const std::function<void()>& drawPieces) {
    // 1. Mark the board's outline in the stencil buffer. Without the depth test the quad
    // writes no depth; with its colour masked it leaves the buffers as they were.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
    glColorMask(0, 0, 0, 0);
    boardQuad(0, 0);
    glColorMask(1, 1, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glStencilFunc(GL_EQUAL, 1, 0xFFFFFFFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // 2. Mirror the world in the board plane. The mirror reverses the winding, so the front
    // faces are culled instead; the second light stands at the mirror image of the first.
    GLfloat lightPosition[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glScalef(1, -1, 1);
    glCullFace(GL_FRONT);
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT1);
    glDisable(GL_LIGHT0);
    drawPieces();
    // 3. Back to the world as it is.
    glCullFace(GL_BACK);
    glScalef(1, -1, 1);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glDisable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void drawBoardPass(const BoardTheme& board, const Game& game, const BoardMarks& marks, bool historyArrows,
                   const KeptSquares* kept) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    board.drawBoard(game, marks, historyArrows, kept);
    glDisable(GL_BLEND);
}

void drawBoardPass(const BoardTheme& board, const Game& game) {
    drawBoardPass(board, game, board.marks(), board.historyArrows());
}

void shadowMatrix(const View& view, float shadow[16]) {
    // The projection from light L onto plane P (y = 0): S = (P . L) I - L P^T, column-major.
    const float plane[4] = {0, 1, 0, 0};
    float light[4];
    shadowLight(view, light);
    float dot = 0;
    for (int i = 0; i < 4; ++i) dot += plane[i] * light[i];
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            shadow[column * 4 + row] = (row == column ? dot : 0) - light[row] * plane[column];
        }
    }
}

void drawShadows(const std::function<void()>& drawPieces, const View& view) {
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    markShadowOutline(drawPieces, view);
    darkenShadowOutline();
    glPopAttrib();
}

void drawBackground(const Texture& background) {
    glLoadIdentity();
    glTranslated(0, 0, -146);
    background.bind();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glColor3f(1, 1, 1);
    // At 146 units the 30 degree view is 39.12 units high each way. The quad covers the whole
    // window, a little beyond every edge, and shows the 4:3 picture at its own proportions: in
    // a wider window cut at the top and bottom, in a narrower one at the sides.
    GLint viewport[4] = {0, 0, 4, 3};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double aspect = viewport[3] > 0 ? double(viewport[2]) / viewport[3] : 4.0 / 3;
    const double halfHeight = 39.2, halfWidth = halfHeight * aspect;
    constexpr double pictureAspect = 4.0 / 3;
    const double u = aspect < pictureAspect ? 0.5 * aspect / pictureAspect : 0.5;
    const double v = aspect > pictureAspect ? 0.5 * pictureAspect / aspect : 0.5;
    glNormal3d(0, 0, -1);
    glBegin(GL_QUADS);
    glTexCoord2d(0.5 - u, 0.5 - v);
    glVertex3d(-halfWidth, halfHeight, 0);
    glTexCoord2d(0.5 - u, 0.5 + v);
    glVertex3d(-halfWidth, -halfHeight, 0);
    glTexCoord2d(0.5 + u, 0.5 + v);
    glVertex3d(halfWidth, -halfHeight, 0);
    glTexCoord2d(0.5 + u, 0.5 - v);
    glVertex3d(halfWidth, halfHeight, 0);
    glEnd();
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
}

}  // namespace tarn
