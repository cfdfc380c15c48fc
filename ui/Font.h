// One TrueType font made into OpenGL objects: for each character code 0 to 127, and for the
// em dash as code 128, a texture of its rendered glyph and a display list that draws it and
// moves the pen. buildFont runs
// FreeType and makes the objects, so it runs only on the thread that owns the OpenGL context;
// it is repeated in every new context from the name, file and size kept here.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarn {

struct Font {
    // ASCII, then the em dash (U+2014), which the game's messages use ("ambiguous: Nd2 — say
    // Nbd2 or Nfd2"); printText draws its UTF-8 form with glyph 128.
    static constexpr int emDash = 128;
    static constexpr int glyphCount = 129;

    std::string name;            // as registered, e.g. "sans"
    std::string file;            // path of the TrueType file, as given
    std::int32_t pointSize = 0;  // rasterised at 96 dpi: 32 points are 42.67 pixels per em
    float lineBase = 0;          // the point size; the line step is lineBase / 0.63 pixels
    std::vector<GLuint> textures;  // glyph texture of character c at index c
    GLuint listBase = 0;           // list listBase + c draws character c
    std::vector<int> penSteps;     // pixels list c moves the pen: left bearing plus advance
    bool built = false;            // the names above belong to the current context
};

// Rasterises the font's file at its point size and makes the glyphCount textures and display lists,
// replacing the names held (which are not deleted: see FontRegistry). False, with no names
// left behind, if the file cannot be opened or a glyph cannot be made.
[[nodiscard]] bool buildFont(Font& font);
// Deletes the font's textures and lists; only while the context that made them is current.
void destroyFontGL(Font& font);

}  // namespace tarn
