// The loading screen, drawn by the frame cycle on the main thread while the load thread
// works: a large logo in the middle of a black window, a small product logo near the lower
// right corner and a slowly pulsing "Loading" caption. Its first frame registers the font
// "sans" (32 points) and loads the two logos; these are the only resources the drawing
// thread loads itself. Call draw() each frame with the identity modelview and the scene's
// perspective projection; destroyGL()/upload() around a change of video mode.
#pragma once

#include "render/Texture.h"

#include <cstdint>

namespace tarn {

class LoadingScreen {
public:
    // Registers the font unless "sans" is already registered, then loads and uploads the
    // logos that are not loaded yet, stopping at the first failure (reported once on standard
    // error). True when everything is ready; a later call retries only what is missing.
    bool load();

    // One frame; calls load() first while not ready. A logo that could not be loaded is not
    // drawn, so the window stays black where it would be.
    void draw();

    bool ready() const { return ready_; }

    void upload();
    void destroyGL();

    const Texture& logo() const { return logo_; }
    const Texture& productLogo() const { return productLogo_; }

    // Strength c of the caption at time `ticks` (ms): 1 at every multiple of 3600 ms, 0.2
    // half a period later. The caption's colour is (1, 1 - c, 1 - c) at alpha c.
    static double captionStrength(std::uint32_t ticks);

private:
    Texture logo_;
    Texture productLogo_;
    bool ready_ = false;
    bool fontReported_ = false;
    bool logoReported_ = false;
    bool productLogoReported_ = false;
};

}  // namespace tarn
