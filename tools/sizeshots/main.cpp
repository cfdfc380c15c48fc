// sizeshots WIDTH HEIGHT OUT.png [REPO_ROOT] [--menu]
// Opens a window of any size and draws the game's own frame there, two people in the middle of
// a game of 25 moves (the move list full, the coordinates on, the turn caption), with the menus
// closed, or the main menu open with --menu; writes the picture to OUT.png. For looking at the
// layout at every size the game can have and at sizes between them (sizeshots.sh).
// REPO_ROOT (default ".") is where models/, art/ and fonts/ are found.
#include "tools/support/ToolGame.h"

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
    ChessApp* opened = tools::openToolGame(w, h, root, game);
    if (!opened) return 1;
    ChessApp& app = *opened;
    if (!menu) {  // Escape closes the main menu, as it does for a player
        SDL_Event escape{};
        escape.type = SDL_KEYDOWN;
        escape.key.keysym.sym = SDLK_ESCAPE;
        app.handleEvent(escape);
    }
    return tools::writeSettledFrame(app, w, h, out);
}
