// The sound cues, the two of the controls and the four of the game's events: RIFF/WAVE files
// of 16-bit mono PCM at 22,050 or 44,100 Hz, short, and not clipped.

#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Checks each sound cue by parsing its bytes directly, with no audio library. readWave loads a
// whole file, walks its chunks and decodes the samples into a Wave, using le for every number. It
// reports failure through the error text, so the test checks that before it trusts the other
// fields.
struct Wave {
    std::string error;  // empty when the file is a well-formed PCM wave
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};

// Assembles a little-endian number whatever the host's byte order: bytes 0x22 0x56 give 0x5622,
// which is 22050. The caller must ensure that at + bytes stays within b.
std::uint32_t le(const std::vector<unsigned char>& b, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
    return v;
}

// Walks the chunks of a RIFF file; every chunk must lie inside the file.
Wave readWave(const std::string& name) {
    Wave w;
    std::ifstream in(tarn::test::sourceDir() + "/sounds/" + name, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size test comes first because the header reads below need 12 bytes. A file that cannot
    // be opened yields no bytes and ends here too.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        w.error = "not a RIFF/WAVE file";
        return w;
    }
    if (le(b, 4, 4) + 8 != b.size()) w.error = "RIFF size does not match the file";
    bool haveFormat = false, haveData = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            w.error = "chunk " + id + " runs past the end";
            return w;
        }
        // The last field read, bits, ends 16 bytes into the chunk's body, hence the minimum size.
        if (id == "fmt " && size >= 16) {
            w.format = le(b, at + 8, 2);
            w.channels = le(b, at + 10, 2);
            w.rate = le(b, at + 12, 4);
            w.bits = le(b, at + 22, 2);
            haveFormat = true;
        } else if (id == "data") {
            // The cast restores the sign: 0xFFFF becomes -1. An odd last byte is ignored.
            for (size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(le(b, at + 8 + i, 2)));
            haveData = true;
        }
        // Chunks are padded to even length: one of size 5 at 12 puts the next at 26.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) w.error = "missing fmt or data chunk";
    return w;
}

TEST(SoundFiles, AreShortUnclippedMonoPcm) {
    struct Cue {
        const char* name;
        double maxSeconds;
    };
    for (const Cue& c : {Cue{"click.wav", 0.060}, Cue{"move.wav", 0.250}, Cue{"capture.wav", 0.300},
                         Cue{"check.wav", 0.400}, Cue{"gameover.wav", 1.0}, Cue{"lowclock.wav", 0.500}}) {
        SCOPED_TRACE(c.name);
        const Wave w = readWave(c.name);
        ASSERT_EQ(w.error, "");
        EXPECT_EQ(w.format, 1) << "PCM";
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
        // Stops before the division below could use a zero rate.
        ASSERT_GT(w.rate, 0u);
        const double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GT(seconds, 0.01);
        EXPECT_LE(seconds, c.maxSeconds);
        int peak = 0;
        // Widened to int first, so that -32768 has an absolute value that fits.
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32000) << "clipped";
        EXPECT_GT(peak, 3000) << "too quiet to hear";
    }
}

}  // namespace
