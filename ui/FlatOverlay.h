// Flat drawing over the finished scene: the typed-move line and the move list set up the same
// state for their panels. A `FlatOverlay` lives for one panel's drawing on the main thread: it
// saves the state it changes, sets a 2D projection of `width` × `height` units with the origin
// at the bottom left, turns off lighting, depth, texturing and culling, turns on ordinary
// alpha blending, and puts everything back when it goes out of scope.
#pragma once

namespace tarn {

class FlatOverlay {
public:
    FlatOverlay(double width, double height);
    ~FlatOverlay();
    FlatOverlay(const FlatOverlay&) = delete;
    FlatOverlay& operator=(const FlatOverlay&) = delete;
};

}  // namespace tarn
