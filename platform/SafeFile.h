// Files the game keeps, written so that a crash or power loss at any moment leaves either the
// old copy or the new one, never a mixture: the whole new text goes to a temporary file in
// the same folder, which is flushed to disk and renamed over the old one, and the folder is
// flushed after the rename. Reading is bounded. Any thread; no state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn {

// Makes the folder and its missing parents (mode 0700 for new ones, as XDG asks).
[[nodiscard]] bool makeFolders(const std::string& folder, std::string& error);

// Replaces the file's contents with `contents`, making its folder if needed. False, with a
// one-line reason in `error`, if it could not; the old file is then untouched.
[[nodiscard]] bool writeFileSafely(const std::string& path, std::string_view contents, std::string& error);

enum class ReadResult { Read, Missing, Failed };

// The whole file into `contents` if it holds at most `limit` bytes; Missing if there is no
// such file, Failed (with a reason) if it cannot be read or is larger.
ReadResult readWholeFile(const std::string& path, std::size_t limit, std::string& contents, std::string& error);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

}  // namespace tarn
