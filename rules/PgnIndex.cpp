// The index of a file of games: one pass over the text.
#include "rules/PgnIndex.h"

#include <algorithm>
#include <cctype>

namespace tarn {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Reads `[Name "value"]` at `at` (which holds '['), leaving `at` after it; false if it is none.
bool readTag(std::string_view text, std::size_t& at, std::string& name, std::string& value) {
    std::size_t i = at + 1;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t nameStart = i;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
    name.assign(text.substr(nameStart, i - nameStart));
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
    if (name.empty() || i >= lineEnd || text[i] != '"') {
        at = lineEnd;
        return false;
    }
    value.clear();
    for (++i; i < lineEnd && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < lineEnd) ++i;
        if (value.size() < 4096) value += text[i];
    }
    at = std::min(text.find(']', i), lineEnd);
    if (at < text.size()) ++at;
    return true;
}

bool isResult(std::string_view token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// Whether a word of the movetext is a move: not a number, a result, a glyph or "e.p.".
bool isMoveWord(std::string_view word) {
    std::size_t digits = 0;
    while (digits < word.size() && word[digits] >= '0' && word[digits] <= '9') ++digits;
    if (digits == word.size()) return false;
    if (digits > 0 && word[digits] == '.') {
        while (digits < word.size() && word[digits] == '.') ++digits;
        word.remove_prefix(digits);
        if (word.empty()) return false;
    }
    if (isResult(word) || word == "e.p." || word == "ep") return false;
    const char c = word.front();
    return (c >= 'a' && c <= 'h') || c == 'K' || c == 'Q' || c == 'R' || c == 'B' || c == 'N' || c == 'O' || c == '0' ||
           c == 'P';
}

bool knownDate(const std::string& date) { return !date.empty() && date.find('?') == std::string::npos; }

}  // namespace

std::vector<PgnIndexEntry> indexPgn(std::string_view text) {
    std::vector<PgnIndexEntry> games;
    std::size_t at = 0;
    bool inMoves = false;  // the current game's movetext has begun
    std::string name, value, variation, subVariation;
    const auto finish = [&](std::size_t end) {
        if (games.empty()) return;
        PgnIndexEntry& g = games.back();
        g.length = end - g.offset;
        for (const std::string* part : {&variation, &subVariation})
            if (!part->empty()) g.opening += (g.opening.empty() ? "" : ", ") + *part;
    };
    while (at < text.size()) {
        const char c = text[at];
        if (isBlank(c)) {
            ++at;
        } else if (c == '[' && (at == 0 || text[at - 1] == '\n')) {
            // A tag at the start of a line: after movetext, the next game begins.
            if (inMoves || games.empty()) {
                finish(at);
                games.emplace_back();
                games.back().offset = at;
                games.back().fileOrder = games.size() - 1;
                variation.clear();
                subVariation.clear();
                inMoves = false;
            }
            if (!readTag(text, at, name, value)) continue;
            PgnIndexEntry& g = games.back();
            if (name == "Date") g.date = value;
            else if (name == "White") g.white = value;
            else if (name == "Black") g.black = value;
            else if (name == "Result") g.result = value;
            else if (name == "ECO") g.eco = value;
            else if (name == "Opening") g.opening = value;
            else if (name == "Variation") variation = value;
            else if (name == "SubVariation") subVariation = value;
        } else if (c == '{') {
            // A comment never closed runs to the end of its line, so that the games after it
            // are still found.
            std::size_t end = text.find('}', at);
            if (end == std::string_view::npos) end = std::min(text.find('\n', at), text.size());
            at = end + 1;
        } else if (c == ';' || (c == '%' && (at == 0 || text[at - 1] == '\n'))) {
            const std::size_t end = text.find('\n', at);
            at = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '(') {
            // A variation with those nested in it; its moves are not the game's.
            int depth = 0;
            for (; at < text.size(); ++at) {
                if (text[at] == '{') {
                    const std::size_t end = text.find('}', at);
                    if (end == std::string_view::npos) break;
                    at = end;
                } else if (text[at] == '(') {
                    ++depth;
                } else if (text[at] == ')' && --depth == 0) {
                    ++at;
                    break;
                }
            }
        } else {
            std::size_t end = at;
            while (end < text.size() && !isBlank(text[end]) && text[end] != '{' && text[end] != '(' && text[end] != ';')
                ++end;
            if (end == at) ++end;  // a stray ')'
            if (games.empty()) {
                games.emplace_back();  // movetext with no tags before it
                games.back().offset = at;
            }
            inMoves = true;
            if (isMoveWord(text.substr(at, end - at))) ++games.back().plies;
            at = end;
        }
    }
    finish(text.size());
    // Newest first: known dates, latest first; then the others; of one date, the later in the file.
    // (A total order, the file order deciding last, so a plain sort gives the one answer.)
    std::sort(games.begin(), games.end(), [](const PgnIndexEntry& a, const PgnIndexEntry& b) {
        const bool ka = knownDate(a.date), kb = knownDate(b.date);
        if (ka != kb) return ka;
        if (ka && a.date != b.date) return a.date > b.date;
        return a.fileOrder > b.fileOrder;
    });
    return games;
}

}  // namespace tarn
