// A copy of the last scene drawn (board, pieces, mirror image, shadows and background, before
// any caption or menu), for the frames in which only what is drawn over the scene changes
// (the pulsing "Thinking" caption, the menus' fades, slides and bar): such a frame puts the
// copy back, texel for texel, and draws only the caption and the menus over it, which costs
// a small part of drawing the scene again.
//
// Calls, on the main thread, within a frame: save right after the scene while such frames
// can follow; restore instead of drawing the scene (false when there is no copy for this
// viewport: draw the scene then); invalidate whenever the scene may have changed;
// destroyGL before the context or the video mode goes.
#pragma once

#include "render/WindowCopy.h"

namespace tarn {

class SceneCopy {
public:
    SceneCopy() = default;
    SceneCopy(const SceneCopy&) = delete;
    SceneCopy& operator=(const SceneCopy&) = delete;

    void save();
    // Draws the copy over the whole viewport; the depth and stencil buffers stay cleared,
    // which nothing drawn after the scene tests against. The matrices and state are kept.
    [[nodiscard]] bool restore();
    void invalidate() { saved_ = false; }
    // restore would put a copy back (one is held for the current viewport).
    bool restorable() const;
    void destroyGL();
    bool saved() const { return saved_; }
    // The copy can be blitted back (WindowCopy::blit) rather than drawn as a quad.
    bool blits() const { return copy_.blits(); }
    // The last restore blitted the copy back.
    bool blitted() const { return blitted_; }

private:
    WindowCopy copy_;
    bool saved_ = false;
    bool blitted_ = false;
};

}  // namespace tarn
