#include "render/PartialPresent.h"

#include <GL/glext.h>
#include <GL/glx.h>

#include <cstring>

#include "render/FramebufferCalls.h"

namespace tarn {
namespace {

// `word` stands in the space-separated list.
bool listed(const char* list, const char* word) {
    const std::size_t n = std::strlen(word);
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += n) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[n] == '\0' || p[n] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

template <typename F>
F lookUp(const char* name) {
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// The inside size of `drawable` as the X server has it now; false if it cannot tell.
bool sizeOf(Display* display, GLXDrawable drawable, unsigned& width, unsigned& height) {
    Window root = 0;
    int x = 0, y = 0;
    unsigned border = 0, depth = 0;
    return XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth) != 0;
}

}  // namespace

void PartialPresent::refresh(int width, int height) {
    copySubBuffer_ = nullptr;
    bindFramebuffer_ = nullptr;
    blitFramebuffer_ = nullptr;
    windowFramebuffer_ = 0;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    if (!extensions || !listed(extensions, "GLX_MESA_copy_sub_buffer")) return;
    const auto copy = lookUp<CopySubBuffer>("glXCopySubBufferMESA");
    if (!copy) return;
    GLint framebuffer = 0;
    if (framebufferCalls().complete()) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    unsigned w = 0, h = 0;
    if (!sizeOf(display, drawable, w, h)) return;
    if (framebuffer != 0) {
        // Drawn into a framebuffer object that the swap blits to the window: a part can be
        // blitted alike only where the two have the same size.
        if (int(w) != width || int(h) != height) return;
        bindFramebuffer_ = lookUp<BindFramebuffer>("glBindFramebuffer");
        blitFramebuffer_ = lookUp<BlitFramebuffer>("glBlitFramebuffer");
        if (!bindFramebuffer_ || !blitFramebuffer_) return;
        windowFramebuffer_ = GLuint(framebuffer);
    }
    display_ = display;
    drawable_ = drawable;
    drawableWidth_ = w;
    drawableHeight_ = h;
    copySubBuffer_ = copy;
}

bool PartialPresent::show(const PixelBox& box) {
    if (!copySubBuffer_) return false;
    // The window can change its size with no new mode: sdl12-compat makes a fullscreen window
    // the screen's size some time after the mode is set, and scales its framebuffer to it at
    // the swap. A part copied then would land beside the picture, and one beyond the window's
    // edge is an X error, which ends the program. So parts stop until the next mode.
    unsigned w = 0, h = 0;
    if (!sizeOf(static_cast<Display*>(display_), drawable_, w, h) ||
        w != drawableWidth_ || h != drawableHeight_ || box.x < 0 || box.y < 0 || box.width <= 0 ||
        box.height <= 0 || box.x + box.width > int(w) || box.y + box.height > int(h)) {
        copySubBuffer_ = nullptr;
        return false;
    }
    if (windowFramebuffer_ != 0) {
        GLint read = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
        bindFramebuffer_(GL_READ_FRAMEBUFFER, windowFramebuffer_);
        bindFramebuffer_(GL_DRAW_FRAMEBUFFER, 0);  // the window's own back buffer
        const GLint x1 = box.x + box.width, y1 = box.y + box.height;
        blitFramebuffer_(box.x, box.y, x1, y1, box.x, box.y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        bindFramebuffer_(GL_DRAW_FRAMEBUFFER, windowFramebuffer_);
        bindFramebuffer_(GL_READ_FRAMEBUFFER, GLuint(read));
    }
    copySubBuffer_(display_, drawable_, box.x, box.y, box.width, box.height);
    return true;
}

}  // namespace tarn
