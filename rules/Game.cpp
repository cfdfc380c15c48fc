// Game record: new game set-up, playing a move with its counters and repetitions.
#include "rules/Game.h"

namespace tarn {

void Game::newGame() {
    halfMoveClock_ = 0;
    sideInCheck_ = false;
    repetitionDraw_ = false;
    fullMoveNumber_ = 1;
    whiteToMove_ = true;
    lastMove_ = Move();
    repetitions_.clear();

    position_.clear();
    constexpr PieceKind backRank[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
    const struct {
        int rank;
        Colour colour;
        bool pawns;
    } rows[4] = {{0, White, false}, {1, White, true}, {6, Black, true}, {7, Black, false}};
    for (const auto& row : rows)
        for (int f = 0; f < 8; ++f)
            position_.addPiece(Piece(row.colour, row.pawns ? Pawn : backRank[f]), Square(f, row.rank));
}

void Game::setUp(const Position& position, Colour toMove, std::int32_t halfMoveClock, std::int32_t fullMoveNumber) {
    position_ = position;
    whiteToMove_ = toMove == White;
    halfMoveClock_ = halfMoveClock < 0 ? 0 : halfMoveClock;
    fullMoveNumber_ = fullMoveNumber < 1 ? 1 : fullMoveNumber;
    lastMove_ = Move();
    repetitionDraw_ = false;
    sideInCheck_ = position_.inCheck(sideToMove());
    repetitions_.clear();
    // The first move of a game counts its starting position (makeMove, step 1); any other
    // starting position counts here.
    if (!(fullMoveNumber_ == 1 && whiteToMove_)) repetitions_.push_back({currentKey(), 1});
}

RepetitionKey Game::currentKey() const {
    RepetitionKey key = position_.repetitionKey();
    if (whiteToMove_)
        key.flags |= whiteToMoveFlag;
    else
        key.flags &= ~whiteToMoveFlag;
    return key;
}

void Game::makeMove(const Move& move) {
    // 1. The starting position counts as the first occurrence of itself.
    if (fullMoveNumber_ == 1 && whiteToMove_) repetitions_.push_back({currentKey(), 1});

    // 2. A pawn move or capture resets the clock, and no earlier position can come back.
    const Piece* mover = position_.pieceAt(move.from);
    if ((mover && mover->kind == Pawn) || position_.isOccupied(move.to)) {
        halfMoveClock_ = 0;
        repetitions_.clear();
    } else {
        ++halfMoveClock_;
    }

    // 3.-5.
    position_.applyMove(move);
    lastMove_ = move;
    whiteToMove_ = !whiteToMove_;
    sideInCheck_ = position_.inCheck(sideToMove());

    // 6. Count this occurrence.
    const RepetitionKey key = currentKey();
    bool seen = false;
    for (RepetitionEntry& entry : repetitions_) {
        if (entry.key == key) {
            if (++entry.count >= 3) repetitionDraw_ = true;
            seen = true;
            break;
        }
    }
    if (!seen) repetitions_.push_back({key, 1});

    // 7. After Black's move, the next move pair.
    if (whiteToMove_) ++fullMoveNumber_;
}

bool Game::isDrawn() const {
    return position_.isStalemated(sideToMove()) || position_.isInsufficientMaterial() || halfMoveClock_ > 99 ||
           repetitionDraw_;
}

GameEnd Game::ending() const {
    if (position_.isCheckmated(Black)) return GameEnd::WhiteWins;
    if (position_.isCheckmated(White)) return GameEnd::BlackWins;
    if (position_.isStalemated(sideToMove())) return GameEnd::Stalemate;
    if (position_.isInsufficientMaterial()) return GameEnd::InsufficientMaterial;
    if (halfMoveClock_ > 99) return GameEnd::FiftyMoveRule;
    if (repetitionDraw_) return GameEnd::Repetition;
    return GameEnd::None;
}

bool Game::canSelect(Square s) const {
    if (!s.onBoard() || !position_.isOccupied(s)) return false;
    return position_.pieceAt(s)->colour == sideToMove();
}

}  // namespace tarn
