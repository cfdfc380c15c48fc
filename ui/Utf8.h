// UTF-8 text as code points, for the font renderer: texts are UTF-8 throughout the program
// (the translations' catalogues are UTF-8 too), and a glyph is looked up per code point.
// Pure functions of their argument, usable on any thread.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

// What a byte sequence that is not UTF-8 is read as: U+FFFD, the replacement character.
constexpr char32_t replacementCharacter = 0xFFFD;

// The code points of `text`. Each maximal part that is not well-formed UTF-8 (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a value past
// U+10FFFF) becomes one replacementCharacter, so a broken text is still drawn and measured.
std::u32string decodeUtf8(std::string_view text);

}  // namespace tarn
