// The computer opponent: chooseMove runs the fixed-depth search (players/Search.h) on a copy
// of the game's position for this player's colour. It draws no random numbers, so the same
// position, colour and depth always bring the same reply.
#pragma once

#include <cstdint>

#include "players/ChessPlayer.h"

namespace tarn {

// The depth that goes with each strength name: "Beginner" 1 ... "Grandmaster" 4.
inline constexpr std::int32_t defaultComputerDepth = 2;  // "Advanced", the stored default

class ComputerPlayer : public ChessPlayer {
public:
    explicit ComputerPlayer(std::int32_t depth = defaultComputerDepth)
        : ChessPlayer(/*promotionChooser=*/false, /*trustedMoves=*/true), depth_(depth) {}

    // Searches and stores the best move; with no legal move, or when stopped, the held move is
    // left empty (both squares off the board), which the Match refuses.
    void chooseMove(const Game& game) override;

    void setDepth(std::int32_t depth) { depth_ = depth; }
    std::int32_t depth() const { return depth_; }

private:
    std::int32_t depth_;
};

}  // namespace tarn
