// menushots WIDTH HEIGHT OUT_DIR [REPO_ROOT]
// Opens a window of the given size, builds the game's menus with the real font and panel
// picture, and writes one binary PPM per menu into OUT_DIR ("<menu>-<W>x<H>.ppm"), each with
// the pointer resting on one of its items so that the highlight bar shows. Each picture is a
// frame of the game drawn by its own renderer (ui/FrameRenderer): the menus over the start
// position with its board, pieces and background. "Game Over" carries a result as heading.
// Last, a picture half way through the slide from the main menu to "Graphics" ("slide-...").
// Sounds are off. REPO_ROOT (default ".") is where fonts/ and art/ are found. The texts are in
// the language the environment names, as the game's (LANGUAGE=de menushots ...).
#include <GL/gl.h>
#include <SDL/SDL.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/SoundCue.h"
#include "platform/Translation.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/Texture.h"
#include "rules/AttackTables.h"
#include "tools/support/ToolWindow.h"
#include "ui/FontRegistry.h"
#include "ui/Confirmation.h"
#include "ui/FrameRenderer.h"
#include "ui/MenuBuilder.h"
#include "ui/MenuSystem.h"

using namespace tarn;

namespace {

std::uint32_t now = 1000;
std::uint32_t fakeClock() { return now; }

void writePpm(const std::string& path, int w, int h) {
    std::vector<unsigned char> rgb(std::size_t(w) * h * 3);
    // The buffer being drawn into: the window's back buffer on classic SDL, the colour
    // attachment of its own framebuffer object on sdl12-compat (where GL_BACK is refused).
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(GLenum(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = h - 1; y >= 0; --y) std::fwrite(&rgb[std::size_t(y) * w * 3], 1, std::size_t(w) * 3, f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    startTranslations();
    if (argc < 4) {
        std::fprintf(stderr, "usage: menushots WIDTH HEIGHT OUT_DIR [REPO_ROOT]\n");
        return 2;
    }
    const int w = std::atoi(argv[1]), h = std::atoi(argv[2]);
    std::string out = argv[3];
    if (!out.empty() && out[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) out = std::string(cwd) + "/" + out;
    }
    // The piece set and the board find their art from the working folder, as the game does.
    const std::string root = argc > 4 ? argv[4] : ".";
    if (chdir(root.c_str()) != 0) {
        std::fprintf(stderr, "No such folder: %s\n", root.c_str());
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return 1;
    if (!tools::openToolWindow(w, h)) return 1;
    setupGL();
    resizeGL(w, h);
    if (!addFont("sans", "fonts/CHAUCER.TTF", 32)) {
        std::fprintf(stderr, "no font\n");
        return 1;
    }
    Texture panel, back;
    buildAttackTables();
    BasicSet pieces;
    GraniteTheme board;
    if (!panel.load("art/menu.jpg") || !back.load("art/back.jpg") || !pieces.load() || !board.load()) {
        std::fprintf(stderr, "no pictures or models\n");
        return 1;
    }
    panel.upload();
    back.upload();
    pieces.createGL();
    board.createGL();
    FrameRenderer renderer;
    setCuesEnabled(false);
    Tween::setClock(fakeClock);

    MenuSystem menus;
    MenuBuilder builder;
    builder.build(menus, {});
    builder.addBackToGame(menus);
    Confirmation confirmation;
    confirmation.build(menus);
    builder.choices().whiteDifficulty->setHidden(true);  // as the app does for a human White
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    // Each menu with the overlay row (counted from 0, visible items) the pointer rests on.
    struct Shot {
        const char* menu;
        int row;
    };
    const Shot shots[] = {{"Tarn Chess", 1}, {"New Game", 2},  {"Game Options", 1},
                          {"Graphics", 3},   {"Game Over", 1}, {"Help", 6},
                          {"Using the Mouse", 8}, {"Using the Keys", 8},
                          {Confirmation::quitHeading, 0}, {Confirmation::resignHeading, 0}};
    const Game start;
    auto frame = [&] {
        pieces.step(start);
        board.step();
        menus.step();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        FrameSnapshot f;
        f.options.moveHints = false;
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        f.width = viewport[2];
        f.height = viewport[3];
        f.pieces = pieces.poses(start);
        f.marks = board.marks();
        f.menus = menus.isVisible();
        f.menuOpacity = menus.opacity();
        renderer.draw(f, {&board, &pieces, &back, &panel, &menus});
    };
    for (const Shot& s : shots) {
        if (menus.history().back() != s.menu) menus.openMenu(s.menu);
        if (std::string(s.menu) == "Game Over") menus.setTitle("Checkmate - White Wins");
        menus.showMenus();
        for (int i = 0; i < 3; ++i) frame(), now += 1000;
        // Pointer on the row's baseline plus 0.02, as a user would place it.
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = Uint16(0.4 * w);
        move.motion.y = Uint16((1 - (MenuSystem::top - 0.08 * (s.row + 1) + 0.02)) * h);
        menus.handleEvent(move);
        for (int i = 0; i < 3; ++i) frame(), now += 1000;
        frame();
        const std::string name = out + "/" + s.menu + "-" + std::to_string(w) + "x" + std::to_string(h) + ".ppm";
        writePpm(name, w, h);
        SDL_GL_SwapBuffers();
        std::printf("%s: current item \"%s\"\n", name.c_str(),
                    menus.currentItem() ? menus.currentItem()->label().c_str() : "");
        menus.closeMenus();
        for (int i = 0; i < 3; ++i) frame(), now += 1000;
        while (menus.history().size() > 1) menus.goBack();
    }
    // Half way through the slide from the main menu to "Graphics".
    menus.showMenus();
    for (int i = 0; i < 3; ++i) frame(), now += 1000;
    menus.openMenu("Graphics");
    for (int i = 0; i < 5; ++i) frame(), now += 20;  // the last drawn with the values of 0.08 s in
    const std::string slide = out + "/slide-" + std::to_string(w) + "x" + std::to_string(h) + ".ppm";
    writePpm(slide, w, h);
    std::printf("%s: half way from \"Tarn Chess\" to \"Graphics\"\n", slide.c_str());
    renderer.destroyGL();
    pieces.destroyGL();
    board.destroyGL();
    SDL_Quit();
    return 0;
}
