// The process-wide table of the openings' names, read once at start from the classification
// that Debian's pgn-extract installs. An absent or damaged file gives an empty table and no
// message: the games are then filed without an opening's name. Loaded on the main thread
// before any other thread starts, read-only afterwards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/EcoTable.h"

namespace tarn {

inline constexpr const char* debianEcoFile = "/usr/share/pgn-extract/eco.pgn";

// Reads the table from `path`; an empty table when it cannot be read.
void loadOpenings(const std::string& path = debianEcoFile);
// The table as loaded (empty before).
const EcoTable& openings();
// The opening of a game from the initial position, by the loaded table.
std::optional<EcoEntry> openingOf(const std::vector<Move>& moves);

}  // namespace tarn
