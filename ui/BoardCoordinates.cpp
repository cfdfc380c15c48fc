// Frame labels drawn as small upright texts at points of the frame.
#include "ui/BoardCoordinates.h"

#include <GL/gl.h>

#include "ui/FontRegistry.h"

namespace tarn {
namespace {

// The frame's inner step runs from the board's edge to 0.1 beyond it.
constexpr double frameMiddle = 0.1;
// A label's em in board units; the camera makes one board unit 7 eye units.
constexpr double labelEm = 0.26;
constexpr double eyeUnitsPerBoardUnit = 7;
constexpr double fontEm = 32.0 * 96.0 / 72.0;  // font pixels per em

// Draws `text` centred on board point (x, y, z), upright in the screen's plane.
void drawLabel(const GLdouble* modelview, double x, double y, double z, const char* text) {
    const double ex = modelview[0] * x + modelview[4] * y + modelview[8] * z + modelview[12];
    const double ey = modelview[1] * x + modelview[5] * y + modelview[9] * z + modelview[13];
    const double ez = modelview[2] * x + modelview[6] * y + modelview[10] * z + modelview[14];
    const double scale = labelEm * eyeUnitsPerBoardUnit / fontEm;
    glLoadIdentity();
    glTranslated(ex, ey, ez);
    glScaled(scale, scale, scale);
    // One character: about half an em wide; letters and digits stand about 0.45 to 0.65 em
    // tall, so the middle of the row is near a third of an em above the baseline.
    glTranslated(-0.27 * fontEm, -0.3 * fontEm, 0);
    printText(0, 0, "%s", text);
}

}  // namespace

LabelPlace fileLabelPlace(int file, bool nearSide) {
    return {file + 0.5, nearSide ? frameMiddle : -8 - frameMiddle};
}

LabelPlace rankLabelPlace(int rank, bool nearSide) {
    return {nearSide ? -frameMiddle : 8 + frameMiddle, -(rank + 0.5)};
}

// The edge of the frame (near files, far files, a side, h side) farthest from the eye.
static int farthestEdge(const GLdouble* modelview) {
    // Eye z grows toward the viewer: the edge whose middle has the smallest lies farthest.
    const LabelPlace middles[4] = {fileLabelPlace(0, true), fileLabelPlace(0, false), rankLabelPlace(0, true),
                                   rankLabelPlace(0, false)};
    int farthest = 0;
    double least = 0;
    for (int edge = 0; edge < 4; ++edge) {
        const double x = edge < 2 ? 4 : middles[edge].x, z = edge < 2 ? middles[edge].z : -4;
        const double ez = modelview[2] * x + modelview[10] * z + modelview[14];
        if (edge == 0 || ez < least) least = ez, farthest = edge;
    }
    return farthest;
}

void drawBoardCoordinates(bool onScene) {
    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const int skipped = farthestEdge(modelview);
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    if (onScene) {
        // Every fragment at the far end of the depth range: it passes only where the depth
        // is nearer than the cleared 1, and writes none.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        glDepthRange(1, 1);
        fontRegistry().setDepthTested(true);
    }
    glColor4f(0.86f, 0.86f, 0.8f, 0.95f);
    for (int i = 0; i < 8; ++i) {
        const char file[2] = {char('a' + i), 0};
        const char rank[2] = {char('1' + i), 0};
        for (bool nearSide : {true, false}) {
            if (skipped != (nearSide ? 0 : 1)) {
                const LabelPlace f = fileLabelPlace(i, nearSide);
                drawLabel(modelview, f.x, 0.002, f.z, file);
            }
            if (skipped != (nearSide ? 2 : 3)) {
                const LabelPlace r = rankLabelPlace(i, nearSide);
                drawLabel(modelview, r.x, 0.002, r.z, rank);
            }
        }
    }
    fontRegistry().setDepthTested(false);
    glPopAttrib();
    glPopMatrix();
}

}  // namespace tarn
