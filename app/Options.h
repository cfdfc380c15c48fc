// The display choices added after the settings record took its fixed 34-byte form: kept in a
// value of their own ("options", beside "settings" under the same key), so the settings
// value keeps its layout. Loaded at start-up after the settings (first copied from the old
// key, as the settings are), written back with them;
// a missing or damaged value gives the defaults. Menu actions change the fields in place on
// the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarn {

struct Options {
    bool moveHints = true;    // a held piece's legal targets glow
    bool moveList = true;     // the numbered moves of the game beside the board
    bool coordinates = true;  // a-h and 1-8 on the board's frame
    // The clock of the games "Start New Game" starts: an index into timeChoiceControls, 0
    // untimed.
    std::uint8_t timeChoice = 0;
};

// The clocks the "Time" entry offers, in the order of its choices (ui/MenuBuilder), as
// parseTimeControl reads them: untimed, then minutes + seconds added per move.
inline constexpr const char* timeChoiceControls[] = {"None", "1+0", "3+2", "5+0", "10+5", "15+10", "30+0"};
inline constexpr std::size_t timeChoiceCount = sizeof(timeChoiceControls) / sizeof(timeChoiceControls[0]);

// Stored form: byte 0 is the format number (1), then one byte per flag in the order above
// (0 off, anything else on), then the time choice's index (a value without it, or with an
// index past the list, gives "None"). A longer value from a later version is read by its
// first bytes; a shorter one, or another format number, gives the defaults.
inline constexpr std::uint8_t optionsFormat = 1;
inline constexpr std::size_t storedOptionsSize = 4;
inline constexpr const char* optionsValueName = "options";

std::vector<std::uint8_t> packOptions(const Options& o);
// The record stored in `bytes`, or the defaults when they are not a value of ours.
Options unpackOptions(const std::vector<std::uint8_t>& bytes);

// The process-wide record.
Options& options();
// Defaults, then the stored value; a damaged value is reported on standard error.
void loadOptions();
// Writes the record back atomically; false (with a message on standard error) on failure.
bool saveOptions();

}  // namespace tarn
