// The promotion row opened for a person's pawn, and the view turned back to the side to move
// or to the person's side. Main thread only.
#include "app/ChessApp.h"


namespace tarn {

// The row stands along the edge of the window away from the promotion square, so the pawn's
// square stays in sight.
void ChessApp::openPromotionChoice(Colour side) {
    double x = 0, y = 0;
    const Square target = input_.promotionTarget();
    projectToWindow(view_, target.file + 0.5, 0, -(target.rank + 0.5), x, y);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    promotionPanel_.open(side, y > viewport[3] / 2.0);
    if (pieceSet_) pieceSet_->setPromotionChoice(true);
    SDL_ShowCursor(SDL_ENABLE);
}

void ChessApp::viewFromSideToMove() {
    view_.yaw = match_ && !match_->game().whiteToMove() ? 180 : 0;
    view_.pitch = 0;
}

// A person playing the computer wants their own side back, also while the computer thinks;
// between two people (or two computers) the side to move is the one at the board.
void ChessApp::viewTurnedBack() {
    const bool onePerson = match_ && match_->whitePlayer().isHuman() != match_->blackPlayer().isHuman();
    if (onePerson) {
        viewFromPersonsSide();
    } else {
        viewFromSideToMove();
    }
}

void ChessApp::viewFromPersonsSide() {
    const bool blackOnly =
        match_ && match_->blackPlayer().isHuman() && !match_->whitePlayer().isHuman();
    view_.yaw = blackOnly ? 180 : 0;
    view_.pitch = 0;
}

}  // namespace tarn
