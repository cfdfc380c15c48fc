// A game's review as it fills: the evaluation and best move of each position (from the
// analysis, players/GameAnalysis.h, or read back from a game's [%eval] comments), each move
// scored by the method of players/ReviewMethod.h once the positions before and after it are
// known, and each side's accuracy and counts. A plain value of the thread that fills it.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "players/GameAnalysis.h"
#include "players/ReviewMethod.h"
#include "rules/GameRecord.h"

namespace tarn {

class GameReview {
public:
    explicit GameReview(const GameRecord& record);

    // The position after `ply` moves has this evaluation, and this best move if given.
    void setPosition(std::size_t ply, const PositionEval& eval, std::optional<Move> best = std::nullopt);
    void add(const PositionAnalysis& analysed) { setPosition(analysed.ply, analysed.eval, analysed.best); }
    // The positions where the game has ended by the rules, which need no analysis.
    void setEndings();
    // The move of index i counts as the analysis' own choice, never marked (a review read
    // back, whose best moves are given only for marked moves, knows it so).
    void setAnalysisChoice(std::size_t i);

    std::size_t positions() const { return evals_.size(); }
    const std::optional<PositionEval>& eval(std::size_t ply) const { return evals_[ply]; }
    const std::optional<Move>& best(std::size_t ply) const { return best_[ply]; }
    // Which positions are known, by ply (for the analysis to skip).
    std::vector<bool> known() const;
    // Every position is known.
    bool complete() const;

    // The move of index i: scored once both its positions are known (else nothing). A marked
    // move carries the better move, the best of the position before it, when that is known.
    std::optional<ReviewedMove> move(std::size_t i) const;
    // Every move that is scored so far.
    std::vector<ReviewedMove> scoredMoves() const;
    SideSummary summary(Colour side) const { return summarise(scoredMoves(), side); }

    const GameRecord& record() const { return record_; }

private:
    GameRecord record_;
    std::vector<std::optional<PositionEval>> evals_;
    std::vector<std::optional<Move>> best_;
    std::vector<bool> choice_;  // by move: setAnalysisChoice
};

}  // namespace tarn
