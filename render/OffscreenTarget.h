// Where a frame is drawn: into a framebuffer object of the window's size (RGBA8 colour and a
// DEPTH24_STENCIL8 renderbuffer), copied into the window's own buffer just before the swap,
// or straight into the window. Measured under Mesa's software renderer (scenebench
// --variants), the copy gains nothing over straight drawing on either SDL provider, so
// straight drawing is the default; TARN_DRAW=offscreen in the environment (or setDirect(false)
// in tests) asks for the framebuffer object. Where the context has none, nothing is made and
// every frame goes straight to the window.
//
// Calls, all on the thread that owns the context: create after every new video mode (with
// the other OpenGL objects), destroy before the mode goes; begin before the frame's clear;
// present after the frame, before SDL_GL_SwapBuffers. Between present and the next begin the
// target stays bound, so whatever draws or reads between frames (picking reads the depth of
// its own quad) works on the buffer that the frame was drawn into.
#pragma once

#include <GL/gl.h>

namespace tarn {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes the buffers for a width x height window and binds them. False (and straight
    // drawing) when framebuffer objects are missing, incomplete, or straight drawing is asked.
    bool create(int width, int height);
    // Deletes the buffers and binds the window's own framebuffer again.
    void destroy();
    // Binds the buffers for drawing and reading; nothing in straight drawing.
    void begin();
    // Copies the colour into the window's buffer; the buffers stay bound afterwards.
    void present();
    // Binds the window's own framebuffer: straight drawing until the next begin.
    void release();

    bool active() const { return framebuffer_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Straight drawing (true) or the framebuffer object for every target created from now on.
    static void setDirect(bool direct);
    static bool direct();
    // True when this context offers framebuffer objects and blitting between them.
    static bool supported();

private:
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depthStencil_ = 0;
    GLint window_ = 0;  // the framebuffer that SDL draws the window into (0, or sdl12-compat's own)
    int width_ = 0;
    int height_ = 0;
};

}  // namespace tarn
