// The square cursor that the arrow keys move, for playing without a pointer. "Up" is always
// away from the viewer, so the step an arrow makes on the board follows the board's turn
// (yaw): at yaw 0 Up goes toward rank 8, at 180 toward rank 1. The application shows the
// cursor on the first arrow press, hides it when the pointer moves (the last one moved
// decides), and acts on its square with Return or space as a click would. Main thread only.
#pragma once

#include <functional>
#include <utility>

#include "rules/Square.h"

namespace tarn {

enum class CursorKey { Up, Down, Left, Right };

// The (file, rank) step that moves one square in the key's direction as seen on the screen
// with the board turned by `yaw` degrees: of the four board directions, the one that points
// most nearly that way.
std::pair<int, int> cursorStep(CursorKey key, double yaw);

class KeyboardCursor {
public:
    bool visible() const { return visible_; }
    Square square() const { return square_; }

    void show(Square at) {
        square_ = at;
        visible_ = true;
    }
    void hide() { visible_ = false; }
    // One step in the key's direction, taken only onto a square that `allowed` accepts (the
    // board, or the promotion pieces while one is chosen); true if the cursor moved.
    bool step(CursorKey key, double yaw, const std::function<bool(Square)>& allowed);

private:
    Square square_;
    bool visible_ = false;
};

}  // namespace tarn
