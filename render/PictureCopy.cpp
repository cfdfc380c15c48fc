// The copied overlay picture. The quad from the copy has the same corners as the picture's,
// so it covers the same pixels; its texture coordinates put the centre of window pixel i on
// the centre of texel i of the copy. The copy holds what filtering the picture gave each
// pixel in white, and tinting by the current colour afterwards gives the colour that
// tinting the filtered picture gives, so the blended result is the same.
#include "render/PictureCopy.h"
#include "render/RenderSwitches.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/PowerOfTwo.h"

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

// Draws texture `name`, whose texel (0, 0) belongs to window pixel (left, bottom), on the
// overlay quad, one texel per pixel.
void copyQuad(GLuint name, const GLint viewport[4], int left, int bottom, int textureWidth, int textureHeight,
              double x0, double y0, double x1, double y1) {
    glBindTexture(GL_TEXTURE_2D, name);
    const auto s = [&](double x) { return (x * viewport[2] + viewport[0] - left) / textureWidth; };
    const auto t = [&](double y) { return (y * viewport[3] + viewport[1] - bottom) / textureHeight; };
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    glTexCoord2d(s(x0), t(y0)), glVertex2d(x0, y0);
    glTexCoord2d(s(x1), t(y0)), glVertex2d(x1, y0);
    glTexCoord2d(s(x1), t(y1)), glVertex2d(x1, y1);
    glTexCoord2d(s(x0), t(y1)), glVertex2d(x0, y1);
    glEnd();
}

GLuint makeTexture(int width, int height) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return name;
}

// A frame drawn in part (within the scissor box) holds this frame's pixels only there.
bool drawingPart() { return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

}  // namespace

bool PictureCopy::matches(const Texture& picture, double x0, double y0, double x1, double y1) const {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return texture_ != 0 && picture_ == picture.name() && std::equal(viewport, viewport + 4, viewport_) &&
           quad_[0] == x0 && quad_[1] == y0 && quad_[2] == x1 && quad_[3] == y1;
}

void PictureCopy::make(const Texture& picture, double x0, double y0, double x1, double y1) {
    destroyGL();
    glGetIntegerv(GL_VIEWPORT, viewport_);
    // The window pixels whose centres the quad may cover, within the viewport.
    const auto column = [&](double x) { return x * viewport_[2] + viewport_[0]; };
    const auto row = [&](double y) { return y * viewport_[3] + viewport_[1]; };
    const int left = std::max(viewport_[0], int(std::floor(column(std::min(x0, x1)))));
    const int right = std::min(viewport_[0] + viewport_[2], int(std::ceil(column(std::max(x0, x1)))));
    const int bottom = std::max(viewport_[1], int(std::floor(row(std::min(y0, y1)))));
    const int top = std::min(viewport_[1] + viewport_[3], int(std::ceil(row(std::max(y0, y1)))));
    if (right <= left || top <= bottom) return;
    region_ = {left, bottom, right - left, top - bottom};
    textureWidth_ = powerOfTwoAtLeast(region_.width);
    textureHeight_ = powerOfTwoAtLeast(region_.height);

    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_TEXTURE_2D);
    // 1. What the quad will cover, kept aside.
    const GLuint under = makeTexture(textureWidth_, textureHeight_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, region_.x, region_.y, region_.width, region_.height);
    // 2. The picture filtered onto the quad in white, unblended, and copied.
    glColor4f(1, 1, 1, 1);
    picture.bind();
    pictureQuad(x0, y0, x1, y1);
    texture_ = makeTexture(textureWidth_, textureHeight_);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, region_.x, region_.y, region_.width, region_.height);
    // A window without an alpha channel reads alpha one; one with an alpha channel holds the
    // picture's, which only an opaque picture makes one everywhere.
    std::vector<GLubyte> alpha(std::size_t(textureWidth_) * std::size_t(textureHeight_));
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPopClientAttrib();
    opaque_ = true;
    for (int line = 0; line < region_.height && opaque_; ++line) {
        const GLubyte* first = alpha.data() + std::size_t(line) * std::size_t(textureWidth_);
        opaque_ = std::all_of(first, first + region_.width, [](GLubyte a) { return a == 255; });
    }
    blendColor_ = blendColorCall();
    // 3. What was under it put back, texel for texel.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    copyQuad(under, viewport_, region_.x, region_.y, textureWidth_, textureHeight_, x0, y0, x1, y1);
    glDeleteTextures(1, &under);
    glPopAttrib();
    picture_ = picture.name();
    quad_[0] = x0, quad_[1] = y0, quad_[2] = x1, quad_[3] = y1;
}

void PictureCopy::draw(const Texture& picture, double x0, double y0, double x1, double y1) {
    if (renderSwitches().panelCopy && picture.isUploaded() && !matches(picture, x0, y0, x1, y1) && !drawingPart())
        make(picture, x0, y0, x1, y1);
    glEnable(GL_TEXTURE_2D);
    blendedAsConstant_ = false;
    if (renderSwitches().panelCopy && matches(picture, x0, y0, x1, y1)) {
        GLfloat tint[4] = {0, 0, 0, 0};
        GLint source = 0, destination = 0;
        glGetFloatv(GL_CURRENT_COLOR, tint);
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        blendedAsConstant_ = renderSwitches().constantBlend && opaque_ && blendColor_ && glIsEnabled(GL_BLEND) &&
                             tint[0] == 1 && tint[1] == 1 && tint[2] == 1 && source == GL_SRC_ALPHA &&
                             destination == GL_ONE_MINUS_SRC_ALPHA;
        GLint mode = GL_MODULATE;
        if (blendedAsConstant_) {
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
            blendColor_(0, 0, 0, tint[3]);
            glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        }
        copyQuad(texture_, viewport_, region_.x, region_.y, textureWidth_, textureHeight_, x0, y0, x1, y1);
        if (blendedAsConstant_) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
            glBlendFunc(source, destination);
        }
    } else {
        picture.bind();
        pictureQuad(x0, y0, x1, y1);
    }
    picture.bind();
    glDisable(GL_TEXTURE_2D);
}

void PictureCopy::destroyGL() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    picture_ = 0;
}

}  // namespace tarn
