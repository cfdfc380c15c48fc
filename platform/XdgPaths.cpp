// XDG base folders for the game's kept files.
#include "platform/XdgPaths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace tarn {

namespace {

std::string folder(const char* variable, const char* fallbackUnderHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return std::string(value) + "/tarnchess";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());  // HOME unset: the password database's
        home = user ? user->pw_dir : nullptr;
    }
    if (home && home[0] == '/') return std::string(home) + "/" + fallbackUnderHome + "/tarnchess";
    return "";
}

}  // namespace

std::string dataFolder() { return folder("XDG_DATA_HOME", ".local/share"); }
std::string stateFolder() { return folder("XDG_STATE_HOME", ".local/state"); }

}  // namespace tarn
