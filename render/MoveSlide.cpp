// Which pieces a move carries and where they are along the way.
#include "render/MoveSlide.h"

namespace tarn {

void MoveSlide::start(const Position& before, const Move& move, double startHeight, double endHeight) {
    stop();
    const Piece* mover = before.pieceAt(move.from);
    if (!move.squaresOnBoard() || !mover) return;
    before_ = before;
    move_ = shownLast_ = move;
    startHeight_ = startHeight;
    endHeight_ = endHeight;
    pieces_[0] = {*mover, move.from, move.to, move.from};
    count_ = 1;
    // Castling is the king's move of two files: its rook crosses over it to the other side.
    if (const auto rook = castlingRook(before, move)) pieces_[count_++] = {rook->piece, rook->from, rook->to, rook->from};
    restartTween(tween_, Tween::Linear, 0, 1, seconds);
}

void MoveSlide::startBack(const Position& earlier, const Move& move, const Move& earlierLast, double height) {
    stop();
    const Piece* mover = earlier.pieceAt(move.from);
    if (!move.squaresOnBoard() || !mover) return;
    before_ = earlier;
    move_ = move;
    shownLast_ = earlierLast;
    startHeight_ = endHeight_ = height;
    // The same pieces as the move's slide, each from its target back to its home square.
    pieces_[0] = {*mover, move.to, move.from, move.from};
    count_ = 1;
    if (const auto rook = castlingRook(earlier, move)) pieces_[count_++] = {rook->piece, rook->to, rook->from, rook->from};
    restartTween(tween_, Tween::Linear, 0, 1, seconds);
}

std::optional<SlidingPiece> MoveSlide::castlingRook(const Position& before, const Move& move) {
    const Piece* mover = before.pieceAt(move.from);
    if (!mover || mover->kind != King || move.fileDistance() != 2) return std::nullopt;
    const bool kingSide = move.fileDelta() > 0;
    const Square rookFrom(kingSide ? 7 : 0, move.from.rank);
    const Square rookTo(kingSide ? 5 : 3, move.from.rank);
    const Piece* rook = before.pieceAt(rookFrom);
    if (!rook) return std::nullopt;
    return SlidingPiece{*rook, rookFrom, rookTo, rookFrom};
}

void MoveSlide::stop() {
    tween_.stop();
    count_ = 0;
}

bool MoveSlide::update(const Game& game) {
    if (!tween_.isRunning()) return false;
    if (!(game.lastMove() == shownLast_)) {
        stop();  // the game has moved on without this move: a new game or a take-back
        return false;
    }
    tween_.update();
    if (!tween_.isRunning()) count_ = 0;
    return tween_.isRunning();
}

double MoveSlide::progress() const {
    if (!tween_.isRunning()) return 1;
    const double t = tween_.value();
    return t * t * (3 - 2 * t);
}

bool MoveSlide::leaves(Square s) const {
    for (std::size_t i = 0; i < count_; ++i)
        if (pieces_[i].home == s) return true;
    return false;
}

void MoveSlide::where(std::size_t i, double& file, double& rank, double& height) const {
    const SlidingPiece& p = pieces_[i];
    const double f = progress();
    file = p.from.file + (p.to.file - p.from.file) * f;
    rank = p.from.rank + (p.to.rank - p.from.rank) * f;
    height = i == 0 ? startHeight_ + (endHeight_ - startHeight_) * f : endHeight_;
}

}  // namespace tarn
