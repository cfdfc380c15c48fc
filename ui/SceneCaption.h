// The captions of the scene ("Thinking", "White to move", the result of a game that has ended): one line of large text near the top
// of the window, on a plane in front of the board. Drawn on the main thread after the scene,
// with the font registered; replaces the modelview matrix and leaves depth testing on.
#pragma once

#include "render/PartialPresent.h"

namespace tarn {

// Draws the caption in the given colour (alpha blended).
void drawSceneCaption(const char* text, float red, float green, float blue, float alpha);
// The same at the same height, smaller and centred across the window (a line as long as a
// game's result).
void drawCentredSceneCaption(const char* text, float red, float green, float blue, float alpha);
// The box of window pixels that drawSceneCaption(text, ...) can touch with the projection,
// viewport and font now current, a little wider and taller than the glyphs; clipped to the
// viewport.
PixelBox sceneCaptionArea(const char* text);

}  // namespace tarn
