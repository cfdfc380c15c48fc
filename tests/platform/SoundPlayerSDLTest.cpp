// Sound cues through SDL's disk audio driver, which writes the mixed output to a file: a
// cue is heard once and whole, a bad file is refused, and a missing device means no sound.
//
// The file holds the device's own format, which differs between the SDL 1.2 providers:
// classic SDL writes the format asked for (22050 Hz mono), sdl12-compat the format of SDL 2's
// device (44100 Hz stereo), resampled. The test cues are square waves of a known half period,
// so what was heard is measured in half periods, whatever the rate and channels.
#include "platform/SoundPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace tarn;

namespace {

constexpr int halfPeriod = 20;  // samples of the cue's own rate per half period

// A mono 16-bit WAV of `samples` samples of a square wave at +-amplitude.
void writeWav(const fs::path& path, int rate, int samples, std::int16_t amplitude) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>((i / halfPeriod) % 2 ? amplitude : -amplitude));
}

// The loud parts of the output. A burst is a stretch of sound between silences; each of its
// half periods is a run of loud samples of one sign (the few quieter samples that resampling
// leaves at a sign change are not counted).
struct Heard {
    std::vector<std::vector<int>> bursts;  // per burst, the length of each half period in output samples

    // Mean half period of a burst, leaving out the first and last, which may be cut.
    double meanHalfPeriod(std::size_t burst) const {
        const std::vector<int>& runs = bursts.at(burst);
        if (runs.size() < 3) return 0;
        return std::accumulate(runs.begin() + 1, runs.end() - 1, 0.0) / double(runs.size() - 2);
    }
};

Heard listen(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Heard heard;
    int sign = 0, length = 0, quiet = 0;
    bool inBurst = false;
    auto endRun = [&] {
        if (length > 0) heard.bursts.back().push_back(length);
        length = 0;
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>((static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                                                 static_cast<std::uint8_t>(bytes[i]));
        const int s = v > 5000 ? 1 : v < -5000 ? -1 : 0;
        if (s == 0) {
            // Two hundred quiet samples end a burst (less than 5 ms at any rate in use).
            if (inBurst && ++quiet > 200) {
                endRun();
                inBurst = false;
                sign = 0;
            }
            continue;
        }
        quiet = 0;
        if (!inBurst) {
            heard.bursts.emplace_back();
            inBurst = true;
        }
        if (s != sign) endRun();
        sign = s;
        ++length;
    }
    if (inBurst) endRun();
    return heard;
}

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.path();
        ASSERT_FALSE(folder.path().empty());
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (root / "out.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "20", 1);
    }
    void TearDown() override { closeSound(); }
    // Waits (at most three seconds) until what was heard satisfies `enough`, and then a little
    // longer, so that a cue played too long or twice would show.
    Heard hearUntil(const std::function<bool(const Heard&)>& enough) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!enough(listen(root / "out.raw")) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return listen(root / "out.raw");
    }
    static bool whole(const Heard& h, std::size_t burst, std::size_t halfPeriods) {
        return h.bursts.size() > burst && h.bursts[burst].size() + 2 >= halfPeriods;
    }
    test::TempFolder folder;  // removed with its files after TearDown
    fs::path root;
};

// 0.1 s at the device's rate: 2205 samples, 110.25 half periods.
TEST_F(SoundPlayerTest, ACueIsPlayedOnceAndWhole) {
    writeWav(root / "click.wav", 22050, 2205, 10000);
    ASSERT_TRUE(playSound((root / "click.wav").string()));
    const Heard heard = hearUntil([](const Heard& h) { return whole(h, 0, 110); });
    closeSound();
    ASSERT_EQ(heard.bursts.size(), 1u);
    EXPECT_GE(heard.bursts[0].size(), 109u);
    EXPECT_LE(heard.bursts[0].size(), 112u);
}

// A cue at 44100 Hz (half periods half as long) after one at the device's 22050 Hz: both last
// 0.1 s, so the second has twice as many half periods, each half as long in the output.
TEST_F(SoundPlayerTest, CuesAtOtherRatesAreConverted) {
    writeWav(root / "click.wav", 22050, 2205, 10000);
    writeWav(root / "move.wav", 44100, 4410, 10000);
    ASSERT_TRUE(playSound((root / "click.wav").string()));
    ASSERT_TRUE(whole(hearUntil([](const Heard& h) { return whole(h, 0, 110); }), 0, 110));
    ASSERT_TRUE(playSound((root / "move.wav").string()));
    const Heard heard = hearUntil([](const Heard& h) { return whole(h, 1, 220); });
    closeSound();
    ASSERT_EQ(heard.bursts.size(), 2u);
    EXPECT_GE(heard.bursts[1].size(), 219u);
    EXPECT_LE(heard.bursts[1].size(), 223u);
    const double ratio = heard.meanHalfPeriod(1) / heard.meanHalfPeriod(0);
    EXPECT_NEAR(ratio, 0.5, 0.05) << heard.meanHalfPeriod(0) << " and " << heard.meanHalfPeriod(1);
}

// A cue on the events' voice sounds with the one on the controls' voice instead of cutting it
// short: the quiet second cue (below what counts as heard) leaves the first one whole.
TEST_F(SoundPlayerTest, TwoVoicesSoundTogether) {
    writeWav(root / "long.wav", 22050, 6615, 10000);  // 0.3 s, 330.75 half periods
    writeWav(root / "quiet.wav", 22050, 1102, 3000);
    ASSERT_TRUE(playSound((root / "long.wav").string(), 0));
    ASSERT_TRUE(playSound((root / "quiet.wav").string(), 1));
    const Heard heard = hearUntil([](const Heard& h) { return whole(h, 0, 330); });
    closeSound();
    ASSERT_EQ(heard.bursts.size(), 1u);
    EXPECT_GE(heard.bursts[0].size(), 328u);
    EXPECT_LE(heard.bursts[0].size(), 333u);
    EXPECT_FALSE(playSound((root / "quiet.wav").string(), soundVoices));
}

TEST_F(SoundPlayerTest, MissingOrDamagedFilesAreRefused) {
    EXPECT_FALSE(playSound((root / "nothing.wav").string()));
    std::ofstream(root / "bad.wav") << "RIFF\x10\0\0\0WAVEjunk";
    EXPECT_FALSE(playSound((root / "bad.wav").string()));
    writeWav(root / "good.wav", 22050, 100, 1000);
    EXPECT_TRUE(playSound((root / "good.wav").string()));  // the device is still fine
}

// The driver that ./test uses for the whole program: a device that plays into nothing.
TEST_F(SoundPlayerTest, TheDummyDriverTakesCuesSilently) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeWav(root / "click.wav", 22050, 2205, 10000);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(playSound((root / "click.wav").string()));
    EXPECT_TRUE(playSound((root / "click.wav").string()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(root / "out.raw"));
}

TEST_F(SoundPlayerTest, NoDeviceMeansNoSoundReportedOnce) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    writeWav(root / "click.wav", 22050, 100, 1000);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(playSound((root / "click.wav").string()));
    EXPECT_FALSE(playSound((root / "click.wav").string()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("No sound: ", 0), 0u) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_GT(err.size(), std::string("No sound: \n").size()) << "no reason given";
}

}  // namespace
