// The program's command-line options.
#include "app/CommandLine.h"

#include <string_view>

namespace tarn {
namespace {

constexpr const char* usage = "Usage: %s [--help | --version | --engine PATH]\n";

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        line.action = CommandLineAction::Help;
        return line;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        line.action = CommandLineAction::Version;
        return line;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--engine" && i + 1 < argc && *argv[i + 1] && line.enginePath.empty()) {
            line.enginePath = argv[++i];
            continue;
        }
        line.action = CommandLineAction::Refuse;
        line.enginePath.clear();
        line.error = arg == "--engine" ? "--engine wants one program path" : "unknown argument: " + std::string(arg);
        return line;
    }
    return line;
}

int answerCommandLine(const CommandLine& line, const char* program, std::FILE* out, std::FILE* err) {
    switch (line.action) {
    case CommandLineAction::Run:
        return -1;
    case CommandLineAction::Help:
        std::fprintf(out, usage, program);
        std::fprintf(out,
                     "Tarn Chess: chess drawn in 3D in one window; each side a person with the mouse,\n"
                     "the computer at one of four strengths, or a UCI chess engine (\"Engine\", when\n"
                     "one is found: stockfish on the PATH or in /usr/games, or --engine PATH).\n"
                     "\n"
                     "Click a piece to pick it up and click a square to put it down; drag with the\n"
                     "right mouse button to turn the board; Escape opens and closes the menus.\n"
                     "The moves played go to stdout.txt and diagnostics to stderr.txt in the working\n"
                     "folder; the choices made in the menus are kept for the next start.\n");
        return 0;
    case CommandLineAction::Version:
        std::fprintf(out, "Tarn Chess 1.0\n");
        return 0;
    case CommandLineAction::Refuse:
        if (!line.error.empty()) std::fprintf(err, "%s: %s\n", program, line.error.c_str());
        std::fprintf(err, usage, program);
        return 2;
    }
    return 2;
}

}  // namespace tarn
