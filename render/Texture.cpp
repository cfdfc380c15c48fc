// Texture decoding with SDL_image and uploading with GLU's mipmap builder.
#include "render/Texture.h"

#include <GL/glu.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdint>

namespace tarn {

namespace {

bool powerOfTwoAtLeastTwo(int side) {
    long long p = 2;
    while (p < side) p *= 2;
    return p == side;
}

// upload hands the pixels to OpenGL as 3 or 4 bytes per pixel. Decoders may return other
// layouts (a paletted or 16-bit picture); those are converted here, on the loading thread,
// to packed 24-bit RGB, or 32-bit RGBA when the picture has an alpha channel or a colour key
// (the keyed pixels come out transparent). Returns the surface to keep (the argument itself
// when it needs no change) or null on failure.
SDL_Surface* toPackedBytes(SDL_Surface* s) {
    const int bpp = s->format->BytesPerPixel;
    if (bpp == 3 || bpp == 4) return s;
    const bool alpha = s->format->Amask != 0 || (s->flags & SDL_SRCCOLORKEY) != 0;
    SDL_PixelFormat target = {};
    target.BitsPerPixel = alpha ? 32 : 24;
    target.BytesPerPixel = alpha ? 4 : 3;
    const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    target.Rmask = little ? 0x000000FF : (alpha ? 0xFF000000 : 0x00FF0000);
    target.Gmask = little ? 0x0000FF00 : (alpha ? 0x00FF0000 : 0x0000FF00);
    target.Bmask = little ? 0x00FF0000 : (alpha ? 0x0000FF00 : 0x000000FF);
    target.Amask = alpha ? (little ? 0xFF000000 : 0x000000FF) : 0;
    target.Rshift = little ? 0 : (alpha ? 24 : 16);
    target.Gshift = little ? 8 : (alpha ? 16 : 8);
    target.Bshift = little ? 16 : (alpha ? 8 : 0);
    target.Ashift = little ? 24 : 0;
    target.alpha = SDL_ALPHA_OPAQUE;
    SDL_Surface* converted = SDL_ConvertSurface(s, &target, SDL_SWSURFACE);
    SDL_FreeSurface(s);
    return converted;
}

}  // namespace

GLenum Texture::pixelFormat(const SDL_PixelFormat& format) {
    const auto r = static_cast<std::int32_t>(format.Rmask);
    const auto g = static_cast<std::int32_t>(format.Gmask);
    const auto b = static_cast<std::int32_t>(format.Bmask);
    const bool bgr = b < g && g < r;
    if (format.Amask == 0) return bgr ? GL_BGR : GL_RGB;
    return bgr ? GL_BGRA : GL_RGBA;
}

bool Texture::load(const std::string& path) {
    if (loaded_) return false;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    if (!powerOfTwoAtLeastTwo(s->w) || !powerOfTwoAtLeastTwo(s->h)) {
        SDL_FreeSurface(s);
        return false;
    }
    s = toPackedBytes(s);
    if (!s) return false;
    // SDL 1.2 keeps the row pitch in 16 bits; a picture too wide for it has rows that do not
    // hold what the mipmap builder would read.
    if (s->pitch < s->w * s->format->BytesPerPixel) {
        SDL_FreeSurface(s);
        return false;
    }
    surface_ = s;
    loaded_ = true;
    return true;
}

void Texture::upload() {
    if (!loaded_ || uploaded_) return;
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    // SDL pads every row to a multiple of 4 bytes; say so, whatever alignment was set before.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gluBuild2DMipmaps(GL_TEXTURE_2D, surface_->format->BytesPerPixel, surface_->w, surface_->h,
                      pixelFormat(*surface_->format), GL_UNSIGNED_BYTE, surface_->pixels);
    glPopClientAttrib();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPopAttrib();
    uploaded_ = true;
}

void Texture::bind() const {
    if (loaded_ && uploaded_) glBindTexture(GL_TEXTURE_2D, name_);
}

void Texture::destroyGL() {
    if (!uploaded_) return;
    glDeleteTextures(1, &name_);
    uploaded_ = false;
}

void Texture::release() {
    if (!loaded_) return;
    destroyGL();
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    loaded_ = false;
}

}  // namespace tarn
