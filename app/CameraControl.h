// The camera's angles as the person turns them: a drag with the right button turns the board
// (the pointer grabbed and hidden meanwhile, and put back where the drag began), and Home or a
// double click of the right button turns it back to the side that should face the player.
// The View it turns belongs to the application, which draws and picks through it.
// Main thread only.
#pragma once

#include "app/Match.h"
#include "render/Camera.h"

#include <cstdint>

namespace tarn {

class CameraControl {
public:
    // Two presses of the right button at most this far apart make a double click.
    static constexpr std::uint32_t doubleClickMs = 400;

    explicit CameraControl(View& view) : view_(view) {}

    // A press of the right button at `now` (ms): true when it completes a double click, which
    // a third press does not extend.
    bool rightPressed(std::uint32_t now);
    // A right-button drag begins at the pointer's place: the board turns with the motions.
    void startTurning(int x, int y);
    bool turning() const { return turning_; }
    // Turns the board by a motion of the drag; false, doing nothing, while no drag runs.
    bool drag(int dx, int dy);
    // Ends the drag, the pointer back where it began; false if none ran.
    bool stopTurning();

    // A new game's view: from the side of the person who plays, White's when both or neither
    // are people.
    void fromPersonsSide(const Match* match);
    // White's view from rank 1 or Black's from rank 8, for the side to move.
    void fromSideToMove(const Match* match);
    // Home's and the double click's view: the person's side against the computer (also while
    // the computer thinks), else the side to move's.
    void turnBack(const Match* match);

private:
    View& view_;
    bool turning_ = false;
    std::uint32_t lastRightPress_ = 0;
};

}  // namespace tarn
