// decodeUtf8: well-formed text of every length decodes to its code points, and every kind of
// ill-formed sequence becomes one replacement character per maximal part, the rest kept.
#include "ui/Utf8.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

constexpr char32_t bad = replacementCharacter;

TEST(Utf8Test, DecodesTextAndReplacesWhatIsNotUtf8) {
    struct Case {
        const char* what;
        std::string_view text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"ASCII", "Nf3 e5", U"Nf3 e5"},
        {"two bytes", "Grüße", U"Grüße"},
        {"three bytes", "opponent\xE2\x80\x99s", U"opponent\u2019s"},
        {"four bytes", "\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"Polish", "żółć", U"żółć"},
        {"a lone continuation byte", "a\x80z", {U'a', bad, U'z'}},
        {"a lead byte cut short by ASCII", "\xC3z", {bad, U'z'}},
        {"a three-byte sequence cut short at the end", "ok\xE2\x80", {U'o', U'k', bad}},
        {"an overlong slash", "\xC0\xAF", {bad, bad}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {bad, bad, bad}},
        {"a surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"bytes that never occur", "\xFE\xFF", {bad, bad}},
        {"Latin-1, not UTF-8", "Gr\xFC\xDF" "e", {U'G', U'r', bad, bad, U'e'}},
        {"an embedded NUL stays", std::string_view("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeUtf8(c.text), c.expected);
    }
}

}  // namespace
}  // namespace tarn
