// The display options against their stored value: defaults, round trip, damaged values, and
// that they never touch the 34-byte settings value.
#include "app/Options.h"

#include "app/Settings.h"
#include "platform/ValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempFolder.h"

using namespace tarn;

namespace {

// Each test stores its values under a configuration folder of its own, so nothing saved by one
// test is there for the next to load.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        // options() is one object shared by the whole program, so what an earlier test left in it
        // has to be reset here.
        options() = Options{};
    }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
    test::TempFolder folder;
};

TEST_F(OptionsTest, EveryFlagRoundTripsAndLeavesTheSettingsValueAlone) {
    // Three bits give every combination of the flags: 5, for example, is hints and coordinates on,
    // move list off.
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE(bits);
        options() = Options{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        ASSERT_TRUE(saveOptions());
        // Without this reset the checks below would pass on what is still in memory, even if
        // nothing had been stored.
        options() = Options{};
        loadOptions();
        EXPECT_EQ(options().moveHints, (bits & 1) != 0);
        EXPECT_EQ(options().moveList, (bits & 2) != 0);
        EXPECT_EQ(options().coordinates, (bits & 4) != 0);
    }
    EXPECT_FALSE(readValue(settingsKey, settingsValueName).has_value());
}

TEST_F(OptionsTest, MissingOrDamagedValuesGiveTheDefaults) {
    struct Case {
        const char* what;
        ValueType type;
        std::vector<std::uint8_t> bytes;
    };
    // A full value is a format byte of 1, then three flag bytes. The text case holds valid bytes,
    // so its type alone must rule it out.
    const Case cases[] = {
        {"empty", ValueType::Binary, {}},
        {"cut short", ValueType::Binary, {1, 0, 0}},
        {"unknown format", ValueType::Binary, {2, 0, 0, 0}},
        {"text", ValueType::Text, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeValue(settingsKey, optionsValueName, c.type, c.bytes));
        // Starts from the opposite of the defaults, so a load that changed nothing would fail.
        options() = Options{false, false, false};
        loadOptions();
        EXPECT_TRUE(options().moveHints && options().moveList && options().coordinates);
    }
}

// The "Time" choice rides after the flags: read back as stored, and "None" from a value
// written before it had one or holding an index past the list.
TEST_F(OptionsTest, TheTimeChoiceIsStoredAfterTheFlags) {
    options().timeChoice = 4;
    ASSERT_TRUE(saveOptions());
    options() = Options{};
    loadOptions();
    EXPECT_EQ(options().timeChoice, 4);
    EXPECT_TRUE(options().moveHints && options().moveList && options().coordinates);
    // Four bytes end before the time choice; timeChoiceCount is the first index past the list.
    for (const std::vector<std::uint8_t>& bytes : {std::vector<std::uint8_t>{1, 1, 1, 1},
                                                   std::vector<std::uint8_t>{1, 1, 1, 1, timeChoiceCount}}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(unpackOptions(bytes).timeChoice, 0);
    }
}

TEST_F(OptionsTest, ALongerValueFromALaterVersionIsReadByItsFirstBytes) {
    // Format 1, flags on, off, on, time choice 2, then a 7 that must be ignored.
    ASSERT_TRUE(writeValue(settingsKey, optionsValueName, ValueType::Binary, {1, 1, 0, 1, 2, 7}));
    loadOptions();
    EXPECT_TRUE(options().moveHints);
    EXPECT_FALSE(options().moveList);
    EXPECT_TRUE(options().coordinates);
    EXPECT_EQ(options().timeChoice, 2);
}

}  // namespace
