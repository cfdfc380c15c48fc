// Drawing the typed-move line with the game's font, at the menu labels' size.
#include "ui/InputLine.h"

#include <GL/gl.h>

#include "render/FlatOverlay.h"
#include "ui/FontRegistry.h"

namespace tarn {

void drawInputLine(const std::string& text, const std::string& message) {
    FlatOverlay overlay(1, 1);

    glColor4f(0, 0, 0, 0.65f);
    glRectd(0, 0, 1, inputLineHeight);

    // A little smaller than the menu labels (a thousandth of an overlay unit per font pixel),
    // so that the longest message fits beside the text in a 4:3 window.
    constexpr double scale = 0.0009;
    glTranslated(0.03, 0.018, 0);
    glScaled(scale, scale, scale);
    glColor4f(1, 1, 1, 0.95f);
    const std::string typed = text + "_";
    printText(0, 0, "%s", typed.c_str());
    if (!message.empty()) {
        glColor4f(1, 0.65f, 0.3f, 1);
        // After the typed text and a gap of about two letters; a message that would run past
        // the window's edge (a long one in a wordy language) is drawn smaller to end there.
        const double start = (textWidth(typed) + 40) * scale, room = 1 - 0.03 - 0.02 - start;
        const double wide = textWidth(message) * scale;
        const double shrink = wide > room && room > 0 ? room / wide : 1;
        glPushMatrix();
        glScaled(shrink, shrink, 1);
        printText(start, 0, "%s", message.c_str());
        glPopMatrix();
    }
}

}  // namespace tarn
