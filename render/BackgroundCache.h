// The background picture as the frame shows it, drawn from a copy of the window's size. The
// picture lies on a quad far behind everything, fixed to the eye, and is filtered from a large
// mipmapped texture: the most expensive texturing of a frame under a software renderer, and
// the same in every frame. So it is drawn once as drawBackground draws it, on the freshly
// cleared buffer at the start of a frame, copied into a texture, and from then on put back
// texel for texel wherever the frame left the depth cleared, which is exactly where the quad
// would show (everything of the scene is nearer). The copy is made again when the viewport's
// size or the picture changes, and deleted with the other OpenGL objects.
//
// Calls, on the main thread, within a scene frame: prepare right after the frame's clear,
// before anything else is drawn; draw where drawBackground would be called (it leaves the
// same state behind); destroyGL before the context or the video mode goes.
#pragma once

#include <GL/gl.h>

#include "render/Texture.h"
#include "render/WindowCopy.h"

namespace tarn {

class BackgroundCache {
public:
    BackgroundCache() = default;
    BackgroundCache(const BackgroundCache&) = delete;
    BackgroundCache& operator=(const BackgroundCache&) = delete;

    // Makes the copy if there is none for this viewport and picture; the buffers are cleared
    // again afterwards, so the frame starts as it would have.
    void prepare(const Texture& background);
    // The background: from the copy when there is one, else by drawBackground.
    void draw(const Texture& background);
    // What draw leaves behind, with nothing drawn: for a frame whose background came with
    // the mirror image's copy (StillLayers).
    void leaveAsDrawn(const Texture& background);
    void destroyGL();

    bool ready() const { return !copy_.empty(); }

private:
    bool matches(const Texture& background) const;

    WindowCopy copy_;
    GLuint picture_ = 0;  // the background texture that the copy was made from
};

}  // namespace tarn
