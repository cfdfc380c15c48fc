// Text drawn into a real window with the game's font: glyphs land where the pen and FreeType's
// metrics put them, lines step down by lineBase / 0.63, the (x, y) offset is unscaled, and
// fonts survive being rebuilt. Registries here are local; the free functions share one.
#include "ui/FontRegistry.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdarg>
#include <fstream>

#include "tests/support/GLWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SourceDir.h"
#include "ui/Utf8.h"

namespace tarn {
namespace {

using test::GLWindow;

const std::string fontFile = tarn::test::sourceDir() + "/fonts/CHAUCER.TTF";

// FreeType's own metrics of one character at 32 points, 96 dpi, and the extent of its ink:
// the columns and rows (from the top) of coverage 128 or more. Drawn white over black, the
// text's brightness is coverage squared / 255 (luminance times alpha), so that ink is exactly
// what shows brighter than 63.
struct Metrics {
    int left, top, width, rows, advance;
    int inkLeft = -1, inkRight = -1, inkTop = -1, inkBottom = -1;
};
constexpr int inkThreshold = 63;
Metrics metricsOf(char32_t c) {
    FT_Library lib;
    FT_Face face;
    Metrics m{};
    if (FT_Init_FreeType(&lib)) return m;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face) == 0) {
        FT_Set_Char_Size(face, 32 * 64, 32 * 64, 96, 96);
        FT_Load_Char(face, FT_ULong(c), FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        m = {g->bitmap_left, g->bitmap_top, int(g->bitmap.width), int(g->bitmap.rows),
             int(g->advance.x >> 6)};
        for (int j = 0; j < m.rows; ++j) {
            for (int i = 0; i < m.width; ++i) {
                if (g->bitmap.buffer[j * g->bitmap.pitch + i] < 128) continue;
                if (m.inkLeft < 0 || i < m.inkLeft) m.inkLeft = i;
                if (i > m.inkRight) m.inkRight = i;
                if (m.inkTop < 0) m.inkTop = j;
                m.inkBottom = j;
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return m;
}

class FontGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // One unit per pixel, origin at the bottom left.
        glMatrixMode(GL_PROJECTION);
        gluOrtho2D(0, GLWindow::width, 0, GLWindow::height);
        glMatrixMode(GL_MODELVIEW);
        glColor4f(1, 1, 1, 1);
    }
    static GLWindow::Box drawn() {
        return GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, inkThreshold);
    }
    static std::vector<std::uint8_t> image() {
        return GLWindow::readRegion(0, 0, GLWindow::width, GLWindow::height);
    }
    static void clear() { glClear(GL_COLOR_BUFFER_BIT); }
};

bool isPowerOfTwo(GLint n) { return n > 0 && (n & (n - 1)) == 0; }

TEST_F(FontGLTest, BuildsTexturesAndListsForAllCodes) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    ASSERT_EQ(r.fonts().size(), 1u);
    const Font& f = r.fonts()[0];
    EXPECT_EQ(f.lineBase, 32.0f);
    ASSERT_EQ(f.textures.size(), 129u);  // ASCII and the em dash
    for (int c = 0; c < Font::glyphCount; ++c) {
        SCOPED_TRACE(c);
        ASSERT_TRUE(glIsList(f.listBase + c));
        ASSERT_TRUE(glIsTexture(f.textures[c]));
        glBindTexture(GL_TEXTURE_2D, f.textures[c]);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_TRUE(isPowerOfTwo(w) && isPowerOfTwo(h)) << w << " x " << h;
        if (c == ' ') {
            EXPECT_EQ(w * h, 1);
        }
        if (c == 'M') {
            const Metrics m = metricsOf('M');
            EXPECT_GE(w, m.width);
            EXPECT_LT(w / 2, m.width);
            EXPECT_GE(h, m.rows);
            EXPECT_LT(h / 2, m.rows);
        }
    }
    r.destroyFontsGL();
}

TEST_F(FontGLTest, GlyphsLandWhereThePenPutsThem) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    const Metrics i = metricsOf('I'), dot = metricsOf('.');
    glTranslated(100, 300, 0);

    r.printText(0, 0, "I");
    const GLWindow::Box one = drawn();
    ASSERT_FALSE(one.empty());
    // Bitmap column c lands on pixel 100 + left + c; row r (from the top) on 300 + top - 1 - r.
    EXPECT_EQ(one.x0, 100 + i.left + i.inkLeft);
    EXPECT_EQ(one.x1, 100 + i.left + i.inkRight);
    EXPECT_EQ(one.y0, 300 + i.top - 1 - i.inkBottom);
    EXPECT_EQ(one.y1, 300 + i.top - 1 - i.inkTop);

    // The second character starts after the first's left bearing and advance.
    clear();
    r.printText(0, 0, "I.");
    const GLWindow::Box two = drawn();
    EXPECT_EQ(two.x1, 100 + i.left + i.advance + dot.left + dot.inkRight);
    EXPECT_EQ(r.textWidth("I."), i.left + i.advance + dot.left + dot.advance);

    // A space moves the pen though it draws nothing.
    const Metrics space = metricsOf(' ');
    clear();
    r.printText(0, 0, " I");
    EXPECT_EQ(drawn().x0, 100 + space.left + space.advance + i.left + i.inkLeft);

    // Formatting is printf's.
    clear();
    r.printText(0, 0, "%c%s", 'I', ".");
    EXPECT_EQ(drawn().x1, two.x1);
    r.destroyFontsGL();
}

TEST_F(FontGLTest, LinesStepDownByLineBaseOverPointSixThree) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    glTranslated(100, 400, 0);
    r.printText(0, 0, "I");
    const GLWindow::Box first = drawn();
    const std::vector<std::uint8_t> single = image();

    clear();
    r.printText(0, 0, "I\nI");
    const GLWindow::Box both = drawn();
    const double step = 32 / 0.63;  // 50.79 pixels
    EXPECT_EQ(both.x0, first.x0);
    EXPECT_EQ(both.y1, first.y1);
    EXPECT_NEAR(first.y0 - both.y0, step, 1.0);

    // A trailing newline adds an empty line that shows nothing.
    clear();
    r.printText(0, 0, "I\n");
    EXPECT_TRUE(image() == single);
    r.destroyFontsGL();
}

TEST_F(FontGLTest, OffsetIsInEyeUnitsAndGlyphsScaleWithTheMatrix) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    const Metrics i = metricsOf('I');
    glTranslated(100, 300, 0);
    glScaled(2, 2, 2);
    r.printText(150, 0, "I");
    const GLWindow::Box box = drawn();
    // Offset 150 unscaled; bearing and ink doubled (give or take the filtered edges).
    EXPECT_NEAR(box.x0, 100 + 150 + 2 * (i.left + i.inkLeft), 2);
    EXPECT_NEAR(box.x1 - box.x0 + 1, 2 * (i.inkRight - i.inkLeft + 1), 2);
    EXPECT_NEAR(box.y1 - box.y0 + 1, 2 * (i.inkBottom - i.inkTop + 1), 2);
    r.destroyFontsGL();
}

TEST_F(FontGLTest, StateIsRestoredExceptTheBlendFunction) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ZERO);
    glColor4f(0.25f, 0.5f, 0.75f, 1);
    glMatrixMode(GL_PROJECTION);
    r.printText(0, 0, "Text");
    GLint mode = 0, src = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_BLEND_SRC, &src);
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(mode, GL_PROJECTION);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    glMatrixMode(GL_MODELVIEW);
    r.destroyFontsGL();
}

// A byte that is not UTF-8 draws the replacement mark, as U+FFFD written out does, and never
// calls a list that is not the font's.
TEST_F(FontGLTest, BrokenUtf8DrawsTheReplacementMarkAndNoOtherList) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    const GLuint base = r.fonts()[0].listBase;
    // Lists made after the font's: each paints the whole window, so calling one shows.
    const GLuint others = glGenLists(256);
    for (GLuint l = others; l < others + 256; ++l) {
        glNewList(l, GL_COMPILE);
        glRectd(-1000, -1000, 2000, 2000);
        glEndList();
    }
    ASSERT_TRUE(glIsList(base + 0x92)) << "the lists after the font are not where this test needs them";
    glTranslated(100, 300, 0);
    r.printText(0, 0, "II");
    const std::vector<std::uint8_t> plain = image();
    clear();
    r.printText(0, 0, "I\xEF\xBF\xBDI");
    const std::vector<std::uint8_t> marked = image();
    clear();
    r.printText(0, 0, "I\x92I");
    EXPECT_TRUE(image() == marked);
    EXPECT_FALSE(image() == plain);
    EXPECT_EQ(r.textWidth("I\x92I"), r.textWidth("I\xEF\xBF\xBDI"));
    glDeleteLists(others, 256);
    r.destroyFontsGL();
}

// The em dash of the game's messages, written in UTF-8, draws the font's own dash between
// its neighbours and moves the pen by its advance; a lone lead byte of it draws the
// replacement mark instead.
TEST_F(FontGLTest, EmDashInUtf8DrawsItsGlyph) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    const Metrics i = metricsOf('I');
    FT_Library lib;
    FT_Face face;
    ASSERT_EQ(FT_Init_FreeType(&lib), 0);
    ASSERT_EQ(FT_New_Face(lib, fontFile.c_str(), 0, &face), 0);
    ASSERT_NE(FT_Get_Char_Index(face, 0x2014), 0u) << "the font has no em dash";
    FT_Set_Char_Size(face, 32 * 64, 32 * 64, 96, 96);
    FT_Load_Char(face, 0x2014, FT_LOAD_RENDER);
    const int dashLeft = face->glyph->bitmap_left, dashAdvance = int(face->glyph->advance.x >> 6);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    glTranslated(100, 300, 0);
    r.printText(0, 0, "I\xE2\x80\x94I");
    const GLWindow::Box box = drawn();
    // The second I stands after the dash's bearing and advance.
    EXPECT_EQ(box.x1, 100 + i.left + i.advance + dashLeft + dashAdvance + i.left + i.inkRight);
    EXPECT_EQ(r.textWidth("I\xE2\x80\x94I"), 2 * (i.left + i.advance) + dashLeft + dashAdvance);
    // Ink between the two letters, at the dash's height (below the top of the I).
    const int gapX0 = 100 + i.left + i.inkRight + 2, gapX1 = 100 + i.left + i.advance + dashLeft + dashAdvance - 2;
    const GLWindow::Box dash = GLWindow::brightBox(gapX0, 250, gapX1 - gapX0, 100, inkThreshold);
    ASSERT_FALSE(dash.empty());
    EXPECT_GT(dash.x1 - dash.x0, dashAdvance / 2);
    EXPECT_LT(dash.y1 - dash.y0, 8) << "a thin horizontal stroke";

    clear();
    r.printText(0, 0, "I\xEF\xBF\xBDI");
    const std::vector<std::uint8_t> marked = image();
    clear();
    r.printText(0, 0, "I\xE2I");
    EXPECT_TRUE(image() == marked);
    r.destroyFontsGL();
}

TEST_F(FontGLTest, EmptyOrFailedRegistryDrawsNothing) {
    FontRegistry r;
    r.printText(0, 0, "Nothing");
    EXPECT_FALSE(r.addFont("sans", "/no/such/font.ttf", 32));
    EXPECT_TRUE(r.fonts().empty());
    r.printText(0, 0, "Nothing");
    EXPECT_TRUE(drawn().empty());
}

TEST_F(FontGLTest, FailedAddKeepsTheCurrentFont) {
    const std::string garbage = test::runFolder().file("garbage.ttf");
    std::ofstream(garbage, std::ios::binary) << std::string(5000, '\x17');
    std::string ttf;
    std::getline(std::ifstream(fontFile, std::ios::binary), ttf, '\0');
    const std::string truncated = test::runFolder().file("truncated.ttf");
    std::ofstream(truncated, std::ios::binary) << ttf.substr(0, 3000);

    FontRegistry r;
    EXPECT_FALSE(r.addFont("sans", "../fonts/none.ttf", 32));
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));  // the second path works
    EXPECT_EQ(r.fonts().size(), 1u);
    EXPECT_EQ(r.currentIndex(), 0u);
    ASSERT_TRUE(r.addFont("small", fontFile, 20));
    EXPECT_EQ(r.currentIndex(), 1u);
    for (const std::string& bad : {garbage, truncated}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(r.addFont("bad", bad, 32));
        EXPECT_EQ(r.fonts().size(), 2u);
        EXPECT_EQ(r.currentIndex(), 1u);
    }
    EXPECT_TRUE(r.selectFont("sans"));
    EXPECT_EQ(r.currentIndex(), 0u);
    EXPECT_FALSE(r.selectFont("serif"));
    EXPECT_EQ(r.currentIndex(), 0u);
    r.destroyFontsGL();
}

TEST_F(FontGLTest, RebuiltFontsDrawAsBefore) {
    ASSERT_TRUE(addFont("sans", fontFile, 32));  // the process-wide registry
    glTranslated(100, 300, 0);
    printText(0, 0, "Tarn %d\nSchöne Grüße", 1);
    const std::vector<std::uint8_t> before = image();
    ASSERT_FALSE(drawn().empty());

    // As after a change of video mode: free the names in the old context, build anew.
    const Font old = fontRegistry().fonts()[0];
    ASSERT_EQ(old.textures.size(), std::size_t(Font::glyphCount) + 3);  // ö, ü and ß
    destroyFontsGL();
    EXPECT_FALSE(glIsTexture(old.textures['T']));
    EXPECT_FALSE(glIsList(old.listBase + 'T'));
    EXPECT_FALSE(glIsTexture(old.textures.back()));
    EXPECT_FALSE(glIsList(old.lists.back()));
    clear();
    printText(0, 0, "Tarn %d\nSchöne Grüße", 1);
    EXPECT_TRUE(drawn().empty());  // no live font: nothing, and no stray lists called

    reloadFonts();
    EXPECT_TRUE(fontRegistry().fonts()[0].built);
    clear();
    printText(0, 0, "Tarn %d\nSchöne Grüße", 1);
    EXPECT_TRUE(image() == before);
    destroyFontsGL();
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// The pen step FreeType gives a character at 32 points (bearing plus advance), as the font
// draws it: a character the font lacks, and a broken sequence, as the replacement mark.
int referenceStep(char32_t c) {
    const Metrics m = metricsOf(c);
    return m.left + m.advance;
}

// Widths count characters, not bytes, and every language the game is to speak in Latin
// letters has each of its letters in the font; Cyrillic is the one script it lacks.
TEST_F(FontGLTest, WidthsAndCoverageOfTexts) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    struct Case {
        const char* text;
        std::size_t characters;
        bool covered;
    };
    const Case cases[] = {
        {"New Game", 8, true},
        {"the opponent\u2019s king.", 20, true},
        {"Schöne Grüße, Zug zurücknehmen", 30, true},          // German
        {"Ça va? Élève, cœur, où", 22, true},                  // French
        {"¿Señor? ¡Añejo!", 15, true},                         // Spanish
        {"Perché più", 10, true},                              // Italian
        {"Ação, pão, você", 15, true},                         // Portuguese
        {"Zażółć gęślą jaźń", 17, true},                       // Polish
        {"Geërfd, één", 11, true},                             // Dutch
        {"Příliš žluťoučký kůň", 20, true},                    // Czech
        {"Şah, İyi, ağır, ılık", 20, true},                    // Turkish
        {"Σκάκι שחמט", 10, true},                              // Greek and Hebrew
        {"Шахматы", 7, false},                                 // Cyrillic
    };
    const Font& font = r.fonts()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::u32string characters = decodeUtf8(c.text);
        EXPECT_EQ(characters.size(), c.characters);
        bool covered = true;
        int expected = 0;
        for (char32_t ch : characters) {
            covered = covered && hasGlyph(font, ch);
            expected += referenceStep(hasGlyph(font, ch) ? ch : replacementCharacter);
        }
        EXPECT_EQ(covered, c.covered);
        EXPECT_EQ(r.textWidth(c.text), expected);
    }
    // One character of two bytes measures as one character; a broken sequence as one mark.
    EXPECT_EQ(r.textWidth("ü"), referenceStep(U'ü'));
    EXPECT_EQ(r.textWidth("G\xC3"), referenceStep(U'G') + referenceStep(replacementCharacter));
    // Measuring made no glyph; drawing makes each new one once.
    EXPECT_EQ(font.textures.size(), std::size_t(Font::glyphCount));
    r.printText(0, 0, "üü");
    EXPECT_EQ(r.fonts()[0].textures.size(), std::size_t(Font::glyphCount) + 1);
    r.destroyFontsGL();
}

// Every letter of a line with accents from three languages is drawn where the pen puts it,
// with its accent: each letter's ink reaches the top row and the columns FreeType gives it.
TEST_F(FontGLTest, AccentedLettersDrawWhereThePenPutsThem) {
    FontRegistry r;
    ASSERT_TRUE(r.addFont("sans", fontFile, 32));
    const std::string text = "Ça va? Schöne Grüße, żółć";
    const std::u32string characters = decodeUtf8(text);
    const int penX = 60, baseline = 300;
    glTranslated(penX, baseline, 0);
    r.printText(0, 0, "%s", text.c_str());
    int pen = penX;
    for (char32_t c : characters) {
        const Metrics m = metricsOf(c);
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << std::uint32_t(c));
        if (m.inkLeft >= 0) {
            // The letter's own box, one pixel narrower on each side so that a neighbour's
            // overhang cannot stand in for it.
            const int x0 = pen + m.left + m.inkLeft, x1 = pen + m.left + m.inkRight;
            const int top = baseline + m.top - 1 - m.inkTop, bottom = baseline + m.top - 1 - m.inkBottom;
            const GLWindow::Box ink = GLWindow::brightBox(x0 + 1, bottom, std::max(1, x1 - x0 - 1), top - bottom + 1, inkThreshold);
            ASSERT_FALSE(ink.empty());
            EXPECT_NEAR(ink.y1, top, 1) << "the top of the letter (its accent) is drawn";
            EXPECT_NEAR(ink.y0, bottom, 1);
        }
        pen += m.left + m.advance;
    }
    EXPECT_EQ(pen - penX, r.textWidth(text));
    r.destroyFontsGL();
}

}  // namespace
}  // namespace tarn
