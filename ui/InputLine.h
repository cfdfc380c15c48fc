// The line at the bottom of the window that shows the move being typed, with a caret, and the
// reason when a typed move was refused. The application draws it on the main thread at the
// end of a scene frame, before the menus, while the line holds text or a message; it sets up
// its own projection (the window as the unit square) and restores it.
#pragma once

#include <string>

namespace tarn {

// Height of the band, as a fraction of the window's height.
inline constexpr double inputLineHeight = 0.06;

// A dark translucent band across the bottom; on it the text in white followed by a caret,
// then the message in orange. The em dash of a message is drawn with its own glyph.
void drawInputLine(const std::string& text, const std::string& message);

}  // namespace tarn
