// A mipmapped picture on an upright quad of the overlay (0..1 across the window, as
// beginOverlay sets it up), drawn from a copy made at the window's resolution. Filtering a
// large mipmapped texture for every pixel of a quad that covers half the window is the most
// expensive part of the menu panel under a software renderer, and the filtered colours are
// the same in every frame. So the first draw for a viewport filters the picture once onto
// the quad, unblended and in white, copies those pixels into a texture and puts back what
// was under them; from then on each pixel takes its own texel of the copy (GL_NEAREST),
// tinted and blended as the picture itself would be.
//
// Tinted white over a copy that is opaque throughout, the tint's alpha blends as a constant
// (glBlendColor) and the texels replace the colour: the same pixels as modulating and blending
// by each fragment's alpha, for about a fifth less of the quad's cost under llvmpipe.
//
// Calls, on the main thread: draw inside an overlay, in the place and with the state in which
// the quad would be drawn; destroyGL before the context or the video mode goes.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "render/Texture.h"

namespace tarn {

class PictureCopy {
public:
    PictureCopy() = default;
    PictureCopy(const PictureCopy&) = delete;
    PictureCopy& operator=(const PictureCopy&) = delete;

    // The picture on the quad from (x0, y0) to (x1, y1), its top row at y1, in the current
    // colour, blending and depth test; texturing is turned on and off again, and the picture
    // is left bound.
    void draw(const Texture& picture, double x0, double y0, double x1, double y1);
    void destroyGL();

    bool ready() const { return texture_ != 0; }
    // RenderSwitches::panelCopy off: the picture filtered in every frame instead;
    // constantBlend off: the copy always modulated by the tint and blended by its fragments' alpha.
    // The last draw blended its tint's alpha as a constant.
    bool blendedAsConstant() const { return blendedAsConstant_; }

private:
    struct Region {
        int x = 0, y = 0, width = 0, height = 0;
    };
    bool matches(const Texture& picture, double x0, double y0, double x1, double y1) const;
    void make(const Texture& picture, double x0, double y0, double x1, double y1);

    GLuint texture_ = 0;
    GLuint picture_ = 0;      // the picture the copy was made from
    GLint viewport_[4] = {};  // the viewport it was made in
    double quad_[4] = {};     // and the quad
    Region region_;           // the window pixels copied, at the copy's corner
    int textureWidth_ = 0, textureHeight_ = 0;
    bool opaque_ = false;                       // every texel of the copy has alpha one
    PFNGLBLENDCOLORPROC blendColor_ = nullptr;  // where the context offers it
    bool blendedAsConstant_ = false;
};

}  // namespace tarn
