// A picture made into a mipmapped OpenGL texture in two steps: load decodes the file into
// memory on any thread (the resource loader's), upload makes the texture object on the thread
// that owns the OpenGL context. The decoded picture stays after upload, so after a change of
// video mode the object can be deleted (destroyGL) and made again (upload) from memory.
// Order over a life: load, upload, bind...; destroyGL + upload per context; release at the end.
#pragma once

#include <GL/gl.h>

#include <string>

struct SDL_Surface;
struct SDL_PixelFormat;

namespace tarn {

class Texture {
public:
    Texture() = default;
    ~Texture() { release(); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes the file. False if a picture is already held (it is kept), if the file cannot be
    // decoded, or if a side is not a power of two of at least 2. Touches no OpenGL state.
    [[nodiscard]] bool load(const std::string& path);
    // Makes the texture object and leaves it bound; nothing unless loaded and not uploaded.
    void upload();
    // Binds the texture if it is uploaded; otherwise the previous binding stays.
    void bind() const;
    // Deletes the texture object; the decoded picture stays for the next upload.
    void destroyGL();
    // destroyGL, then frees the picture.
    void release();

    bool isLoaded() const { return loaded_; }
    bool isUploaded() const { return uploaded_; }
    GLuint name() const { return name_; }
    const SDL_Surface* surface() const { return surface_; }

    // The pixel format upload hands to OpenGL for a surface of this layout: GL_BGR or GL_RGB
    // without an alpha mask, GL_BGRA or GL_RGBA with one. The masks compare as signed ints.
    static GLenum pixelFormat(const SDL_PixelFormat& format);

private:
    SDL_Surface* surface_ = nullptr;
    GLuint name_ = 0;
    bool loaded_ = false;
    bool uploaded_ = false;
};

}  // namespace tarn
