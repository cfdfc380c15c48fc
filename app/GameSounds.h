// The sounds of what happens in a game, beside the click and move cues: a capture, a check,
// the end of a game and a low clock. Which sound a move makes is decided here, from the game
// before and after it; ChessApp plays the sounds as it follows the game's notices, on the
// events' voice (platform/SoundCue.h), so that they sound with the move cue, not over it.
#pragma once

#include "rules/Game.h"
#include "rules/Move.h"

namespace tarn {

// The cue names, files sounds/<name>.wav beside the program.
inline constexpr const char* captureSound = "capture";
inline constexpr const char* checkSound = "check";
inline constexpr const char* gameOverSound = "gameover";
inline constexpr const char* lowClockSound = "lowclock";

// The sound of `move` played from `before` to `after`: a check (a mate too) over a capture,
// a capture (en passant included), or none for a quiet move.
const char* moveSound(const Game& before, const Move& move, const Game& after);

}  // namespace tarn
