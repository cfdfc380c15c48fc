// The alpha-beta search. Comparisons are strict, so among moves of equal score the first
// generated is kept; a cut-off returns the bound beta.
#include "players/Search.h"

#include "players/Evaluation.h"

namespace tarn {

namespace {

class Searcher {
public:
    explicit Searcher(const std::atomic<bool>* stop) : stop_(stop) {}

    std::int32_t node(const Position& position, Colour c, int depth, int ply, std::int32_t alpha,
                      std::int32_t beta, Move& best) {
        ++nodes;
        if (stop_ && stop_->load(std::memory_order_relaxed)) return 0;
        const MoveList moves = position.generateMoves(c);
        if (moves.empty()) return position.inCheck(c) ? -(scoreLimit - ply) : 0;

        std::int32_t max = -scoreLimit;
        best = moves[0];
        for (const Move& m : moves) {
            Position child = position;
            child.applyMove(m);
            std::int32_t score;
            if (depth == 0) {
                score = evaluate(child, c);
            } else {
                Move scratch;
                score = -node(child, opponent(c), depth - 1, ply + 1, -beta, -alpha, scratch);
            }
            if (score > max) {
                max = score;
                best = m;
            }
            if (max > alpha) alpha = max;
            if (alpha >= beta) return beta;
        }
        return max;
    }

    std::uint64_t nodes = 0;

private:
    const std::atomic<bool>* stop_;
};

}  // namespace

std::int32_t search(const Position& position, Colour c, std::int32_t depth, Move& best,
                    const std::atomic<bool>* stop, SearchStats* stats) {
    Searcher searcher(stop);
    const std::int32_t score = searcher.node(position, c, depth, 0, -scoreLimit, scoreLimit, best);
    if (stats) stats->nodes = searcher.nodes;
    return score;
}

}  // namespace tarn
