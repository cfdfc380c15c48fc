// Textures drawn into a real window: the format choice shows as the right colours, alpha
// survives, the mipmaps exist, and a texture comes back after destroyGL and a new upload.
#include "render/Texture.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/GLWindow.h"
#include "tests/support/SourceDir.h"

namespace tarn {
namespace {

using test::GLWindow;
using test::Rgba;

const std::string pictureDir = tarn::test::sourceDir() + "/tests/render/data/";

class TextureGLTest : public test::GLTest {
protected:
    // Draws the bound texture over the window's centre square of side `size` pixels.
    static void drawQuad(int size) {
        const double hx = double(size) / GLWindow::width, hy = double(size) / GLWindow::height;
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2d(0, 1), glVertex2d(-hx, -hy);
        glTexCoord2d(1, 1), glVertex2d(hx, -hy);
        glTexCoord2d(1, 0), glVertex2d(hx, hy);
        glTexCoord2d(0, 0), glVertex2d(-hx, hy);
        glEnd();
    }
    static bool near(Rgba c, int r, int g, int b) {
        return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
    }
};

TEST_F(TextureGLTest, JpegDrawsItsOwnColours) {
    Texture t;
    ASSERT_TRUE(t.load(pictureDir + "halves.jpg"));
    t.upload();
    ASSERT_TRUE(t.isUploaded());
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), t.name());  // left bound by upload
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));  // upload restores the enable flags

    drawQuad(400);
    EXPECT_PRED4(near, GLWindow::readPixel(300, 300), 255, 0, 0);  // left half red
    EXPECT_PRED4(near, GLWindow::readPixel(500, 300), 0, 0, 255);  // right half blue

    // Drawn at 16 pixels the texture is minified through its mipmaps (an incomplete mipmap
    // chain would draw white).
    glClear(GL_COLOR_BUFFER_BIT);
    drawQuad(16);
    EXPECT_PRED4(near, GLWindow::readPixel(400 - 8, 300), 255, 0, 0);
    EXPECT_PRED4(near, GLWindow::readPixel(400 + 6, 300), 0, 0, 255);
}

TEST_F(TextureGLTest, AlphaChannelBlends) {
    // Left half opaque green, right half transparent: as 32-bit RGBA and as a palette with a
    // transparent entry (which load turns into RGBA).
    for (const char* file : {"alpha32.png", "alpha.png"}) {
        SCOPED_TRACE(file);
        Texture t;
        ASSERT_TRUE(t.load(pictureDir + file));
        EXPECT_EQ(t.surface()->format->BytesPerPixel, 4);
        t.upload();
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        drawQuad(400);
        EXPECT_PRED4(near, GLWindow::readPixel(250, 300), 0, 255, 0);
        EXPECT_PRED4(near, GLWindow::readPixel(550, 300), 255, 255, 255);
    }
}

TEST_F(TextureGLTest, GreyPictureDrawsGrey) {
    Texture t;
    ASSERT_TRUE(t.load(pictureDir + "grey.jpg"));
    t.upload();
    drawQuad(200);
    EXPECT_PRED4(near, GLWindow::readPixel(400, 300), 128, 128, 128);
}

TEST_F(TextureGLTest, DestroyGLKeepsPictureForNewUpload) {
    Texture t;
    ASSERT_TRUE(t.load(pictureDir + "halves.jpg"));
    t.upload();
    const GLuint first = t.name();
    t.destroyGL();
    EXPECT_FALSE(t.isUploaded());
    EXPECT_TRUE(t.isLoaded());
    EXPECT_FALSE(glIsTexture(first));

    t.upload();
    EXPECT_TRUE(t.isUploaded());
    EXPECT_TRUE(glIsTexture(t.name()));
    t.bind();
    drawQuad(400);
    EXPECT_PRED4(near, GLWindow::readPixel(300, 300), 255, 0, 0);

    const GLuint second = t.name();
    t.release();
    EXPECT_FALSE(t.isLoaded());
    EXPECT_FALSE(glIsTexture(second));
}

TEST_F(TextureGLTest, EmptyTextureLeavesBindingAlone) {
    Texture good;
    ASSERT_TRUE(good.load(pictureDir + "halves.jpg"));
    good.upload();
    Texture failed;
    EXPECT_FALSE(failed.load(pictureDir + "missing.jpg"));
    failed.upload();
    failed.bind();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), good.name());
    EXPECT_FALSE(failed.isUploaded());

    // Loaded but not uploaded: bind does nothing either.
    Texture pending;
    ASSERT_TRUE(pending.load(pictureDir + "grey.jpg"));
    pending.bind();
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), good.name());
}

}  // namespace
}  // namespace tarn
