// Cue names become files in "sounds" beside the test program, and the switch silences them.
#include "platform/SoundCue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ResourcePath.h"
#include "platform/SoundPlayer.h"

using namespace tarn;

namespace {

std::vector<std::string> heard;
void listen(const char* name) { heard.emplace_back(name); }

class SoundCueTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        setCueHook(listen);
    }
    void TearDown() override {
        setCueHook(nullptr);
        setCuesEnabled(true);
    }
};

TEST_F(SoundCueTest, CueFilesLieInSoundsBesideTheProgram) {
    ASSERT_FALSE(programFolder().empty());
    EXPECT_EQ(cuePath("click"), programFolder() + "/sounds/click.wav");
    EXPECT_EQ(cuePath("move"), programFolder() + "/sounds/move.wav");
}

TEST_F(SoundCueTest, DisabledCuesAreSilentUntilEnabledAgain) {
    playCue("click");
    setCuesEnabled(false);
    EXPECT_FALSE(cuesEnabled());
    playCue("move");
    playCue("click");
    setCuesEnabled(true);
    playCue("move");
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "move"}));
}

TEST_F(SoundCueTest, MissingCueFileIsSilenceWithoutAStall) {
    // There is no "sounds" folder beside the test program: each call only fails to decode.
    setCueHook(nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) playCue(i % 2 ? "no-such-cue" : "click");
    const auto spent = std::chrono::steady_clock::now() - start;
    closeSound();
    EXPECT_LT(spent, std::chrono::milliseconds(500));
}

}  // namespace
