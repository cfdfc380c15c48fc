// What the pointer is on, the promotion choice a person makes, and the view turned back to
// the side to move. Main thread only.
#include "app/ChessApp.h"

#include "render/Picking.h"

namespace tarn {

void ChessApp::pickUnderPointer() {
    if (!pieceSet_ || !match_) {
        pickBoard(view_);
        return;
    }
    pickPointer(view_, [this](const std::function<void(Square)>& mark) {
        pieceSet_->drawPickShapes(Game(match_->game()), mark);
    });
}

// The row stands along the edge of the window away from the promotion square, so the pawn's
// square stays in sight.
void ChessApp::openPromotionChoice(Colour side) {
    double x = 0, y = 0;
    projectToWindow(view_, promotionTarget_.file + 0.5, 0, -(promotionTarget_.rank + 0.5), x, y);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    promotionPanel_.open(side, y > viewport[3] / 2.0);
    if (pieceSet_) pieceSet_->setPromotionChoice(true);
    promotionOpen_ = true;
    SDL_ShowCursor(SDL_ENABLE);
}

// Hands in the pawn's move with the chosen piece; NoKind leaves the choice open. No move
// cue: the click has played its own.
void ChessApp::choosePromotion(PieceKind kind) {
    if (!promotionOpen_ || kind == NoKind) return;
    ChessPlayer& player = match_->currentPlayer();
    if (!player.isHuman()) return;
    const Position board = match_->game().position();
    player.setMove(Move(pickedSquare_, promotionTarget_, board.pieceAt(pickedSquare_), kind));
    if (pieceSet_) pieceSet_->setPromotionChoice(false);
    promotionPanel_.close();
    promotionOpen_ = false;
}

void ChessApp::viewFromSideToMove() {
    view_.yaw = match_ && !match_->game().whiteToMove() ? 180 : 0;
    view_.pitch = 0;
}

}  // namespace tarn
