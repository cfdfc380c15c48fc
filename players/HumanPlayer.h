// The player who moves with the mouse: chooseMove waits on the think thread until the input
// handler hands over a move with setMove (main thread) or a stop is requested.
#pragma once

#include "players/ChessPlayer.h"

namespace tarn {

class HumanPlayer : public ChessPlayer {
public:
    HumanPlayer() : ChessPlayer(/*promotionChooser=*/true, /*trustedMoves=*/false) {}

    // Forgets a move already collected, then returns once a move with both squares on the
    // board is held (or a stop is requested, leaving the held move empty). A move handed over
    // before this call began, and not yet collected, is kept: the user's click may be handled
    // before the think thread gets to wait for it.
    void chooseMove(const Game& game) override;
    bool isHuman() const override { return true; }
    PlayerKind kind() const override { return PlayerKind::Human; }
    // Stores the whole move at once; a move with a square off the board keeps chooseMove waiting.
    void setMove(const Move& move) override;
};

}  // namespace tarn
