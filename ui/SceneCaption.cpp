// Scene captions: the font's pixels scaled by 0.1 on the plane 106 eye units in front of the
// eye, the baseline starting at (-7, 24) there, near the top of the window.
#include "ui/SceneCaption.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "ui/FontRegistry.h"

namespace tarn {

void drawSceneCaption(const char* text, float red, float green, float blue, float alpha) {
    glLoadIdentity();
    glTranslated(0, 0, -106);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(red, green, blue, alpha);
    glTranslated(28, -18, 0);
    glScaled(0.1, 0.1, 0.1);
    printText(-35, 42, "%s", text);
    glScaled(10, 10, 10);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

void drawCentredSceneCaption(const char* text, float red, float green, float blue, float alpha) {
    glLoadIdentity();
    // Three quarters of drawSceneCaption's size, so that the longest result ("Draw -
    // Insufficient Material") clears the move list in the window's corner; the pen starts half
    // the line's width left of the window's middle, at the height of drawSceneCaption's baseline.
    constexpr double scale = 0.075;
    glTranslated(-0.5 * scale * fontRegistry().textWidth(text), 24, -106);
    glScaled(scale, scale, scale);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(red, green, blue, alpha);
    printText(0, 0, "%s", text);
    glScaled(1 / scale, 1 / scale, 1 / scale);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

PixelBox sceneCaptionArea(const char* text) {
    // In the font's pixels (an em is the point size at 96 dpi) the glyphs lie within 1.25 em
    // above the baseline and half an em below it, from a quarter of an em before the pen's
    // start to a quarter after its end.
    const FontRegistry& fonts = fontRegistry();
    const double em = fonts.currentIndex() < fonts.fonts().size()
                          ? fonts.fonts()[fonts.currentIndex()].pointSize * 96.0 / 72
                          : 0.0;
    const double left = -0.25 * em, right = fonts.textWidth(text) + 0.25 * em;
    const double bottom = -0.5 * em, top = 1.25 * em;
    // drawSceneCaption's placement: the eye point (-7, 24, -106) plus a tenth of a font pixel.
    GLdouble projection[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    static constexpr GLdouble identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double x0 = viewport[0] + viewport[2], y0 = viewport[1] + viewport[3], x1 = viewport[0], y1 = viewport[1];
    for (double u : {left, right}) {
        for (double v : {bottom, top}) {
            GLdouble wx = 0, wy = 0, wz = 0;
            if (gluProject(-7 + 0.1 * u, 24 + 0.1 * v, -106, identity, projection, viewport, &wx, &wy, &wz) != GL_TRUE)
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
