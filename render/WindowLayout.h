// How a window of any size is shared between the board and the move list, so that the list
// never lies over the board or its pieces and its letters stay readable at every size.
// Where the window is wide enough for the board at full size beside a column of the list, the
// list stands in that column at the right and the board is centred in the rest; otherwise the
// list stands in the top-left corner, one move a line, and the board is drawn small enough
// (when it must be) to stay clear of it, the pieces that may stand on it included.
//
// Pure arithmetic, no OpenGL: applyCamera (render/Camera.h) frames the board with it, the move
// list (ui/MoveListPanel.h) takes its box and letter size from it, on any thread.
#pragma once

#include "render/PartialPresent.h"

namespace tarn {

struct WindowLayout {
    int width = 0, height = 0;
    bool listBeside = false;  // a column at the right; else the top-left corner
    PixelBox list;            // the list's panel, window pixels from the bottom left
    double em = 0;            // the list's letter size (an em) in pixels
    double lineStep = 0;      // pixels from one line's baseline to the next
    double padding = 0;       // from the panel's edges to its text
    int lines = 0;            // text lines the panel holds
    // Where the board is centred, in normalised device x (-1 the window's left edge): 0, or
    // left of the middle when the list stands beside it.
    double boardCentreX = 0;
    // Width over height of the part of the window the board is fitted into.
    double boardAspect = 0;
};

// The list's columns, in ems: "100." and the longest moves ("exd8=Q+", "Qh4xe1#") with a gap.
inline constexpr double listNumberEms = 2.4;
inline constexpr double listMoveEms = 4.3;
// The list's smallest and largest em in pixels: digits and capitals stand about 0.65 em tall,
// so the smallest keeps them over 10 pixels high.
inline constexpr double listMinEm = 16;
inline constexpr double listMaxEm = 18.2;

WindowLayout windowLayout(int width, int height);

// The factor (0.3 to 1) by which the board is drawn smaller than its full size at that tilt
// (degrees added to the camera's 42) in the window of `layout`: 1 where the board with its
// frame and the kings on its end ranks fit its part of the window, and the board and any piece
// on it stay clear of the list in the corner.
double boardFit(const WindowLayout& layout, double pitch);

}  // namespace tarn
