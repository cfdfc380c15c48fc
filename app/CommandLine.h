// The program's command-line options, answered before anything else starts: --help and
// --version print to standard output and end with status 0; --fen "FEN" and --pgn FILE name
// the game to start with (checked by main before the window opens); --engine PATH names the UCI
// engine that the "Engine" player runs ("none": no engine); --time 5+3 plays the games of the
// run with a clock (checked here: a time control that cannot be read is refused); --annotate
// FILE (with --nodes N) writes a file's games with their review, with no window; anything
// else is refused
// with a line saying why and a usage line on standard error, status 2. With no argument the
// game starts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "rules/ChessClock.h"

namespace tarn {

enum class CommandLineAction { Run, Help, Version, Annotate, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string fen;         // --fen: start from this position
    std::string pgnFile;     // --pgn: continue the last game of this file
    std::string enginePath;  // --engine; "none" for no engine
    std::string annotateFile;  // --annotate: write this file's games with their review
    std::int64_t nodes = 0;    // --nodes: the engine's nodes per position, with --annotate
    std::string time;        // --time, as given
    std::optional<TimeControl> timeControl;  // --time, read ("None" reads as untimed)
    std::string error;       // why the arguments were refused
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// Prints what the command line asks for (nothing for Run) and returns the exit status for it,
// or -1 when the game should start.
int answerCommandLine(const CommandLine& commandLine, const char* program, std::FILE* out, std::FILE* err);

}  // namespace tarn
