// What the board input asks of the picture: what the pointer is on at a window pixel. The
// application's ScenePicker answers from the scene as drawn; the input's tests answer from a
// table. Main thread only.
#pragma once

#include <functional>

#include "rules/Square.h"

namespace tarn {

// The answer for one pixel: the square that counts there, and where the pointer's ray meets the
// board plane (a held piece is drawn over that point).
struct PointerHit {
    Square square;
    float boardX = 0;
    float boardZ = 0;
    bool operator==(const PointerHit&) const = default;
};

class BoardPicking {
public:
    virtual ~BoardPicking() = default;
    // With nothing held: the square of the piece drawn at pixel (x, y), else the square of the
    // board plane under it (possibly off the board).
    virtual PointerHit pointAt(int x, int y) = 0;
    // With the piece on `held` in hand: the square a click at (x, y) means. isTarget holds for
    // the squares where a click on the board acts (the piece's targets and its own square).
    // The held piece takes no click; a piece drawn there takes it when it is a target or when
    // the board square under it is none; otherwise the board square does.
    virtual PointerHit aimAt(int x, int y, Square held, const std::function<bool(Square)>& isTarget) = 0;
};

}  // namespace tarn
