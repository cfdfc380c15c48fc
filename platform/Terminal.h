// The standard error the program was started with (the terminal, or the desktop's log),
// kept before standard error is sent to stderr.txt: what stops the game from showing itself
// as it should (its art not found) is said there as well as in the file, where a user who
// started the game sees it. Any thread.
#pragma once

#include <string>

namespace tarn {

// Keeps a copy of the current standard error (closed on exec, so no child inherits it);
// called once, before standard error is sent elsewhere.
void keepTerminal();

// Writes `line` and a line end to standard error, and to the kept one too when standard
// error no longer goes there.
void tellUser(const std::string& line);

}  // namespace tarn
