// A piece set of plain boxes for the tests and tools that look at the board scene through the
// game's renderer (ui/FrameRenderer): each pass that draws pieces calls the function it was
// made with, which draws whatever boxes the caller wants (tests/support/BoardScene.h), so the
// passes and their order are the game's while the pieces stay simple to tell apart. Nothing
// moves: the set never animates, and it tells no shapes, so nothing drawn from it is reused.
#pragma once

#include <functional>
#include <utility>

#include "render/PieceSet.h"

namespace tarn::test {

class BoxPieces : public PieceSet {
public:
    explicit BoxPieces(std::function<void(const Game&)> draw) : draw_(std::move(draw)) {}

    // One pose per piece where it stands, so that frames compare as the game's do; the boxes
    // themselves are drawn from the game these poses were asked for.
    PiecePoses poses(const Game& game) const override {
        shown_ = game;
        PiecePoses poses;
        for (int rank = 0; rank < 8; ++rank)
            for (int file = 0; file < 8; ++file)
                if (const Piece* piece = game.board().pieceAt(Square(file, rank)))
                    poses.push_back({*piece, file + 0.5, 0, -rank - 0.5, false, false});
        return poses;
    }
    void drawPieces(const PiecePoses&) const override { draw_(shown_); }
    void drawPiece(const Piece&, double, bool) const override {}
    void animateMove(const Position&, const Move&) override {}

private:
    std::function<void(const Game&)> draw_;
    mutable Game shown_;
};

}  // namespace tarn::test
