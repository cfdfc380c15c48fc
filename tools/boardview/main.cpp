// Renders one frame of the board scene into a PNG for looking at the board theme: the granite
// squares, the highlight on e5, the last-move arrow, the frame, the mirror image and shadows
// of plain boxes standing in for the pieces, and the background, all from the game camera and
// drawn by the game's own renderer (ui/FrameRenderer), so its passes are the game's.
// Usage: boardview OUT.png [REPO_ROOT] [YAW PITCH] [nomirror] [noshadows] [MOVES...], under
// Xvfb; moves in coordinate form ("e2e4 g8f6"), played without a legality test.

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/Camera.h"
#include "tools/support/PictureFile.h"
#include "render/GraniteTheme.h"
#include "render/Texture.h"
#include "rules/AttackTables.h"
#include "rules/Game.h"
#include "tests/support/BoardScene.h"
#include "tests/support/BoxPieces.h"
#include "ui/FrameRenderer.h"

namespace {

using namespace tarn;

// One box per piece: taller for the stronger kinds, light or dark by colour.
void drawBoxPieces(const Game& game) {
    const double heights[6] = {0.6, 0.8, 0.9, 1.0, 1.2, 1.4};
    for (int index = 0; index < 64; ++index) {
        const Square s(index);
        const Piece* p = game.board().pieceAt(s);
        if (!p) continue;
        const float g = p->colour == White ? 0.8f : 0.2f;
        glColor3f(g, g, g);
        test::drawBoxOn(s.file, s.rank, 0.3, heights[p->kind]);
    }
}

Move parseMove(const Game& game, const std::string& text) {
    if (text.size() < 4) return Move();
    const Square from(text[0], text[1] - '0'), to(text[2], text[3] - '0');
    return Move(from, to, game.board().pieceAt(from));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: boardview OUT.png [REPO_ROOT] [YAW PITCH] [nomirror] [noshadows] [MOVES...]\n");
        return 2;
    }
    std::string out = argv[1];
    if (!out.empty() && out[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) out = std::string(cwd) + "/" + out;
    }
    if (argc > 2 && chdir(argv[2]) != 0) {
        std::fprintf(stderr, "No such folder: %s\n", argv[2]);
        return 1;
    }
    View view;
    int next = 3;
    if (argc > 4) {
        view.yaw = std::atof(argv[3]);
        view.pitch = std::atof(argv[4]);
        next = 5;
    }
    const int width = 800, height = 600;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "Unable to initialise SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
    if (!SDL_SetVideoMode(width, height, 16, SDL_OPENGL)) {
        std::fprintf(stderr, "Unable to set the video mode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    buildAttackTables();
    Game game;
    bool mirror = true, shadows = true;
    for (int i = next; i < argc; ++i) {
        if (std::string(argv[i]) == "nomirror") {
            mirror = false;
            continue;
        }
        if (std::string(argv[i]) == "noshadows") {
            shadows = false;
            continue;
        }
        const Move m = parseMove(game, argv[i]);
        if (!m.piece) {
            std::fprintf(stderr, "No piece to move: %s\n", argv[i]);
            continue;
        }
        game.makeMove(m);
    }

    setupGL();
    resizeGL(width, height);
    GraniteTheme board;
    Texture background;
    if (!board.load() || !background.load("art/back.jpg")) std::fprintf(stderr, "Missing art\n");
    board.createGL();
    background.upload();
    board.hover(Square('e', 5));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    test::BoxPieces pieces(drawBoxPieces);
    FrameSnapshot frame;
    frame.view = view;
    frame.game = game;
    frame.options = {mirror, shadows, true, false, false};  // no font loaded: no coordinates
    frame.width = width;
    frame.height = height;
    frame.pieces = pieces.poses(game);
    board.step();
    frame.marks = board.marks();
    FrameRenderer renderer;
    renderer.draw(frame, {&board, &pieces, &background});
    const bool written = tarn::tools::writePicture(out, width, height);
    renderer.destroyGL();
    board.destroyGL();
    background.destroyGL();
    SDL_Quit();
    return written ? 0 : 1;
}
