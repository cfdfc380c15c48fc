// The ply shown, and the slide of each step.
#include "app/GameViewer.h"

#include <algorithm>

namespace tarn {

std::size_t GameViewer::shownPly(const GameRecord& record) const {
    const std::size_t end = record.moves().size();
    // A record shorter than the ply kept (which every change of the game forestalls through
    // followGame) shows its end.
    return live_ ? end : std::min(ply_, end);
}

const Game& GameViewer::shownGame(const GameRecord& record) const {
    const std::size_t ply = shownPly(record);
    return ply == record.moves().size() ? record.game() : record.before(ply);
}

std::optional<std::size_t> GameViewer::markedMove(const GameRecord& record) const {
    const std::size_t ply = shownPly(record);
    if (ply == 0) return std::nullopt;
    return ply - 1;
}

ViewStep GameViewer::show(const GameRecord& record, std::size_t ply) {
    const std::size_t end = record.moves().size();
    ply = std::min(ply, end);
    const std::size_t from = shownPly(record);
    live_ = ply == end;
    ply_ = ply;
    ViewStep step;
    step.changed = ply != from;
    if (ply == from + 1) {
        step.kind = ViewStep::Kind::Forward;
        step.move = record.moves()[from];
    } else if (ply + 1 == from) {
        step.kind = ViewStep::Kind::Back;
        step.move = record.moves()[ply];
    }
    return step;
}

}  // namespace tarn
