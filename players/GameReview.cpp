// The review of a game from its positions' evaluations.
#include "players/GameReview.h"

#include <algorithm>

namespace tarn {

namespace {

// Collects evaluations per position and turns neighbouring pairs into scored moves. Results arrive
// by ply, in no required order, and nothing scored is stored: move() works it out again on each
// call, so a later evaluation shows at once. Positions outnumber moves by one, move i lying
// between positions i and i + 1.
bool sameMove(const Move& a, const Move& b) { return a.from == b.from && a.to == b.to && a.promotion == b.promotion; }

}  // namespace

GameReview::GameReview(const GameRecord& record)
    : record_(record),
      evals_(record.moves().size() + 1),
      best_(record.moves().size() + 1),
      choice_(record.moves().size()) {}

void GameReview::setAnalysisChoice(std::size_t i) {
    if (i < choice_.size()) choice_[i] = true;
}

// Without a best move, one stored earlier for this ply stays, while the evaluation is always
// replaced.
void GameReview::setPosition(std::size_t ply, const PositionEval& eval, std::optional<Move> best) {
    if (ply >= evals_.size()) return;
    evals_[ply] = eval;
    if (best) best_[ply] = best;
}

void GameReview::setEndings() {
    for (std::size_t ply = 0; ply < evals_.size(); ++ply) {
        const Game& game = ply < record_.moves().size() ? record_.before(ply) : record_.game();
        if (const auto ended = evalOfEnding(game)) evals_[ply] = *ended;
    }
}

std::vector<bool> GameReview::known() const {
    std::vector<bool> out(evals_.size());
    for (std::size_t i = 0; i < evals_.size(); ++i) out[i] = evals_[i].has_value();
    return out;
}

bool GameReview::complete() const {
    return std::all_of(evals_.begin(), evals_.end(), [](const auto& e) { return e.has_value(); });
}

std::optional<ReviewedMove> GameReview::move(std::size_t i) const {
    if (i >= record_.moves().size() || !evals_[i] || !evals_[i + 1]) return std::nullopt;
    const Game& before = record_.before(i);
    ReviewedMove m;
    m.mover = before.sideToMove();
    m.before = *evals_[i];
    m.after = *evals_[i + 1];
    // A single legal move makes the move forced, which scoreMove rates 100 and Good whatever the
    // evaluations say.
    m.forced = before.board().generateMoves(m.mover).size() == 1;
    m.bestPlayed = choice_[i] || (best_[i] && sameMove(*best_[i], record_.moves()[i]));
    scoreMove(m);
    // Stays empty when no best move is known for the position before.
    if (m.moveClass != MoveClass::Good) m.better = best_[i];
    return m;
}

std::vector<ReviewedMove> GameReview::scoredMoves() const {
    std::vector<ReviewedMove> out;
    for (std::size_t i = 0; i < record_.moves().size(); ++i)
        if (auto m = move(i)) out.push_back(*m);
    return out;
}

}  // namespace tarn
