// The program's command-line options.
#include "app/CommandLine.h"

#include <string_view>

namespace tarn {
namespace {

// Used as a printf format by both the help and the refusal output: the one %s takes the program's
// name, and a literal percent sign added here would have to be doubled.
constexpr const char* usage = "Usage: %s [--help | --version | --fen \"FEN\" | --pgn FILE] [--engine PATH]\n";

// Starts from a fresh CommandLine, so values read before the bad argument do not reach the caller.
CommandLine refused(std::string why) {
    CommandLine c;
    c.action = CommandLineAction::Refuse;
    c.error = std::move(why);
    return c;
}

}  // namespace

// Help and version count only as the sole argument; beside others they reach the loop, which
// refuses them as unknown options. The returned strings are copies and do not depend on argv.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    if (argc <= 1) return c;
    const std::string_view first = argv[1];
    if (argc == 2 && (first == "--help" || first == "-h")) {
        c.action = CommandLineAction::Help;
        return c;
    }
    if (argc == 2 && first == "--version") {
        c.action = CommandLineAction::Version;
        return c;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string* value = nullptr;
        std::string_view name;
        for (const std::string_view option : {"--fen", "--pgn", "--engine"}) {
            // The character after the name must be '=', so "--pgnx" does not pass for "--pgn"; the
            // size test comes first to keep that index in range.
            if (arg == option || (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
                                  arg[option.size()] == '=')) {
                name = option;
                value = option == "--fen" ? &c.fen : option == "--pgn" ? &c.pgnFile : &c.enginePath;
            }
        }
        if (!value) return refused(arg.empty() ? "an empty argument" : "unknown option " + std::string(arg));
        // A filled field means the option was seen before. This works because an empty value is
        // refused below.
        if (!value->empty()) return refused(std::string(name) + " is given twice");
        // A longer argument can only be the '=' form: for "--pgn=a.pgn" the name has 5 characters,
        // so the value starts at index 6. Otherwise the next argument is consumed as the value,
        // whatever it looks like.
        if (arg.size() > name.size()) {
            *value = std::string(arg.substr(name.size() + 1));
        } else if (i + 1 < argc) {
            *value = argv[++i];
        } else {
            return refused(std::string(name) + " needs a value");
        }
        // Catches both "--fen=" and an empty argument after the name.
        if (value->empty()) return refused(std::string(name) + " needs a value");
    }
    // Tested after the loop, so the order of the two does not matter.
    if (!c.fen.empty() && !c.pgnFile.empty()) return refused("--fen and --pgn cannot be given together");
    return c;
}

int answerCommandLine(const CommandLine& commandLine, const char* program, std::FILE* out, std::FILE* err) {
    switch (commandLine.action) {
    case CommandLineAction::Run:
        return -1;
    case CommandLineAction::Help:
        std::fprintf(out, usage, program);
        // This text is itself the format string, so it must hold no bare percent sign.
        std::fprintf(out,
                     "Tarn Chess: chess drawn in 3D in one window; each side a person with the mouse,\n"
                     "the computer at one of four strengths, or a UCI chess engine (\"Engine\", when\n"
                     "one is found: stockfish on the PATH or in /usr/games, or --engine PATH).\n"
                     "\n"
                     "  --fen \"FEN\"  start a new game from this position (Forsyth-Edwards Notation)\n"
                     "  --pgn FILE   continue the last game of this PGN file from its final position\n"
                     "  --engine PATH  the UCI engine that plays as \"Engine\"\n"
                     "\n"
                     "Click a piece to pick it up and click a square to put it down, or type a move\n"
                     "(e4, Nf3, e2e4) and Return; drag with the\n"
                     "right mouse button to turn the board; Escape opens and closes the menus;\n"
                     "Backspace takes back a move.\n"
                     "The moves played go to stdout.txt and diagnostics to stderr.txt in the working\n"
                     "folder; the choices made in the menus are kept for the next start. Every game\n"
                     "is kept in ~/.local/share/tarnchess/games.pgn, and the game in progress comes\n"
                     "back at the next start.\n");
        return 0;
    case CommandLineAction::Version:
        std::fprintf(out, "Tarn Chess 1.0\n");
        return 0;
    case CommandLineAction::Refuse:
        if (!commandLine.error.empty()) std::fprintf(err, "%s: %s\n", program, commandLine.error.c_str());
        std::fprintf(err, usage, program);
        return 2;
    }
    // Reached only if action holds none of the four enumerators, since each case returns.
    return 2;
}

}  // namespace tarn
