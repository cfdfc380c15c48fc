// The slide that shows a move just played: for a moment the board is drawn as it stood
// before the move, with the moving piece (and the rook of a castling) carried from its square
// toward its target; a piece it takes stays where it stood until the mover arrives, and a
// pawn that promotes arrives as a pawn. Once the slide has run out the game is drawn as it is.
//
// The piece set owns one and uses it on the drawing thread: start when the application has
// played a move (the game already holds it, so the next player may think meanwhile), update
// once per drawing pass, and while running() draw board() without the sliding pieces' own
// squares and each sliding piece at where(). A slide whose move is no longer the game's last
// (a new game, a move taken back) ends at the next update; a new start replaces a slide
// still running. startBack shows a step back through the game the same way in reverse: the
// board drawn is the earlier position, whose mover (and castling rook) slides home from where
// the move had taken it; a piece the move took stands at once where it stood.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "render/Tween.h"
#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Piece.h"
#include "rules/Position.h"
#include "rules/Square.h"

namespace tarn {

struct SlidingPiece {
    Piece piece{White, Pawn};
    Square from;
    Square to;
    Square home;  // the square of board() it stands in for, left out of the board walk
};

class MoveSlide {
public:
    static constexpr double seconds = 0.4;

    // Shows `move`, just played from the board `before`; the mover starts at startHeight (a
    // piece raised under the pointer) and settles to endHeight on the way.
    void start(const Position& before, const Move& move, double startHeight, double endHeight);
    // Shows `move` taken home: `earlier` is the board before it, and the game drawn meanwhile
    // has `earlierLast` as its last move.
    void startBack(const Position& earlier, const Move& move, const Move& earlierLast, double height);
    void stop();
    // Advances the slide for a drawing pass of `game`; true while it still runs.
    bool update(const Game& game);

    bool running() const { return tween_.isRunning(); }
    // 0 at the start to 1 on arrival, eased in and out.
    double progress() const;
    const Position& board() const { return before_; }
    const Move& move() const { return move_; }
    std::size_t count() const { return count_; }
    const SlidingPiece& piece(std::size_t i) const { return pieces_[i]; }
    // The square whose piece is on its way, so the board walk leaves it out.
    bool leaves(Square s) const;
    // Where piece i stands now, in squares from a1's centre (x along files, z along ranks,
    // both upward), and the height above the board.
    void where(std::size_t i, double& file, double& rank, double& height) const;
    // The highest that any sliding piece stands on its way.
    double topHeight() const { return startHeight_ > endHeight_ ? startHeight_ : endHeight_; }

private:
    // The rook that a castling king's move carries with it, from the board before the move.
    static std::optional<SlidingPiece> castlingRook(const Position& before, const Move& move);

    Position before_;
    Move move_;
    Move shownLast_;  // the last move of the game drawn while this slide runs
    std::array<SlidingPiece, 2> pieces_{};
    std::size_t count_ = 0;
    double startHeight_ = 0;
    double endHeight_ = 0;
    Tween tween_{Tween::Linear};
};

}  // namespace tarn
