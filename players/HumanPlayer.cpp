// HumanPlayer's wait for the move from the input handler.
#include "players/HumanPlayer.h"

#include <chrono>

namespace tarn {

void HumanPlayer::chooseMove(const Game&) {
    std::unique_lock lock(mutex_);
    if (!handedOver_) heldMove_ = Move();
    // The 50 ms timeout is only a safety net: setMove and requestStop both notify.
    while (!heldMove_.squaresOnBoard() && !stopRequested())
        waitingThink_.wait_for(lock, std::chrono::milliseconds(50));
    if (stopRequested()) {
        heldMove_ = Move();
        handedOver_ = false;
    }
}

void HumanPlayer::setMove(const Move& move) {
    {
        std::lock_guard lock(mutex_);
        heldMove_ = move;
        handedOver_ = true;
    }
    waitingThink_.notify_all();
}

}  // namespace tarn
