// Packing, unpacking, loading and saving of the display options.
#include "app/Options.h"

#include "app/Settings.h"
#include "platform/ValueStore.h"

#include <cstdio>

namespace tarn {

// Turns the process-wide options record into bytes and back, and keeps them in the value store.
// loadOptions reads through unpackOptions and saveOptions writes through packOptions, so both must
// keep the same byte order.
std::vector<std::uint8_t> packOptions(const Options& o) {
    return {optionsFormat, static_cast<std::uint8_t>(o.moveHints), static_cast<std::uint8_t>(o.moveList),
            static_cast<std::uint8_t>(o.coordinates), o.timeChoice};
}

Options unpackOptions(const std::vector<std::uint8_t>& b) {
    Options o;
    if (b.size() < storedOptionsSize || b[0] != optionsFormat) return o;
    o.moveHints = b[1] != 0;
    o.moveList = b[2] != 0;
    o.coordinates = b[3] != 0;
    // A four-byte value has no b[4] and keeps choice 0; with seven choices, a stored 6 is taken
    // and a 7 ignored.
    if (b.size() > storedOptionsSize && b[4] < timeChoiceCount) o.timeChoice = b[4];
    return o;
}

Options& options() {
    static Options record;
    return record;
}

void loadOptions() {
    Options& o = options();
    o = Options{};
    (void)adoptOldValue(oldSettingsKey, settingsKey, optionsValueName);
    auto value = readValue(settingsKey, optionsValueName);
    if (!value) return;  // never stored yet, or unreadable: the defaults
    // unpackOptions would give the defaults silently, so its tests are repeated here to report the
    // damage; the size test must precede bytes[0].
    if (value->type != ValueType::Binary || value->bytes.size() < storedOptionsSize ||
        value->bytes[0] != optionsFormat) {
        std::fprintf(stderr, "Options value is damaged; using the defaults\n");
        return;
    }
    o = unpackOptions(value->bytes);
}

bool saveOptions() {
    if (writeValue(settingsKey, optionsValueName, ValueType::Binary, packOptions(options()))) return true;
    std::fprintf(stderr, "Unable to save the options\n");
    return false;
}

}  // namespace tarn
