// Building a Font: FreeType renders each glyph to an 8-bit coverage bitmap, which becomes a
// luminance-alpha texture with power-of-two sides, and a display list draws the glyph as one
// textured quad placed by the glyph's bearings and then advances the pen. Units are pixels of
// the raster; callers scale them into their own space.
#include "ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_BITMAP_H

#include <vector>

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

bool buildGlyph(FT_Library library, FT_Face face, int c, Font& font) {
    // Codes below 128 are ASCII; the one above it is the em dash (a font without one draws
    // its missing-glyph box there, which still shows that something stood in the text).
    const FT_ULong charCode = c == Font::emDash ? 0x2014 : FT_ULong(c);
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, charCode), FT_LOAD_DEFAULT) != 0) return false;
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
    glBindTexture(GL_TEXTURE_2D, font.textures[c]);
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
    glNewList(font.listBase + c, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, font.textures[c]);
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
    font.penSteps[c] = bitmapGlyph->left + int(face->glyph->advance.x >> 6);

    FT_Done_Glyph(glyph);
    return true;
}

bool buildGlyphs(FT_Library library, Font& font) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, font.file.c_str(), 0, &face) != 0) return false;
    bool ok = FT_Set_Char_Size(face, FT_F26Dot6(font.pointSize) * 64,
                               FT_F26Dot6(font.pointSize) * 64, 96, 96) == 0;
    if (ok) {
        font.listBase = glGenLists(Font::glyphCount);
        glGenTextures(Font::glyphCount, font.textures.data());
        ok = font.listBase != 0;
    }
    for (int c = 0; ok && c < Font::glyphCount; ++c) ok = buildGlyph(library, face, c, font);
    FT_Done_Face(face);
    return ok;
}

}  // namespace

bool buildFont(Font& font) {
    font.textures.assign(Font::glyphCount, 0);
    font.penSteps.assign(Font::glyphCount, 0);
    font.listBase = 0;
    font.built = false;
    font.lineBase = float(font.pointSize);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    const bool ok = buildGlyphs(library, font);
    FT_Done_FreeType(library);
    font.built = ok;
    // The names of a failed build were made in this context just now, so they are ours to free.
    if (!ok) destroyFontGL(font);
    return ok;
}

void destroyFontGL(Font& font) {
    if (font.listBase != 0) glDeleteLists(font.listBase, Font::glyphCount);
    if (!font.textures.empty() && font.textures[0] != 0)
        glDeleteTextures(GLsizei(font.textures.size()), font.textures.data());
    font.textures.assign(Font::glyphCount, 0);
    font.listBase = 0;
    font.built = false;
}

}  // namespace tarn
