// Where the program's data files are looked for. Every resource (art, models, fonts) is
// tried first in a folder beside the working directory ("../art/back.jpg") and then in a
// folder inside it ("art/back.jpg"); loaders call loadResource with their own load step.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace tarn {

// The two places of `name` in `folder`, in the order they are tried.
std::array<std::string, 2> resourcePaths(const std::string& folder, const std::string& name);

// Calls `load` on each place in turn until one succeeds; true if one did.
bool loadResource(const std::string& folder, const std::string& name,
                  const std::function<bool(const std::string&)>& load);

// The folder that holds the running program file (from /proc/self/exe), without a
// trailing slash; empty if it cannot be found. The sound cues live in "sounds" there.
std::string programFolder();

}  // namespace tarn
