// The board theme's default operations and the last-move arrow that every theme shares: a
// flat, half-transparent white arrow just above the board, straight for every piece but the
// knight, whose arrow bends into an L (along the ranks first, then along the files).
#include "render/BoardTheme.h"

#include <GL/gl.h>

#include <cmath>

namespace tarn {

void BoardTheme::hover(Square) {}
bool BoardTheme::load() { return true; }
void BoardTheme::unload() {}
bool BoardTheme::createGL() { return true; }
void BoardTheme::destroyGL() {}

namespace {

// Height of the arrow above the board, in its own frame: enough to win the depth test
// against the squares without visibly floating.
constexpr double lift = 0.01;
constexpr double halfWidth = 0.075;  // the shaft and the legs are 0.15 wide

void moveToCentre(Square s, double y = 0) { glTranslated(s.file + 0.5, y, -(s.rank + 0.5)); }

// The head at the destination, turned by alpha about +y; unturned it points along -z with
// its tip 0.25 and its base 0.46 short of the square's centre.
void drawHead(Square to, double alpha) {
    glPushMatrix();
    moveToCentre(to);
    glRotated(alpha, 0, 1, 0);
    glBegin(GL_TRIANGLES);
    glVertex3d(0, lift, 0.25);
    glVertex3d(-0.18, lift, 0.46);
    glVertex3d(0.18, lift, 0.46);
    glEnd();
    glPopMatrix();
}

// A 0.15-wide strip along -z from z = near to z = far (far < near), counter-clockwise from
// above so that back-face culling keeps it.
void drawStrip(double nearZ, double farZ) {
    glBegin(GL_QUADS);
    glVertex3d(halfWidth, lift, nearZ);
    glVertex3d(halfWidth, lift, farZ);
    glVertex3d(-halfWidth, lift, farZ);
    glVertex3d(-halfWidth, lift, nearZ);
    glEnd();
}

// The angle about +y that turns -z onto the move's direction, in degrees.
float arrowAngle(int fileDelta, int rankDelta) {
    const float length = std::sqrt(float(fileDelta * fileDelta + rankDelta * rankDelta));
    // v = (dF, 0, -dR) / length; its dot product with (0, 0, -1) is dR / length.
    float theta = std::acos(float(rankDelta) / length) * 57.295827908797776f;
    if (fileDelta > 0) theta = -theta;
    return theta;
}

void drawStraightArrow(const Move& m) {
    const int dF = m.fileDelta(), dR = m.rankDelta();
    const float length = std::sqrt(float(dF * dF + dR * dR));
    const float theta = arrowAngle(dF, dR);
    // The shaft stops 0.42 short of the destination centre, under the head.
    const float end = 0.21f - (length - 0.21f);
    glPushMatrix();
    moveToCentre(m.from, lift);
    glRotated(theta, 0, 1, 0);
    drawStrip(0, end);
    glPopMatrix();
    drawHead(m.to, theta);
}

void drawKnightArrow(const Move& m) {
    const int dF = m.fileDelta(), dR = m.rankDelta();
    const int a = m.rankDistance();  // the rank leg
    const int b = a == 2 ? 1 : 2;    // the file leg
    // 1. Along the ranks from the from-square's centre to just past the corner square's centre.
    glPushMatrix();
    moveToCentre(m.from);
    if (dR < 0) glRotated(180, 0, 1, 0);
    drawStrip(0, -a - halfWidth);
    glPopMatrix();
    // 2. Along the files, drawn from the destination back to the edge of the first leg.
    glPushMatrix();
    moveToCentre(m.to);
    glRotated(dF > 0 ? 90 : -90, 0, 1, 0);
    drawStrip(-0.46, -b + halfWidth);
    glPopMatrix();
    drawHead(m.to, dF > 0 ? -90 : 90);
}

}  // namespace

void drawLastMove(const Game& game) {
    const Move& m = game.lastMove();
    // No move yet (the from-square is off the board), or no direction to point in.
    if (!m.from.onBoard() || !m.to.onBoard() || m.from == m.to) return;
    glNormal3d(0, 7, 0);
    glColor4d(1, 1, 1, 0.5);
    drawMoveArrow(m);
}

void drawMoveArrow(const Move& m) {
    if (!m.from.onBoard() || !m.to.onBoard() || m.from == m.to) return;
    if (m.piece && m.piece->kind == Knight && m.rankDistance() > 0 && m.fileDistance() > 0) {
        drawKnightArrow(m);
    } else {
        drawStraightArrow(m);
    }
}

}  // namespace tarn
