// Match: the legality gate and the notifications to both players.
#include "app/Match.h"

namespace tarn {

Match::Match(std::unique_ptr<ChessPlayer> white, std::unique_ptr<ChessPlayer> black)
    : white_(std::move(white)), black_(std::move(black)) {
    white_->setWhite(true);
    black_->setWhite(false);
}

bool Match::playMove(const Move& move) {
    if (!move.squaresOnBoard()) return false;
    // A computer's move comes from the legal move list; anyone else's is tested here.
    if (!currentPlayer().isComputer() && !game_.board().isLegal(move)) return false;
    game_.makeMove(move);
    return true;
}

void Match::newGame() {
    game_.newGame();
    white_->onNewGame();
    black_->onNewGame();
}

void Match::start() {
    white_->onStart();
    black_->onStart();
}

}  // namespace tarn
