// The players of a fresh game at start-up, made from the settings: each side's stored kind at
// that side's stored strength. The first search may begin before the menus' start-up events
// have set the strengths again, so each player must already play at its own. Main thread.
#pragma once

#include <memory>

#include "players/ChessPlayer.h"
#include "rules/Types.h"

namespace tarn {

// The stored kind of `side` at its stored strength; null for a kind that is no player.
std::unique_ptr<ChessPlayer> storedPlayer(Colour side);

}  // namespace tarn
