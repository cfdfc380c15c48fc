// Loading and drawing of the loading screen. Its placement is in the units of the plane
// 106 units in front of the eye, where the 30 degree projection shows about +-28.4 vertically.
#include "ui/LoadingScreen.h"

#include "platform/ResourcePath.h"
#include "platform/Translation.h"
#include "ui/FontRegistry.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace tarn {
namespace {

// One textured quad facing the eye, picture top at `top`.
void drawPicture(const Texture& texture, double left, double right, double bottom, double top) {
    if (!texture.isUploaded()) return;  // leave black rather than show another texture
    texture.bind();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glColor3d(1, 1, 1);
    glBegin(GL_QUADS);
    glNormal3d(0, 0, -1);
    glTexCoord2d(0, 0);
    glVertex3d(left, top, 0);
    glTexCoord2d(0, 1);
    glVertex3d(left, bottom, 0);
    glTexCoord2d(1, 1);
    glVertex3d(right, bottom, 0);
    glTexCoord2d(1, 0);
    glVertex3d(right, top, 0);
    glEnd();
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
}

// Loads folder/name; the first failure is reported (a file found nowhere with the folders
// looked in, then `message`), the retries at the frames after it are not.
bool loadReportingOnce(bool& reported, const char* message, const char* folder, const char* name,
                       const std::function<bool(const std::string&)>& load) {
    if (loadResource(folder, name, load, MissingFile::Quiet)) return true;
    if (!reported) {
        if (!resourceExists(folder, name)) sayMissingResource(folder, name);
        std::fprintf(stderr, "%s\n", message);
    }
    reported = true;
    return false;
}

}  // namespace

double LoadingScreen::captionStrength(std::uint32_t ticks) {
    return std::cos(ticks * 0.1 * 3.1415 / 180) * 0.4 + 0.6;
}

bool LoadingScreen::load() {
    // A retry after a missing picture must not register the font a second time.
    if (!selectFont("sans") && !loadReportingOnce(fontReported_, "Failed to load fonts.", "fonts", "CHAUCER.TTF",
                                                  [](const std::string& p) { return addFont("sans", p, 32); })) {
        return false;
    }
    if (!logo_.isLoaded() && !loadReportingOnce(logoReported_, "Failed to load logo", "art", "logo.jpg",
                                                [this](const std::string& p) { return logo_.load(p); })) {
        return false;
    }
    if (!productLogo_.isLoaded() &&
        !loadReportingOnce(productLogoReported_, "Failed to load tarn logo", "art", "tarn.jpg",
                           [this](const std::string& p) { return productLogo_.load(p); })) {
        return false;
    }
    upload();
    ready_ = true;
    return true;
}

void LoadingScreen::upload() {
    logo_.upload();
    productLogo_.upload();
}

void LoadingScreen::destroyGL() {
    logo_.destroyGL();
    productLogo_.destroyGL();
}

void LoadingScreen::draw() {
    if (!ready_) {
        (void)load();
        upload();  // whatever did load is shown even if something else is missing
    }
    glTranslated(0, 0, -106);
    drawPicture(logo_, -35, 35, -15, 20);
    // The round product logo keeps a margin above the window's bottom edge (at about -28.4).
    drawPicture(productLogo_, 26, 36, -26.5, -16.5);

    const double c = captionStrength(SDL_GetTicks());
    glEnable(GL_BLEND);
    glColor4d(1, 1 - c, 1 - c, c);
    glTranslated(28, -18, 0);
    glScaled(0.1, 0.1, 0.1);
    printText(-35, -7, "%s", tr("Loading"));
    glScaled(10, 10, 10);
    glDisable(GL_BLEND);
}

}  // namespace tarn
