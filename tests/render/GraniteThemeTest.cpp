// The granite theme without a window: where load looks for its two pictures and what it says
// when one is missing.
#include "render/GraniteTheme.h"
#include "platform/ResourcePath.h"
#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tarn {
namespace {

namespace fs = std::filesystem;

const fs::path picture = fs::path(tarn::test::sourceDir()) / "tests/render/data/halves.jpg";

// A fresh folder of its own with a working folder "run" inside; the test runs in "run" and
// the previous working folder comes back afterwards.
class GraniteThemeLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "granite-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "run");
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        previous_ = cwd;
        ASSERT_EQ(chdir((root_ / "run").c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(previous_.c_str()), 0);
        fs::remove_all(root_);
    }
    // Puts the test picture at `where` (relative to the root) under the given name.
    void place(const std::string& where, const std::string& name) {
        fs::create_directories(root_ / where);
        fs::copy_file(picture, root_ / where / name);
    }

    fs::path root_;
    fs::path previous_;
};

TEST_F(GraniteThemeLoadTest, ReportsTheFirstMissingPictureOnly) {
    const struct {
        const char* what;
        const char* blackAt;  // folder relative to the root, or null for nowhere
        const char* whiteAt;
        bool loads;
        const char* missing;  // the picture named as missing, or null
    } cases[] = {
        {"neither picture", nullptr, nullptr, false, "black.jpg"},
        {"white only", nullptr, "art", false, "black.jpg"},
        {"black only", "art", nullptr, false, "white.jpg"},
        {"both beside the working folder", "art", "art", true, nullptr},
        {"both inside the working folder", "run/art", "run/art", true, nullptr},
        {"one in each place", "art", "run/art", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ / "art");
        fs::remove_all(root_ / "run/art");
        if (c.blackAt) place(c.blackAt, "black.jpg");
        if (c.whiteAt) place(c.whiteAt, "white.jpg");
        GraniteTheme theme;
        ::testing::internal::CaptureStderr();
        const bool loaded = theme.load();
        // Where it was looked for, then what the theme makes of it.
        const std::string message = c.missing ? missingResourceMessage("art", c.missing) + "\nFailed to load " +
                                                    std::string(c.missing) + " texture\n"
                                              : std::string();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), message);
        EXPECT_EQ(loaded, c.loads);
    }
}

}  // namespace
}  // namespace tarn
