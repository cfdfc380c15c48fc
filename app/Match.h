// The two players of a game with the game they play. playMove is the one gate through which
// a move enters the game: a move from a player that is not a computer is tested for
// legality first. The moves played and taken back here go to the move log (MoveLog.h). Used
// on the main thread only, and only while no think thread runs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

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
    // onGameReset to both players. `strengths` are its moves' (see strengths(); a move not
    // named there counts as a person's); the sides begin it at their players' strengths now.
    void setRecord(const GameRecord& record, std::vector<std::int32_t> strengths = {});
    // The strength each move of the game was played at: the computer's (1 to 4) for a
    // computer's move, 0 for a person's. A strength changed during a game changes the moves
    // after it, never those played.
    const std::vector<std::int32_t>& strengths() const { return strengths_; }
    // A side's strength when the game began (0 for a person).
    std::int32_t openingStrength(Colour side) const { return opening_[side == White ? 0 : 1]; }
    // How many moves a take back undoes: back to and including the last move a person made,
    // so that a person is to move again (one between people, two against the computer when
    // it has replied, one while it thinks); 0 when no person has made a move in this game.
    int pliesToTakeBack() const;
    // Takes back the last `plies` moves (GameRecord::takeBack), with the move log's line
    // naming them, then onGameReset to both players; how many were taken back.
    int takeBack(int plies);
    // The side to move gives the game up.
    void resign() { record_.resign(game().sideToMove()); }
    // The game (new, with no move yet) is played with this clock.
    void setTimeControl(TimeControl control) { record_.setTimeControl(control); }
    // The mover's time left after the last move (GameRecord::setLastMoveClock).
    void setLastMoveClock(Millis moverClock) { record_.setLastMoveClock(moverClock); }
    // The side to move has run out of time.
    void timeOut() { record_.timeOut(game().sideToMove()); }
    // The two sides have agreed to a draw.
    void agreeDraw() { record_.agreeDraw(); }
    // onStart to both players, once the first game is set up.
    void start();
    // Releases the player of that side and keeps the new one (whose setWhite the caller made).
    void replaceWhite(std::unique_ptr<ChessPlayer> player) { white_ = std::move(player); }
    void replaceBlack(std::unique_ptr<ChessPlayer> player) { black_ = std::move(player); }

private:
    // A move accepted, with its log line and the strength it was chosen at.
    void play(const Move& move, std::int32_t strength);

    std::unique_ptr<ChessPlayer> white_;
    std::unique_ptr<ChessPlayer> black_;
    GameRecord record_;
    std::vector<std::int32_t> strengths_;  // one per move of record_
    std::array<std::int32_t, 2> opening_{0, 0};
};

// The strength a player plays at: a computer's (1 to 4), 0 for a person.
std::int32_t strengthOf(const ChessPlayer& player);

}  // namespace tarn
