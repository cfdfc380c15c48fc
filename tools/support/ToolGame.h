// The game's own application in a tool's window, for the tools that write the game's pictures
// (sizeshots, pieceshots): opened on a game between two people, its frames settled until
// nothing moves, and the last one written to a picture.
#pragma once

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
#include "tools/support/ToolWindow.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tarn::tools {

// Opens a w x h window and the application on the last game of `pgn`, with the default
// settings and no sound, the art found under `root`, its first frame drawn (the main menu
// open); `parts` are the window's parts the caller keeps hold of, or null for the
// application's own. Null, with a message, when the window or the game cannot be had.
inline ChessApp* openToolGame(int w, int h, const std::string& root, const std::string& pgn,
                              std::unique_ptr<WindowParts> parts = nullptr) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0) return nullptr;
    if (!openToolWindow(w, h)) return nullptr;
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
        return nullptr;
    }
    ChessApp& app = parts ? ChessApp::instance(std::move(parts)) : ChessApp::instance();
    app.attach(std::make_unique<Match>(makePlayer(2, 1), makePlayer(2, 1)), std::make_unique<GraniteTheme>(),
               std::make_unique<BasicSet>());
    app.turns().continueGame(reading.games.back().record());
    app.loadResources();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    app.drawFrame();
    return &app;
}

// Frames until two in a row are alike and nothing moves any more (every fade and slide has
// ended), the pointer out of the way; then one more, written to `out`. The application and
// SDL are closed. Status 0 when the picture was written.
inline int writeSettledFrame(ChessApp& app, int w, int h, const std::string& out) {
    SDL_WarpMouse(Uint16(w - 2), 2);  // no square under the pointer
    std::vector<unsigned char> before, now(std::size_t(w) * h * 4);
    for (int i = 0; i < 400; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) app.handleEvent(e);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        app.drawFrame();
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, now.data());
        if (now == before && app.animation() == Animation::None) break;
        before = now;
        SDL_GL_SwapBuffers();
        SDL_Delay(10);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    app.drawFrame();
    const bool written = writePicture(out, w, h);
    ChessApp::destroyInstance();
    SDL_Quit();
    if (written) std::printf("%s\n", out.c_str());
    return written ? 0 : 1;
}

}  // namespace tarn::tools
