// The record of one game from its start: where it began (the initial position or a set-up
// one), every move played, the game as it stood before each move, and a resignation if
// there was one. Moves are taken back by restoring the game as it stood, so a take back
// gives exactly the game before those moves: position, rights, counters, repetition history,
// last move and check. Like Game, a plain value used on the main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

    // A game from the initial position.
    void newGame();
    // A game from a set-up position (read from FEN) with its counters.
    void setUp(const Position& position, Colour toMove, std::int32_t halfMoveClock, std::int32_t fullMoveNumber);
    // Plays a move the caller has accepted (Game::makeMove).
    void play(const Move& move);
    // Takes back the last `plies` moves, or as many as there are; returns how many were taken
    // back. A resignation is withdrawn with them.
    int takeBack(int plies);
    // The side to move gives the game up.
    void resign(Colour side) { resigned_ = side; }

    const Game& game() const { return game_; }
    const std::vector<Move>& moves() const { return moves_; }
    // The game as it stood before move i (0 for the first).
    const Game& before(std::size_t i) const { return before_[i]; }
    bool fromPosition() const { return fromPosition_; }
    // The starting position in FEN, with its counters.
    const std::string& startFen() const { return startFen_; }
    std::optional<Colour> resigned() const { return resigned_; }

    // Over by a rule or by resignation.
    bool isOver() const { return resigned_.has_value() || game_.ending() != GameEnd::None; }
    // "1-0", "0-1", "1/2-1/2", or "*" while the game goes on.
    std::string result() const;
    // How it ended: "checkmate", "stalemate", "insufficient material", "fifty-move rule",
    // "threefold repetition", "resigned"; empty while it goes on.
    std::string termination() const;

private:
    Game game_;
    std::vector<Move> moves_;
    std::vector<Game> before_;
    bool fromPosition_ = false;
    std::string startFen_;
    std::optional<Colour> resigned_;
};

}  // namespace tarn
