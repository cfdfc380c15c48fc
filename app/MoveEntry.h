// The typed-move line: while a person is to move and the menus are closed, the keys typed
// gather here and Return reads them as a move (coordinate form or SAN, see rules/Notation.h).
// A move that cannot be read leaves the reason beside the text, which stays to be mended, and
// nothing else changes.
// The application offers it keys on the main thread and draws shown() at the bottom of the
// window while it is not empty.
//
// Keys that the game or the menus use for something else keep that use while the line holds
// no text: the application offers them elsewhere first, and offers a character here only
// when nothing else took it or when the line already holds text (then every printable key
// belongs to the line).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

class MoveEntry {
public:
    // Longer text is not taken: no move is written with more than about ten characters.
    static constexpr std::size_t maxLength = 16;

    // A printable ASCII character typed: taken when the line holds text, or when it is a
    // letter or the 0 of "0-0" (anything a move may begin with, and the letters of nonsense,
    // which then earns its message). Typing clears a message shown. False when not taken.
    bool type(char c);
    // Backspace: deletes the last character (and the message), or clears a message shown
    // alone; false (not taken, so the key keeps its other use) when the line is empty.
    bool erase();
    // Escape: clears the text or the message; false when the line was empty already.
    bool clear();
    // Return: reads the text as a move of `side`. The legal move read (the line is emptied),
    // or nothing with the reason shown beside the text. Nothing, and no change, without text.
    std::optional<Move> submit(const Position& position, Colour side);

    bool holdsText() const { return !text_.empty(); }
    bool empty() const { return text_.empty() && message_.empty(); }
    const std::string& text() const { return text_; }
    const std::string& message() const { return message_; }

private:
    std::string text_;
    std::string message_;  // why the last text was no move; shown until the next key here
};

}  // namespace tarn
