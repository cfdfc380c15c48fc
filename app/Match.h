// The two players of a game with the game they play. playMove is the one gate through which
// a move enters the game: a move from a player that is not a computer is tested for
// legality first. Used on the main thread only, and only while no think thread runs.
#pragma once

#include <memory>

#include "players/ChessPlayer.h"
#include "rules/Game.h"
#include "rules/GameRecord.h"

namespace tarn {

class Match {
public:
    // Takes both players, tells each its colour and starts a new game.
    Match(std::unique_ptr<ChessPlayer> white, std::unique_ptr<ChessPlayer> black);

    // White's player when White is to move, else Black's.
    ChessPlayer& currentPlayer() const { return game().whiteToMove() ? *white_ : *black_; }
    ChessPlayer& whitePlayer() const { return *white_; }
    ChessPlayer& blackPlayer() const { return *black_; }
    const Game& game() const { return record_.game(); }
    // The whole game from its start, for take back and the records.
    const GameRecord& record() const { return record_; }

    // Plays the move when both squares are on the board and, unless the current player is a
    // computer, it names the piece on its from-square and is legal; otherwise returns false
    // and leaves the game unchanged.
    [[nodiscard]] bool playMove(const Move& move);
    // A new game, then onNewGame to both players.
    void newGame();
    // Continues a game from its record (a set-up position, a restored or loaded game), then
    // onGameReset to both players.
    void setRecord(const GameRecord& record);
    // How many moves a take back undoes: back to and including the last move a person made,
    // so that a person is to move again (one between people, two against the computer when
    // it has replied, one while it thinks); 0 when no person has made a move in this game.
    int pliesToTakeBack() const;
    // Takes back the last `plies` moves (GameRecord::takeBack), then onGameReset to both
    // players; how many were taken back.
    int takeBack(int plies);
    // The side to move gives the game up.
    void resign() { record_.resign(game().sideToMove()); }
    // onStart to both players, once the first game is set up.
    void start();
    // Releases the player of that side and keeps the new one (whose setWhite the caller made).
    void replaceWhite(std::unique_ptr<ChessPlayer> player) { white_ = std::move(player); }
    void replaceBlack(std::unique_ptr<ChessPlayer> player) { black_ = std::move(player); }

private:
    std::unique_ptr<ChessPlayer> white_;
    std::unique_ptr<ChessPlayer> black_;
    GameRecord record_;
};

}  // namespace tarn
