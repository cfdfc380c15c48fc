// The typed-move line's keys and the reading of its text.
#include "app/MoveEntry.h"

#include "rules/Notation.h"

namespace tarn {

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
    const MoveReading reading = readMove(position, side, text_);
    if (!reading.ok()) {
        message_ = reading.error;  // the text stays, to be mended
        return std::nullopt;
    }
    text_.clear();
    message_.clear();
    return reading.move;
}

}  // namespace tarn
