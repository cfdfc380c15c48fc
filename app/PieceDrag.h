// Drag and drop of a held piece. A left press that takes a piece up starts watching the
// pointer; once it has gone more than `threshold` pixels from the press with the button still
// down, the release puts the piece down where the pointer is. Closer than that, press and
// release are one click (a hand's jitter included) and the piece stays held for a second
// click. The application calls press, moveTo and release from its input handling and cancel
// whenever the piece leaves the hand some other way. Main thread only.
#pragma once

namespace tarn {

class PieceDrag {
public:
    // Pixels, straight-line, from the press; a click that wobbles by this much is still a click.
    static constexpr int threshold = 5;

    // A left press at (x, y) has just taken a piece up.
    void press(int x, int y) {
        pressed_ = true;
        dragged_ = false;
        pressX_ = x;
        pressY_ = y;
    }
    // The pointer moved to (x, y); `leftDown` is the left button's state in the motion.
    void moveTo(int x, int y, bool leftDown) {
        if (!pressed_) return;
        if (!leftDown) {  // the release went elsewhere (outside the window): no drag
            cancel();
            return;
        }
        if (far(x, y)) dragged_ = true;
    }
    // The left button's release at (x, y): true when it ends a drag, so the piece is put down
    // there. Either way the watch ends.
    bool release(int x, int y) {
        const bool drop = pressed_ && (dragged_ || far(x, y));
        cancel();
        return drop;
    }
    void cancel() { pressed_ = dragged_ = false; }
    // The left button is down on a piece it took up and the pointer has gone far enough.
    bool dragging() const { return pressed_ && dragged_; }

private:
    bool far(int x, int y) const {
        const long long dx = x - pressX_, dy = y - pressY_;
        return dx * dx + dy * dy > threshold * threshold;
    }
    bool pressed_ = false;
    bool dragged_ = false;
    int pressX_ = 0, pressY_ = 0;
};

}  // namespace tarn
