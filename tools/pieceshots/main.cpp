// pieceshots WIDTH HEIGHT YAW PITCH OUT.png [REPO_ROOT] [FEN]
// Draws the game's own frame of a position (the start position unless a FEN is given), menus
// closed, two people playing, with the game camera turned by YAW degrees and tilted by PITCH
// (the angles a right-button drag gives: yaw 0 is White's view, 180 Black's; pitch from
// minPitch to maxPitch), and writes it to OUT.png. For looking at the pieces from every side
// the camera allows (pieceshots.sh). REPO_ROOT (default ".") holds models/, art/ and fonts/.
#include "app/ChessApp.h"
#include "app/Match.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "app/WindowParts.h"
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

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace tarn;

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: pieceshots WIDTH HEIGHT YAW PITCH OUT.png [REPO_ROOT] [FEN]\n");
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    const double yaw = std::atof(argv[3]), pitch = std::clamp(std::atof(argv[4]), minPitch, maxPitch);
    const std::string out = std::filesystem::absolute(argv[5]).string();
    const std::string root = std::filesystem::absolute(argc > 6 ? argv[6] : ".").string();
    const std::string pgn = argc > 7 ? "[FEN \"" + std::string(argv[7]) + "\"]\n[SetUp \"1\"]\n\n*\n" : "*\n";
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

    PgnReading reading = readPgn(pgn);
    if (!reading.ok()) {
        std::fprintf(stderr, "%s\n", reading.error.c_str());
        return 1;
    }
    auto ownParts = std::make_unique<WindowParts>();
    WindowParts& parts = *ownParts;  // the camera and the menus, set below
    ChessApp& app = ChessApp::instance(std::move(ownParts));
    app.attach(std::make_unique<Match>(makePlayer(2, 1), makePlayer(2, 1)), std::make_unique<GraniteTheme>(),
               std::make_unique<BasicSet>());
    app.turns().continueGame(reading.games.back().record());
    app.loadResources();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    app.drawFrame();
    parts.menus.closeMenus();
    parts.view.yaw = yaw;
    parts.view.pitch = pitch;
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
