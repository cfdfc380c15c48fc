// Packing, unpacking, loading and saving of the settings record.
#include "app/Settings.h"

#include "platform/ValueStore.h"

#include <algorithm>
#include <vector>

namespace tarn {
namespace {

// Turns the settings record into a fixed byte layout and back, and carries it to and from the
// value store. Loading reads the bytes, unpacks them and assigns the result to the one record that
// settings() hands out; saving packs that record and writes it. The offsets in packSettings and
// unpackSettings must stay in step, and only unpacking checks ranges.
void put32(StoredSettings& b, std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t get32(const StoredSettings& b, std::size_t at) {
    std::uint32_t u = 0;
    // Each byte is widened to unsigned before the shift, since one of 128 or more moved up 24 bits
    // would overflow an int.
    for (std::size_t i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b[at + i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

bool validKind(std::int32_t code) { return code >= 0 && code <= 2; }
bool validStrength(std::int32_t s) { return s >= 1 && s <= 4; }

}  // namespace

StoredSettings packSettings(const Settings& s) {
    StoredSettings b{};
    b[0] = s.reserved;
    b[1] = s.fullscreen;
    b[2] = s.historyArrows;
    b[3] = s.reflections;
    b[4] = s.shadows;
    b[5] = s.sounds;
    b[6] = s.padding[0];
    b[7] = s.padding[1];
    put32(b, 8, s.reservedA);
    put32(b, 12, s.reservedB);
    put32(b, 16, s.whitePlayer);
    put32(b, 20, s.blackPlayer);
    put32(b, 24, s.resolution);
    put32(b, 28, s.whiteStrength);
    // Written by hand because put32 at 32 would reach index 35, past the last byte at 33.
    b[32] = static_cast<std::uint8_t>(s.blackStrength);
    b[33] = static_cast<std::uint8_t>(s.blackStrength >> 8);
    return b;
}

Settings unpackSettings(const StoredSettings& b) {
    const Settings defaults;
    Settings s;
    s.reserved = b[0];
    // A flag byte other than 0 reads as true and is packed again as 1.
    s.fullscreen = b[1] != 0;
    s.historyArrows = b[2] != 0;
    s.reflections = b[3] != 0;
    s.shadows = b[4] != 0;
    s.sounds = b[5] != 0;
    s.padding = {b[6], b[7]};
    s.reservedA = get32(b, 8);
    s.reservedB = get32(b, 12);
    s.whitePlayer = get32(b, 16);
    s.blackPlayer = get32(b, 20);
    s.resolution = get32(b, 24);
    s.whiteStrength = get32(b, 28);
    s.blackStrength = b[32] | b[33] << 8;

    // Each field is checked alone, so one bad value costs only its own default: a resolution of 8
    // becomes 1 and the rest stands.
    if (!validKind(s.whitePlayer)) s.whitePlayer = defaults.whitePlayer;
    if (!validKind(s.blackPlayer)) s.blackPlayer = defaults.blackPlayer;
    if (s.resolution < 0 || s.resolution >= static_cast<std::int32_t>(resolutions.size()))
        s.resolution = defaults.resolution;
    if (!validStrength(s.whiteStrength)) s.whiteStrength = defaults.whiteStrength;
    if (!validStrength(s.blackStrength)) s.blackStrength = defaults.blackStrength;
    return s;
}

Settings& settings() {
    static Settings record;
    return record;
}

void loadSettings() {
    Settings& s = settings();
    // Reset first, so the early return below leaves defaults and not earlier choices. Assigning in
    // place keeps references to the record valid.
    s = Settings{};
    (void)adoptOldValue(oldSettingsKey, settingsKey, settingsValueName);
    auto value = readValue(settingsKey, settingsValueName);
    // The size must match before the copy, which does not check the bounds of the fixed array.
    if (!value || value->type != ValueType::Binary || value->bytes.size() != storedSettingsSize) return;
    StoredSettings bytes;
    std::copy(value->bytes.begin(), value->bytes.end(), bytes.begin());
    s = unpackSettings(bytes);
}

void saveSettings() {
    StoredSettings bytes = packSettings(settings());
    (void)writeValue(settingsKey, settingsValueName, ValueType::Binary,
                     std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace tarn
