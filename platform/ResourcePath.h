// Where the program's data files are looked for. Every resource (art, models, fonts) is
// tried first in a folder beside the working directory ("../art/back.jpg"), then in a
// folder inside it ("art/back.jpg"), then in the installed data folder that belongs to the
// program file (<prefix>/share/tarnchess/art/back.jpg for <prefix>/lib/tarnchess/tarnchess),
// and last, for the program file of a build tree only, in the repository it was built from;
// loaders call loadResource with their own load step. A file found in none of the places is
// named, with the folders looked in, on standard error and on the terminal (Terminal.h).
#pragma once

#include <array>
#include <functional>
#include <string>

namespace tarn {

// The places of `name` in `folder`, in the order they are tried; the last two are empty when
// the program has no such folder (the program file cannot be found; it is not the build's).
std::array<std::string, 4> resourcePaths(const std::string& folder, const std::string& name);

// Whether loadResource names a file that none of the places holds.
enum class MissingFile { Say, Quiet };

// Calls `load` on each place in turn until one succeeds; true if one did. When none of the
// places holds the file at all, says so (sayMissingResource) unless told to keep quiet, as a
// loader that tries again at every frame is.
bool loadResource(const std::string& folder, const std::string& name,
                  const std::function<bool(const std::string&)>& load, MissingFile missing = MissingFile::Say);

// Whether any of the places holds the file, readable or not.
bool resourceExists(const std::string& folder, const std::string& name);

// Writes missingResourceMessage on standard error and on the terminal (Terminal.h).
void sayMissingResource(const std::string& folder, const std::string& name);

// "Cannot find FOLDER/NAME in A, B, C": the absolute folders in which `folder` was looked for,
// in the order tried, each once.
std::string missingResourceMessage(const std::string& folder, const std::string& name);

// The folder that holds the running program file (from /proc/self/exe), without a
// trailing slash; empty if it cannot be found. The sound cues live in "sounds" there.
std::string programFolder();

// The installed data folder of this program file: programFolder() followed by the relative
// path from the installed program folder to the installed data folder (set by the build);
// empty when the program file cannot be found.
std::string installedDataFolder();

// The repository a build tree was made from, for a program file in `programFolder` when that
// is the build tree's own program folder (where ./play runs the game from); else empty, so an
// installed or copied program never looks there.
std::string buildDataFolderFor(const std::string& programFolder);

}  // namespace tarn
