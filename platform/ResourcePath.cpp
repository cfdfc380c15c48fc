// Resource lookup in the two places next to the working directory, and the program's folder.
#include "platform/ResourcePath.h"

#include <climits>
#include <unistd.h>

namespace tarn {

std::array<std::string, 2> resourcePaths(const std::string& folder, const std::string& name) {
    return {"../" + folder + "/" + name, folder + "/" + name};
}

bool loadResource(const std::string& folder, const std::string& name,
                  const std::function<bool(const std::string&)>& load) {
    for (const std::string& path : resourcePaths(folder, name))
        if (load(path)) return true;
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

}  // namespace tarn
