// Resource lookup in the two places next to the working directory and the installed data
// folder, and the program's folder.
#include "platform/ResourcePath.h"

#include <climits>
#include <unistd.h>

// TARN_DATA_FROM_PROGRAM, the path from the installed program folder to the installed data
// folder, comes from the build's install layout. A program that is not installed has no such
// folder beside it, so the third place simply finds nothing.

namespace tarn {

std::array<std::string, 3> resourcePaths(const std::string& folder, const std::string& name) {
    const std::string installed = installedDataFolder();
    return {"../" + folder + "/" + name, folder + "/" + name,
            installed.empty() ? std::string() : installed + "/" + folder + "/" + name};
}

bool loadResource(const std::string& folder, const std::string& name,
                  const std::function<bool(const std::string&)>& load) {
    for (const std::string& path : resourcePaths(folder, name))
        if (!path.empty() && load(path)) return true;
    return false;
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

}  // namespace tarn
