// The fonts of the process and the one text-drawing operation. addFont registers and builds a
// font and makes it current; printText draws printf-style UTF-8 text with the current font in the
// caller's coordinate system. Everything here issues OpenGL calls, so it runs only on the
// thread that owns the context. After a new context (change of video mode) reloadFonts makes
// every font again; destroyFontsGL, called while the old context still lives, frees its names.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <vector>

#include "ui/Font.h"

namespace tarn {

class FontRegistry {
public:
    // Appends and builds the font and makes it current; on failure the entry is removed and
    // the previous current font stays current.
    bool addFont(const std::string& name, const std::string& file, int pointSize);
    // The first font of that name becomes current; false if there is none.
    bool selectFont(const std::string& name);
    // Builds every font again, in order, from its own file and size, in the current context.
    void reloadFonts();
    // Deletes every font's textures and lists; call while the context that made them lives.
    void destroyFontsGL();
    // Draws the formatted UTF-8 text (at most 1023 bytes; a byte sequence that is not UTF-8
    // shows the replacement mark) with the current font, making the glyphs it has not drawn
    // before: line i's
    // baseline starts at the caller's origin moved by (x, y) in eye units, then lineBase / 0.63
    // font pixels down per line. Draws nothing without a built current font.
    void printText(double x, double y, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    void printTextV(double x, double y, const char* format, va_list args);
    // How far printText's pen moves along the first line of `text` with the current font, in
    // font pixels, character by character (not byte by byte); makes no GL object, so it may be
    // asked before the text is drawn. 0 without a built current font.
    double textWidth(const std::string& text) const;
    // printText keeps the caller's depth test instead of drawing over everything (off by
    // default); it never writes depth either way when the caller masks it.
    void setDepthTested(bool on) { depthTested_ = on; }

    const std::vector<Font>& fonts() const { return fonts_; }
    std::size_t currentIndex() const { return current_; }

private:
    std::vector<Font> fonts_;
    std::size_t current_ = 0;
    bool depthTested_ = false;
};

// The process-wide registry that the free functions below use.
FontRegistry& fontRegistry();

bool addFont(const std::string& name, const std::string& file, int pointSize);
bool selectFont(const std::string& name);
void reloadFonts();
void destroyFontsGL();
void printText(double x, double y, const char* format, ...) __attribute__((format(printf, 3, 4)));
double textWidth(const std::string& text);

}  // namespace tarn
