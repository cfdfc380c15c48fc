// The board turned by the right button and turned back by Home or a double click.
#include "app/CameraControl.h"

#include <SDL/SDL.h>

namespace tarn {

bool CameraControl::rightPressed(std::uint32_t now) {
    const bool doubleClick = lastRightPress_ != 0 && now - lastRightPress_ <= doubleClickMs;
    lastRightPress_ = doubleClick ? 0 : now;
    return doubleClick;
}

void CameraControl::startTurning(int x, int y) {
    turning_ = true;
    view_.pointerX = x;
    view_.pointerY = y;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_WM_GrabInput(SDL_GRAB_ON);
}

bool CameraControl::drag(int dx, int dy) {
    if (turning_) rotateByDrag(view_, dx, dy);
    return turning_;
}

bool CameraControl::stopTurning() {
    if (!turning_) return false;
    turning_ = false;
    SDL_ShowCursor(SDL_ENABLE);
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_WarpMouse(static_cast<Uint16>(view_.pointerX), static_cast<Uint16>(view_.pointerY));
    return true;
}

void CameraControl::fromPersonsSide(const Match* match) {
    const bool blackOnly = match && match->blackPlayer().isHuman() && !match->whitePlayer().isHuman();
    view_.yaw = blackOnly ? 180 : 0;
    view_.pitch = 0;
}

void CameraControl::fromSideToMove(const Match* match) {
    view_.yaw = match && !match->game().whiteToMove() ? 180 : 0;
    view_.pitch = 0;
}

// A person playing the computer wants their own side back; between two people (or two
// computers) the side to move is the one at the board.
void CameraControl::turnBack(const Match* match) {
    if (match && match->whitePlayer().isHuman() != match->blackPlayer().isHuman()) fromPersonsSide(match);
    else fromSideToMove(match);
}

}  // namespace tarn
