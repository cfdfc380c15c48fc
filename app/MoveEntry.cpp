// The typed-move line's keys and the reading of its text.
#include "app/MoveEntry.h"

#include "platform/Translation.h"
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

// The reader's reason in the player's language; its own English words where no translation
// applies. The moves it names stay in SAN.
std::string messageOf(const MoveReading& reading) {
    switch (reading.problem) {
    case MoveReading::NotAMove:
        return trFormat("not a move: %s", reading.typed.empty() ? tr("(nothing)") : reading.typed.c_str());
    case MoveReading::NoLegalMove:
        return trFormat("no legal move %s", reading.typed.c_str());
    case MoveReading::Ambiguous: {
        if (reading.choices.size() < 2) break;
        std::string first = reading.choices.front();
        for (std::size_t i = 1; i + 1 < reading.choices.size(); ++i)
            first = trFormat("%s, %s", first.c_str(), reading.choices[i].c_str());
        // TRANSLATORS: the moves that a typed move may be, as in "say Nbd2 or Nfd2".
        const std::string all = trFormat("%s or %s", first.c_str(), reading.choices.back().c_str());
        return trFormat("ambiguous: %s — say %s", reading.typed.c_str(), all.c_str());
    }
    case MoveReading::None:
        break;
    }
    return reading.error;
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
        message_ = messageOf(reading);  // the text stays, to be mended
        return std::nullopt;
    }
    text_.clear();
    message_.clear();
    return reading.move;
}

}  // namespace tarn
