// The font registry and printText.
#include "ui/FontRegistry.h"

#include "render/MotionArea.h"
#include "ui/Utf8.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace tarn {
namespace {

// The text's lines as code points, split at every newline; what follows the last one is the
// last line, possibly empty. Bytes that are not UTF-8 are already replacement characters.
std::vector<std::u32string> textLines(std::string_view text) {
    std::vector<std::u32string> lines(1);
    for (char32_t c : decodeUtf8(text)) {
        if (c == U'\n') lines.emplace_back();
        else lines.back().push_back(c);
    }
    return lines;
}

// How far a line moves the pen, in the font's pixels.
double penWidth(const Font& font, std::u32string_view line) {
    double width = 0;
    for (char32_t c : line) width += penStepOf(font, c);
    return width;
}

// The display lists that draw the line, its glyphs made where they are new. A glyph that
// cannot be made is left out, so no list beyond the font's own is ever called.
std::vector<GLuint> lineLists(Font& font, std::u32string_view line) {
    std::vector<GLuint> lists;
    lists.reserve(line.size());
    for (char32_t c : line) {
        const int slot = makeGlyph(font, c);
        if (slot >= 0) lists.push_back(font.lists[std::size_t(slot)]);
    }
    return lists;
}

}  // namespace

bool FontRegistry::addFont(const std::string& name, const std::string& file, int pointSize) {
    const std::size_t previous = current_;
    Font font;
    font.name = name;
    font.file = file;
    font.pointSize = pointSize;
    fonts_.push_back(font);
    current_ = fonts_.size() - 1;
    if (buildFont(fonts_.back())) return true;
    fonts_.pop_back();  // buildFont has freed whatever names it made
    current_ = previous;
    return false;
}

bool FontRegistry::selectFont(const std::string& name) {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i].name == name) {
            current_ = i;
            return true;
        }
    }
    return false;
}

// The names held before the rebuild are not deleted here. On a change of video mode the old
// context is gone by now, and the new one may already have handed the same numbers to other
// objects (the textures and lists that the application remade just before); deleting them
// would destroy those. Where the old context survives instead, destroyFontsGL is the way to
// free the old names, before the change.
void FontRegistry::reloadFonts() {
    for (Font& font : fonts_) {
        if (!buildFont(font)) std::fprintf(stderr, "Failed to rebuild font %s\n", font.name.c_str());
    }
}

void FontRegistry::destroyFontsGL() {
    for (Font& font : fonts_) destroyFontGL(font);
}

void FontRegistry::printText(double x, double y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    printTextV(x, y, format, args);
    va_end(args);
}

void FontRegistry::printTextV(double x, double y, const char* format, va_list args) {
    if (current_ >= fonts_.size() || !fonts_[current_].built) return;
    Font& font = fonts_[current_];
    const float lineStep = font.lineBase / 0.63f;

    char text[1024] = "";
    if (format) std::vsnprintf(text, sizeof text, format, args);

    const std::vector<std::u32string> lines = textLines(text);

    glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (!depthTested_) glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // not in the saved groups: it stays
    glListBase(0);
    GLfloat modelview[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    // (x, y) is applied before the caller's matrix, so it is in eye units and not scaled;
    // the glyphs and the line step go through the caller's matrix, scale included.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        glPushMatrix();
        glLoadIdentity();
        glTranslated(x, y, 0);
        glMultMatrixf(modelview);
        glTranslatef(0, -lineStep * float(i), 0);
        // Within a part of a frame, a line wholly beside the part is clipped away anyway (a
        // menu's rows beside a moving piece). Its glyphs reach at most a line step beyond its
        // pens' steps and the baseline either way.
        if (!outsideDrawnPart(-lineStep, -lineStep, penWidth(font, lines[i]) + lineStep, 2 * lineStep)) {
            const std::vector<GLuint> lists = lineLists(font, lines[i]);
            glCallLists(GLsizei(lists.size()), GL_UNSIGNED_INT, lists.data());
        }
        glPopMatrix();
    }
    glPopAttrib();
}

double FontRegistry::textWidth(const std::string& text) const {
    if (current_ >= fonts_.size() || !fonts_[current_].built) return 0;
    const Font& font = fonts_[current_];
    return penWidth(font, textLines(text).front());
}

FontRegistry& fontRegistry() {
    static FontRegistry registry;
    return registry;
}

bool addFont(const std::string& name, const std::string& file, int pointSize) {
    return fontRegistry().addFont(name, file, pointSize);
}
bool selectFont(const std::string& name) { return fontRegistry().selectFont(name); }
void reloadFonts() { fontRegistry().reloadFonts(); }
void destroyFontsGL() { fontRegistry().destroyFontsGL(); }

double textWidth(const std::string& text) { return fontRegistry().textWidth(text); }

void printText(double x, double y, const char* format, ...) {
    va_list args;
    va_start(args, format);
    fontRegistry().printTextV(x, y, format, args);
    va_end(args);
}

}  // namespace tarn
