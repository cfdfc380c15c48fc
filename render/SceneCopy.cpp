// The scene copied into a texture of powers of two (OpenGL 1.1) and put back with nearest
// sampling on a quad that covers the viewport exactly, so that each pixel gets its own texel.
#include "render/SceneCopy.h"

#include "render/PowerOfTwo.h"

namespace tarn {

void SceneCopy::save() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    glPushAttrib(GL_TEXTURE_BIT);
    if (!texture_ || width_ != viewport[2] || height_ != viewport[3]) {
        destroyGL();
        width_ = viewport[2];
        height_ = viewport[3];
        textureWidth_ = powerOfTwoAtLeast(width_);
        textureHeight_ = powerOfTwoAtLeast(height_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, textureWidth_, textureHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], width_, height_);
    glPopAttrib();
    saved_ = true;
}

bool SceneCopy::restore() {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (!saved_ || !texture_ || viewport[2] != width_ || viewport[3] != height_) return false;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width_, 0, height_, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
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
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
    return true;
}

void SceneCopy::destroyGL() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    saved_ = false;
    width_ = height_ = 0;
}

}  // namespace tarn
