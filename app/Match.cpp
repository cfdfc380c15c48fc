// Match: the legality gate, the move log and the notifications to both players.
#include "app/Match.h"

#include "app/MoveLog.h"

namespace tarn {

std::int32_t strengthOf(const ChessPlayer& player) { return player.strength(); }

Match::Match(std::unique_ptr<ChessPlayer> white, std::unique_ptr<ChessPlayer> black)
    : white_(std::move(white)), black_(std::move(black)) {
    white_->setWhite(true);
    black_->setWhite(false);
    opening_ = {strengthOf(*white_), strengthOf(*black_)};
}

bool Match::playMove(const Move& move) {
    if (!move.squaresOnBoard()) return false;
    const std::int32_t strength = currentPlayer().moveStrength();
    // A computer's move comes from the legal move list; anyone else's is tested here. The
    // legality test judges the move's shape by the piece the move names, so that piece must be
    // the one standing on the from-square (a pawn named a queen would otherwise fly).
    if (!currentPlayer().isComputer()) {
        const Piece* mover = game().board().pieceAt(move.from);
        if (!mover || !move.piece || !(*move.piece == *mover)) return false;
        if (!game().board().isLegal(move)) return false;
        // The record keeps the shared descriptor, which outlives whatever the caller named.
        Move played = move;
        played.piece = mover;
        play(played, strength);
        return true;
    }
    play(move, strength);
    return true;
}

void Match::play(const Move& move, std::int32_t strength) {
    logMove(game().fullMoveNumber(), move);  // numbered before Black's move moves the pair on
    record_.play(move);
    strengths_.push_back(strength);
}

void Match::setRecord(const GameRecord& record, std::vector<std::int32_t> strengths) {
    record_ = record;
    strengths_ = std::move(strengths);
    strengths_.resize(record_.moves().size(), 0);
    opening_ = {strengthOf(*white_), strengthOf(*black_)};
    white_->onGameReset(game());
    black_->onGameReset(game());
}

int Match::pliesToTakeBack() const {
    const std::vector<Move>& moves = record_.moves();
    for (std::size_t i = moves.size(); i > 0; --i) {
        const ChessPlayer& mover = record_.before(i - 1).whiteToMove() ? *white_ : *black_;
        if (mover.isHuman()) return static_cast<int>(moves.size() - (i - 1));
    }
    return 0;
}

int Match::takeBack(int plies) {
    logTakeBack(record_, plies);
    const int taken = record_.takeBack(plies);
    strengths_.resize(record_.moves().size());
    white_->onGameReset(game());
    black_->onGameReset(game());
    return taken;
}

void Match::newGame() {
    record_.newGame();
    strengths_.clear();
    opening_ = {strengthOf(*white_), strengthOf(*black_)};
    white_->onNewGame();
    black_->onNewGame();
}

void Match::start() {
    white_->onStart();
    black_->onStart();
}

}  // namespace tarn
