// Writes the frame being drawn to a picture file, for the tools that render a scene to look at
// (boardview, preview). Reads the buffer being drawn into: the window's back buffer on classic
// SDL, the colour attachment of its own framebuffer object on sdl12-compat (where GL_BACK is
// refused). The PPM it writes first is turned into `out` by ImageMagick's convert.
#pragma once

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tarn::tools {

inline bool writePicture(const std::string& out, int w, int h) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(GLenum(drawBuffer));
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const std::string ppm = out + ".ppm";
    FILE* f = std::fopen(ppm.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int row = h - 1; row >= 0; --row) std::fwrite(&pixels[static_cast<size_t>(row) * w * 3], 1, w * 3, f);
    std::fclose(f);
    const std::string command = "/usr/bin/convert '" + ppm + "' '" + out + "' && rm -f '" + ppm + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace tarn::tools
