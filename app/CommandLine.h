// The program's few command-line options, answered before anything else starts: --help and
// --version print to standard output and end with status 0; anything else given is refused
// with a usage line on standard error and status 2. With no argument the game starts.
#pragma once

#include <cstdio>

namespace tarn {

enum class CommandLineAction { Run, Help, Version, Refuse };

CommandLineAction parseCommandLine(int argc, const char* const* argv);

// Prints what the action asks for (nothing for Run) and returns the exit status for it, or -1
// when the game should start.
int answerCommandLine(CommandLineAction action, const char* program, std::FILE* out, std::FILE* err);

}  // namespace tarn
