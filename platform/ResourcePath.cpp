// Resource lookup in the two places next to the working directory, the installed data
// folder and the build's repository, and the program's folder.
#include "platform/ResourcePath.h"

#include "platform/Terminal.h"

#include <climits>
#include <filesystem>
#include <set>
#include <unistd.h>

// TARN_DATA_FROM_PROGRAM, the path from the installed program folder to the installed data
// folder, comes from the build's install layout. A program that is not installed has no such
// folder beside it, so the third place simply finds nothing. TARN_BUILD_PROGRAM_FOLDER and
// TARN_BUILD_DATA_FOLDER are the build tree's folder of the program file and the repository
// that holds the data.

namespace tarn {
namespace {

namespace fs = std::filesystem;

// The folder as an absolute path without "." or "..", symbolic links resolved as far as the
// folder exists.
std::string absoluteFolder(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return path;
    fs::path clean = fs::weakly_canonical(absolute, error);
    std::string text = (error ? absolute.lexically_normal() : clean.lexically_normal()).string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The folders that may hold the resource folders, in the order tried; empty for one that
// this program has not.
std::array<std::string, 4> resourceHolders() {
    return {"..", ".", installedDataFolder(), buildDataFolderFor(programFolder())};
}

}  // namespace

std::array<std::string, 4> resourcePaths(const std::string& folder, const std::string& name) {
    const std::array<std::string, 4> holders = resourceHolders();
    const std::string inFolder = folder + "/" + name;
    std::array<std::string, 4> paths;
    paths[0] = "../" + inFolder;
    paths[1] = inFolder;
    for (std::size_t i = 2; i < paths.size(); ++i)
        if (!holders[i].empty()) paths[i] = holders[i] + "/" + inFolder;
    return paths;
}

bool loadResource(const std::string& folder, const std::string& name,
                  const std::function<bool(const std::string&)>& load, MissingFile missing) {
    for (const std::string& path : resourcePaths(folder, name))
        if (!path.empty() && load(path)) return true;
    // A file that is there but cannot be read is the loader's to describe.
    if (missing == MissingFile::Say && !resourceExists(folder, name)) sayMissingResource(folder, name);
    return false;
}

bool resourceExists(const std::string& folder, const std::string& name) {
    for (const std::string& path : resourcePaths(folder, name))
        if (!path.empty() && ::access(path.c_str(), F_OK) == 0) return true;
    return false;
}

void sayMissingResource(const std::string& folder, const std::string& name) {
    tellUser(missingResourceMessage(folder, name));
}

std::string missingResourceMessage(const std::string& folder, const std::string& name) {
    std::string message = "Cannot find " + folder + "/" + name + " in ";
    std::set<std::string> said;
    for (const std::string& holder : resourceHolders()) {
        if (holder.empty()) continue;
        const std::string where = absoluteFolder(holder);
        if (!said.insert(where).second) continue;
        if (said.size() > 1) message += ", ";
        message += where;
    }
    return message;
}

std::string programFolder() {
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string installedDataFolder() {
    const std::string folder = programFolder();
    return folder.empty() ? std::string() : folder + "/" + TARN_DATA_FROM_PROGRAM;
}

std::string buildDataFolderFor(const std::string& folder) {
    if (folder.empty()) return {};
    static const std::string buildProgramFolder = absoluteFolder(TARN_BUILD_PROGRAM_FOLDER);
    return absoluteFolder(folder) == buildProgramFolder ? std::string(TARN_BUILD_DATA_FOLDER) : std::string();
}

}  // namespace tarn
