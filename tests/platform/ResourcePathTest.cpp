// Resource lookup order (beside the working directory first, then inside it, then the
// installed data folder of the program file, then for the build's own program the repository),
// the message that names a missing file, and the program's own folder.
#include "platform/ResourcePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

using namespace tarn;

TEST(ResourcePathTest, TriesParentFolderThenWorkingFolderThenInstalledData) {
    const std::string installed = installedDataFolder();
    ASSERT_EQ(installed.rfind(programFolder() + "/", 0), 0u) << installed;  // found from the program
    auto paths = resourcePaths("art", "back.jpg");
    EXPECT_EQ(paths[0], "../art/back.jpg");
    EXPECT_EQ(paths[1], "art/back.jpg");
    EXPECT_EQ(paths[2], installed + "/art/back.jpg");
    EXPECT_EQ(paths[3], "");  // a test program is not the build's program file

    std::vector<std::string> tried;
    bool found = loadResource("fonts", "CHAUCER.TTF", [&](const std::string& p) {
        tried.push_back(p);
        return p == "fonts/CHAUCER.TTF";
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(tried, (std::vector<std::string>{"../fonts/CHAUCER.TTF", "fonts/CHAUCER.TTF"}));

    tried.clear();
    EXPECT_TRUE(loadResource("models", "pawn.obj", [&](const std::string& p) {
        tried.push_back(p);
        return p == installed + "/models/pawn.obj";
    }));
    EXPECT_EQ(tried.size(), 3u);

    tried.clear();
    EXPECT_TRUE(loadResource("art", "a.jpg", [&](const std::string& p) { tried.push_back(p); return true; }));
    EXPECT_EQ(tried.size(), 1u);  // the first place wins; the second is not touched
    EXPECT_FALSE(loadResource("art", "a.jpg", [](const std::string&) { return false; }));
}

TEST(ResourcePathTest, ProgramFolderHoldsTheRunningTest) {
    std::string folder = programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/platform_tests"));
}

TEST(ResourcePathTest, OnlyTheBuildsOwnProgramLooksInTheRepository) {
    namespace fs = std::filesystem;
    // This test program lies in <build>/tests/platform; the game's program file in <build>/app.
    const fs::path build = fs::path(programFolder()).parent_path().parent_path();
    const fs::path repository = fs::weakly_canonical(test::sourceDir());
    EXPECT_EQ(fs::weakly_canonical(buildDataFolderFor((build / "app").string())), repository);
    EXPECT_EQ(fs::weakly_canonical(buildDataFolderFor((build / "app/").string())), repository);
    for (const std::string& other : {programFolder(), (build / "app/x").string(), (build / "apps").string(),
                                     std::string("/usr/lib/tarnchess"), std::string()}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(buildDataFolderFor(other), "");
    }
}

TEST(ResourcePathTest, AMissingFileIsNamedWithTheFoldersLookedIn) {
    namespace fs = std::filesystem;
    const fs::path here = fs::current_path();
    const std::string installed = fs::weakly_canonical(installedDataFolder()).string();
    EXPECT_EQ(missingResourceMessage("art", "back.jpg"),
              "Cannot find art/back.jpg in " + here.parent_path().string() + ", " + here.string() + ", " + installed);
    // Said by loadResource when no place holds the file, unless it is told to keep quiet; not
    // when one holds it but it cannot be read.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadResource("art", "no-such-picture.jpg", [](const std::string&) { return false; }));
    EXPECT_FALSE(loadResource("art", "no-such-picture.jpg", [](const std::string&) { return false; }, MissingFile::Quiet));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), missingResourceMessage("art", "no-such-picture.jpg") + "\n");
    EXPECT_FALSE(resourceExists("art", "no-such-picture.jpg"));

    const test::TempFolder folder;
    fs::create_directories(folder.file("art"));
    std::ofstream(folder.file("art/unreadable.jpg")) << "x";
    fs::current_path(folder.path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(loadResource("art", "unreadable.jpg", [](const std::string&) { return false; }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(resourceExists("art", "unreadable.jpg"));
    fs::current_path(here);
}
