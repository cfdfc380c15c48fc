// Frame labels drawn as small upright texts at points of the frame.
#include "ui/BoardCoordinates.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "ui/FontRegistry.h"

namespace tarn {
namespace {

// The frame's inner step runs from the board's edge to 0.1 beyond it.
constexpr double frameMiddle = 0.1;
// A label's em in board units; the camera makes one board unit 7 eye units.
constexpr double labelEm = 0.26;
constexpr double eyeUnitsPerBoardUnit = 7;
constexpr double fontEm = 32.0 * 96.0 / 72.0;  // font pixels per em
constexpr double minEmPixels = 16;  // digits stand about 0.65 em tall

double pixelsPerEyeUnit(double eyeDepth) {
    GLint viewport[4] = {0, 0, 4, 3};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[3] / 2.0 / (std::max(eyeDepth, 0.1) * halfViewSlope);
}

// A label's em in window pixels at that depth: its share of the board, but never so small that
// digits stand less than 10 pixels tall.
double labelEmPixels(double eyeDepth) {
    return std::max(labelEm * eyeUnitsPerBoardUnit * pixelsPerEyeUnit(eyeDepth), minEmPixels);
}

// Draws `text` centred on board point (x, y, z), upright in the screen's plane, light on a
// dark edge a pixel wide.
void drawLabel(const GLdouble* modelview, double x, double y, double z, const char* text) {
    const double ex = modelview[0] * x + modelview[4] * y + modelview[8] * z + modelview[12];
    const double ey = modelview[1] * x + modelview[5] * y + modelview[9] * z + modelview[13];
    const double ez = modelview[2] * x + modelview[6] * y + modelview[10] * z + modelview[14];
    const double perPixel = 1 / pixelsPerEyeUnit(-ez);
    const double scale = labelEmPixels(-ez) * perPixel / fontEm;
    const double edge[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int pass = 0; pass < 5; ++pass) {
        const bool light = pass == 4;
        glLoadIdentity();
        glTranslated(ex + (light ? 0 : edge[pass][0] * perPixel), ey + (light ? 0 : edge[pass][1] * perPixel), ez);
        glScaled(scale, scale, scale);
        // One character: about half an em wide; letters and digits stand about 0.45 to 0.65 em
        // tall, so the middle of the row is near a third of an em above the baseline.
        glTranslated(-0.27 * fontEm, -0.3 * fontEm, 0);
        if (light) glColor4f(0.86f, 0.86f, 0.8f, 0.95f);
        else glColor4f(0.05f, 0.05f, 0.06f, 0.45f);
        printText(0, 0, "%s", text);
    }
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

void drawBoardCoordinates() {
    GLdouble modelview[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const int skipped = farthestEdge(modelview);
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    glDisable(GL_DEPTH_TEST);  // over the pieces and the background alike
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
    glPopAttrib();
    glPopMatrix();
}

}  // namespace tarn
