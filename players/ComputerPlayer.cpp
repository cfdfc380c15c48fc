// ComputerPlayer: one full-window search from the game's position.
#include "players/ComputerPlayer.h"

#include "players/Search.h"

namespace tarn {

void ComputerPlayer::chooseMove(const Game& game) {
    Move best;
    const Position position = game.position();
    search(position, colour(), depth(), best, &stop_);
    storeMove(stopRequested() ? Move() : best);
}

}  // namespace tarn
