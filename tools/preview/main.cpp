// Renders the six piece models, lit as in the game, into one PNG for looking at the art.
// Usage: preview OUT.png [REPO_ROOT], under Xvfb. Three views: both colours close up from the
// game's 42-degree elevation; the same row unturned, so knight and bishop show their profiles;
// the start position at 640 x 480 as a frame of the game shows it (mirror image, translucent
// granite, shadows, backdrop), drawn by the game's own piece set, board and renderer
// (ui/FrameRenderer). Models are read and lit by the game's own Mesh and setupGL.

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/Mesh.h"
#include "render/Texture.h"
#include "tools/support/PictureFile.h"
#include "ui/FrameRenderer.h"

namespace {

using tarn::Mesh;

GLuint loadTexture(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool bgr = static_cast<int>(s->format->Bmask) < static_cast<int>(s->format->Gmask) &&
                     static_cast<int>(s->format->Gmask) < static_cast<int>(s->format->Rmask);
    const GLenum format = s->format->Amask ? (bgr ? GL_BGRA : GL_RGBA) : (bgr ? GL_BGR : GL_RGB);
    gluBuild2DMipmaps(GL_TEXTURE_2D, s->format->BytesPerPixel, s->w, s->h, format, GL_UNSIGNED_BYTE,
                      s->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SDL_FreeSurface(s);
    return name;
}

enum Kind { Pawn, Rook, Knight, Bishop, Queen, King };

void drawPiece(const std::array<Mesh, 6>& models, int kind, bool white, bool turned = true) {
    double angle = 0;
    if (turned && (kind == Knight || kind == Bishop)) angle = white ? -90 : 90;
    glPushMatrix();
    glRotated(angle, 0, 1, 0);
    const float g = white ? 0.7f : 0.15f;
    glColor3f(g, g, g);
    models[kind].drawMesh();
    glPopMatrix();
}

// Squares x in [x0, x1), z in (-(z1), -z0]; textured when the board pictures exist.
void drawGround(int files, int ranks, GLuint dark, GLuint light, double alpha) {
    glDisable(GL_CULL_FACE);
    const bool textured = dark && light;
    if (textured) glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int f = 0; f < files; ++f)
        for (int r = 0; r < ranks; ++r) {
            const bool isDark = (f + r) % 2 == 0;
            if (textured) {
                glBindTexture(GL_TEXTURE_2D, isDark ? dark : light);
                glColor4d(1, 1, 1, alpha);
            } else {
                const double g = isDark ? 0.25 : 0.6;
                glColor4d(g, g, g, alpha);
            }
            glNormal3f(0, 1, 0);
            glBegin(GL_QUADS);
            glTexCoord2d(r / 8.0, f / 8.0);
            glVertex3d(f + 1, 0, -r);
            glTexCoord2d((r + 1) / 8.0, f / 8.0);
            glVertex3d(f + 1, 0, -(r + 1));
            glTexCoord2d((r + 1) / 8.0, (f + 1) / 8.0);
            glVertex3d(f, 0, -(r + 1));
            glTexCoord2d(r / 8.0, (f + 1) / 8.0);
            glVertex3d(f, 0, -r);
            glEnd();
        }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

// The row of six kinds, White in front and Black behind, seen from close by; unturned, the
// knights and bishops show their profiles, looking to the left.
void drawCloseView(const std::array<Mesh, 6>& models, GLuint dark, GLuint light, int x, int y, int w, int h,
                   double centreX, double distance, bool turned) {
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(14, double(w) / h, 0.1, 151);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, -0.6, -distance);
    glRotated(42, 1, 0, 0);
    glTranslated(-centreX, 0, 1);
    drawGround(6, 2, dark, light, 1);
    for (int k = 0; k < 6; ++k)
        for (int white = 0; white < 2; ++white) {
            glPushMatrix();
            glTranslated(k + 0.5, 0.01, white ? -0.5 : -1.5);
            drawPiece(models, k, white, turned);
            glPopMatrix();
        }
}

// The start position as the game draws its frame, into the viewport's box of the window (the
// buffers' clears kept to it by the scissor box): the game's piece set, board and backdrop
// through the game's renderer, from the game's camera at that size.
bool drawGameView(int x, int y, int w, int h) {
    tarn::BasicSet pieces;
    tarn::GraniteTheme board;
    tarn::Texture back;
    const bool loaded = pieces.load() && board.load() && back.load("art/back.jpg");
    if (!loaded) std::fprintf(stderr, "Missing art for the game's view\n");
    pieces.createGL();
    board.createGL();
    back.upload();
    tarn::resizeGL(w, h);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    tarn::FrameSnapshot frame;
    frame.options = {true, true, true, false, false};  // no font loaded: no coordinates
    frame.width = w;
    frame.height = h;
    frame.pieces = pieces.poses(frame.game);
    frame.marks = board.marks();
    tarn::FrameRenderer renderer;
    renderer.draw(frame, {&board, &pieces, &back});
    glDisable(GL_SCISSOR_TEST);
    renderer.destroyGL();
    pieces.destroyGL();
    board.destroyGL();
    back.destroyGL();
    return loaded;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: preview OUT.png [REPO_ROOT]\n");
        return 2;
    }
    const std::string root = argc > 2 ? argv[2] : ".";
    const int width = 1280, height = 1000;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "Unable to initialise SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
    if (!SDL_SetVideoMode(width, height, 0, SDL_OPENGL)) {
        std::fprintf(stderr, "Unable to set the video mode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const char* names[6] = {"pawn", "rook", "knight", "bishop", "queen", "king"};
    // Loaded as the piece set does: centred across, standing on y = 0, all at the pawn's scale.
    std::array<Mesh, 6> models;
    for (int k = 0; k < 6; ++k) {
        models[k].setCentring(true, false, true);
        if (!models[k].loadObj(root + "/models/" + names[k] + ".obj")) {
            std::fprintf(stderr, "Failed to load %s.obj\n", names[k]);
            SDL_Quit();
            return 1;
        }
        models[k].smoothNormals();
    }
    for (int k = 0; k < 6; ++k) {
        models[k].setScale(models[Pawn].scale());
        models[k].buildList();
        std::printf("%-7s %5d triangles\n", names[k], static_cast<int>(models[k].faceCount()));
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    tarn::setupGL();
    const GLuint dark = loadTexture(root + "/art/black.jpg"), light = loadTexture(root + "/art/white.jpg");

    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCloseView(models, dark, light, 0, 480, width, height - 480, 3, 14, true);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCloseView(models, dark, light, 0, 0, 640, 480, 3, 9, false);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The game's piece set and board find their art from the working folder, as the game does.
    std::string out = argv[1];
    if (!out.empty() && out[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) out = std::string(cwd) + "/" + out;
    }
    bool ok = chdir(root.c_str()) == 0 && drawGameView(640, 0, 640, 480);
    ok = tarn::tools::writePicture(out, width, height) && ok;
    SDL_Quit();
    return ok ? 0 : 1;
}
