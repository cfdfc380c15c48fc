// Resource lookup order (beside the working directory first, then inside it, then the
// installed data folder of the program file) and the program's own folder.
#include "platform/ResourcePath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace tarn;

TEST(ResourcePathTest, TriesParentFolderThenWorkingFolderThenInstalledData) {
    const std::string installed = installedDataFolder();
    ASSERT_EQ(installed.rfind(programFolder() + "/", 0), 0u) << installed;  // found from the program
    auto paths = resourcePaths("art", "back.jpg");
    EXPECT_EQ(paths[0], "../art/back.jpg");
    EXPECT_EQ(paths[1], "art/back.jpg");
    EXPECT_EQ(paths[2], installed + "/art/back.jpg");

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
