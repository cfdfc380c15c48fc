// Drawing a frame into a framebuffer object of the window's size (RGBA8 colour and a
// DEPTH24_STENCIL8 renderbuffer) and copying it into the window's own buffer before the
// swap: one of the variants that scenebench --variants measures beside straight drawing.
// Under Mesa's software renderer here it gained nothing on either SDL provider, and on classic
// SDL some blended pixels came out one level apart from the window's, so the game draws
// straight into the window; the variant stays measurable for other machines and drivers.
//
// Calls, all on the thread that owns the context: create for a window size (false where the
// context has no framebuffer objects), begin before the frame's clear, present after the
// frame and before SDL_GL_SwapBuffers, release to draw straight into the window again,
// destroy before the context goes.
#pragma once

#include <GL/gl.h>

namespace tarn {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Makes the buffers for a width x height window and binds them. False (and straight
    // drawing) when framebuffer objects are missing or incomplete.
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
