// sizeshots WIDTH HEIGHT OUT.png [REPO_ROOT] [--menu]
// Opens a window of any size and draws the game's own frame there, two people in the middle of
// a game of 25 moves (the move list full, the coordinates on, the turn caption), with the menus
// closed, or the main menu open with --menu; writes the picture to OUT.png. For looking at the
// layout at every size the game can have and at sizes between them (sizeshots.sh).
// REPO_ROOT (default ".") is where models/, art/ and fonts/ are found.
#include "app/ChessApp.h"
#include "app/Match.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "platform/SoundCue.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"
#include "tools/support/PictureFile.h"
#include "tools/support/SettledFrames.h"
#include "tools/support/ToolWindow.h"
#include "ui/FontRegistry.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tarn;

namespace {

constexpr const char* game =
    "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Nb8 "
    "10. d4 Nbd7 11. c4 c6 12. cxb5 axb5 13. Nc3 Bb7 14. Bg5 b4 15. Nb1 h6 16. Bh4 c5 17. dxe5 "
    "Nxe4 18. Bxe7 Qxe7 19. exd6 Qf6 20. Nbd2 Nxd6 21. Nc4 Nxc4 22. Bxc4 Nb6 23. Ne5 Rae8 "
    "24. Bxf7+ Rxf7 25. Nxf7 *";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: sizeshots WIDTH HEIGHT OUT.png [REPO_ROOT] [--menu]\n");
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    const std::string out = std::filesystem::absolute(argv[3]).string();
    const std::string root = std::filesystem::absolute(argc > 4 ? argv[4] : ".").string();
    const bool menu = argc > 5 && std::string(argv[5]) == "--menu";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) return 1;
    if (!tools::openToolWindow(w, h)) return 1;
    setupGL();
    resizeGL(w, h);
    buildAttackTables();
    setCuesEnabled(false);
    settings() = Settings{};
    options() = Options{};
    // The art is looked for as "../models", "../art" and "../fonts".
    std::filesystem::current_path(std::filesystem::path(root) / "tools");

    PgnReading reading = readPgn(game);
    if (!reading.ok()) {
        std::fprintf(stderr, "%s\n", reading.error.c_str());
        return 1;
    }
    ChessApp& app = ChessApp::instance();
    app.attach(std::make_unique<Match>(makePlayer(2, 1), makePlayer(2, 1)), std::make_unique<GraniteTheme>(),
               std::make_unique<BasicSet>());
    app.turns().continueGame(reading.games.back().record());
    app.loadResources();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    app.drawFrame();
    if (!menu) {  // Escape closes the main menu, as it does for a player
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        app.handleEvent(escape);
    }
    SDL_WarpMouse(Uint16(w - 2), 2);  // no square under the pointer
    tools::settleFrames(app, w, h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    app.drawFrame();
    const bool written = tools::writePicture(out, w, h);
    ChessApp::destroyInstance();
    SDL_Quit();
    if (written) std::printf("%s\n", out.c_str());
    return written ? 0 : 1;
}
