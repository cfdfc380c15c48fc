// squarepixel WIDTH HEIGHT SQUARE...: prints, for each square (as e2), the window pixel of its
// centre as the game's camera shows it at that window size with the board unturned, counted
// from the top left as X and xdotool count ("e2 400 512"). Opens a small OpenGL window of its
// own for the camera's matrices; the end-to-end test clicks the printed pixels.
#include "render/Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace tarn;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: squarepixel WIDTH HEIGHT SQUARE...\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "squarepixel: bad window size %s x %s\n", argv[1], argv[2]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0 || !SDL_SetVideoMode(64, 64, 0, SDL_OPENGL)) {
        std::fprintf(stderr, "squarepixel: no OpenGL window: %s\n", SDL_GetError());
        return 1;
    }
    setupGL();
    resizeGL(width, height);  // the projection of that window; the viewport is set below
    glViewport(0, 0, width, height);
    applyCamera(View{});
    GLdouble modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const GLint viewport[4] = {0, 0, width, height};
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        const std::string name = argv[i];
        if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') {
            std::fprintf(stderr, "squarepixel: not a square: %s\n", argv[i]);
            status = 2;
            continue;
        }
        const double x = name[0] - 'a' + 0.5;
        const double z = -(name[1] - '1' + 0.5);
        GLdouble wx = 0, wy = 0, wz = 0;
        gluProject(x, 0, z, modelview, projection, viewport, &wx, &wy, &wz);
        std::printf("%s %d %d\n", argv[i], static_cast<int>(wx + 0.5), height - static_cast<int>(wy + 0.5));
    }
    SDL_Quit();
    return status;
}
