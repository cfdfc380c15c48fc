// The glows and the hint arrow. Both are flat, lie in or just above the board plane and are
// drawn with the depth test off (as the hover highlight is), so the squares under them can
// never win; without depth writes the pieces drawn afterwards cover them normally.
#include "render/MoveHints.h"

#include <GL/gl.h>

#include <cmath>

#include "render/BoardTheme.h"

namespace tarn {
namespace {

constexpr double glowLift = 0.005;

// A disc at the square's centre, brightest in the middle and fading out toward its edge.
void quietDisc(Square s) {
    const double cx = s.file + 0.5, cz = -(s.rank + 0.5), radius = 0.38;
    constexpr int segments = 24;
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(quietGlow[0], quietGlow[1], quietGlow[2], 0.55f);
    glVertex3d(cx, glowLift, cz);
    glColor4f(quietGlow[0], quietGlow[1], quietGlow[2], 0.0f);
    // Counter-clockwise seen from above (toward -z as the angle grows), so culling keeps it.
    for (int i = 0; i <= segments; ++i) {
        const double a = 2 * M_PI * i / segments;
        glVertex3d(cx + radius * std::cos(a), glowLift, cz - radius * std::sin(a));
    }
    glEnd();
}

// The square filled faintly and a brighter rim along its edges.
void captureSquare(Square s) {
    const double x0 = s.file, x1 = s.file + 1, z0 = -s.rank, z1 = -(s.rank + 1), rim = 0.1;
    glBegin(GL_QUADS);
    glColor4f(captureGlow[0], captureGlow[1], captureGlow[2], 0.3f);
    glVertex3d(x1, glowLift, z0);
    glVertex3d(x1, glowLift, z1);
    glVertex3d(x0, glowLift, z1);
    glVertex3d(x0, glowLift, z0);
    // The rim: four strips, each from its outer edge (bright) to its inner edge (faint).
    const double o[4][2] = {{x1, z0}, {x1, z1}, {x0, z1}, {x0, z0}};
    const double in[4][2] = {{x1 - rim, z0 - rim}, {x1 - rim, z1 + rim}, {x0 + rim, z1 + rim}, {x0 + rim, z0 - rim}};
    for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        glColor4f(captureGlow[0], captureGlow[1], captureGlow[2], 0.7f);
        glVertex3d(o[k][0], glowLift, o[k][1]);
        glVertex3d(o[n][0], glowLift, o[n][1]);
        glColor4f(captureGlow[0], captureGlow[1], captureGlow[2], 0.0f);
        glVertex3d(in[n][0], glowLift, in[n][1]);
        glVertex3d(in[k][0], glowLift, in[k][1]);
    }
    glEnd();
}

// Flat, unlit, blended and not depth-tested; restored by the caller's glPopAttrib.
void beginFlat() {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
}

}  // namespace

void drawMoveHints(const MoveTargets& targets) {
    if (targets.empty()) return;
    beginFlat();
    glNormal3d(0, 7, 0);
    for (int i = 0; i < 64; ++i) {
        const Square s(i);
        if (hasSquare(targets.quiet, s)) quietDisc(s);
        if (hasSquare(targets.captures, s)) captureSquare(s);
    }
    glPopAttrib();
}

void drawSquareMark(Square s) {
    beginFlat();
    glNormal3d(0, 7, 0);
    glColor4d(0.5, 1, 0.5, 0.35);
    glBegin(GL_QUADS);
    glVertex3d(s.file + 1, glowLift, -s.rank);
    glVertex3d(s.file + 1, glowLift, -(s.rank + 1));
    glVertex3d(s.file, glowLift, -(s.rank + 1));
    glVertex3d(s.file, glowLift, -s.rank);
    glEnd();
    glPopAttrib();
}

void drawHintArrow(const Move& move) {
    beginFlat();
    glNormal3d(0, 7, 0);
    // Both squares tinted faintly first: the arrow of a short move away from the viewer (a
    // pawn's one step) lies almost wholly behind the piece that makes it.
    glColor4f(hintArrowColour[0], hintArrowColour[1], hintArrowColour[2], hintSquareAlpha);
    glBegin(GL_QUADS);
    for (const Square s : {move.from, move.to}) {
        glVertex3d(s.file + 1, glowLift, -s.rank);
        glVertex3d(s.file + 1, glowLift, -(s.rank + 1));
        glVertex3d(s.file, glowLift, -(s.rank + 1));
        glVertex3d(s.file, glowLift, -s.rank);
    }
    glEnd();
    glColor4fv(hintArrowColour);
    drawMoveArrow(move);
    glPopAttrib();
}

}  // namespace tarn
