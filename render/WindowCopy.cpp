/*
 * Keeps the viewport's pixels in a texture and puts them back either as a textured quad or as a
 * framebuffer blit. copy makes the texture when the size or format differs, and for GL_RGBA8 also
 * tries to wrap it in a framebuffer. blit needs that framebuffer and reports false without one,
 * which leaves drawQuad as the way to draw the copy. The framebuffer entry points are shared by
 * all copies, while texture, framebuffer and sizes belong to each object.
 */
#include "render/WindowCopy.h"
#include "render/RenderSwitches.h"

#include "render/FramebufferCalls.h"
#include "render/PowerOfTwo.h"

namespace tarn {
namespace {

// The entry points of the context that the last framebuffer was made in: every framebuffer
// goes with destroyGL before its context does.
FramebufferCalls& calls() {
    static FramebufferCalls c;
    return c;
}

}  // namespace


void WindowCopy::copy(GLenum internalFormat) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return;
    glPushAttrib(GL_TEXTURE_BIT);
    if (!holds(viewport[2], viewport[3]) || format_ != internalFormat) {
        // Must come before the assignments below, since it zeroes the sizes and the format as well
        // as deleting the old objects.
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
        // Other formats keep framebuffer_ at 0 from destroyGL, so blit refuses them.
        if (internalFormat == GL_RGBA8) attachFramebuffer();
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
    // The used part of the texture: 800 x 600 held in 1024 x 1024 gives s = 0.78125 and t =
    // 0.5859375.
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

void WindowCopy::attachFramebuffer() {
    FramebufferCalls gl = framebufferCalls();
    if (!gl.complete()) return;
    calls() = gl;
    // The caller's read binding has to be back before copy goes on, because glCopyTexSubImage2D
    // reads from it and would otherwise read the new texture itself.
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl.genFramebuffers(1, &framebuffer_);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    if (!complete) {
        gl.deleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
}

bool WindowCopy::blit() const {
    if (!framebuffer_ || !renderSwitches().blit) return false;
    // Into the window's own buffer the quad costs less: there llvmpipe gains nothing from the
    // blit (measured in the game's frame: 0.4 ms more at 800 x 600, 1.5 ms at 1280 x 1024).
    GLint draw = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    if (draw == 0) return false;
    const FramebufferCalls& gl = calls();
    GLint viewport[4], read = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Both rectangles have the copy's size, so nothing is scaled; only the origin comes from the
    // current viewport.
    gl.blitFramebuffer(0, 0, width_, height_, viewport[0], viewport[1], viewport[0] + width_, viewport[1] + height_,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    return true;
}

void WindowCopy::destroyGL() {
    // A non-zero framebuffer_ means attachFramebuffer has filled calls(). Zeroing the names
    // afterwards makes a repeated call do nothing.
    if (framebuffer_) calls().deleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    format_ = 0;
    width_ = height_ = textureWidth_ = textureHeight_ = 0;
}

}  // namespace tarn
