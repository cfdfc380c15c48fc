// ComputerPlayer: one full-window search from the game's position.
#include "players/ComputerPlayer.h"

#include "platform/ProcessorClaim.h"
#include "players/Search.h"
#include "players/SearchLog.h"

namespace tarn {

void ComputerPlayer::chooseMove(const Game& game) {
    Move best;
    const Position position = game.position();
    const std::int32_t searchDepth = depth();
    choosingAt(searchDepth);
    const SearchTimer timer;
    {
        const ProcessorClaim claim;
        search(position, colour(), searchDepth, best, &stop_);
    }
    if (!stopRequested()) timer.record(position, colour(), searchDepth, best);
    storeMove(stopRequested() ? Move() : best);
}

}  // namespace tarn
