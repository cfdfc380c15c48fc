// The kept overlay picture. The quad from the layer has the same corners as the picture's,
// so it covers the same pixels; its texture coordinates put the centre of window pixel i on
// the centre of texel i of the layer. The layer holds what filtering the picture gave each
// pixel in white, and tinting by the colour afterwards gives the colour that tinting the
// filtered picture gives, so the blended result is the same.
#include "render/PictureCopy.h"
#include "render/RenderSwitches.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tarn {
namespace {

// glBlendColor belongs to OpenGL 1.4, and before it to the imaging subset or an extension.
PFNGLBLENDCOLORPROC blendColorCall() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    int major = 0, minor = 0;
    const bool core = version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 1 || minor >= 4);
    const bool extension = extensions && (std::strstr(extensions, "GL_ARB_imaging") || std::strstr(extensions, "GL_EXT_blend_color"));
    if (!core && !extension) return nullptr;
    auto call = reinterpret_cast<PFNGLBLENDCOLORPROC>(SDL_GL_GetProcAddress("glBlendColor"));
    if (!call) call = reinterpret_cast<PFNGLBLENDCOLORPROC>(SDL_GL_GetProcAddress("glBlendColorEXT"));
    return call;
}

// The picture's quad as it has always been drawn: top row of the picture at the top.
void pictureQuad(double x0, double y0, double x1, double y1) {
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    glTexCoord2d(0, 1), glVertex2d(x0, y0);
    glTexCoord2d(1, 1), glVertex2d(x1, y0);
    glTexCoord2d(1, 0), glVertex2d(x1, y1);
    glTexCoord2d(0, 0), glVertex2d(x0, y1);
    glEnd();
}

// Draws the copy, whose texel (0, 0) belongs to window pixel (box.x, box.y), on the overlay
// quad of a window of width x height, one texel per pixel.
void copyQuad(const WindowCopy& copy, int width, int height, double x0, double y0, double x1, double y1) {
    glBindTexture(GL_TEXTURE_2D, copy.texture());
    const PixelBox& box = copy.box();
    const auto s = [&](double x) { return (x * width - box.x) / copy.textureWidth(); };
    const auto t = [&](double y) { return (y * height - box.y) / copy.textureHeight(); };
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    glTexCoord2d(s(x0), t(y0)), glVertex2d(x0, y0);
    glTexCoord2d(s(x1), t(y0)), glVertex2d(x1, y0);
    glTexCoord2d(s(x1), t(y1)), glVertex2d(x1, y1);
    glTexCoord2d(s(x0), t(y1)), glVertex2d(x0, y1);
    glEnd();
}

}  // namespace

// The picture filtered onto the quad over what the frame holds there, kept, and what was
// there put back.
void PictureCopy::keep(const Texture& picture, const Key& key) {
    const auto [x0, y0, x1, y1] = key.quad;
    // The window pixels whose centres the quad may cover, within the window.
    const int left = std::max(0, int(std::floor(std::min(x0, x1) * key.width)));
    const int right = std::min(key.width, int(std::ceil(std::max(x0, x1) * key.width)));
    const int bottom = std::max(0, int(std::floor(std::min(y0, y1) * key.height)));
    const int top = std::min(key.height, int(std::ceil(std::max(y0, y1) * key.height)));
    if (right <= left || top <= bottom) return;
    const PixelBox box{left, bottom, right - left, top - bottom};

    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_TEXTURE_2D);
    // 1. What the quad will cover, kept aside.
    WindowCopy under;
    under.copy(box);
    // 2. The picture filtered onto the quad in white, unblended, and kept.
    glColor4f(1, 1, 1, 1);
    picture.bind();
    pictureQuad(x0, y0, x1, y1);
    layer_.keep(key, box);
    // A window without an alpha channel reads alpha one; one with an alpha channel holds the
    // picture's, which only an opaque picture makes one everywhere.
    const WindowCopy& kept = layer_.pixels();
    std::vector<GLubyte> alpha(std::size_t(kept.textureWidth()) * std::size_t(kept.textureHeight()));
    glBindTexture(GL_TEXTURE_2D, kept.texture());
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPopClientAttrib();
    opaque_ = true;
    for (int line = 0; line < box.height && opaque_; ++line) {
        const GLubyte* first = alpha.data() + std::size_t(line) * std::size_t(kept.textureWidth());
        opaque_ = std::all_of(first, first + box.width, [](GLubyte a) { return a == 255; });
    }
    blendColor_ = blendColorCall();
    // 3. What was under it put back, texel for texel.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    copyQuad(under, key.width, key.height, x0, y0, x1, y1);
    under.destroyGL();
    glPopAttrib();
}

void PictureCopy::draw(const Texture& picture, double x0, double y0, double x1, double y1, double alpha,
                       const OverlayWindow& window) {
    const Key key{picture.name(), window.width, window.height, {x0, y0, x1, y1}};
    const bool keeping = renderSwitches().panelCopy && picture.isUploaded();
    if (keeping && !layer_.holds(key) && window.whole) keep(picture, key);
    glEnable(GL_TEXTURE_2D);
    blendedAsConstant_ = false;
    if (keeping && layer_.holds(key)) {
        blendedAsConstant_ = renderSwitches().constantBlend && opaque_ && blendColor_;
        glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
        if (blendedAsConstant_) {
            blendColor_(0, 0, 0, GLfloat(alpha));
            glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        } else {
            glColor4d(1, 1, 1, alpha);
        }
        copyQuad(layer_.pixels(), window.width, window.height, x0, y0, x1, y1);
        glPopAttrib();
    } else {
        glColor4d(1, 1, 1, alpha);
        picture.bind();
        pictureQuad(x0, y0, x1, y1);
    }
    picture.bind();
    glDisable(GL_TEXTURE_2D);
}

void PictureCopy::destroyGL() { layer_.destroyGL(); }

}  // namespace tarn
