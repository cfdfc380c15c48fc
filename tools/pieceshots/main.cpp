// pieceshots WIDTH HEIGHT YAW PITCH OUT.png [REPO_ROOT] [FEN]
// Draws the game's own frame of a position (the start position unless a FEN is given), menus
// closed, two people playing, with the game camera turned by YAW degrees and tilted by PITCH
// (the angles a right-button drag gives: yaw 0 is White's view, 180 Black's; pitch from
// minPitch to maxPitch), and writes it to OUT.png. For looking at the pieces from every side
// the camera allows (pieceshots.sh). REPO_ROOT (default ".") holds models/, art/ and fonts/.
#include "app/WindowParts.h"
#include "render/Camera.h"
#include "tools/support/ToolGame.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
    auto ownParts = std::make_unique<WindowParts>();
    WindowParts& parts = *ownParts;  // the camera and the menus, set below
    ChessApp* opened = tools::openToolGame(w, h, root, pgn, std::move(ownParts));
    if (!opened) return 1;
    ChessApp& app = *opened;
    parts.menus.closeMenus();
    parts.view.yaw = yaw;
    parts.view.pitch = pitch;
    return tools::writeSettledFrame(app, w, h, out);
}
