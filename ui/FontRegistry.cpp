// The font registry and printText.
#include "ui/FontRegistry.h"

#include "render/MotionArea.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace tarn {
namespace {

// The text as lines of glyph codes, split at every newline; what follows the last one is the
// last line, possibly empty. The em dash in UTF-8 becomes its glyph's code; every other byte
// from 128 to 255 has no glyph and is dropped: handed to glCallLists it would call a list
// beyond the font's own, which may belong to anything.
std::vector<std::string> glyphLines(std::string_view text) {
    constexpr std::string_view emDashUtf8 = "\xE2\x80\x94";
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte < 128) {
            lines.back().push_back(char(byte));
        } else if (text.substr(i, emDashUtf8.size()) == emDashUtf8) {
            lines.back().push_back(char(Font::emDash));
            i += emDashUtf8.size() - 1;
        }
    }
    return lines;
}

// How far a line of glyph codes moves the pen, in the font's pixels.
double penWidth(const Font& font, std::string_view line) {
    double width = 0;
    for (unsigned char c : line) width += font.penSteps[c];
    return width;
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
    const Font& font = fonts_[current_];
    const float lineStep = font.lineBase / 0.63f;

    char text[1024] = "";
    if (format) std::vsnprintf(text, sizeof text, format, args);

    const std::vector<std::string> lines = glyphLines(text);

    glPushAttrib(GL_LIST_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (!depthTested_) glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // not in the saved groups: it stays
    glListBase(font.listBase);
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
        if (!outsideDrawnPart(-lineStep, -lineStep, penWidth(font, lines[i]) + lineStep, 2 * lineStep))
            glCallLists(GLsizei(lines[i].size()), GL_UNSIGNED_BYTE, lines[i].data());
        glPopMatrix();
    }
    glPopAttrib();
}

double FontRegistry::textWidth(const std::string& text) const {
    if (current_ >= fonts_.size() || !fonts_[current_].built) return 0;
    const Font& font = fonts_[current_];
    return penWidth(font, glyphLines(text).front());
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
