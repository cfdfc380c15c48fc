// Stepping through the game: the keys that step (Left and Right while no keyboard cursor
// shows, Page Up to the start, End or Page Down to the game as it stands), the wheel over the
// move list and a click on one of its moves. The viewer (GameViewer) keeps the ply shown; here
// each step is shown: the piece slides on or home, a held piece goes back, and the board's
// input gives way to the game's own position before it acts. Main thread only.
#include "app/ChessApp.h"

#include "app/Options.h"

namespace tarn {

const Game& ChessApp::shownGame() const { return viewer_.shownGame(match_->record()); }

MoveListMark ChessApp::moveListMark() const {
    if (!match_ || viewer_.live()) return {};
    return {true, viewer_.markedMove(match_->record())};
}

bool ChessApp::onStepKey(const SDL_keysym& key) {
    if (!match_ || (menus_.isVisible() && menus_.state() != MenuSystem::Closing)) return false;
    const GameRecord& record = match_->record();
    switch (key.sym) {
    case SDLK_LEFT:
    case SDLK_RIGHT:
        // While the cursor shows, the arrows move it; while a promotion piece is chosen they
        // move along the row.
        if (input_.cursor().visible() || input_.choosingPromotion()) return false;
        showStep(key.sym == SDLK_LEFT ? viewer_.back(record) : viewer_.forward(record));
        return true;
    case SDLK_PAGEUP: showStep(viewer_.toStart(record)); return true;
    case SDLK_PAGEDOWN:
    case SDLK_END: showStep(viewer_.toEnd(record)); return true;
    default: return false;
    }
}

bool ChessApp::onMoveListButton(const SDL_MouseButtonEvent& button) {
    const bool wheel = button.button == SDL_BUTTON_WHEELUP || button.button == SDL_BUTTON_WHEELDOWN;
    if (!match_ || !options().moveList || (!wheel && button.button != SDL_BUTTON_LEFT)) return false;
    const SDL_Surface* window = SDL_GetVideoSurface();
    if (!window) return false;
    const GameRecord& record = match_->record();
    if (wheel) {
        const MoveListLayout l = MoveListPanel::layout(window->w, window->h);
        const int fromBottom = window->h - 1 - button.y;
        if (button.x < l.x || button.x >= l.x + l.width || fromBottom < l.y || fromBottom >= l.y + l.height) return false;
        // The wheel turned up goes back through the game, down toward its end, as a list scrolls.
        showStep(button.button == SDL_BUTTON_WHEELUP ? viewer_.back(record) : viewer_.forward(record));
        return true;
    }
    const auto move = moveList_.moveAt(window->w, window->h, button.x, button.y, moveListMark());
    if (!move) return false;
    showStep(viewer_.afterMove(record, *move));
    return true;
}

void ChessApp::showStep(const ViewStep& step) {
    if (!step.changed) return;
    // A held piece belongs to the game's own position: it goes back as the board leaves it.
    if (!viewer_.live() && (input_.held().onBoard() || input_.choosingPromotion())) dropHeldPiece();
    if (pieceSet_) {
        const GameRecord& record = match_->record();
        const Game& shown = viewer_.shownGame(record);
        const std::size_t ply = viewer_.shownPly(record);
        switch (step.kind) {
        case ViewStep::Kind::Forward: pieceSet_->animateMove(record.before(ply - 1).board(), step.move); break;
        case ViewStep::Kind::Back: pieceSet_->animateMoveBack(shown.board(), step.move, shown.lastMove()); break;
        case ViewStep::Kind::None: pieceSet_->stopSlide(); break;
        }
    }
    showLit();
}

bool ChessApp::backToLive() {
    if (!match_ || viewer_.live()) return false;
    showStep(viewer_.toEnd(match_->record()));
    return true;
}

}  // namespace tarn
