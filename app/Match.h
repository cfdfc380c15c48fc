// The two players of a game with the game they play. playMove is the one gate through which
// a move enters the game: a move from a player that is not a computer is tested for
// legality first. Used on the main thread only, and only while no think thread runs.
#pragma once

#include <memory>

#include "players/ChessPlayer.h"
#include "rules/Game.h"

namespace tarn {

class Match {
public:
    // Takes both players, tells each its colour and starts a new game.
    Match(std::unique_ptr<ChessPlayer> white, std::unique_ptr<ChessPlayer> black);

    // White's player when White is to move, else Black's.
    ChessPlayer& currentPlayer() const { return game_.whiteToMove() ? *white_ : *black_; }
    ChessPlayer& whitePlayer() const { return *white_; }
    ChessPlayer& blackPlayer() const { return *black_; }
    const Game& game() const { return game_; }

    // Plays the move when both squares are on the board and, unless the current player is a
    // computer, it names the piece on its from-square and is legal; otherwise returns false
    // and leaves the game unchanged.
    [[nodiscard]] bool playMove(const Move& move);
    // A new game, then onNewGame to both players.
    void newGame();
    // onStart to both players, once the first game is set up.
    void start();
    // Releases the player of that side and keeps the new one (whose setWhite the caller made).
    void replaceWhite(std::unique_ptr<ChessPlayer> player) { white_ = std::move(player); }
    void replaceBlack(std::unique_ptr<ChessPlayer> player) { black_ = std::move(player); }

private:
    std::unique_ptr<ChessPlayer> white_;
    std::unique_ptr<ChessPlayer> black_;
    Game game_;
};

}  // namespace tarn
