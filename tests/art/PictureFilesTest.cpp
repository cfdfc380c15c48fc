// The pictures: each decodes with SDL_image (as the game loads them), has the sides the game
// expects (powers of two), stays under 400 KB, and has the brightness its place needs.

#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

struct Picture {
    const char* name;
    int width, height;
};

constexpr Picture pictures[] = {
    {"black.jpg", 512, 512}, {"white.jpg", 512, 512}, {"back.jpg", 1024, 1024},
    {"menu.jpg", 512, 512},  {"logo.jpg", 1024, 512}, {"tarn.jpg", 256, 256},
};

std::string pathOf(const char* name) { return tarn::test::sourceDir() + "/art/" + name; }

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface load(const char* name) { return Surface(IMG_Load(pathOf(name).c_str()), &SDL_FreeSurface); }

// Mean of (r + g + b) / 3 over the pixels inside the given rectangle, 0..255.
double meanBrightness(SDL_Surface* s, int x0, int y0, int x1, int y1) {
    SDL_LockSurface(s);
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
            Uint32 value = 0;
            for (int b = 0; b < s->format->BytesPerPixel; ++b) value |= Uint32(p[b]) << (8 * b);
            Uint8 r, g, bl;
            SDL_GetRGB(value, s->format, &r, &g, &bl);
            sum += (r + g + bl) / 3.0;
        }
    SDL_UnlockSurface(s);
    return sum / (double(x1 - x0) * (y1 - y0));
}

bool isPowerOfTwo(int side) { return side >= 2 && (side & (side - 1)) == 0; }

TEST(PictureFiles, DecodeWithPowerOfTwoSidesAndFitTheirSize) {
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        Surface s = load(p.name);
        ASSERT_TRUE(s) << IMG_GetError();
        EXPECT_TRUE(isPowerOfTwo(s->w) && isPowerOfTwo(s->h));
        EXPECT_EQ(s->w, p.width);
        EXPECT_EQ(s->h, p.height);
        EXPECT_LT(std::filesystem::file_size(pathOf(p.name)), 400u * 1024u);
    }
}

TEST(PictureFiles, HaveTheBrightnessTheirPlaceNeeds) {
    Surface dark = load("black.jpg"), light = load("white.jpg"), back = load("back.jpg"), menu = load("menu.jpg");
    Surface logo = load("logo.jpg"), mark = load("tarn.jpg");
    ASSERT_TRUE(dark && light && back && menu && logo && mark);
    // The two granites must be told apart at a glance.
    EXPECT_GT(meanBrightness(light.get(), 0, 0, 512, 512) - meanBrightness(dark.get(), 0, 0, 512, 512), 100);
    // The backdrop stays dark so that the board stands out against it.
    EXPECT_LT(meanBrightness(back.get(), 0, 0, 1024, 1024), 60);
    // Black text at half opacity must read on the menu panel.
    EXPECT_GT(meanBrightness(menu.get(), 32, 32, 480, 480), 170);
    // The logos are drawn on black: their borders must be black too, or a frame would show.
    EXPECT_LT(meanBrightness(logo.get(), 0, 0, 1024, 8), 4);
    EXPECT_LT(meanBrightness(logo.get(), 0, 504, 1024, 512), 4);
    EXPECT_LT(meanBrightness(mark.get(), 0, 0, 8, 8), 4);
    EXPECT_LT(meanBrightness(mark.get(), 248, 248, 256, 256), 4);
}

}  // namespace
