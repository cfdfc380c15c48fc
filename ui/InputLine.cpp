// Drawing the typed-move line with the game's font, at the menu labels' size.
#include "ui/InputLine.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "ui/FontRegistry.h"

namespace tarn {

void drawInputLine(const std::string& text, const std::string& message) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glColor4f(0, 0, 0, 0.65f);
    glRectd(0, 0, 1, inputLineHeight);

    // Labels are drawn at a thousandth of a font pixel per overlay unit, as in the menus.
    glTranslated(0.03, 0.018, 0);
    glScaled(0.001, 0.001, 0.001);
    glColor4f(1, 1, 1, 0.95f);
    const std::string typed = text + "_";
    printText(0, 0, "%s", typed.c_str());
    if (!message.empty()) {
        glColor4f(1, 0.65f, 0.3f, 1);
        // After the typed text: a fixed column far enough right for any move (16 characters).
        printText(0.25, 0, "%s", message.c_str());
    }

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace tarn
