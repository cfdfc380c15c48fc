// Tarn Chess entry point: sends the output streams to files, loads the settings, opens the
// window in the stored video mode, makes the players and the match, starts the load thread
// and runs the event loop. The settings are written back whenever a choice changes them and
// at every process exit, also after a start-up failure.
#include "app/Annotate.h"
#include "app/ChessApp.h"
#include "app/CommandLine.h"
#include "app/GameKeeper.h"
#include "app/MainLoop.h"
#include "app/Openings.h"
#include "app/Options.h"
#include "app/Match.h"
#include "app/MoveLog.h"
#include "app/Settings.h"
#include "app/SettingsWriter.h"
#include "app/StoredPlayers.h"
#include "app/StrengthHistory.h"
#include "players/EngineProgram.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "platform/SafeFile.h"
#include "platform/StreamFiles.h"
#include "platform/Translation.h"
#include "platform/Terminal.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace tarn;

namespace {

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
    // The player's language, for --help as for the window.
    startTranslations();
    // 0. --help and --version answer on the terminal, before the streams go to files; a game
    // named by --fen or --pgn is read now, and a bad one ends the run before anything changes.
    const CommandLine commandLine = parseCommandLine(argc, argv);
    const int answered = answerCommandLine(commandLine, argv[0], stdout, stderr);
    if (answered >= 0) return answered;
    buildAttackTables();
    const char* searchPath = std::getenv("PATH");
    std::string engineProblem;
    const std::string engine = commandLine.enginePath == "none"
                                   ? std::string()
                                   : findEngine(commandLine.enginePath, searchPath ? searchPath : "", engineProblem);
    if (commandLine.action == CommandLineAction::Annotate) {
        if (!engineProblem.empty()) std::fprintf(stderr, "%s\n", engineProblem.c_str());
        AnalysisLimit limit;
        limit.nodes = commandLine.nodes;
        return annotateFile({commandLine.annotateFile, engine, limit}, stdout, stderr);
    }
    loadOpenings();  // the names the kept games' records are given
    std::optional<PgnGame> named;
    if (!commandLine.fen.empty() || !commandLine.pgnFile.empty()) {
        std::string error;
        named = namedGame(commandLine, error);
        if (!named) {
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 2;
        }
    }

    // 1. Standard output first, then standard error (stdout-2.txt and stderr-2.txt when
    // another copy of the game writes the usual files in this folder); the terminal is kept
    // for what a player must hear of there (art not found).
    keepTerminal();
    (void)redirectStreams();

    // 2. The settings and the display options, written back at every exit from here on.
    loadSettings();
    std::atexit(saveSettings);
    loadOptions();
    std::atexit([] { (void)saveOptions(); });
    SettingsWriter settingsWriter;  // and as soon as a choice changes them (after the loop's events)

    // 3-8. SDL video and the first video mode.
    MainLoop loop;
    if (!loop.openWindow()) startFailure();

    // 9. The first game: the one named on the command line (the unfinished game of the last
    // run is then filed as left), else that unfinished game, else a fresh one. A second copy
    // of the game keeps a record of its own and never takes over the game of a running one.
    GameKeeper keeper;
    GameKeeper::Restored restored = keeper.restore();
    if (!restored.otherCopy.empty()) std::fprintf(stderr, "%s\n", restored.otherCopy.c_str());
    if (!restored.message.empty()) std::fprintf(stderr, "%s\n", restored.message.c_str());
    std::optional<GameRecord> firstGame;
    // --time starts a game with that clock: an unfinished game is filed as left, as for --fen.
    if (commandLine.timeControl && !named && restored.game) {
        keeper.leave(restored.game->record(), restored.white, restored.black);
        restored.game.reset();
    }
    if (named) {
        if (restored.game) keeper.leave(restored.game->record(), restored.white, restored.black);
        keeper.continueGame(*named);  // with its tags
        firstGame = named->record();
        // A game of its own clock keeps it; another plays on with the one given.
        if (commandLine.timeControl && !firstGame->timeControl().timed())
            firstGame->setTimeControl(*commandLine.timeControl);
        restored.game.reset();
    } else if (restored.game) {
        firstGame = restored.game->record();
    }
    if (firstGame) logRecord(*firstGame);  // the log of this run begins with the game it continues

    // 10. The engine program if there is one, then the players: the stored kinds (the settings
    // hold valid kinds; a stored engine with none found plays as the computer), or a restored
    // game's.
    setEngineProgram(engine);
    if (!engineProblem.empty()) std::fprintf(stderr, "%s\n", engineProblem.c_str());
    // A restored game goes on at the strengths its sides last played at, and its record keeps
    // the strength of every move made; a stored engine side with no engine found plays as the
    // computer (makePlayer says so). Each player is made once: an engine player starts its
    // engine process as it is made.
    std::unique_ptr<ChessPlayer> white, black;
    std::vector<std::int32_t> strengths;
    if (!restored.game) {
        white = storedPlayer(White);
        black = storedPlayer(Black);
    } else {
        white = makePlayer(restored.white.kind, restored.white.current());
        black = makePlayer(restored.black.kind, restored.black.current());
        for (const auto& [colour, side] : {std::pair{White, &restored.white}, std::pair{Black, &restored.black}})
            if (side->kind != "Human")
                applyStrengthHistory(*firstGame, colour, side->strength, side->changes, strengths);
        strengths.resize(firstGame->moves().size(), 0);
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
    app.turns().keeper() = std::move(keeper);
    app.setScreen(loop.screen());
    if (firstGame) app.turns().continueGame(*firstGame, std::move(strengths));
    if (commandLine.timeControl) app.setTimeControl(*commandLine.timeControl);

    // 15. The load thread.
    if (!app.startLoadThread()) {
        std::fprintf(stderr, "Unable to create load thread: %s\n", SDL_GetError());
        ChessApp::destroyInstance();
        startFailure();
    }

    // 16-17. The event loop.
    loop.rememberStartMode();
    loop.afterEvents = [&settingsWriter] { settingsWriter.writeChanges(); };
    const int status = loop.run(app);

    // Shut-down: the application (threads first), then SDL.
    ChessApp::destroyInstance();
    SDL_Quit();
    return status;
}
