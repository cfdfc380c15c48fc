// Which UCI engine the "Engine" kind of player runs: the program given with --engine, else
// Debian's Stockfish, found on PATH or in /usr/games (where Debian puts games, off the usual
// PATH). The choice is made once at start-up, before any other thread starts, and only read
// afterwards. The program is run directly, never through a shell.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

// The program to run, or empty when there is none. `requested` (from the command line) is a
// path, or a bare name looked up like the default; `searchPath` is the value of PATH.
// `problem` receives a line for standard error when a requested program cannot be used.
std::string findEngine(std::string_view requested, std::string_view searchPath, std::string& problem);

// The process-wide choice; empty means "Engine" is not offered.
void setEngineProgram(std::string program);
const std::string& engineProgram();

}  // namespace tarn
