// Scene captions: the font's pixels scaled by 0.1 on the plane 106 eye units in front of the
// eye, the baseline starting at (-7, 24) there, near the top of the window. Where the line
// would run past the window's right edge (a narrow window) it starts further left, and where
// it would then reach the move list in the corner or the left edge it is drawn smaller, so the
// whole line always shows.
#include "ui/SceneCaption.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "render/Camera.h"
#include "render/WindowLayout.h"
#include "platform/Translation.h"
#include "ui/FontRegistry.h"

namespace tarn {
namespace {

constexpr double planeDepth = 106;
constexpr double baselineY = 24;
// The half-height of the 30 degree view on that plane, in eye units.
const double halfView = planeDepth * halfViewSlope;

struct Placement {
    double x = 0;      // the pen's start on the plane, eye units
    double scale = 0;  // eye units per font pixel
};

// Where a line of `text` starts and how large it is drawn: at `scale` from `start`, or centred
// when `centred`, moved and shrunk to lie within the window and right of a list in the corner.
Placement place(const char* text, double start, double scale, bool centred) {
    GLint viewport[4] = {0, 0, 4, 3};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double width = viewport[2], height = viewport[3] > 0 ? viewport[3] : 1;
    const double perPixel = 2 * halfView / height;
    const double halfWidth = halfView * width / height;
    const double margin = 8 * perPixel;
    double left = -halfWidth + margin;
    const WindowLayout layout = windowLayout(viewport[2], viewport[3]);
    if (!layout.listBeside) left = std::max(left, -halfWidth + (layout.list.x + layout.list.width) * perPixel + margin);
    const double right = halfWidth - margin;
    const double textWidth = fontRegistry().textWidth(text);
    Placement p{centred ? -0.5 * scale * textWidth : start, scale};
    if (textWidth <= 0) return p;
    if (p.x + scale * textWidth > right) p.x = right - scale * textWidth;
    if (p.x < left) {
        p.x = left;
        p.scale = std::min(scale, (right - left) / textWidth);
    }
    return p;
}

void drawAt(const Placement& p, const char* text, float red, float green, float blue, float alpha) {
    glLoadIdentity();
    glTranslated(p.x, baselineY, -planeDepth);
    glScaled(p.scale, p.scale, p.scale);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(red, green, blue, alpha);
    printText(0, 0, "%s", text);
    glScaled(1 / p.scale, 1 / p.scale, 1 / p.scale);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

void drawSceneCaption(const char* text, float red, float green, float blue, float alpha) {
    text = tr(text);
    drawAt(place(text, -7, 0.1, false), text, red, green, blue, alpha);
}

void drawCentredSceneCaption(const char* text, float red, float green, float blue, float alpha) {
    // Three quarters of drawSceneCaption's size, so that the longest result ("Draw -
    // Insufficient Material") clears the move list in the window's corner; the pen starts half
    // the line's width left of the window's middle, at the height of drawSceneCaption's baseline.
    text = tr(text);
    drawAt(place(text, 0, 0.075, true), text, red, green, blue, alpha);
}

PixelBox sceneCaptionArea(const char* text) {
    text = tr(text);  // the box of the words drawSceneCaption shows
    // In the font's pixels (an em is the point size at 96 dpi) the glyphs lie within 1.25 em
    // above the baseline and half an em below it, from a quarter of an em before the pen's
    // start to a quarter after its end.
    const FontRegistry& fonts = fontRegistry();
    const double em = fonts.currentIndex() < fonts.fonts().size()
                          ? fonts.fonts()[fonts.currentIndex()].pointSize * 96.0 / 72
                          : 0.0;
    const double left = -0.25 * em, right = fonts.textWidth(text) + 0.25 * em;
    const double bottom = -0.5 * em, top = 1.25 * em;
    const Placement p = place(text, -7, 0.1, false);
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    static constexpr GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double x0 = viewport[0] + viewport[2], y0 = viewport[1] + viewport[3], x1 = viewport[0], y1 = viewport[1];
    for (double u : {left, right}) {
        for (double v : {bottom, top}) {
            GLdouble wx = 0, wy = 0, wz = 0;
            if (gluProject(p.x + p.scale * u, baselineY + p.scale * v, -planeDepth, identity, projection, viewport,
                           &wx, &wy, &wz) != GL_TRUE)
                return {viewport[0], viewport[1], viewport[2], viewport[3]};
            x0 = std::min(x0, wx), x1 = std::max(x1, wx), y0 = std::min(y0, wy), y1 = std::max(y1, wy);
        }
    }
    // Two pixels more on every side for the filtering at the glyphs' edges.
    const int bx0 = std::max(viewport[0], int(std::floor(x0)) - 2);
    const int by0 = std::max(viewport[1], int(std::floor(y0)) - 2);
    const int bx1 = std::min(viewport[0] + viewport[2], int(std::ceil(x1)) + 2);
    const int by1 = std::min(viewport[1] + viewport[3], int(std::ceil(y1)) + 2);
    if (bx1 <= bx0 || by1 <= by0) return {viewport[0], viewport[1], 0, 0};
    return {bx0, by0, bx1 - bx0, by1 - by0};
}

}  // namespace tarn
