// The folder of the repository the tests were built from, where they find the game's data
// (models, art, fonts, sounds) and their own fixtures. Only SourceDir.cpp carries the path in
// its compile line, so every other test file compiles the same in any clone and a compiler
// cache made by one clone serves the next.
#pragma once

#include <string>

namespace tarn::test {

const std::string& sourceDir();

}  // namespace tarn::test
