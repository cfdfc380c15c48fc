// Texture decoding without a window: what load accepts and refuses, and the pixel format
// chosen from a surface's channel masks.
#include "render/Texture.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/SourceDir.h"
namespace tarn {
namespace {

const std::string dataDir = tarn::test::sourceDir() + "/tests/render/data/";

// Writes a BMP of the given size and depth (8 = paletted) and returns its path.
std::string writeBmp(const std::string& name, int w, int h, int depth) {
    const std::string path = test::runFolder().file(name);
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, depth, 0, 0, 0, 0);
    EXPECT_NE(s, nullptr);
    if (!s) return path;
    // The fill value is a raw pixel: at depth 8 it is an index into the palette, at 24 a packed
    // colour.
    SDL_FillRect(s, nullptr, depth == 8 ? 1 : 0x00FF8000);
    EXPECT_EQ(SDL_SaveBMP(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = test::runFolder().file(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a caller can load it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(TextureTest, LoadsJpegAndRefusesSecondLoad) {
    Texture t;
    ASSERT_TRUE(t.load(dataDir + "halves.jpg"));
    EXPECT_TRUE(t.isLoaded());
    EXPECT_FALSE(t.isUploaded());
    // Kept to show below that the refused load leaves this very surface in place, not a fresh one.
    const SDL_Surface* first = t.surface();
    EXPECT_EQ(first->w, 256);
    EXPECT_EQ(first->h, 256);
    EXPECT_EQ(first->format->BytesPerPixel, 3);
    const GLenum format = Texture::pixelFormat(*first->format);
    // Either channel order will do, as long as the three bytes map to a format that GL can take.
    EXPECT_TRUE(format == GL_RGB || format == GL_BGR) << format;

    EXPECT_FALSE(t.load(dataDir + "alpha.png"));
    EXPECT_EQ(t.surface(), first);
    EXPECT_EQ(t.surface()->w, 256);
}

TEST(TextureTest, RefusesBadPictures) {
    std::string jpeg;
    std::getline(std::ifstream(dataDir + "halves.jpg", std::ios::binary), jpeg, '\0');
    // The pictures are written while this table is being built, before the first load. 300 is not
    // a power of two; 1 and 256 are, so those two rows show that a side of one pixel is refused as
    // well.
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"missing file", dataDir + "no-such-picture.jpg"},
        {"a folder", dataDir},
        {"300 x 256", writeBmp("w300.bmp", 300, 256, 24)},
        {"1 x 1", writeBmp("one.bmp", 1, 1, 24)},
        {"256 x 1", writeBmp("flat.bmp", 256, 1, 24)},
        {"empty file", writeFile("empty.jpg", "")},
        {"text", writeFile("text.jpg", "not a picture at all\n")},
        {"JPEG header only", writeFile("head.jpg", jpeg.substr(0, 20))},
        {"JPEG with garbage body", writeFile("garbage.jpg", jpeg.substr(0, 200) +
                                                                std::string(2000, '\xff'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new texture for each case: one that already holds a picture refuses any load, which
        // would hide the reason under test.
        Texture t;
        EXPECT_FALSE(t.load(c.path));
        EXPECT_FALSE(t.isLoaded());
        EXPECT_EQ(t.surface(), nullptr);
    }
}

TEST(TextureTest, PalettedAndGreyPicturesBecomePackedBytes) {
    // The 8 x 4 picture also shows that a small picture that is not square is accepted.
    for (const std::string& path : {writeBmp("pal.bmp", 8, 4, 8), dataDir + "grey.jpg"}) {
        SCOPED_TRACE(path);
        Texture t;
        ASSERT_TRUE(t.load(path));
        const int bpp = t.surface()->format->BytesPerPixel;
        EXPECT_TRUE(bpp == 3 || bpp == 4) << bpp;
        // Rows may be padded, so the pitch is only bounded from below: 8 pixels of 3 bytes need at
        // least 24.
        EXPECT_GE(t.surface()->pitch, t.surface()->w * bpp);
    }
}

TEST(TextureTest, PixelFormatFromMasks) {
    const struct {
        Uint32 r, g, b, a;
        GLenum expected;
    } cases[] = {
        {0x0000FF, 0x00FF00, 0xFF0000, 0, GL_RGB},
        {0xFF0000, 0x00FF00, 0x0000FF, 0, GL_BGR},
        {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, GL_RGBA},
        {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, GL_BGRA},
        // Red in the top byte is negative as a signed int, so this is not taken for BGRA.
        {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF, GL_RGBA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // All other fields stay zero, BytesPerPixel too, so the masks alone must decide the
        // format: an alpha mask of 0 gives a three-channel one.
        SDL_PixelFormat f = {};
        f.Rmask = c.r, f.Gmask = c.g, f.Bmask = c.b, f.Amask = c.a;
        EXPECT_EQ(Texture::pixelFormat(f), c.expected);
    }
}

}  // namespace
}  // namespace tarn
