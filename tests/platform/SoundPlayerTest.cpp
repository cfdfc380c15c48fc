// Sound cues through SDL's disk audio driver, which writes the mixed output to a file: a
// cue is heard once and whole, a bad file is refused, and a missing device means no sound.
#include "platform/SoundPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace tarn;

namespace {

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
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 20) % 2 ? amplitude : -amplitude));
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
    void TearDown() override {
        closeSound();
    }
    // Samples of the mixed output louder than half the cue's amplitude.
    std::size_t loudSamples() {
        std::ifstream in(root / "out.raw", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::size_t loud = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t v = static_cast<std::int16_t>((static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                                                       static_cast<std::uint8_t>(bytes[i]));
            if (v > 5000 || v < -5000) ++loud;
        }
        return loud;
    }
    // Waits (at most three seconds) until the output holds at least `wanted` loud samples and
    // then a little longer, so that a cue played too long would show; closes the device.
    std::size_t loudSamplesAfterPlaying(std::size_t wanted) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (loudSamples() < wanted && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        closeSound();
        return loudSamples();
    }
    test::TempFolder folder;  // removed with its files after TearDown
    fs::path root;
};

TEST_F(SoundPlayerTest, ACueIsPlayedOnceAndWhole) {
    writeWav(root / "click.wav", 22050, 2205, 10000);  // 0.1 s
    ASSERT_TRUE(playSound((root / "click.wav").string()));
    const std::size_t loud = loudSamplesAfterPlaying(2205 - 50);
    EXPECT_GE(loud, 2205u - 50);
    EXPECT_LE(loud, 2205u + 50);
}

TEST_F(SoundPlayerTest, CuesAtOtherRatesAreConverted) {
    writeWav(root / "move.wav", 44100, 4410, 10000);  // 0.1 s at twice the device's rate
    ASSERT_TRUE(playSound((root / "move.wav").string()));
    const std::size_t loud = loudSamplesAfterPlaying(2205 - 100);
    EXPECT_GE(loud, 2205u - 100);  // still 0.1 s long at 22050 Hz
    EXPECT_LE(loud, 2205u + 100);
}

TEST_F(SoundPlayerTest, MissingOrDamagedFilesAreRefused) {
    EXPECT_FALSE(playSound((root / "nothing.wav").string()));
    std::ofstream(root / "bad.wav") << "RIFF\x10\0\0\0WAVEjunk";
    EXPECT_FALSE(playSound((root / "bad.wav").string()));
    writeWav(root / "good.wav", 22050, 100, 1000);
    EXPECT_TRUE(playSound((root / "good.wav").string()));  // the device is still fine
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
}

}  // namespace
