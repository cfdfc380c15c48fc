// Finding the engine program: an executable regular file on the path or in /usr/games.
#include "players/EngineProgram.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tarn {
namespace {

constexpr std::string_view defaultEngine = "stockfish";
constexpr std::string_view gamesFolder = "/usr/games";

bool runnable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The first folder of PATH (then /usr/games) holding a runnable `name`, joined to it.
std::string lookUp(std::string_view name, std::string_view searchPath) {
    std::string folders(searchPath);
    folders += ':';
    folders += gamesFolder;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // An empty entry or a relative one would run whatever lies in the working folder.
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate = folder + "/" + std::string(name);
        if (runnable(candidate)) return candidate;
    }
    return {};
}

std::string& program() {
    static std::string chosen;
    return chosen;
}

}  // namespace

std::string findEngine(std::string_view requested, std::string_view searchPath, std::string& problem) {
    problem.clear();
    if (requested.empty()) return lookUp(defaultEngine, searchPath);
    std::string found = requested.find('/') != std::string_view::npos ? std::string(requested) : lookUp(requested, searchPath);
    if (found.empty() || !runnable(found)) {
        problem = "Engine not found or not executable: " + std::string(requested);
        return {};
    }
    return found;
}

void setEngineProgram(std::string chosen) { program() = std::move(chosen); }
const std::string& engineProgram() { return program(); }

}  // namespace tarn
