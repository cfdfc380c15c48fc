// Where the game keeps its files, after the XDG Base Directory rules: finished games under
// $XDG_DATA_HOME/tarnchess (else ~/.local/share/tarnchess), the game in progress under
// $XDG_STATE_HOME/tarnchess (else ~/.local/state/tarnchess). A variable that is empty or not
// an absolute path is ignored, as the rules ask; without HOME the password database names the
// home folder. Read from the environment at each call.
#pragma once

#include <string>

namespace tarn {

// The folders, or "" when neither the variable nor HOME gives one.
std::string dataFolder();
std::string stateFolder();

}  // namespace tarn
