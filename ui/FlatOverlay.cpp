/*
 * Brackets a panel's drawing between OpenGL stack pushes and the matching pops in reverse order,
 * so overlays must nest.
 */
#include "ui/FlatOverlay.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace tarn {

FlatOverlay::FlatOverlay(double width, double height) {
    // Comes before the first glMatrixMode, so the mode saved is the caller's.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

FlatOverlay::~FlatOverlay() {
    // Each pop acts on the current mode's stack, so the mode is set again first.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();  // also the matrix mode, with the transform bit
}

}  // namespace tarn
