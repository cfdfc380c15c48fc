// The menu font: a TrueType file with glyf outlines that FreeType opens, with a glyph for every
// printable ASCII character, rasterised as the game does (32 points at 96 dpi); and our modified
// copy of Cardo as its licence lets us ship it: installable, and not named Cardo.

#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <string>
#include <string_view>

namespace {

TEST(FontFile, HasTrueTypeOutlinesForPrintableAscii) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    const std::string path = tarn::test::sourceDir() + "/fonts/CHAUCER.TTF";
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
    FT_ULong glyfLength = 0;
    EXPECT_EQ(FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength), 0) << "no glyf table";
    EXPECT_GT(glyfLength, 0u);
    ASSERT_EQ(FT_Set_Char_Size(face, 32 * 64, 32 * 64, 96, 96), 0);
    for (int c = 32; c < 127; ++c) {
        SCOPED_TRACE(std::string(1, char(c)));
        const FT_UInt index = FT_Get_Char_Index(face, c);
        EXPECT_NE(index, 0u) << "no glyph";
        ASSERT_EQ(FT_Load_Glyph(face, index, FT_LOAD_RENDER), 0);
        EXPECT_GT(face->glyph->advance.x, 0);
        if (c != ' ') {
            EXPECT_GT(face->glyph->bitmap.rows, 0u) << "empty glyph";
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// Our copy may be embedded in documents (fsType 0, which Debian's lintian checks for). Marking it
// so modifies the font, and the Open Font License keeps the Reserved Font Name "Cardo" from
// modified copies: tools/artgen/renamefont.py names it "Tarn Serif". A fresh copy from
// fonts-cardo without that step fails here.
TEST(FontFile, InstallableUnderANameOfItsOwn) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    const std::string path = tarn::test::sourceDir() + "/fonts/CHAUCER.TTF";
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0) << path;
    EXPECT_EQ(FT_Get_FSType_Flags(face), FT_FSTYPE_INSTALLABLE_EMBEDDING);
    ASSERT_NE(face->family_name, nullptr);
    EXPECT_EQ(std::string_view(face->family_name), "Tarn Serif");
    const char* postscript = FT_Get_Postscript_Name(face);
    ASSERT_NE(postscript, nullptr);
    EXPECT_EQ(std::string_view(postscript).find("Cardo"), std::string_view::npos) << postscript;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

}  // namespace
