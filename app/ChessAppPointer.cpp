// What the pointer is on, the promotion choice a person makes, and the view turned back to
// the side to move or to the person's side. Main thread only.
#include "app/ChessApp.h"

#include "rules/MoveTargets.h"

namespace tarn {

// Picking a piece up takes the piece drawn under the pointer; with one held, the square the
// player aims at, so that the held piece and the pieces in front of a target do not stand in
// the way of a click on it.
void ChessApp::pickUnderPointer() {
    PointerHit hit;
    if (!pickedSquare_.onBoard() || !match_) {
        hit = picker_.pointAt(view_.pointerX, view_.pointerY);
    } else {
        // The piece's own square counts with its targets: a click on its floor puts it back,
        // even where a piece in front of it shows there.
        const Game& game = match_->game();
        const MoveTargets targets = legalTargets(game.board(), game.sideToMove(), pickedSquare_);
        const Square held = pickedSquare_;
        hit = picker_.aimAt(view_.pointerX, view_.pointerY, held, [&](Square s) {
            return s == held || (s.onBoard() && hasSquare(targets.quiet | targets.captures, s));
        });
    }
    view_.hoveredSquare = hit.square;
    view_.boardPointX = hit.boardX;
    view_.boardPointZ = hit.boardZ;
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

void ChessApp::viewFromPersonsSide() {
    const bool blackOnly =
        match_ && match_->blackPlayer().isHuman() && !match_->whitePlayer().isHuman();
    view_.yaw = blackOnly ? 180 : 0;
    view_.pitch = 0;
}

}  // namespace tarn
