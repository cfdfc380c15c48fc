// A mipmapped picture on an upright quad of the overlay (0..1 across the window, as
// beginOverlay sets it up), drawn from a kept layer of it at the window's resolution.
// Filtering a large mipmapped texture for every pixel of a quad that covers half the window is
// the most expensive part of the menu panel under a software renderer, and the filtered colours
// are the same in every frame. So the first whole frame that draws it for a window filters the
// picture once onto the quad, unblended and in white, keeps those pixels (KeptLayer, under a key
// of the picture, the window's size and the quad: the caller's values) and puts back what was
// under them; from then on each pixel takes its own texel of the layer (GL_NEAREST), tinted and
// blended as the picture itself would be.
//
// Tinted white over a layer that is opaque throughout, the tint's alpha blends as a constant
// (glBlendColor) and the texels replace the colour: the same pixels as modulating and blending
// by each fragment's alpha, for about a fifth less of the quad's cost under llvmpipe.
//
// Calls, on the main thread: draw inside an overlay, in the place of the quad, with blending
// on (source alpha, one minus source alpha); destroyGL before the context or the video mode goes.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>

#include "render/KeptLayer.h"
#include "render/Texture.h"

namespace tarn {

// The window the overlay spans, and whether this frame is drawn whole: a picture is kept only
// in a whole frame, whose pixels under it are this frame's everywhere.
struct OverlayWindow {
    int width = 0, height = 0;
    bool whole = true;
};

class PictureCopy {
public:
    PictureCopy() = default;
    PictureCopy(const PictureCopy&) = delete;
    PictureCopy& operator=(const PictureCopy&) = delete;

    // The picture on the quad from (x0, y0) to (x1, y1), its top row at y1, tinted white at
    // `alpha` and blended; texturing is turned on and off again, and the picture is left bound.
    void draw(const Texture& picture, double x0, double y0, double x1, double y1, double alpha,
              const OverlayWindow& window);
    void destroyGL();

    // RenderSwitches::panelCopy off: the picture filtered in every frame instead;
    // constantBlend off: the layer always modulated by the tint and blended by its fragments' alpha.
    // The last draw blended its tint's alpha as a constant.
    bool blendedAsConstant() const { return blendedAsConstant_; }

private:
    struct Key {
        GLuint picture = 0;
        int width = 0, height = 0;
        std::array<double, 4> quad{};
        bool operator==(const Key&) const = default;
    };
    void keep(const Texture& picture, const Key& key);

    KeptLayer<Key> layer_;
    bool opaque_ = false;                       // every texel of the layer has alpha one
    PFNGLBLENDCOLORPROC blendColor_ = nullptr;  // where the context offers it
    bool blendedAsConstant_ = false;
};

}  // namespace tarn
