// The computer opponent: chooseMove runs the fixed-depth search (players/Search.h) on a copy
// of the game's position for this player's colour; in a timed game within its share of the
// clock (players/ThinkBudget.h), as deep as that allows up to its depth. It draws no random numbers, so the same
// position, colour and depth always bring the same reply.
#pragma once

#include <atomic>
#include <cstdint>

#include "players/ChessPlayer.h"

namespace tarn {

// Strengths and depths: "Beginner" 1, "Advanced" 2, "Expert" 3, "Grandmaster" 4; the search
// looks depth + 1 plies ahead. A new computer starts at the stored default, "Advanced", unless
// given its side's strength.
inline constexpr std::int32_t defaultComputerDepth = 2;

// The steady clock in milliseconds, which a timed search reads.
std::int64_t steadyMillis();

class ComputerPlayer : public ChessPlayer {
public:
    explicit ComputerPlayer(std::int32_t depth = defaultComputerDepth)
        : ChessPlayer(/*promotionChooser=*/false, /*trustedMoves=*/true), depth_(depth) {}

    // Searches and stores the best move; with no legal move, or when stopped, the held move is
    // left empty (both squares off the board), which the Match refuses.
    void chooseMove(const Game& game) override;
    PlayerKind kind() const override { return PlayerKind::Computer; }
    std::int32_t strength() const override { return depth(); }
    void setStrength(std::int32_t strength) override { setDepth(strength); }

    // The main thread may change the strength while the search runs on the think thread; the
    // search reads the depth once, when it starts.
    void setDepth(std::int32_t depth) { depth_.store(depth, std::memory_order_relaxed); }
    std::int32_t depth() const { return depth_.load(std::memory_order_relaxed); }
    // The strength its last chosen move was chosen at (the depth its search began with), or
    // its strength now while it has chosen none: what the records name for that move.
    std::int32_t moveStrength() const override {
        const std::int32_t chosenAt = chosenAt_.load(std::memory_order_relaxed);
        return chosenAt > 0 ? chosenAt : depth();
    }

protected:
    // Called by chooseMove as its search begins.
    void choosingAt(std::int32_t depth) { chosenAt_.store(depth, std::memory_order_relaxed); }

private:
    std::atomic<std::int32_t> depth_;
    std::atomic<std::int32_t> chosenAt_{0};
};

}  // namespace tarn
