// The copied background. The copy is put back with depth range [1, 1] and the frame's
// less-or-equal depth test, so it lands only on pixels whose depth is still the cleared 1.0:
// the pixels where the far quad would have passed the test. Where the quad does not reach
// (the sides of a wide window, a row at the top and bottom) the copy holds the clear colour,
// which those pixels hold anyway. Colours are copied as they were written, so the frame is
// the same pixel for pixel; only the depth of those pixels differs (1.0 instead of the quad's),
// which nothing after the background tests against.
#include "render/BackgroundCache.h"

#include "render/PowerOfTwo.h"
#include "render/Scene.h"

namespace tarn {
namespace {

bool& enabledFlag() {
    static bool on = true;
    return on;
}

}  // namespace

void BackgroundCache::setEnabled(bool on) { enabledFlag() = on; }
bool BackgroundCache::enabled() { return enabledFlag(); }

bool BackgroundCache::matches(const Texture& background) const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return texture_ != 0 && picture_ == background.name() && width_ == viewport[2] && height_ == viewport[3];
}

void BackgroundCache::prepare(const Texture& background) {
    if (!enabled() || !background.isUploaded() || matches(background)) return;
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

    // 2. Into a texture: RGBA8 in powers of two (OpenGL 1.1), the viewport at its corner.
    width_ = viewport[2];
    height_ = viewport[3];
    textureWidth_ = powerOfTwoAtLeast(width_);
    textureHeight_ = powerOfTwoAtLeast(height_);
    glPushAttrib(GL_TEXTURE_BIT);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth_, textureHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], width_, height_);
    glPopAttrib();
    picture_ = background.name();

    // 3. The frame starts again from the cleared buffer (the background leaves the stencil).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BackgroundCache::draw(const Texture& background) {
    if (!enabled() || !matches(background)) {
        drawBackground(background);
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width_, 0, height_, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1, 1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const double s = double(width_) / textureWidth_, t = double(height_) / textureHeight_;
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0), glVertex2i(0, 0);
    glTexCoord2d(s, 0), glVertex2i(width_, 0);
    glTexCoord2d(s, t), glVertex2i(width_, height_);
    glTexCoord2d(0, t), glVertex2i(0, height_);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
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
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    picture_ = 0;
    width_ = height_ = 0;
}

}  // namespace tarn
