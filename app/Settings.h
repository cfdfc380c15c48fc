// The user's choices that survive between runs: one process-wide record, loaded at
// start-up before SDL starts, stored as the 34-byte binary value "settings" of the key
// "tarnchess" ($XDG_CONFIG_HOME/tarnchess/settings, platform/ValueStore.h). Menu actions change
// the fields in place on the main thread; the record is written back as soon as a choice
// changes it (SettingsWriter) and again at process exit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarn {

struct Settings {
    std::uint8_t reserved = 1;
    bool fullscreen = false;
    bool historyArrows = true;
    bool reflections = true;
    bool shadows = true;
    bool sounds = true;
    std::array<std::uint8_t, 2> padding{0, 0};  // written back as read
    std::int32_t reservedA = 2;
    std::int32_t reservedB = 2;
    std::int32_t whitePlayer = 2;  // player-kind code: 0 computer, 1 engine, 2 human; the last "New Game" choice
    std::int32_t blackPlayer = 0;
    std::int32_t resolution = 1;  // index into resolutions
    std::int32_t whiteStrength = 2;  // 1..4
    std::int32_t blackStrength = 2;  // 1..4
};

// Stored form, little-endian, exactly 34 bytes:
//   0 reserved byte      1 fullscreen     2 historyArrows   3 reflections
//   4 shadows            5 sounds         6..7 padding
//   8 reservedA (4)     12 reservedB (4) 16 whitePlayer (4) 20 blackPlayer (4)
//  24 resolution (4)    28 whiteStrength (4)
//  32 low 16 bits of blackStrength (the high half is not stored and reads as 0)
inline constexpr std::size_t storedSettingsSize = 34;
using StoredSettings = std::array<std::uint8_t, storedSettingsSize>;

inline constexpr const char* settingsKey = "tarnchess";
inline constexpr const char* settingsValueName = "settings";
// Where earlier versions kept their values: a folder named after a registry key, where no user
// of this system looks. A value found only there is copied to settingsKey once, when loaded.
inline constexpr const char* oldSettingsKey = "SOFTWARE\\Fellbrook Software\\Chess";

StoredSettings packSettings(const Settings& s);

// The record stored in `bytes`. Fields outside their tables (player kind not 0, 1 or 2,
// resolution outside 0..7, strength outside 1..4) take their defaults, since start-up
// could make no player or window from them and a search would never end.
Settings unpackSettings(const StoredSettings& bytes);

// The process-wide record.
Settings& settings();

// Defaults, then the stored value if it is binary and exactly 34 bytes long (first copied from
// oldSettingsKey when only that one exists).
void loadSettings();

// Writes the record back; a failure is silent.
void saveSettings();

struct Resolution {
    std::string_view name;
    int width;
    int height;
};

inline constexpr std::array<Resolution, 8> resolutions{{
    {"640x480", 640, 480},     {"800x600", 800, 600},     {"1024x768", 1024, 768},
    {"1280x800", 1280, 800},   {"1280x1024", 1280, 1024}, {"1400x1050", 1400, 1050},
    {"1600x1200", 1600, 1200}, {"1920x1080", 1920, 1080},
}};

// The table entry of `index`, or the default 800x600 when the index is outside the table.
constexpr const Resolution& resolutionAt(int index) {
    return index >= 0 && index < static_cast<int>(resolutions.size()) ? resolutions[static_cast<std::size_t>(index)]
                                                                      : resolutions[1];
}

// "Computer" for 0, "Engine" for 1, "Human" for 2, empty for any other code.
constexpr std::string_view playerKindName(int code) {
    return code == 0 ? "Computer" : code == 1 ? "Engine" : code == 2 ? "Human" : "";
}

// The code of a kind name, or -1 for any other text.
constexpr int playerKindCode(std::string_view name) {
    for (int code = 0; code <= 2; ++code)
        if (playerKindName(code) == name) return code;
    return -1;
}

inline constexpr std::array<std::string_view, 4> strengthNames{"Beginner", "Advanced", "Expert", "Grandmaster"};
// The name of strength 1-4 as the records write it; "Advanced" for any other.
constexpr std::string_view strengthName(std::int32_t strength) {
    return strengthNames[strength >= 1 && strength <= 4 ? std::size_t(strength - 1) : 1];
}

}  // namespace tarn
