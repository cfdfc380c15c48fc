// Where the program's data files are looked for. Every resource (art, models, fonts) is
// tried first in a folder beside the working directory ("../art/back.jpg"), then in a
// folder inside it ("art/back.jpg"), and last in the installed data folder that belongs to
// the program file (<prefix>/share/tarnchess/art/back.jpg for <prefix>/lib/tarnchess/tarnchess);
// loaders call loadResource with their own load step.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace tarn {

// The places of `name` in `folder`, in the order they are tried; the last is empty when the
// program file cannot be found.
std::array<std::string, 3> resourcePaths(const std::string& folder, const std::string& name);

// Calls `load` on each place in turn until one succeeds; true if one did.
bool loadResource(const std::string& folder, const std::string& name,
                  const std::function<bool(const std::string&)>& load);

// The folder that holds the running program file (from /proc/self/exe), without a
// trailing slash; empty if it cannot be found. The sound cues live in "sounds" there.
std::string programFolder();

// The installed data folder of this program file: programFolder() followed by the relative
// path from the installed program folder to the installed data folder (set by the build);
// empty when the program file cannot be found.
std::string installedDataFolder();

}  // namespace tarn
