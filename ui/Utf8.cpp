// decodeUtf8 follows the Unicode standard's advice for replacing ill-formed input ("maximal
// subparts"): a sequence is taken byte by byte while each byte may continue it; where one
// cannot, what was read so far becomes one U+FFFD and the offending byte starts afresh.
#include "ui/Utf8.h"

namespace tarn {

namespace {

// The range the second byte of a sequence led by `lead` must fall in (the Unicode table of
// well-formed sequences), which excludes overlong forms, surrogates and values past U+10FFFF.
struct SecondByte {
    unsigned char low, high;
};
SecondByte secondByteRange(unsigned char lead) {
    switch (lead) {
    case 0xE0: return {0xA0, 0xBF};
    case 0xED: return {0x80, 0x9F};
    case 0xF0: return {0x90, 0xBF};
    case 0xF4: return {0x80, 0x8F};
    default: return {0x80, 0xBF};
    }
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2, value = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3, value = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4, value = lead & 0x07;
        ++i;
        if (length == 0) {  // a continuation byte alone, C0, C1 or F5..FF
            out.push_back(replacementCharacter);
            continue;
        }
        const SecondByte second = secondByteRange(lead);
        int read = 1;
        for (; read < length && i < text.size(); ++read, ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            const unsigned char low = read == 1 ? second.low : 0x80, high = read == 1 ? second.high : 0xBF;
            if (byte < low || byte > high) break;
            value = (value << 6) | (byte & 0x3F);
        }
        out.push_back(read == length ? value : replacementCharacter);
    }
    return out;
}

}  // namespace tarn
