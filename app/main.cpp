// Tarn Chess entry point: sends the output streams to files, loads the settings, opens the
// window in the stored video mode, makes the players and the match, starts the load thread
// and runs the event loop. The settings are written back at every process exit, also after
// a start-up failure.
#include "app/ChessApp.h"
#include "app/CommandLine.h"
#include "app/GameKeeper.h"
#include "app/MainLoop.h"
#include "app/Options.h"
#include "app/Match.h"
#include "app/Settings.h"
#include "players/EngineProgram.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "platform/SafeFile.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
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

// The game named by --fen or --pgn (the last game of the file), or a message saying what is
// wrong with it.
std::optional<PgnGame> namedGame(const CommandLine& commandLine, std::string& error) {
    PgnGame game;
    if (!commandLine.fen.empty()) {
        if (!pgnGameFromFen(commandLine.fen, game, error)) return std::nullopt;
        return game;
    }
    std::string text;
    switch (readWholeFile(commandLine.pgnFile, pgnMaxBytes, text, error)) {
    case ReadResult::Missing:
        error = "cannot read " + commandLine.pgnFile + ": no such file";
        return std::nullopt;
    case ReadResult::Failed:
        return std::nullopt;
    case ReadResult::Read:
        break;
    }
    PgnReading reading = readPgn(text);
    if (!reading.ok()) {
        error = commandLine.pgnFile + ": " + reading.error;
        return std::nullopt;
    }
    return std::move(reading.games.back());
}

[[noreturn]] void startFailure() {
    SDL_Quit();
    std::exit(1);  // the settings are saved on the way out
}

}  // namespace

int main(int argc, char** argv) {
    // 0. --help and --version answer on the terminal, before the streams go to files; a game
    // named by --fen or --pgn is read now, and a bad one ends the run before anything changes.
    const CommandLine commandLine = parseCommandLine(argc, argv);
    const int answered = answerCommandLine(commandLine, argv[0], stdout, stderr);
    if (answered >= 0) return answered;
    buildAttackTables();
    std::optional<PgnGame> named;
    if (!commandLine.fen.empty() || !commandLine.pgnFile.empty()) {
        std::string error;
        named = namedGame(commandLine, error);
        if (!named) {
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 2;
        }
    }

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

    // 9. The first game: the one named on the command line (the unfinished game of the last
    // run is then filed as left), else that unfinished game, else a fresh one.
    GameKeeper keeper;
    GameKeeper::Restored restored = keeper.restore();
    if (!restored.message.empty()) std::fprintf(stderr, "%s\n", restored.message.c_str());
    std::optional<GameRecord> firstGame;
    if (named) {
        if (restored.game) keeper.leave(restored.game->record(), restored.white, restored.black);
        keeper.gameStarted();
        firstGame = named->record(true);
        restored.game.reset();
    } else if (restored.game) {
        firstGame = restored.game->record(true);
    }

    // 10. The engine program if there is one, then the players: the stored kinds (the settings
    // hold valid kinds; a stored engine with none found plays as the computer), or a restored
    // game's.
    std::string engineProblem;
    const char* searchPath = std::getenv("PATH");
    setEngineProgram(findEngine(commandLine.enginePath, searchPath ? searchPath : "", engineProblem));
    if (!engineProblem.empty()) std::fprintf(stderr, "%s\n", engineProblem.c_str());
    auto white = makePlayer(settings().whitePlayer, settings().blackStrength);
    auto black = makePlayer(settings().blackPlayer, settings().blackStrength);
    if (restored.game) {
        white = makePlayer(restored.white.kind, restored.white.strength);
        black = makePlayer(restored.black.kind, restored.black.strength);
    }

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
    app.keeper() = keeper;
    app.setScreen(loop.screen());
    if (firstGame) app.continueGame(*firstGame, restored.game.has_value());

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
