// Scene captions: the font's pixels scaled by 0.1 on the plane 106 eye units in front of the
// eye, the baseline starting at (-7, 24) there, near the top of the window.
#include "ui/SceneCaption.h"

#include <GL/gl.h>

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

}  // namespace tarn
