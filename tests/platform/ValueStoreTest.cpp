// The per-user value store: round trips, refusal of unsafe names and damaged files,
// and atomic replacement that leaves no temporary files behind.
#include "platform/ValueStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace tarn;

namespace {

// The store turns the backslashes of a key into folder levels, so this one ends up three folders
// deep under the root, with the space kept in the middle name.
const std::string key = "SOFTWARE\\Fellbrook Software\\Chess";

// Points the store at a temporary folder through XDG_CONFIG_HOME. The environment belongs to the
// whole process, so TearDown removes the variable again before another test can see it.
class ValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.path();
        ASSERT_FALSE(folder.path().empty());
        ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // Writes a settings file behind the store's back, for contents writeValue would not produce.
    // The folders come first because ofstream does not create them. Opening truncates the file, so
    // a later call replaces the earlier bytes, and the temporary stream is closed by the end of
    // the statement.
    void writeRaw(const std::string& bytes) {
        fs::create_directories(root + "/SOFTWARE/Fellbrook Software/Chess");
        std::ofstream(root + "/SOFTWARE/Fellbrook Software/Chess/settings", std::ios::binary) << bytes;
    }
    test::TempFolder folder;  // removed with its files after TearDown
    std::string root;
};

TEST_F(ValueStoreTest, WritesIntoKeyFoldersAndReadsBackTypeAndBytes) {
    EXPECT_FALSE(readValue(key, "settings").has_value());
    // The 0 shows that a zero byte does not end the value, and 255 that high bytes come back
    // unchanged.
    std::vector<std::uint8_t> bytes = {1, 0, 255, 7};
    ASSERT_TRUE(writeValue(key, "settings", ValueType::Binary, bytes));
    EXPECT_TRUE(fs::is_regular_file(root + "/SOFTWARE/Fellbrook Software/Chess/settings"));
    auto value = readValue(key, "settings");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, ValueType::Binary);
    EXPECT_EQ(value->bytes, bytes);

    // Replacing keeps the type of the new write, and no temporary file is left over.
    ASSERT_TRUE(writeValue(key, "settings", ValueType::Dword, {9, 9, 9, 9}));
    value = readValue(key, "settings");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->type, ValueType::Dword);
    EXPECT_EQ(value->bytes, (std::vector<std::uint8_t>{9, 9, 9, 9}));
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(root + "/SOFTWARE/Fellbrook Software/Chess")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ValueStoreTest, RefusesUnsafeKeyPartsAndNames) {
    struct Case { const char* key; const char* name; };
    // Each row spoils either the key or the name and leaves the other one good, so a refusal can
    // be traced to one cause. The third row holds two backslashes in a row, which makes an empty
    // key part.
    const Case cases[] = {
        {"SOFTWARE\\..\\Chess", "settings"}, {"SOFTWARE\\a/b", "settings"}, {"SOFTWARE\\\\Chess", "settings"},
        {"..", "settings"},                  {"SOFTWARE\\.", "settings"},  {"SOFTWARE", ".."},
        {"SOFTWARE", "a/b"},                 {"SOFTWARE", ""},             {"", "settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.name);
        EXPECT_EQ(valueFilePath(c.key, c.name), "");
        EXPECT_FALSE(writeValue(c.key, c.name, ValueType::Binary, {1}));
        EXPECT_FALSE(readValue(c.key, c.name).has_value());
    }
    // Nothing was created anywhere, in particular not beside the root.
    EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(ValueStoreTest, DamagedFilesReadAsMissing) {
    // The lengths are given because these literals contain zero bytes: built from the bare
    // pointer, "TRV1\x03\0\0\0" would stop after 5 bytes instead of 8.
    const std::string cases[] = {
        "",                                               // empty
        "TRV",                                            // short header
        std::string("XXXX\x03\0\0\0abc", 11),             // wrong magic
        std::string("TRV1\x03\0\0\0", 8) + std::string(maxStoredValueSize + 1, 'x'),  // too big
    };
    for (const std::string& raw : cases) {
        SCOPED_TRACE(raw.size());
        writeRaw(raw);
        EXPECT_FALSE(readValue(key, "settings").has_value());
    }
    writeRaw(std::string("TRV1\x03\0\0\0", 8));  // a valid empty value
    auto value = readValue(key, "settings");
    // The eight-byte header alone is a stored value of length zero, which must stay distinct from
    // no value at all.
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(value->bytes.empty());
}

TEST_F(ValueStoreTest, FailedWriteKeepsThePreviousValueWhole) {
    ASSERT_TRUE(writeValue(key, "settings", ValueType::Binary, {1, 2, 3}));
    // A file size limit makes the write of the bigger value fail half way (also as root).
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write call returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Of the 108 bytes to be written, 8 of header and 100 of value, 16 fit. Lowering just the soft
    // limit lets the test raise it again without privileges.
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is kept and checked after the limit is lifted, since a failure message sent to a
    // file would be cut by the same limit.
    bool wrote = writeValue(key, "settings", ValueType::Binary, std::vector<std::uint8_t>(100, 4));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Comes after the limit is restored, so the default action is not back while the limit is
    // still tight.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(wrote);
    auto value = readValue(key, "settings");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    int files = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(root + "/SOFTWARE/Fellbrook Software/Chess")) ++files;
    EXPECT_EQ(files, 1);  // the half-written temporary file is gone
}

TEST_F(ValueStoreTest, FallsBackToHomeConfigWhenXdgIsUnsetOrRelative) {
    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);
    const char* home = std::getenv("HOME");
    ::setenv("HOME", root.c_str(), 1);
    // The relative path must be ignored, not resolved against the working directory.
    EXPECT_EQ(configRoot(), root + "/.config");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(configRoot(), root + "/.config");
    if (home) ::setenv("HOME", home, 1);
}

}  // namespace
