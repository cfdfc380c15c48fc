// The settings record against its stored form: defaults, rejected values, every field's
// round trip, out-of-range fields and the padding bytes; where the file lives, and the values
// of an earlier version's folder taken over once. Each test has its own configuration folder.
#include "app/Settings.h"

#include "app/Options.h"

#include "platform/ValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

// Checks how the one in-memory settings record is saved and loaded as a 34-byte binary value.
// Tests put raw bytes in place with writeValue or change settings() directly, then run
// loadSettings and saveSettings and compare the record, the stored bytes or both. The fixture
// points XDG_CONFIG_HOME at a temporary folder, and the store finds its files through that
// variable, so it has to be set before a value is read or written. The bytes built here are the
// common starting point, which tests copy and alter by offset.
std::vector<std::uint8_t> defaultBytes() {
    // Offsets the tests rely on: 1 is fullscreen, 6 and 7 are padding, and little-endian 32-bit
    // fields start at 8, among them white player 16, black player 20, resolution 24 and white
    // strength 28. Black strength at 32 has only its two low bytes stored, which makes the size 34
    // and not 36.
    return {0x01, 0x00, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
            0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00};
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.path();
        // A fatal failure in SetUp keeps the test body from running. By the XDG convention an
        // empty variable counts as unset, which would lead the test to the user's own
        // configuration.
        ASSERT_FALSE(folder.path().empty());
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        // The record is shared by the whole process, so values from the test before would
        // otherwise carry over.
        settings() = Settings{};
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    std::vector<std::uint8_t> storedBytes() {
        auto value = readValue(settingsKey, settingsValueName);
        EXPECT_TRUE(value.has_value());
        // ASSERT_TRUE can't be used in a function that returns a value, so this return is what
        // keeps the lines below from reading an empty optional.
        if (!value) return {};
        EXPECT_EQ(value->type, ValueType::Binary);
        return value->bytes;
    }
    test::TempFolder folder;  // removed with its files after TearDown
    std::string root;
};

TEST_F(SettingsTest, NothingStoredGivesDefaultsAndSavesTheDefaultBytes) {
    settings().resolution = 5;  // load must reset what was in memory
    loadSettings();
    const Settings& s = settings();
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.historyArrows && s.reflections && s.shadows && s.sounds);
    EXPECT_EQ(s.whitePlayer, 2);
    EXPECT_EQ(s.blackPlayer, 0);
    EXPECT_EQ(s.resolution, 1);
    saveSettings();
    EXPECT_TRUE(std::filesystem::is_regular_file(root + "/tarnchess/settings"));
    EXPECT_EQ(storedBytes(), defaultBytes());
}

TEST_F(SettingsTest, WrongSizeOrTypeIsIgnoredAndOverwrittenAtSave) {
    // Both changed fields differ from their defaults (false and 1), so a value that was wrongly
    // accepted would show up after the load.
    std::vector<std::uint8_t> odd = defaultBytes();
    odd[1] = 1;   // fullscreen
    odd[24] = 4;  // resolution
    struct Case { const char* what; ValueType type; std::vector<std::uint8_t> bytes; };
    std::vector<std::uint8_t> longer = odd;
    longer.insert(longer.end(), {0, 0});
    // Drops the high byte of black strength, which is zero, so only the length tells this value
    // from a good one.
    std::vector<std::uint8_t> shorter(odd.begin(), odd.end() - 1);
    const Case cases[] = {
        {"36 bytes", ValueType::Binary, longer},
        {"33 bytes", ValueType::Binary, shorter},
        {"34 bytes but dword", ValueType::Dword, odd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeValue(settingsKey, settingsValueName, c.type, c.bytes));
        loadSettings();
        EXPECT_FALSE(settings().fullscreen);
        EXPECT_EQ(settings().resolution, 1);
        saveSettings();
        EXPECT_EQ(storedBytes(), defaultBytes());
    }
    // The same bytes as a proper binary value are taken.
    ASSERT_TRUE(writeValue(settingsKey, settingsValueName, ValueType::Binary, odd));
    // The counterpart to the loop: it proves that size and type caused the rejections, not the
    // contents.
    loadSettings();
    EXPECT_TRUE(settings().fullscreen);
    EXPECT_EQ(settings().resolution, 4);
}

TEST_F(SettingsTest, EveryFieldSurvivesSaveAndLoad) {
    // A reference to the shared record, so the reset and the load further down act on this same
    // object; the copy in saved is what keeps the expected values.
    Settings& s = settings();
    s.reserved = 7;
    s.fullscreen = true;
    s.historyArrows = false;
    s.reflections = false;
    s.shadows = false;
    s.sounds = false;
    s.padding = {0xAB, 0xCD};
    s.reservedA = -5;
    s.reservedB = 0x12345678;
    s.whitePlayer = 1;  // the engine
    s.blackPlayer = 2;
    s.resolution = 7;
    s.whiteStrength = 4;
    s.blackStrength = 3;
    const Settings saved = s;
    saveSettings();
    auto bytes = storedBytes();
    ASSERT_EQ(bytes.size(), 34u);
    // -5 is 0xFFFFFFFB, so its lowest byte, FB, comes first. In the same way 0x12345678 is stored
    // as 78 56 34 12, with 78 at offset 12 and 12 at offset 15.
    EXPECT_EQ(bytes[8], 0xFB);  // little-endian -5
    EXPECT_EQ(bytes[12], 0x78);
    EXPECT_EQ(bytes[15], 0x12);
    // Without this reset a load that did nothing would still pass, as the record would hold the
    // saved values already.
    s = Settings{};
    loadSettings();
    EXPECT_EQ(s.reserved, saved.reserved);
    EXPECT_EQ(s.fullscreen, saved.fullscreen);
    EXPECT_EQ(s.historyArrows, saved.historyArrows);
    EXPECT_EQ(s.reflections, saved.reflections);
    EXPECT_EQ(s.shadows, saved.shadows);
    EXPECT_EQ(s.sounds, saved.sounds);
    EXPECT_EQ(s.padding, saved.padding);
    EXPECT_EQ(s.reservedA, saved.reservedA);
    EXPECT_EQ(s.reservedB, saved.reservedB);
    EXPECT_EQ(s.whitePlayer, saved.whitePlayer);
    EXPECT_EQ(s.blackPlayer, saved.blackPlayer);
    EXPECT_EQ(s.resolution, saved.resolution);
    EXPECT_EQ(s.whiteStrength, saved.whiteStrength);
    EXPECT_EQ(s.blackStrength, saved.blackStrength);
}

TEST_F(SettingsTest, PaddingBytesAreWrittenBackAsRead) {
    std::vector<std::uint8_t> bytes = defaultBytes();
    // Non-zero, unlike the default padding, so a save that simply wrote zeros here would fail.
    bytes[6] = 0x5A;
    bytes[7] = 0xC3;
    ASSERT_TRUE(writeValue(settingsKey, settingsValueName, ValueType::Binary, bytes));
    loadSettings();
    saveSettings();
    EXPECT_EQ(storedBytes(), bytes);
}

TEST_F(SettingsTest, OutOfRangeFieldsFallBackToTheirDefaults) {
    // The byte 0xFF is a marker for -1 and fills four bytes; other values replace only the lowest
    // byte of the field.
    struct Case { std::size_t offset; std::uint8_t byte; };
    // Each case damages one field; every other field of the value is valid and non-default.
    const Case cases[] = {
        {16, 3}, {16, 0xFF},  // white player kind 3, -1 (top byte)
        {20, 7},              // black player kind
        {24, 8}, {24, 200},            // resolution index
        {28, 0}, {28, 5},              // white strength
        {32, 0}, {32, 9},              // black strength
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<std::uint8_t> bytes = defaultBytes();
        bytes[16] = 0;   // white computer
        bytes[20] = 2;   // black human
        bytes[24] = 3;   // 1280x800
        bytes[28] = 4;
        bytes[32] = 3;
        if (c.byte == 0xFF) {
            // Don't add a 0xFF case for offset 32: it would write up to index 35, past the end of
            // the 34 bytes.
            for (std::size_t i = 0; i < 4; ++i) bytes[c.offset + i] = 0xFF;
        } else {
            bytes[c.offset] = c.byte;
        }
        ASSERT_TRUE(writeValue(settingsKey, settingsValueName, ValueType::Binary, bytes));
        loadSettings();
        const Settings& s = settings();
        // Only the damaged field may change. For {24, 200} the resolution becomes 1, while the
        // players stay 0 and 2 and the strengths 4 and 3.
        EXPECT_EQ(s.whitePlayer, c.offset == 16 ? 2 : 0);
        EXPECT_EQ(s.blackPlayer, c.offset == 20 ? 0 : 2);
        EXPECT_EQ(s.resolution, c.offset == 24 ? 1 : 3);
        EXPECT_EQ(s.whiteStrength, c.offset == 28 ? 2 : 4);
        EXPECT_EQ(s.blackStrength, c.offset == 32 ? 2 : 3);
    }
}

TEST_F(SettingsTest, TheFileLivesInTheTarnchessConfigurationFolder) {
    EXPECT_EQ(valueFilePath(settingsKey, settingsValueName), root + "/tarnchess/settings");
    EXPECT_EQ(valueFilePath(settingsKey, optionsValueName), root + "/tarnchess/options");
    // Without XDG_CONFIG_HOME (or with a relative one), under the home folder's .config.
    const char* home = std::getenv("HOME");
    // Copied because setenv may invalidate the text that getenv returned.
    const std::string oldHome = home ? home : "";
    ::setenv("HOME", (root + "/home").c_str(), 1);
    for (const char* config : {static_cast<const char*>(nullptr), "relative/config"}) {
        SCOPED_TRACE(config ? config : "unset");
        if (config) ::setenv("XDG_CONFIG_HOME", config, 1); else ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(valueFilePath(settingsKey, settingsValueName), root + "/home/.config/tarnchess/settings");
    }
    // TearDown doesn't restore HOME, so it is done here; the loop uses EXPECT, so a failed check
    // still gets this far.
    if (home) ::setenv("HOME", oldHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST_F(SettingsTest, AnEarlierVersionsValuesAreTakenOverOnceAndLeftInPlace) {
    const std::string oldFolder = root + "/SOFTWARE/Fellbrook Software/Chess";
    std::vector<std::uint8_t> old = defaultBytes();
    old[1] = 1;   // fullscreen
    old[24] = 4;  // 1280x1024
    ASSERT_TRUE(writeValue(oldSettingsKey, settingsValueName, ValueType::Binary, old));
    // A format byte and three flags, of which only the middle one is set; it comes out as
    // moveList.
    ASSERT_TRUE(writeValue(oldSettingsKey, optionsValueName, ValueType::Binary, {optionsFormat, 0, 1, 0}));

    // 1. Only the old values exist: they are read, and written where the new version keeps them.
    loadSettings();
    loadOptions();
    EXPECT_TRUE(settings().fullscreen);
    EXPECT_EQ(settings().resolution, 4);
    EXPECT_FALSE(options().moveHints);
    EXPECT_TRUE(options().moveList);
    EXPECT_FALSE(options().coordinates);
    // No save has run yet, so the load itself must have written the new file.
    EXPECT_EQ(storedBytes(), old);
    // From here on this local hides the options() function.
    const auto options = readValue(settingsKey, optionsValueName);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(options->bytes, (std::vector<std::uint8_t>{optionsFormat, 0, 1, 0}));
    EXPECT_TRUE(std::filesystem::is_regular_file(oldFolder + "/settings"));  // left as it was
    EXPECT_TRUE(std::filesystem::is_regular_file(oldFolder + "/options"));

    // 2. From then on the new values are the ones read, whatever the old ones say.
    settings().resolution = 2;
    saveSettings();
    // 6 differs from both the 2 just saved and the 4 taken over, so the check below shows which
    // file was read.
    old[24] = 6;
    ASSERT_TRUE(writeValue(oldSettingsKey, settingsValueName, ValueType::Binary, old));
    loadSettings();
    EXPECT_EQ(settings().resolution, 2);

    // 3. An old file that is not a stored value is not taken over: the defaults, nothing new.
    std::filesystem::remove(root + "/tarnchess/settings");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(oldFolder + "/settings", std::ios::binary) << "not a value";
    loadSettings();
    // The record held 2 before this load, so 1 shows that it was reset.
    EXPECT_EQ(settings().resolution, 1);
    EXPECT_FALSE(std::filesystem::exists(root + "/tarnchess/settings"));
}

TEST(SettingsTables, NamesAndResolutions) {
    EXPECT_EQ(playerKindName(0), "Computer");
    EXPECT_EQ(playerKindName(2), "Human");
    EXPECT_EQ(playerKindName(1), "Engine");
    EXPECT_EQ(playerKindName(3), "");
    for (int code = 0; code <= 2; ++code) EXPECT_EQ(playerKindCode(playerKindName(code)), code);
    // Names are matched with their case: "Engine" is code 1, but "engine" is unknown.
    EXPECT_EQ(playerKindCode("engine"), -1);
    EXPECT_EQ(resolutionAt(4).name, "1280x1024");
    EXPECT_EQ(resolutionAt(4).width, 1280);
    EXPECT_EQ(resolutionAt(7).height, 1080);
    // 8 is the first index past the valid ones; indexes outside the table on either side give
    // 800x600.
    EXPECT_EQ(resolutionAt(8).name, "800x600");
    EXPECT_EQ(resolutionAt(-1).name, "800x600");
}

}  // namespace
