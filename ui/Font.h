// One TrueType font made into OpenGL objects: each glyph a texture of its rendered coverage
// and a display list that draws it and moves the pen. buildFont opens the file with FreeType
// and makes ASCII and the em dash at once (slots 0 to 128, the lists listBase + slot);
// every other character gets a slot of its own the first time a text needs it
// (makeGlyph), rasterised at the font's size like the rest. Everything that makes or deletes
// GL objects runs only on the thread that owns the OpenGL context; after a new context the
// font is built again from the name, file and size kept here.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarn {

class FontFace;

struct Font {
    // ASCII, then the em dash (U+2014), which the game's messages use ("ambiguous: Nd2 — say
    // Nbd2 or Nfd2"), are made with the font; later slots follow as texts need them.
    static constexpr int emDash = 128;
    static constexpr int glyphCount = 129;

    std::string name;            // as registered, e.g. "sans"
    std::string file;            // path of the TrueType file, as given
    std::int32_t pointSize = 0;  // rasterised at 96 dpi: 32 points are 42.67 pixels per em
    float lineBase = 0;          // the point size; the line step is lineBase / 0.63 pixels
    std::vector<GLuint> textures;  // glyph texture of slot s at index s
    std::vector<GLuint> lists;     // the display list that draws slot s
    GLuint listBase = 0;           // the first glyphCount slots' lists are listBase + slot
    std::vector<int> penSteps;     // pixels list s moves the pen: left bearing plus advance
    std::unordered_map<char32_t, int> slots;  // characters beyond the first glyphCount
    std::shared_ptr<FontFace> face;           // the open file, for glyphs made later
    bool built = false;            // the names above belong to the current context
};

// Rasterises the font's file at its point size and makes the first glyphCount textures and
// display lists, replacing the names held (which are not deleted: see FontRegistry). False,
// with no names left behind, if the file cannot be opened or a glyph cannot be made.
[[nodiscard]] bool buildFont(Font& font);
// Deletes the font's textures and lists; only while the context that made them is current.
void destroyFontGL(Font& font);

// The slot that draws `character`, made now if this is its first use. A character the font
// has no glyph for, and replacementCharacter, share the slot of the font's replacement mark
// (U+FFFD, else its missing-glyph box). -1 if the font is not built or the glyph cannot be made.
int makeGlyph(Font& font, char32_t character);

// How far `character` moves the pen, in the font's pixels, as makeGlyph's slot would move it;
// read from the font file without making GL objects. 0 if the font is not built.
int penStepOf(const Font& font, char32_t character);

// Whether the font file has a glyph of its own for `character`.
bool hasGlyph(const Font& font, char32_t character);

}  // namespace tarn
