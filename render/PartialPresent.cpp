#include "render/PartialPresent.h"

#include <GL/glext.h>
#include <GL/glx.h>

#include <algorithm>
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

}  // namespace

bool outsideDrawnPart(double x0, double y0, double x1, double y1) {
    if (!drawingPart()) return false;
    GLdouble modelview[16], projection[16];
    GLint viewport[4], box[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, box);
    double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
    for (const double x : {x0, x1}) {
        for (const double y : {y0, y1}) {
            double eye[4], clip[4];
            for (int row = 0; row < 4; ++row) eye[row] = modelview[row] * x + modelview[4 + row] * y + modelview[12 + row];
            for (int row = 0; row < 4; ++row) {
                clip[row] = projection[row] * eye[0] + projection[4 + row] * eye[1] + projection[8 + row] * eye[2] +
                            projection[12 + row] * eye[3];
            }
            if (!(clip[3] > 1e-9)) return false;
            const double wx = viewport[0] + (clip[0] / clip[3] + 1) / 2 * viewport[2];
            const double wy = viewport[1] + (clip[1] / clip[3] + 1) / 2 * viewport[3];
            left = std::min(left, wx), right = std::max(right, wx);
            bottom = std::min(bottom, wy), top = std::max(top, wy);
        }
    }
    // A pixel whose centre the shape covers is drawn; one pixel more each way is safe.
    return right + 1 < box[0] || left - 1 > box[0] + box[2] || top + 1 < box[1] || bottom - 1 > box[1] + box[3];
}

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
    if (framebuffer != 0) {
        // Drawn into a framebuffer object that the swap blits to the window: a part can be
        // blitted alike only where the two have the same size.
        Window root = 0;
        int x = 0, y = 0;
        unsigned w = 0, h = 0, border = 0, depth = 0;
        if (!XGetGeometry(display, drawable, &root, &x, &y, &w, &h, &border, &depth)) return;
        if (int(w) != width || int(h) != height) return;
        bindFramebuffer_ = lookUp<BindFramebuffer>("glBindFramebuffer");
        blitFramebuffer_ = lookUp<BlitFramebuffer>("glBlitFramebuffer");
        if (!bindFramebuffer_ || !blitFramebuffer_) return;
        windowFramebuffer_ = GLuint(framebuffer);
    }
    display_ = display;
    drawable_ = drawable;
    copySubBuffer_ = copy;
}

void PartialPresent::show(const PixelBox& box) const {
    if (!copySubBuffer_) return;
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
}

}  // namespace tarn
