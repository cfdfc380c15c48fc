// Making players from the kind names of the menus ("Computer", "Human", "Engine") and from the
// kind codes stored in the settings (0 computer, 1 engine, 2 human). Anything else gives no
// player (null). A computer starts with initialDepth, the strength its side plays at; the
// application may change it later with setDepth ("Difficulty").
// An engine player is a computer player too; with no engine program (EngineProgram.h) the
// built-in computer plays in its place, at the same strength, and standard error says so.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "players/ChessPlayer.h"
#include "players/ComputerPlayer.h"

namespace tarn {

inline constexpr std::int32_t computerKindCode = 0;
inline constexpr std::int32_t engineKindCode = 1;
inline constexpr std::int32_t humanKindCode = 2;

std::unique_ptr<ChessPlayer> makePlayer(std::string_view kindName, std::int32_t initialDepth = defaultComputerDepth);
std::unique_ptr<ChessPlayer> makePlayer(std::int32_t kindCode, std::int32_t initialDepth = defaultComputerDepth);

// The kind that will play for `kindName`: "Engine" is "Computer" while there is no engine.
std::string_view playableKind(std::string_view kindName);

}  // namespace tarn
