// The framebuffer object that frames are drawn into, and its copy into the window. The
// window's binding is read once and bound by its number (see FramebufferCalls.h).
#include "render/OffscreenTarget.h"

#include "render/FramebufferCalls.h"

namespace tarn {
namespace {

// One table of entry points shared by every OffscreenTarget; it stays default-constructed until
// create fills it, so the other methods reach through it only once a GL name exists.
FramebufferCalls& calls() {
    static FramebufferCalls c;
    return c;
}

}  // namespace

bool OffscreenTarget::supported() { return framebufferCalls().complete(); }

// Calling it again replaces the old buffers. The early destroy also binds the window's framebuffer
// again, so the binding read below is the window's and not this object's own.
bool OffscreenTarget::create(int width, int height) {
    destroy();
    if (width <= 0 || height <= 0) return false;
    FramebufferCalls& gl = calls();
    gl = framebufferCalls();  // looked up once, where supported() would look them up again
    if (!gl.complete()) return false;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window_);
    gl.genRenderbuffers(1, &colour_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.genRenderbuffers(1, &depthStencil_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.bindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.genFramebuffers(1, &framebuffer_);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    // window_ is already known here, so destroy can delete the partial set and leave the window
    // bound; active() is then false.
    if (gl.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        destroy();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenTarget::destroy() {
    // With no names held, create may never have loaded the entry points, so nothing is called
    // through them. This also makes a second destroy harmless.
    if (!framebuffer_ && !colour_ && !depthStencil_) return;
    FramebufferCalls& gl = calls();
    // Bound before the delete, because deleting a bound framebuffer falls back to 0, which need
    // not be the window's.
    gl.bindFramebuffer(GL_FRAMEBUFFER, GLuint(window_));
    if (framebuffer_) gl.deleteFramebuffers(1, &framebuffer_);
    if (colour_) gl.deleteRenderbuffers(1, &colour_);
    if (depthStencil_) gl.deleteRenderbuffers(1, &depthStencil_);
    framebuffer_ = colour_ = depthStencil_ = 0;
    width_ = height_ = 0;
}

void OffscreenTarget::begin() {
    if (active()) calls().bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenTarget::release() {
    if (active()) calls().bindFramebuffer(GL_FRAMEBUFFER, GLuint(window_));
}

void OffscreenTarget::present() {
    if (!active()) return;
    FramebufferCalls& gl = calls();
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(window_));
    // Equal source and destination rectangles make this a pixel-for-pixel copy without scaling.
    gl.blitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // GL_FRAMEBUFFER sets both the read and the draw binding, undoing the split made for the blit.
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace tarn
