/*
 * Saves a box of window pixels in a texture and puts it back as a blit or as a textured quad. copy
 * builds the texture when there is none or the size or format changes, then fills it;
 * attachFramebuffer, run during that build, settles whether blit can work. box_ serves both
 * directions, giving the copy's size in the texture and its place in the window.
 */
#include "render/KeptLayer.h"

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


// An empty box returns early and leaves an earlier copy as it was. A box that only moves reuses
// the texture; an 800 x 600 box gets a 1024 x 1024 one.
void WindowCopy::copy(const PixelBox& box, GLenum format) {
    if (box.width <= 0 || box.height <= 0) return;
    // Saves the caller's texture binding, which the bindings below replace.
    glPushAttrib(GL_TEXTURE_BIT);
    if (texture_ == 0 || box.width != box_.width || box.height != box_.height || format != format_) {
        destroyGL();
        format_ = format;
        textureWidth_ = powerOfTwoAtLeast(box.width);
        textureHeight_ = powerOfTwoAtLeast(box.height);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The default minifying filter needs mipmaps; with level 0 alone the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The null pointer reserves storage with undefined texels. Only the box's part is filled
        // later, so drawing must stay within it.
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), textureWidth_, textureHeight_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        if (format == GL_RGBA8) attachFramebuffer();
    }
    box_ = box;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, box.x, box.y, box.width, box.height);
    glPopAttrib();
}

// Needs an earlier copy, since the texture's size is a divisor here. Leaves the texture bound and
// the matrix mode at GL_MODELVIEW.
void WindowCopy::drawQuad(int width, int height) const {
    glBindTexture(GL_TEXTURE_2D, texture_);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The used share of the texture: 800 of 1024 texels gives s = 0.78125.
    const double s = double(box_.width) / textureWidth_, t = double(box_.height) / textureHeight_;
    const int x0 = box_.x, y0 = box_.y, x1 = box_.x + box_.width, y1 = box_.y + box_.height;
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0), glVertex2i(x0, y0);
    glTexCoord2d(s, 0), glVertex2i(x1, y0);
    glTexCoord2d(s, t), glVertex2i(x1, y1);
    glTexCoord2d(0, t), glVertex2i(x0, y1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// On failure framebuffer_ stays 0, so blit returns false and the quad remains.
void WindowCopy::attachFramebuffer() {
    FramebufferCalls gl = framebufferCalls();
    if (!gl.complete()) return;
    calls() = gl;
    // Into the window's own buffer the quad costs less: there llvmpipe gains nothing from the
    // blit (measured in the game's frame: 0.4 ms more at 800 x 600, 1.5 ms at 1280 x 1024).
    GLint draw = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    blits_ = draw != 0;
    
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl.genFramebuffers(1, &framebuffer_);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const bool complete = gl.checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Must precede the pixel copy in copy, which would otherwise read from this texture instead of
    // the window.
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    if (!complete) {
        gl.deleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
}

bool WindowCopy::blit() const {
    if (!framebuffer_ || !blits_) return false;
    const FramebufferCalls& gl = calls();
    GLint read = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    const int x1 = box_.x + box_.width, y1 = box_.y + box_.height;
    // Source and destination have equal sizes, so nothing is scaled.
    gl.blitFramebuffer(0, 0, box_.width, box_.height, box_.x, box_.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    return true;
}

void WindowCopy::destroyGL() {
    // A nonzero framebuffer_ means attachFramebuffer has already filled calls(). Zeroing the names
    // makes a second destroyGL harmless.
    if (framebuffer_) calls().deleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    blits_ = false;
    box_ = {};
    textureWidth_ = textureHeight_ = 0;
}

}  // namespace tarn
