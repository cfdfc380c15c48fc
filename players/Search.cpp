// The alpha-beta search. Its answer is defined by the plain algorithm: moves tried in
// generation order, strict comparison (the first of equal moves is kept), fail-hard cut-offs
// returning beta. This version tries moves in a better order and gives the same answer:
//
// - Below the root the order does not change what the root sees. With window (alpha, beta) a
//   node returns its exact minimax value when that lies inside the window, something <= alpha
//   when the value is <= alpha and something >= beta when it is >= beta, whatever order its
//   moves are tried in; the root, searched with the full window, therefore gets exact values
//   for the moves that matter and bounds for the others.
// - At the root the best score found is exact, but the move kept is the first of that score
//   in the order tried. Every move that comes before it in generation order but was tried
//   after it is then tested with the null window (v - 1, v); the first that reaches v is the
//   move the plain order would have kept.
//
// Nothing is allocated per node: move lists live on the stack.
#include "players/Search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "players/Evaluation.h"

namespace tarn {

namespace {

constexpr int maxPly = 64;  // plies with killer moves; deeper ones order without them

class Searcher {
public:
    explicit Searcher(const std::atomic<bool>* stop) : stop_(stop) {}

    // The search stops, as for *stop, once `clock` reaches `deadline` (read every 256 nodes).
    void setDeadline(const SearchClock* clock, std::int64_t deadline) {
        clock_ = clock;
        deadline_ = deadline;
    }
    bool outOfTime() const { return outOfTime_; }

    std::int32_t root(const Position& position, Colour c, int depth, Move& best);

    std::uint64_t nodes = 0;

private:
    // Orders the moves of one node; next() hands them out best first, earlier generation
    // first among equal keys.
    struct Ordering {
        std::array<std::int32_t, MoveList::capacity> keys;
        std::array<std::uint8_t, MoveList::capacity> index;
        std::size_t size = 0, taken = 0;

        bool next(std::size_t& i) {
            if (taken == size) return false;
            std::size_t pick = taken;
            for (std::size_t j = taken + 1; j < size; ++j)
                if (keys[j] > keys[pick] || (keys[j] == keys[pick] && index[j] < index[pick])) pick = j;
            std::swap(keys[pick], keys[taken]);
            std::swap(index[pick], index[taken]);
            i = index[taken++];
            return true;
        }
    };

    bool stopped() {
        if (clock_ && !outOfTime_ && (nodes & 255) == 0 && (*clock_)() >= deadline_) outOfTime_ = true;
        return outOfTime_ || (stop_ && stop_->load(std::memory_order_relaxed));
    }
    std::int32_t node(const Position& position, Colour c, int depth, int ply, std::int32_t alpha, std::int32_t beta);
    std::int32_t child(const Position& position, const Move& m, Colour c, int depth, int ply, std::int32_t alpha,
                       std::int32_t beta);
    void order(const Position& position, const MoveList& moves, Colour c, int ply, bool useHistory,
               Ordering& ordering) const;
    bool isCapture(const Position& position, const Move& m) const {
        return position.isOccupied(m.to) || (m.piece->kind == Pawn && m.from.file != m.to.file);
    }
    void rememberCut(const Position& position, const Move& m, Colour c, int depth, int ply) {
        if (isCapture(position, m) || ply > maxPly) return;
        if (!(killers_[ply][0] == m)) {
            killers_[ply][1] = killers_[ply][0];
            killers_[ply][0] = m;
        }
        // Capped below the killer keys, and far from overflowing in searches of any length.
        std::int32_t& h = history_[c][m.from.index()][m.to.index()];
        if (h < (1 << 25)) h += depth * depth + 1;
    }

    const std::atomic<bool>* stop_;
    const SearchClock* clock_ = nullptr;
    std::int64_t deadline_ = 0;
    bool outOfTime_ = false;
    Move killers_[maxPly + 1][2];
    std::int32_t history_[2][64][64] = {};
};

PieceKind kindOn(const Position& position, Square s) {
    const Bitboard b = bit(s);
    for (int k = Pawn; k <= King; ++k)
        if (position.kindBoards[k] & b) return static_cast<PieceKind>(k);
    return NoKind;
}

void Searcher::order(const Position& position, const MoveList& moves, Colour c, int ply, bool useHistory,
                     Ordering& ordering) const {
    ordering.size = moves.size();
    ordering.taken = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        std::int32_t key;
        const PieceKind victim = position.isOccupied(m.to) ? kindOn(position, m.to) : NoKind;
        if (victim != NoKind) {
            key = (1 << 28) + pieceValues[victim] * 16 - m.piece->kind;
        } else if (m.piece->kind == Pawn && m.from.file != m.to.file) {
            key = (1 << 28) + pieceValues[Pawn] * 16;  // en passant
        } else if (m.promotion == Queen) {
            key = (1 << 27);
        } else if (ply <= maxPly && m == killers_[ply][0]) {
            key = (1 << 26) + 1;
        } else if (ply <= maxPly && m == killers_[ply][1]) {
            key = (1 << 26);
        } else if (useHistory) {
            key = history_[c][m.from.index()][m.to.index()];
        } else {
            key = 0;
        }
        if (m.promotion != NoKind && m.promotion != Queen) key -= 1 << 20;  // under-promotions last among equals
        ordering.keys[i] = key;
        ordering.index[i] = static_cast<std::uint8_t>(i);
    }
}

std::int32_t Searcher::child(const Position& position, const Move& m, Colour c, int depth, int ply,
                             std::int32_t alpha, std::int32_t beta) {
    Position next = position;
    next.applyMove(m);
    if (depth == 0) return evaluate(next, c);
    return -node(next, opponent(c), depth - 1, ply + 1, -beta, -alpha);
}

std::int32_t Searcher::node(const Position& position, Colour c, int depth, int ply, std::int32_t alpha,
                            std::int32_t beta) {
    ++nodes;
    if (stopped()) return 0;
    const MoveList moves = position.generateMoves(c);
    if (moves.empty()) return position.inCheck(c) ? -(scoreLimit - ply) : 0;

    Ordering ordering;
    order(position, moves, c, ply, depth > 0, ordering);
    std::int32_t max = -scoreLimit;
    std::size_t i;
    while (ordering.next(i)) {
        const std::int32_t score = child(position, moves[i], c, depth, ply, alpha, beta);
        if (score > max) max = score;
        if (max > alpha) alpha = max;
        if (alpha >= beta) {
            rememberCut(position, moves[i], c, depth, ply);
            return beta;
        }
    }
    return max;
}

std::int32_t Searcher::root(const Position& position, Colour c, int depth, Move& best) {
    ++nodes;
    const MoveList moves = position.generateMoves(c);
    if (moves.empty()) return position.inCheck(c) ? -scoreLimit : 0;

    Ordering ordering;
    order(position, moves, c, 0, true, ordering);
    std::int32_t max = -scoreLimit, alpha = -scoreLimit;
    std::size_t bestIndex = 0;
    std::array<bool, MoveList::capacity> triedAfterBest{};
    std::size_t i;
    while (ordering.next(i)) {
        const std::int32_t score = child(position, moves[i], c, depth, 0, alpha, scoreLimit);
        if (stopped()) return 0;
        if (score > max) {
            max = score;
            bestIndex = i;
            triedAfterBest.fill(false);
        } else {
            triedAfterBest[i] = true;
        }
        if (max > alpha) alpha = max;
    }
    // Ties: the first move in generation order that reaches max wins. (max is above
    // -scoreLimit here, as no move scores that low, so max - 1 cannot overflow.)
    for (std::size_t j = 0; j < bestIndex && max > -scoreLimit; ++j) {
        if (!triedAfterBest[j]) continue;
        if (child(position, moves[j], c, depth, 0, max - 1, max) >= max) {
            bestIndex = j;
            break;
        }
    }
    best = moves[bestIndex];
    return max;
}

}  // namespace

std::int32_t search(const Position& position, Colour c, std::int32_t depth, Move& best,
                    const std::atomic<bool>* stop, SearchStats* stats) {
    // A depth below 0 would never reach the leaves; one beyond the killer table would never end.
    depth = depth < 0 ? 0 : (depth > maxPly - 1 ? maxPly - 1 : depth);
    Searcher searcher(stop);
    const std::int32_t score = searcher.root(position, c, depth, best);
    if (stats) {
        stats->nodes = searcher.nodes;
        stats->depth = depth;
    }
    return score;
}

std::int32_t searchWithin(const Position& position, Colour c, std::int32_t depth, std::int64_t budgetMs,
                          const SearchClock& clock, Move& best, const std::atomic<bool>* stop, SearchStats* stats) {
    depth = depth < 0 ? 0 : (depth > maxPly - 1 ? maxPly - 1 : depth);
    // One searcher for every depth: what a depth learns (killers, history) orders the next,
    // which changes its speed but not its answer.
    Searcher searcher(stop);
    const std::int64_t start = clock();
    const std::int64_t deadline = start + budgetMs;
    std::int32_t score = 0;
    std::int32_t reached = 0;
    std::int64_t lastCost = 0;
    for (std::int32_t d = 0; d <= depth; ++d) {
        const std::int64_t began = clock();
        // 1. A depth costs several times the one before it; one that cannot end in time is
        // not begun.
        constexpr std::int64_t growth = 4;
        if (d > 0 && began + lastCost * growth >= deadline) break;
        // 2. Depth 0 always ends: it gives the move when no more fits.
        searcher.setDeadline(d > 0 ? &clock : nullptr, deadline);
        Move found = best;
        const std::int32_t value = searcher.root(position, c, d, found);
        if (searcher.outOfTime() || (stop && stop->load(std::memory_order_relaxed))) break;
        best = found;
        score = value;
        reached = d;
        lastCost = clock() - began;
    }
    if (stats) {
        stats->nodes = searcher.nodes;
        stats->depth = reached;
    }
    return score;
}

}  // namespace tarn
