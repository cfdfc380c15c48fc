// The scene copied into a texture and put back over the whole viewport (WindowCopy).
#include "render/SceneCopy.h"
#include "render/PartialPresent.h"

namespace tarn {

void SceneCopy::save() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    if (drawingPart()) {  // only the box is this frame's
        saved_ = false;
        return;
    }
    copy_.copy(GL_RGBA8);
    saved_ = true;
}

bool SceneCopy::restorable() const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return saved_ && copy_.holds(viewport[2], viewport[3]);
}

bool SceneCopy::restore() {
    if (!restorable()) return false;
    blitted_ = copy_.blit();
    if (blitted_) return true;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    copy_.drawQuad();
    glPopAttrib();
    return true;
}

void SceneCopy::destroyGL() {
    copy_.destroyGL();
    saved_ = false;
}

}  // namespace tarn
