// A copy of the viewport's pixels in a texture of powers of two (OpenGL 1.1), the viewport at
// its corner, sampled with the nearest texel; drawn back on a quad that covers the viewport
// exactly, each pixel's centre falls on its own texel, so the copy comes back pixel for pixel.
// The copies of whole frames and of masks are made of it (SceneCopy, StillLayers).
//
// A colour copy can also be put back by blitting: where the context offers framebuffer
// objects, the texture is attached to one of its own, and blit copies it into the viewport of
// the framebuffer object being drawn into, such as the one sdl12-compat draws the window
// into. Pixel for pixel the same as the quad, but no fragment is shaded: under Mesa's
// software renderer it costs almost nothing there (0.05 against 2.2 ms at 800 x 600). Into
// the window's own buffer (classic SDL) the quad is drawn: there the blit made the game's
// frame slower. Only the scissor test applies to a blit.
//
// Calls, on the main thread with the context current: copy after drawing what is to be kept;
// drawQuad in any later frame with the caller's state (texturing, blending, tests) set, the
// projection and modelview matrices are replaced for the quad and put back; destroyGL before
// the context or the video mode goes.
#pragma once

#include <GL/gl.h>

namespace tarn {

class WindowCopy {
public:
    WindowCopy() = default;
    WindowCopy(const WindowCopy&) = delete;
    WindowCopy& operator=(const WindowCopy&) = delete;
    ~WindowCopy() = default;  // the texture goes with the context, or with destroyGL

    // Copies the current viewport into the texture, made anew when the size or the format
    // changes (GL_RGBA8 for colours; GL_INTENSITY8 for a mask, whose red becomes its alpha).
    void copy(GLenum internalFormat);
    // Binds the texture and draws the quad over a viewport of the copy's size.
    void drawQuad() const;
    // Blits a colour copy into the viewport of the framebuffer object being drawn into, within
    // the scissor box when the scissor test is on; the bindings are kept. False, drawing
    // nothing, where the copy is not blitted (a mask, no framebuffer objects, drawing into the
    // window's own buffer, blits turned off).
    [[nodiscard]] bool blit() const;
    // RenderSwitches::blit off: colour copies are only ever drawn as quads.
    void destroyGL();
    // A copy of a viewport of this size is held.
    bool holds(int width, int height) const { return texture_ && width_ == width && height_ == height; }
    bool empty() const { return texture_ == 0; }
    // A colour copy held in a framebuffer that blit can copy from.
    bool blits() const { return framebuffer_ != 0; }

private:
    void attachFramebuffer();

    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;  // the texture as a framebuffer to blit from; 0 where there is none
    GLenum format_ = 0;
    int width_ = 0, height_ = 0, textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace tarn
