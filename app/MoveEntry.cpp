// The typed-move line's keys and the reading of its text.
#include "app/MoveEntry.h"

#include "rules/Notation.h"

namespace tarn {
namespace {

// Coordinates typed in capitals ("E2E4", with caps lock on) in the lower case that the reader
// takes; any other text as typed, since there the case tells a bishop from the b-pawn.
std::string asRead(const std::string& text) {
    auto file = [](char c) { return (c >= 'a' && c <= 'h') || (c >= 'A' && c <= 'H'); };
    auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if ((text.size() != 4 && text.size() != 5) || !file(text[0]) || !rank(text[1]) || !file(text[2]) ||
        !rank(text[3]))
        return text;
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

}  // namespace

bool MoveEntry::type(char c) {
    if (c < ' ' || c > '~') return false;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (text_.empty() && !letter && c != '0') return false;
    message_.clear();
    if (text_.size() < maxLength) text_.push_back(c);
    return true;
}

bool MoveEntry::erase() {
    if (!text_.empty()) {
        text_.pop_back();
        message_.clear();
        return true;
    }
    if (message_.empty()) return false;
    message_.clear();
    return true;
}

bool MoveEntry::clear() {
    if (empty()) return false;
    text_.clear();
    message_.clear();
    return true;
}

std::optional<Move> MoveEntry::submit(const Position& position, Colour side) {
    if (text_.empty()) return std::nullopt;
    const MoveReading reading = readMove(position, side, asRead(text_));
    if (!reading.ok()) {
        message_ = reading.error;  // the text stays, to be mended
        return std::nullopt;
    }
    text_.clear();
    message_.clear();
    return reading.move;
}

}  // namespace tarn
