// The program's command-line options.
#include "app/CommandLine.h"

#include <cstring>

namespace tarn {

CommandLineAction parseCommandLine(int argc, const char* const* argv) {
    if (argc <= 1) return CommandLineAction::Run;
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return CommandLineAction::Help;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return CommandLineAction::Version;
    return CommandLineAction::Refuse;
}

int answerCommandLine(CommandLineAction action, const char* program, std::FILE* out, std::FILE* err) {
    switch (action) {
    case CommandLineAction::Run:
        return -1;
    case CommandLineAction::Help:
        std::fprintf(out,
                     "Usage: %s [--help | --version]\n"
                     "Tarn Chess: chess drawn in 3D in one window; each side a person with the mouse\n"
                     "or the computer at one of four strengths.\n"
                     "\n"
                     "Click a piece to pick it up and click a square to put it down; drag with the\n"
                     "right mouse button to turn the board; Escape opens and closes the menus.\n"
                     "The moves played go to stdout.txt and diagnostics to stderr.txt in the working\n"
                     "folder; the choices made in the menus are kept for the next start.\n",
                     program);
        return 0;
    case CommandLineAction::Version:
        std::fprintf(out, "Tarn Chess 1.0\n");
        return 0;
    case CommandLineAction::Refuse:
        std::fprintf(err, "Usage: %s [--help | --version]\n", program);
        return 2;
    }
    return 2;
}

}  // namespace tarn
