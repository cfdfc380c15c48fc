// The game's clocks against the steady clock.
#include "app/GameClock.h"

#include <algorithm>

#include "players/ComputerPlayer.h"

namespace tarn {

GameClock::GameClock() : now_(steadyMillis) {}

void GameClock::setFrom(const GameRecord& record) {
    clock_ = ChessClock(record.timeControl());
    if (!clock_.timed()) return;
    // One reading serves both sides, so that their times are set at the same instant.
    const Millis t = now();
    clock_.setRemaining(White, record.clockAfterLastMove(White), t);
    clock_.setRemaining(Black, record.clockAfterLastMove(Black), t);
}

void GameClock::startTurn(Colour side) {
    if (!clock_.timed() || clock_.running()) return;
    clock_.start(side, now());
}

std::optional<ThinkTime> GameClock::thinkTime(Colour side) const {
    if (!clock_.timed()) return std::nullopt;
    const Millis t = now();
    return ThinkTime{clock_.remaining(side, t), clock_.remaining(opponent(side), t), clock_.control().increment};
}

std::optional<Millis> GameClock::press(Millis chosenAt) {
    if (!clock_.timed() || !clock_.running()) return std::nullopt;
    // Read before the press, which hands the running clock to the other side.
    const Colour mover = *clock_.running();
    const Millis t = now();
    // A choice time later than now is cut to now. With a move chosen at 1000 and played at 1200,
    // the mover is charged up to 1000 and the opponent's clock runs from 1200.
    if (!clock_.press(std::min(chosenAt, t), t)) return std::nullopt;
    return clock_.remaining(mover, t);
}

std::optional<Colour> GameClock::flagFallen(Millis at) const {
    if (!clock_.flagFallen(at)) return std::nullopt;
    return clock_.running();
}

}  // namespace tarn
