// The record of one game: the position reached, the last move, whose turn it is, the
// counters that decide a draw and the positions seen since the last pawn move or capture.
// A plain value: other threads and the drawing code take whole copies. makeMove trusts its
// move (the Match tests legality).
#pragma once

#include <cstdint>
#include <vector>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

// A position seen in this game and how often; bit 16 of key.flags is set when White is to move.
// How a game ended, if it has: checkmate first, then the draws in the order they are tested.
enum class GameEnd { None, WhiteWins, BlackWins, Stalemate, InsufficientMaterial, FiftyMoveRule, Repetition };

struct RepetitionEntry {
    RepetitionKey key;
    std::int32_t count = 1;
};

class Game {
public:
    Game() { newGame(); }

    // The starting position with fresh counters, no last move and no repetitions.
    void newGame();
    // A game from a set-up position with its counters, no last move and no repetitions but
    // the position itself. The caller has checked the position (readFen).
    void setUp(const Position& position, Colour toMove, std::int32_t halfMoveClock, std::int32_t fullMoveNumber);
    // Plays a move the caller has already accepted; no legality test here.
    void makeMove(const Move& move);

    // Stalemate of the side to move, insufficient material, the fifty-move rule or a third
    // occurrence; checkmate is asked of the position separately.
    bool isDrawn() const;
    // Why the game is over, or None while it goes on; a checkmate wins over any draw that
    // happens to hold in the same position.
    GameEnd ending() const;
    // The square is on the board and holds a piece of the side to move.
    bool canSelect(Square s) const;
    Colour sideToMove() const { return whiteToMove_ ? White : Black; }

    bool whiteToMove() const { return whiteToMove_; }
    bool sideInCheck() const { return sideInCheck_; }
    bool repetitionDraw() const { return repetitionDraw_; }
    const Move& lastMove() const { return lastMove_; }
    Position position() const { return position_; }
    const Position& board() const { return position_; }
    std::int32_t fullMoveNumber() const { return fullMoveNumber_; }
    std::int32_t halfMoveClock() const { return halfMoveClock_; }
    const std::vector<RepetitionEntry>& repetitions() const { return repetitions_; }

private:
    // Bit 16 of the repetition key's flags word: White is to move.
    static constexpr std::uint32_t whiteToMoveFlag = 1u << 16;

    RepetitionKey currentKey() const;

    std::vector<RepetitionEntry> repetitions_;
    Position position_;
    Move lastMove_;
    bool whiteToMove_ = true;
    bool sideInCheck_ = false;
    bool repetitionDraw_ = false;
    std::int32_t fullMoveNumber_ = 1;
    std::int32_t halfMoveClock_ = 0;
};

}  // namespace tarn
