// Tarn Chess entry point: sends the output streams to files, loads the settings, opens the
// window in the stored video mode, makes the players and the match, starts the load thread
// and runs the event loop. The settings are written back at every process exit, also after
// a start-up failure.
#include "app/ChessApp.h"
#include "app/CommandLine.h"
#include "app/MainLoop.h"
#include "app/Options.h"
#include "app/Match.h"
#include "app/Settings.h"
#include "players/EngineProgram.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "rules/AttackTables.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace tarn;

namespace {

// Points `stream` (fd `fd`) at `name` in the working directory, created or emptied. If the
// file cannot be opened the stream stays where it was, so no output is lost.
void redirect(std::FILE* stream, int fd, const char* name) {
    int file = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) {
        std::fprintf(stderr, "Cannot open %s; output stays on the terminal\n", name);
        return;
    }
    std::fflush(stream);
    ::dup2(file, fd);
    ::close(file);
    std::setvbuf(stream, nullptr, _IOLBF, 0);  // a line is on disk as soon as it is written
}

[[noreturn]] void startFailure() {
    SDL_Quit();
    std::exit(1);  // the settings are saved on the way out
}

}  // namespace

int main(int argc, char** argv) {
    // 0. --help and --version answer on the terminal, before the streams go to files.
    const CommandLine commandLine = parseCommandLine(argc, argv);
    const int answered = answerCommandLine(commandLine, argv[0], stdout, stderr);
    if (answered >= 0) return answered;

    // 1. Standard output first, then standard error.
    redirect(stdout, STDOUT_FILENO, "stdout.txt");
    redirect(stderr, STDERR_FILENO, "stderr.txt");

    // 2. The settings and the display options, written back at every exit from here on.
    loadSettings();
    std::atexit(saveSettings);
    loadOptions();
    std::atexit([] { (void)saveOptions(); });

    // 3-8. SDL video and the first video mode.
    MainLoop loop;
    if (!loop.openWindow()) startFailure();

    // 9-10. The rules' tables, the engine program if there is one, then the stored players
    // (the settings hold valid kinds; a stored engine with none found plays as the computer).
    buildAttackTables();
    std::string engineProblem;
    const char* searchPath = std::getenv("PATH");
    setEngineProgram(findEngine(commandLine.enginePath, searchPath ? searchPath : "", engineProblem));
    if (!engineProblem.empty()) std::fprintf(stderr, "%s\n", engineProblem.c_str());
    auto white = makePlayer(settings().whitePlayer, settings().blackStrength);
    auto black = makePlayer(settings().blackPlayer, settings().blackStrength);

    // 11. The board theme and the piece set; the load thread fills them.
    auto boardTheme = std::make_unique<GraniteTheme>();
    auto pieceSet = std::make_unique<BasicSet>();

    // 12. Fixed OpenGL state and the projection.
    const Resolution& mode = resolutionAt(settings().resolution);
    setupGL();
    resizeGL(mode.width, mode.height);

    // 13-14. The match goes to the application object, which owns it from here on.
    ChessApp& app = ChessApp::instance();
    app.attach(std::make_unique<Match>(std::move(white), std::move(black)), std::move(boardTheme),
               std::move(pieceSet));

    // 15. The load thread.
    if (!app.startLoadThread()) {
        std::fprintf(stderr, "Unable to create load thread: %s\n", SDL_GetError());
        ChessApp::destroyInstance();
        startFailure();
    }

    // 16-17. The event loop.
    loop.rememberStartMode();
    const int status = loop.run(app);

    // Shut-down: the application (threads first), then SDL.
    ChessApp::destroyInstance();
    SDL_Quit();
    return status;
}
