// The settings and display options written back while the program runs: only a record that
// changed is written, whole, and at once; nothing is written while nothing changes.
#include "app/SettingsWriter.h"

#include "app/Options.h"
#include "app/Settings.h"
#include "platform/ValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

class SettingsWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        settings() = Settings{};
        options() = Options{};
    }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
    std::vector<std::uint8_t> stored(const char* name) {
        auto value = readValue(settingsKey, name);
        return value ? value->bytes : std::vector<std::uint8_t>{};
    }
    test::TempFolder folder;
};

TEST_F(SettingsWriterTest, WritesEachRecordWhenItChangesAndOnlyThen) {
    SettingsWriter writer;
    writer.writeChanges();  // the records as loaded: nothing to write
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/tarnchess"));

    settings().reflections = false;
    settings().blackStrength = 4;
    writer.writeChanges();
    const StoredSettings packed = packSettings(settings());
    EXPECT_EQ(stored(settingsValueName), std::vector<std::uint8_t>(packed.begin(), packed.end()));
    EXPECT_FALSE(readValue(settingsKey, optionsValueName).has_value());  // unchanged, unwritten

    options().moveList = false;
    writer.writeChanges();
    EXPECT_EQ(stored(optionsValueName), packOptions(options()));

    // A record written is not written again until it changes: a value put there meanwhile stays.
    ASSERT_TRUE(writeValue(settingsKey, settingsValueName, ValueType::Binary, {1, 2, 3}));
    writer.writeChanges();
    EXPECT_EQ(stored(settingsValueName), (std::vector<std::uint8_t>{1, 2, 3}));
    settings().reflections = true;
    writer.writeChanges();
    loadSettings();
    EXPECT_TRUE(settings().reflections);
    EXPECT_EQ(settings().blackStrength, 4);
}

}  // namespace
