// ComputerPlayer: one full-window search from the game's position.
#include "players/ComputerPlayer.h"

#include <chrono>

#include "platform/ProcessorClaim.h"
#include "players/Search.h"
#include "players/SearchLog.h"

namespace tarn {

std::int64_t steadyMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ComputerPlayer::chooseMove(const Game& game) {
    Move best;
    const Position position = game.position();
    const std::int32_t searchDepth = depth();
    // Noted before the search begins, so moveStrength names the depth this move was chosen at even
    // if setDepth changes the strength meanwhile.
    choosingAt(searchDepth);
    const SearchTimer timer;
    {
        const ProcessorClaim claim;
        if (thinkTime())
            searchWithin(position, colour(), searchDepth, thinkBudget(searchDepth, *thinkTime()), steadyMillis, best,
                         &stop_);
        else
            search(position, colour(), searchDepth, best, &stop_);
    }
    // The stop flag is read again for the store: a stop that comes after the record still leaves
    // the held move empty, never a half-searched one.
    if (!stopRequested()) timer.record(position, colour(), searchDepth, best);
    storeMove(stopRequested() ? Move() : best);
}

}  // namespace tarn
