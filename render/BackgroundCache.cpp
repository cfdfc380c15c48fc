// The copied background. The copy is put back with depth range [1, 1] and the frame's
// less-or-equal depth test, so it lands only on pixels whose depth is still the cleared 1.0:
// the pixels where the far quad would have passed the test. The quad covers the whole window,
// so every such pixel gets the picture. Colours are copied as they were written, so the frame is
// the same pixel for pixel; only the depth of those pixels differs (1.0 instead of the quad's),
// which nothing after the background tests against.
#include "render/BackgroundCache.h"
#include "render/RenderSwitches.h"

#include "render/Scene.h"
#include "render/PartialPresent.h"

namespace tarn {

bool BackgroundCache::matches(const Texture& background) const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return picture_ == background.name() && copy_.holds(viewport[2], viewport[3]);
}

void BackgroundCache::prepare(const Texture& background) {
    if (!renderSwitches().backgroundCopy || !background.isUploaded() || matches(background) || drawingPart()) return;
    destroyGL();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;

    // 1. The background alone on the cleared buffer, exactly as a frame draws it.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    drawBackground(background);
    glPopMatrix();
    glPopAttrib();

    // 2. Into a texture.
    copy_.copy(GL_RGBA8);
    picture_ = background.name();

    // 3. The frame starts again from the cleared buffer (the background leaves the stencil).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BackgroundCache::draw(const Texture& background) {
    if (!renderSwitches().backgroundCopy || !matches(background)) {
        drawBackground(background);
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1, 1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    copy_.drawQuad();
    glPopAttrib();
    leaveAsDrawn(background);
}

void BackgroundCache::leaveAsDrawn(const Texture& background) {
    // What drawBackground leaves behind: its matrix, its picture bound, white, lighting on,
    // texturing and blending off, the depth test on.
    glLoadIdentity();
    glTranslated(0, 0, -146);
    background.bind();
    glColor3f(1, 1, 1);
    glNormal3d(0, 0, -1);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

void BackgroundCache::destroyGL() {
    copy_.destroyGL();
    picture_ = 0;
}

}  // namespace tarn
