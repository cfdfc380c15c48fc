// Building a Font: FreeType renders each glyph to an 8-bit coverage bitmap, which becomes a
// luminance-alpha texture with power-of-two sides, and a display list draws the glyph as one
// textured quad placed by the glyph's bearings and then advances the pen. Units are pixels of
// the raster; callers scale them into their own space. The FreeType face stays open with the
// font (FontFace), so a glyph first needed by a later text is made at the same size, and
// measured without any GL object.
#include "ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_BITMAP_H

#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/Utf8.h"

#include "render/PowerOfTwo.h"

namespace tarn {

namespace {

// Coverage of the bitmap at (column, row) as 0..255, for any pixel layout FreeType returns.
// Outline fonts give 8-bit grey; fonts with embedded bitmaps may give 1-bit or colour ones,
// which are converted first so nothing is read past the rows.
class Coverage {
public:
    Coverage(FT_Library library, const FT_Bitmap& source) : bitmap_(&source) {
        FT_Bitmap_Init(&converted_);
        if (source.pixel_mode != FT_PIXEL_MODE_GRAY || source.num_grays != 256) {
            ok_ = FT_Bitmap_Convert(library, &source, &converted_, 1) == 0;
            bitmap_ = &converted_;
            library_ = library;
        }
    }
    ~Coverage() {
        if (library_) FT_Bitmap_Done(library_, &converted_);
    }
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;

    bool ok() const { return ok_; }
    unsigned char at(unsigned column, unsigned row) const {
        // A negative pitch means the buffer starts with the bottom row.
        const int pitch = bitmap_->pitch < 0 ? -bitmap_->pitch : bitmap_->pitch;
        if (bitmap_->pitch < 0) row = bitmap_->rows - 1 - row;
        const unsigned value = bitmap_->buffer[row * unsigned(pitch) + column];
        const unsigned grays = bitmap_->num_grays;
        return grays >= 2 && grays != 256 ? (unsigned char)(value * 255 / (grays - 1))
                                           : (unsigned char)value;
    }

private:
    const FT_Bitmap* bitmap_;
    FT_Bitmap converted_;
    FT_Library library_ = nullptr;
    bool ok_ = true;
};

}  // namespace

// The open face of a font's file at its size, shared by the copies of a Font, with the pen
// steps measured so far of characters that have no slot yet.
class FontFace {
public:
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    bool open(const std::string& file, int pointSize) {
        if (FT_Init_FreeType(&library_) != 0) return false;
        if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) return false;
        return FT_Set_Char_Size(face_, FT_F26Dot6(pointSize) * 64, FT_F26Dot6(pointSize) * 64, 96, 96) == 0;
    }
    FT_Library library() const { return library_; }
    FT_Face face() const { return face_; }
    // The glyph that draws `character`: its own, else the replacement mark's (U+FFFD, else
    // glyph 0, the font's missing-glyph box), with the character whose slot it takes.
    std::pair<FT_UInt, char32_t> glyphFor(char32_t character) const {
        const FT_UInt own = character == replacementCharacter ? 0 : FT_Get_Char_Index(face_, character);
        if (own != 0) return {own, character};
        return {FT_Get_Char_Index(face_, replacementCharacter), replacementCharacter};
    }
    int measure(char32_t character) {
        const auto [index, key] = glyphFor(character);
        const auto found = steps_.find(key);
        if (found != steps_.end()) return found->second;
        int step = 0;
        if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT) == 0 &&
            FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) == 0)
            step = face_->glyph->bitmap_left + int(face_->glyph->advance.x >> 6);
        steps_.emplace(key, step);
        return step;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::unordered_map<char32_t, int> steps_;
};

namespace {

// Renders glyph `index` of the face into slot's texture and list, which exist already.
bool buildGlyph(FT_Library library, FT_Face face, FT_UInt index, Font& font, int slot) {
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return false;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0 ||
        glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        FT_Done_Glyph(glyph);
        return false;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    const int width = int(bitmap.width), rows = int(bitmap.rows);
    const int texWidth = powerOfTwoAtLeast(width), texHeight = powerOfTwoAtLeast(rows);

    // Luminance and alpha both carry the coverage; the texture's first row is the bitmap's.
    Coverage coverage(library, bitmap);
    if (!coverage.ok()) {
        FT_Done_Glyph(glyph);
        return false;
    }
    std::vector<unsigned char> texels(std::size_t(texWidth) * std::size_t(texHeight) * 2, 0);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < width; ++i) {
            const unsigned char v = coverage.at(unsigned(i), unsigned(j));
            texels[2 * (std::size_t(j) * texWidth + i)] = v;
            texels[2 * (std::size_t(j) * texWidth + i) + 1] = v;
        }
    }
    glBindTexture(GL_TEXTURE_2D, font.textures[slot]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Rows of a one-texel-wide glyph are 2 bytes: tell OpenGL they are packed.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texWidth, texHeight, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();

    // The left bearing stays in the pen position (outside the push/pop), so each character
    // moves the pen by its bearing plus its advance.
    const double s = double(width) / texWidth, t = double(rows) / texHeight;
    glNewList(font.lists[slot], GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, font.textures[slot]);
    glTranslated(bitmapGlyph->left, 0, 0);
    glPushMatrix();
    glTranslated(0, bitmapGlyph->top - rows, 0);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0), glVertex2d(0, rows);
    glTexCoord2d(0, t), glVertex2d(0, 0);
    glTexCoord2d(s, t), glVertex2d(width, 0);
    glTexCoord2d(s, 0), glVertex2d(width, rows);
    glEnd();
    glPopMatrix();
    glTranslated(double(face->glyph->advance.x >> 6), 0, 0);
    glEndList();
    font.penSteps[slot] = bitmapGlyph->left + int(face->glyph->advance.x >> 6);

    FT_Done_Glyph(glyph);
    return true;
}

// The first glyphCount slots: codes below 128 are ASCII; the one above it is the em dash (a
// font without one draws its missing-glyph box there, which still shows that something stood
// in the text).
bool buildFirstGlyphs(const FontFace& face, Font& font) {
    font.listBase = glGenLists(Font::glyphCount);
    if (font.listBase == 0) return false;
    glGenTextures(Font::glyphCount, font.textures.data());
    for (int c = 0; c < Font::glyphCount; ++c) font.lists[c] = font.listBase + GLuint(c);
    for (int c = 0; c < Font::glyphCount; ++c) {
        const FT_ULong charCode = c == Font::emDash ? 0x2014 : FT_ULong(c);
        if (!buildGlyph(face.library(), face.face(), FT_Get_Char_Index(face.face(), charCode), font, c))
            return false;
    }
    return true;
}

}  // namespace

bool buildFont(Font& font) {
    font.textures.assign(Font::glyphCount, 0);
    font.lists.assign(Font::glyphCount, 0);
    font.penSteps.assign(Font::glyphCount, 0);
    font.slots.clear();
    font.listBase = 0;
    font.built = false;
    font.lineBase = float(font.pointSize);
    auto face = std::make_shared<FontFace>();
    const bool ok = face->open(font.file, font.pointSize) && buildFirstGlyphs(*face, font);
    font.built = ok;
    font.face = ok ? face : nullptr;
    // The names of a failed build were made in this context just now, so they are ours to free.
    if (!ok) destroyFontGL(font);
    return ok;
}

void destroyFontGL(Font& font) {
    if (font.listBase != 0) glDeleteLists(font.listBase, Font::glyphCount);
    for (std::size_t s = Font::glyphCount; s < font.lists.size(); ++s) glDeleteLists(font.lists[s], 1);
    if (!font.textures.empty() && font.textures[0] != 0)
        glDeleteTextures(GLsizei(font.textures.size()), font.textures.data());
    font.textures.assign(Font::glyphCount, 0);
    font.lists.assign(Font::glyphCount, 0);
    font.penSteps.assign(Font::glyphCount, 0);
    font.slots.clear();
    font.listBase = 0;
    font.built = false;
}

namespace {

// The slot of a character among the first glyphCount, or -1.
int firstSlot(char32_t character) {
    if (character < 128) return int(character);
    return character == 0x2014 ? Font::emDash : -1;
}

}  // namespace

int makeGlyph(Font& font, char32_t character) {
    if (!font.built || !font.face) return -1;
    if (const int first = firstSlot(character); first >= 0) return first;
    const auto [index, key] = font.face->glyphFor(character);
    if (const auto found = font.slots.find(key); found != font.slots.end()) return found->second;
    const int slot = int(font.textures.size());
    GLuint texture = 0;
    glGenTextures(1, &texture);
    const GLuint list = glGenLists(1);
    if (texture == 0 || list == 0) {
        if (texture != 0) glDeleteTextures(1, &texture);
        if (list != 0) glDeleteLists(list, 1);
        return -1;
    }
    font.textures.push_back(texture);
    font.lists.push_back(list);
    font.penSteps.push_back(0);
    if (!buildGlyph(font.face->library(), font.face->face(), index, font, slot)) {
        glDeleteTextures(1, &texture);
        glDeleteLists(list, 1);
        font.textures.pop_back();
        font.lists.pop_back();
        font.penSteps.pop_back();
        return -1;
    }
    font.slots.emplace(key, slot);
    return slot;
}

int penStepOf(const Font& font, char32_t character) {
    if (!font.built || !font.face) return 0;
    if (const int first = firstSlot(character); first >= 0) return font.penSteps[std::size_t(first)];
    const char32_t key = font.face->glyphFor(character).second;
    if (const auto found = font.slots.find(key); found != font.slots.end())
        return font.penSteps[std::size_t(found->second)];
    return font.face->measure(character);
}

bool hasGlyph(const Font& font, char32_t character) {
    return font.face && FT_Get_Char_Index(font.face->face(), character) != 0;
}

}  // namespace tarn
