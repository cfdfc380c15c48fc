// Tests that make the application object point the games it keeps (unfinished.pgn, games.pgn)
// at the test program's own folder: call keepGamesInRunFolder() before ChessApp::instance(),
// since the application reads XDG_DATA_HOME and XDG_STATE_HOME when it is made.
#pragma once

#include <cstdlib>

#include "tests/support/TempFolder.h"

namespace tarn::test {

inline void keepGamesInRunFolder() {
    ::setenv("XDG_DATA_HOME", runFolder().file("data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", runFolder().file("state").c_str(), 1);
}

}  // namespace tarn::test
