// The one way a frame keeps pixels for later frames: a copy of the window (or of a box of it)
// in a texture, with a key that says what was drawn there. The key is made by the caller from
// the frame's own values (the snapshot's scene, a picture and the window's size), never read
// back from OpenGL: a layer is put back only in a frame whose key is equal, and so whose
// pixels there would be the same. The frame renderer keeps the background picture and the
// scene under what is drawn over it this way.
//
// The copy sits in a texture of powers of two, the box at its corner, sampled with the
// nearest texel; drawn back on a quad that covers the box exactly, each pixel's centre falls
// on its own texel, so the copy comes back pixel for pixel. Where the context offers
// framebuffer objects the texture is also attached to one, and blit copies it into the
// framebuffer object being drawn into (sdl12-compat draws the window into one): the same
// pixels with no fragment shaded. Into the window's own buffer (classic SDL) the quad is
// drawn, which costs less there. Only the scissor test applies to a blit.
//
// Calls, on the main thread with the context current: keep after drawing what is to be kept;
// holds, then drawQuad (with the caller's state) or blit, in a later frame; destroyGL before
// the context or the video mode goes.
#pragma once

#include <GL/gl.h>

#include <optional>
#include <utility>

#include "render/PartialPresent.h"

namespace tarn {

class WindowCopy {
public:
    WindowCopy() = default;
    WindowCopy(const WindowCopy&) = delete;
    WindowCopy& operator=(const WindowCopy&) = delete;
    ~WindowCopy() = default;  // the texture goes with the context, or with destroyGL

    // Copies `box` of the buffer drawn into (pixels from the bottom left) into the texture,
    // made anew when the size or the format changes. Only a GL_RGBA8 copy is blitted; a
    // GL_RGB8 one, sampled with GL_REPLACE, takes the colour and leaves the fragment's alpha.
    void copy(const PixelBox& box, GLenum format = GL_RGBA8);
    // Binds the texture and draws the quad over the box, in the window of width x height
    // pixels; the matrices are replaced for it and put back.
    void drawQuad(int width, int height) const;
    // Blits the copy back to its box of the framebuffer object being drawn into, within the
    // scissor box when the scissor test is on; the bindings are kept. False, drawing nothing,
    // where the copy is not blitted (no framebuffer objects, drawing into the window's own buffer).
    [[nodiscard]] bool blit() const;
    void destroyGL();
    bool empty() const { return texture_ == 0; }
    const PixelBox& box() const { return box_; }
    // For drawing from the copy with texture coordinates of one's own: the box's pixel
    // (x, y) is texel (x - box.x, y - box.y) of a texture of textureWidth x textureHeight.
    GLuint texture() const { return texture_; }
    int textureWidth() const { return textureWidth_; }
    int textureHeight() const { return textureHeight_; }

private:
    void attachFramebuffer();

    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;  // the texture as a framebuffer to blit from; 0 where there is none
    bool blits_ = false;      // and the window is drawn into a framebuffer object
    PixelBox box_;
    int textureWidth_ = 0, textureHeight_ = 0;
    GLenum format_ = GL_RGBA8;
};

template <typename Key>
class KeptLayer {
public:
    // The pixels kept were drawn from `key`.
    bool holds(const Key& key) const { return key_ && !copy_.empty() && *key_ == key; }
    void keep(Key key, const PixelBox& box, GLenum format = GL_RGBA8) {
        copy_.copy(box, format);
        key_ = std::move(key);
    }
    void forget() { key_.reset(); }
    // Puts the pixels back: blitted where that is possible, else on a quad drawn with the
    // caller's state (texturing on, replacing the colour).
    void putBack(int width, int height) const {
        if (!copy_.blit()) copy_.drawQuad(width, height);
    }
    const WindowCopy& pixels() const { return copy_; }
    void destroyGL() {
        copy_.destroyGL();
        key_.reset();
    }

private:
    WindowCopy copy_;
    std::optional<Key> key_;
};

}  // namespace tarn
