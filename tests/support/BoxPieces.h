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

    void drawPieces(const Game& game) override { draw_(game); }
    void drawPiece(const Piece&, double, bool) override {}
    void animateMove(const Position&, const Move&) override {}

private:
    std::function<void(const Game&)> draw_;
};

}  // namespace tarn::test
