// What the board shows to help a person choose a move: the legal targets of the held piece,
// glowing faintly (a soft blue disc on a quiet move's square, an orange-red square with a
// brighter rim where the move captures), and the computer's suggested move as a blue arrow.
// The application calls both on the main thread in each scene frame, with the game camera
// applied, after the board and its shadows and before the pieces, so that the pieces stand
// over the glow. Neither writes depth; both leave lighting on, blending and texturing off.
#pragma once

#include "rules/Move.h"
#include "rules/MoveTargets.h"

namespace tarn {

// The glow colours, red, green and blue; tests tell the two kinds apart by them.
inline constexpr float quietGlow[3] = {0.35f, 0.75f, 1.0f};
inline constexpr float captureGlow[3] = {1.0f, 0.4f, 0.15f};
inline constexpr float hintArrowColour[4] = {0.3f, 0.55f, 1.0f, 0.75f};
inline constexpr float hintSquareAlpha = 0.3f;  // the hint's two squares, tinted in its colour

// Glows on the target squares.
void drawMoveHints(const MoveTargets& targets);
// A square marked as the hover highlight marks it, anywhere in the board plane (the keyboard
// cursor on a promotion piece beside the board).
void drawSquareMark(Square s);
// The suggested move as an arrow, drawn like the last-move arrow in the hint's colour, over its
// two squares tinted faintly in that colour.
void drawHintArrow(const Move& move);

}  // namespace tarn
