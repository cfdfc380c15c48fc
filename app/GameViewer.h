// Which position of the game the board shows: the live one (the game as it stands, the usual
// case) or an earlier one that the player stepped back to, in a game in progress or in one
// that has ended. It knows the ply shown and answers the position and last move to draw, the
// move the list marks, and, for each step, the slide that shows it (one ply forward slides the
// move on, one ply back slides it home; a jump further slides nothing).
//
// The application owns one on the main thread: the keys, the wheel over the move list and a
// click on a move call the steps with the game's record; every change of the game (a move,
// a take back, a new game) calls followGame, which shows the live position again. Plain
// values only: no window, no drawing.
#pragma once

#include "rules/Game.h"
#include "rules/GameRecord.h"
#include "rules/Move.h"

#include <cstddef>
#include <optional>

namespace tarn {

// What a step shows on its way: nothing, the move played forward, or the move taken home.
struct ViewStep {
    enum class Kind { None, Forward, Back };
    Kind kind = Kind::None;
    Move move;              // the move that slides
    bool changed = false;   // another ply is shown
};

class GameViewer {
public:
    // The board follows the game again, at its live position (any change of the game).
    void followGame() { live_ = true; }
    bool live() const { return live_; }
    // The ply shown: the moves played up to the position drawn (the record's length when live).
    std::size_t shownPly(const GameRecord& record) const;
    // The position drawn, with its last move (the game itself when live).
    const Game& shownGame(const GameRecord& record) const;
    // The move the list marks: the one that led to the position shown; none at the start.
    std::optional<std::size_t> markedMove(const GameRecord& record) const;

    // Steps: one ply back or forward, to the start, to the end (live), or to the position
    // after move `index` of the list. Stepping forward onto the last ply is live again.
    ViewStep back(const GameRecord& record) { return show(record, shownPly(record) == 0 ? 0 : shownPly(record) - 1); }
    ViewStep forward(const GameRecord& record) { return show(record, shownPly(record) + 1); }
    ViewStep toStart(const GameRecord& record) { return show(record, 0); }
    ViewStep toEnd(const GameRecord& record) { return show(record, record.moves().size()); }
    ViewStep afterMove(const GameRecord& record, std::size_t index) { return show(record, index + 1); }
    // Shows the position after `ply` moves (held within the game).
    ViewStep show(const GameRecord& record, std::size_t ply);

private:
    bool live_ = true;
    std::size_t ply_ = 0;  // while not live; always below the record's length then
};

}  // namespace tarn
