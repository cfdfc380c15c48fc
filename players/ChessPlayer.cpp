// The shared part of every player: the guarded held move and the stop request.
#include "players/ChessPlayer.h"

namespace tarn {

Move ChessPlayer::getMove() const {
    std::lock_guard lock(mutex_);
    handedOver_ = false;  // collected: the next think must not see it again
    return heldMove_;
}

void ChessPlayer::storeMove(const Move& move) {
    {
        std::lock_guard lock(mutex_);
        heldMove_ = move;
    }
    waitingThink_.notify_all();
}

void ChessPlayer::requestStop() {
    stop_.store(true);
    // Taking the lock orders the flag before a waiter's next test, so no wake-up is lost.
    { std::lock_guard lock(mutex_); }
    waitingThink_.notify_all();
}

}  // namespace tarn
