// The captions of the scene ("Thinking", "White to move"): one line of large text near the top
// of the window, on a plane in front of the board. Drawn on the main thread after the scene,
// with the font registered; replaces the modelview matrix and leaves depth testing on.
#pragma once

namespace tarn {

// Draws the caption in the given colour (alpha blended).
void drawSceneCaption(const char* text, float red, float green, float blue, float alpha);

}  // namespace tarn
