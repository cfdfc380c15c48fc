// Measures how fast this machine draws a game-like scene: 32 piece meshes from display lists
// with the game's camera and lights, three passes per frame (mirror image, flattened shadow,
// normal image), in an 800 x 600 window. Uses models/*.obj when they are found (from the
// repository root or a folder beside it), else lathe-turned stand-ins of 400-1,100 triangles.
// Usage: scenebench [seconds]   (default 4); prints frames per second.
#include <SDL/SDL.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <memory>
#include <string>

#include "render/Camera.h"
#include "render/Mesh.h"

namespace {

using tarn::Mesh;

// A surface of revolution: `profile` radii at evenly spaced heights, `segments` around.
std::string latheObj(const std::vector<double>& profile, int segments) {
    std::string text;
    const double pi = std::acos(-1.0);
    const int rings = int(profile.size());
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const double a = 2 * pi * s / segments;
            text += "v " + std::to_string(profile[r] * std::cos(a)) + " " +
                    std::to_string(double(r) / (rings - 1) * 2) + " " +
                    std::to_string(profile[r] * std::sin(a)) + "\n";
        }
    }
    auto at = [&](int r, int s) { return std::to_string(r * segments + s % segments + 1); };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            text += "f " + at(r, s) + " " + at(r + 1, s) + " " + at(r, s + 1) + "\n";
            text += "f " + at(r, s + 1) + " " + at(r + 1, s) + " " + at(r + 1, s + 1) + "\n";
        }
    }
    return text;
}

std::vector<double> wavyProfile(int rings, double bumps) {
    std::vector<double> p;
    for (int r = 0; r < rings; ++r) {
        const double t = double(r) / (rings - 1);
        p.push_back(0.35 + 0.12 * std::sin(bumps * t * 3.14159) + 0.1 * (1 - t));
    }
    p.back() = 0.01;
    return p;
}

bool loadPiece(Mesh& mesh, int kind) {
    static const char* names[6] = {"pawn", "rook", "knight", "bishop", "queen", "king"};
    for (const std::string dir : {"models/", "../models/"}) {
        if (mesh.loadObj(dir + names[kind] + ".obj")) return true;
    }
    // Stand-ins: triangles = 2 x segments x (rings - 1).
    static const int rings[6] = {11, 16, 23, 19, 24, 26};
    static const int segments[6] = {20, 20, 24, 20, 20, 22};
    std::istringstream text(latheObj(wavyProfile(rings[kind], 2 + kind), segments[kind]));
    return mesh.loadObj(text);
}

struct Placed {
    int kind;
    double x, z;
    bool white;
};

std::vector<Placed> startingPosition() {
    static const int backRank[8] = {1, 2, 3, 4, 5, 3, 2, 1};
    std::vector<Placed> pieces;
    for (int f = 0; f < 8; ++f) {
        pieces.push_back({backRank[f], f + 0.5, -0.5, true});
        pieces.push_back({0, f + 0.5, -1.5, true});
        pieces.push_back({0, f + 0.5, -6.5, false});
        pieces.push_back({backRank[f], f + 0.5, -7.5, false});
    }
    return pieces;
}

void drawPieces(std::array<std::unique_ptr<Mesh>, 6>& meshes, const std::vector<Placed>& pieces) {
    for (const Placed& p : pieces) {
        glPushMatrix();
        glTranslated(p.x, 0, p.z);
        glScaled(0.8, 0.8, 0.8);
        if (p.white) glColor3f(0.9f, 0.85f, 0.75f);
        else glColor3f(0.2f, 0.18f, 0.16f);
        meshes[p.kind]->drawMesh();
        glPopMatrix();
    }
}

void drawBoard() {
    glNormal3d(0, 7, 0);
    glColor4f(0.5f, 0.5f, 0.55f, 0.8f);
    glBegin(GL_QUADS);
    glVertex3d(0, 0, 0), glVertex3d(8, 0, 0), glVertex3d(8, 0, -8), glVertex3d(0, 0, -8);
    glEnd();
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "Unable to initialise SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
    if (!SDL_SetVideoMode(800, 600, 16, SDL_OPENGL)) {
        std::fprintf(stderr, "Unable to open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    tarn::setupGL();
    tarn::resizeGL(800, 600);

    std::array<std::unique_ptr<Mesh>, 6> meshes;
    long trianglesPerPass = 0;
    const std::vector<Placed> pieces = startingPosition();
    for (int k = 0; k < 6; ++k) {
        meshes[k] = std::make_unique<Mesh>();
        meshes[k]->setCentring(true, false, true);
        if (!loadPiece(*meshes[k], k)) {
            std::fprintf(stderr, "Unable to load piece model %d\n", k);
            SDL_Quit();
            return 1;
        }
        meshes[k]->smoothNormals();
        meshes[k]->buildList();
    }
    for (const Placed& p : pieces) trianglesPerPass += meshes[p.kind]->faceCount();

    tarn::View view;
    view.yaw = 20;
    const Uint32 start = SDL_GetTicks();
    long frames = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        tarn::applyCamera(view);
        // 1. Mirror image: the pieces reflected through the board plane, lit by the second light.
        glPushMatrix();
        glScaled(1, -1, 1);
        glFrontFace(GL_CW);
        glEnable(GL_LIGHT1);
        drawPieces(meshes, pieces);
        glDisable(GL_LIGHT1);
        glFrontFace(GL_CCW);
        glPopMatrix();
        // The translucent board over it.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawBoard();
        glDisable(GL_BLEND);
        // 2. Shadows: the pieces flattened onto the board, unlit.
        glPushMatrix();
        glTranslated(0, 0.01, 0);
        glScaled(1, 0.001, 1);
        glDisable(GL_LIGHTING);
        drawPieces(meshes, pieces);
        glEnable(GL_LIGHTING);
        glPopMatrix();
        // 3. The pieces themselves.
        drawPieces(meshes, pieces);
        SDL_GL_SwapBuffers();
        ++frames;
        view.yaw += 0.5;
        elapsed = (SDL_GetTicks() - start) / 1000.0;
    }
    std::printf("%ld frames in %.2f s: %.1f frames per second (%ld triangles per pass, 3 passes)\n",
                frames, elapsed, frames / elapsed, trianglesPerPass);
    for (auto& m : meshes) m->deleteList();
    SDL_Quit();
    return 0;
}
