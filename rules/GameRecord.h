// The record of one game from its start: where it began (the initial position or a set-up
// one), every move played, the game as it stood before each move, and a resignation if
// there was one. A timed game also keeps its time control, each move's remaining time on the
// mover's clock, and the flag that fell if one did. Moves are taken back by restoring the game as it stood, so a take back
// gives exactly the game before those moves: position, rights, counters, repetition history,
// last move and check. Like Game, a plain value used on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/ChessClock.h"
#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

// How a game came to `end`, in the words of a PGN record's Termination tag: "checkmate",
// "stalemate", "insufficient material", "fifty-move rule", "threefold repetition"; empty for
// a game that goes on.
const char* endingName(GameEnd end);

class GameRecord {
public:
    GameRecord() { newGame(); }

    // A game from the initial position, untimed.
    void newGame();
    // A game from a set-up position (read from FEN) with its counters, untimed.
    void setUp(const Position& position, Colour toMove, std::int32_t halfMoveClock, std::int32_t fullMoveNumber);
    // The game is played with this time control (set before its first move).
    void setTimeControl(TimeControl control) { timeControl_ = control; }
    // Plays a move the caller has accepted (Game::makeMove), with the time left on the mover's
    // clock after it (kept only when the game is timed).
    void play(const Move& move, std::optional<Millis> moverClock = std::nullopt);
    // The time left on the mover's clock after the last move, once its clock was pressed.
    void setLastMoveClock(Millis moverClock) {
        if (!clocks_.empty() && timeControl_.timed()) clocks_.back() = moverClock;
    }
    // Takes back the last `plies` moves, or as many as there are; returns how many were taken
    // back. A resignation, a fallen flag or an agreed draw is withdrawn with them.
    int takeBack(int plies);
    // The side to move gives the game up.
    void resign(Colour side) { resigned_ = side; }
    // That side's flag has fallen: it loses unless the other side could not mate by any
    // series of moves (canEverMate), which is a draw.
    void timeOut(Colour side) { timedOut_ = side; }
    // Both sides have agreed to a draw.
    void agreeDraw() { drawAgreed_ = true; }

    const Game& game() const { return game_; }
    const std::vector<Move>& moves() const { return moves_; }
    // The game as it stood before move i (0 for the first).
    const Game& before(std::size_t i) const { return before_[i]; }
    bool fromPosition() const { return fromPosition_; }
    // The starting position in FEN, with its counters.
    const std::string& startFen() const { return startFen_; }
    std::optional<Colour> resigned() const { return resigned_; }
    TimeControl timeControl() const { return timeControl_; }
    // The time left on the mover's clock after move i, where known.
    const std::vector<std::optional<Millis>>& clocks() const { return clocks_; }
    // The time left to a side as the clock stood after the last move: its own last move's
    // remaining time, or the time control's base before it has moved (or where unknown).
    Millis clockAfterLastMove(Colour side) const;
    // The side whose flag fell, if one did.
    std::optional<Colour> timedOut() const { return timedOut_; }
    // A fallen flag drew the game: the other side could not have mated.
    bool timeOutDrawn() const;
    bool drawAgreed() const { return drawAgreed_; }

    // Over by a rule, by resignation, on time or by agreement.
    bool isOver() const {
        return resigned_.has_value() || timedOut_.has_value() || drawAgreed_ || game_.ending() != GameEnd::None;
    }
    // "1-0", "0-1", "1/2-1/2", or "*" while the game goes on.
    std::string result() const;
    // How it ended: "checkmate", "stalemate", "insufficient material", "fifty-move rule",
    // "threefold repetition", "resigned", "time forfeit", "draw agreed"; empty while it goes on.
    std::string termination() const;

private:
    Game game_;
    std::vector<Move> moves_;
    std::vector<Game> before_;
    bool fromPosition_ = false;
    std::string startFen_;
    std::optional<Colour> resigned_;
    TimeControl timeControl_;
    std::vector<std::optional<Millis>> clocks_;  // one per move
    std::optional<Colour> timedOut_;
    bool drawAgreed_ = false;
};

}  // namespace tarn
