// Showing part of a frame. While only a small part of the picture changes (a piece lifting,
// a slide, the "Thinking" caption's pulse: FrameRenderer::changedArea), a whole swap costs
// most of the frame: under
// a software renderer every pixel goes to the X server, which copies them all once more. Where
// the GLX offers GLX_MESA_copy_sub_buffer, the part is drawn alone (the caller sets the
// scissor box to it) and copied from the back buffer to the window; the rest of the window
// keeps the last frame shown, which is the same there.
//
// sdl12-compat draws the window into a framebuffer object of its own and blits it to the
// window's back buffer at the swap. There the part is blitted first, with the driver's own
// glBindFramebuffer (sdl12-compat's maps 0 to its framebuffer), where that framebuffer has
// the window's size; a scaled picture (a fullscreen mode smaller than the screen) is only
// ever swapped whole.
//
// Calls, on the main thread with the context current: refresh after every video mode set;
// available before choosing to draw a part; show in place of the swap, after the part.
#pragma once

#include <GL/gl.h>

#include "render/RenderSwitches.h"

namespace tarn {

// A box of window pixels, from the bottom left as OpenGL counts them.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

class PartialPresent {
public:
    // Looks at the context and window of the video mode just set, `width` x `height` as the
    // program draws it.
    void refresh(int width, int height);
    // A part can be shown in place of a whole swap.
    bool available() const { return renderSwitches().partialPresent && copySubBuffer_ != nullptr; }
    // Copies `box` of the frame just drawn to the window. False, and no part is available
    // until the next refresh, when the window no longer has the size it had then or the box
    // leaves it: the caller shows the frame whole instead.
    bool show(const PixelBox& box);
    // RenderSwitches::partialPresent off: every frame is swapped whole.

private:
    // GLX's Display* and GLXDrawable, without Xlib's names in every file that includes this.
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    using BindFramebuffer = void (*)(GLenum target, GLuint framebuffer);
    using BlitFramebuffer = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

    CopySubBuffer copySubBuffer_ = nullptr;
    BindFramebuffer bindFramebuffer_ = nullptr;  // the driver's own, not sdl12-compat's
    BlitFramebuffer blitFramebuffer_ = nullptr;
    GLuint windowFramebuffer_ = 0;  // sdl12-compat's picture of the window, or 0
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    unsigned drawableWidth_ = 0, drawableHeight_ = 0;  // the window's size at the refresh
};

}  // namespace tarn
