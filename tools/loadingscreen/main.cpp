// loadingscreen RESOLUTION_INDEX SECONDS [SHOT.ppm]
// Opens the window the way the game does, in the given resolution, and draws the loading
// screen as the frame cycle does (clear, draw, 25 ms pause, swap) for the given time. Prints
// the milliseconds from program start to the first finished frame (with the share of opening
// the window and of loading the font and logos) and the frames per second.
// With a third argument, the first frame's picture is written there as a binary PPM.
// Run it from the repository root, where the art and the font are found.
#include "app/MainLoop.h"
#include "app/Settings.h"
#include "render/Camera.h"
#include "ui/LoadingScreen.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace tarn;
using Clock = std::chrono::steady_clock;

namespace {

void writePpm(const char* path, int w, int h) {
    std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
    // The buffer being drawn into: the window's back buffer on classic SDL, the colour
    // attachment of its own framebuffer object on sdl12-compat (where GL_BACK is refused).
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(GLenum(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[std::size_t(y) * w * 3], 1, std::size_t(w) * 3, f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    if (argc < 3) {
        std::fprintf(stderr, "usage: loadingscreen RESOLUTION_INDEX SECONDS [SHOT.ppm]\n");
        return 2;
    }
    settings().resolution = std::atoi(argv[1]);
    const double seconds = std::atof(argv[2]);
    const Resolution& mode = resolutionAt(settings().resolution);
    MainLoop loop;
    if (!loop.openWindow()) return 1;
    setupGL();
    resizeGL(mode.width, mode.height);
    const double windowMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    LoadingScreen screen;
    const auto loadStart = Clock::now();
    (void)screen.load();  // what the first frame does first: the font and both logos
    const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - loadStart).count();

    int frames = 0;
    double firstFrameMs = 0;
    Clock::time_point firstFrameEnd;
    for (;;) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        screen.draw();
        if (frames == 0 && argc > 3) writePpm(argv[3], mode.width, mode.height);
        SDL_Delay(25);
        SDL_GL_SwapBuffers();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        ++frames;
        const auto now = Clock::now();
        if (frames == 1) {
            firstFrameEnd = now;
            firstFrameMs = std::chrono::duration<double, std::milli>(now - start).count();
        }
        if (std::chrono::duration<double>(now - firstFrameEnd).count() >= seconds) break;
    }
    const double span = std::chrono::duration<double>(Clock::now() - firstFrameEnd).count();
    std::printf("%s first frame after %.0f ms (window open after %.0f ms, font and logos %.0f ms; ready: %s);"
                " %.1f frames per second over %.1f s\n",
                std::string(mode.name).c_str(), firstFrameMs, windowMs, loadMs, screen.ready() ? "yes" : "no",
                (frames - 1) / span, span);
    SDL_Quit();
    return 0;
}
