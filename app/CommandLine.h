// The program's few command-line options, answered before anything else starts: --help and
// --version print to standard output and end with status 0; --engine PATH names the UCI
// engine that the "Engine" player runs; anything else is refused with a usage line on standard
// error and status 2. With no argument the game starts.
#pragma once

#include <cstdio>
#include <string>

namespace tarn {

enum class CommandLineAction { Run, Help, Version, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    std::string enginePath;  // --engine PATH; empty for the default search
    std::string error;       // why the arguments were refused
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// Prints what the action asks for (nothing for Run) and returns the exit status for it, or -1
// when the game should start.
int answerCommandLine(const CommandLine& line, const char* program, std::FILE* out, std::FILE* err);

}  // namespace tarn
