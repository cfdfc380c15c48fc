#include "render/WindowCopy.h"

#include "render/PowerOfTwo.h"

namespace tarn {

void WindowCopy::copy(GLenum internalFormat) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    glPushAttrib(GL_TEXTURE_BIT);
    if (!holds(viewport[2], viewport[3]) || format_ != internalFormat) {
        destroyGL();
        width_ = viewport[2];
        height_ = viewport[3];
        format_ = internalFormat;
        textureWidth_ = powerOfTwoAtLeast(width_);
        textureHeight_ = powerOfTwoAtLeast(height_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, textureWidth_, textureHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], width_, height_);
    glPopAttrib();
}

void WindowCopy::drawQuad() const {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width_, 0, height_, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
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
}

void WindowCopy::destroyGL() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    format_ = 0;
    width_ = height_ = textureWidth_ = textureHeight_ = 0;
}

}  // namespace tarn
