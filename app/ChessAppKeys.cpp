// Playing from the keyboard: the typed-move line, the square cursor that the arrow keys move,
// and the hint key; with them the glow on a held piece's targets and the hint's arrow, drawn
// each scene frame. Main thread only; the hint's search runs on a thread of its own.
#include "app/ChessApp.h"

#include "app/Options.h"
#include "platform/SoundCue.h"
#include "render/MoveHints.h"
#include "rules/MoveTargets.h"
#include "ui/InputLine.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>

namespace tarn {

// Keys go to the line and the cursor only for a person whose turn is running, with the menus
// closed (open, they take the arrows and Return themselves) or fading out: a move typed at once
// after the Escape that closes them must not lose its first letters to the 0.2 s fade.
bool ChessApp::personCanType() const {
    const bool menusAway = !menus_.isVisible() || menus_.state() == MenuSystem::Closing;
    return thinkThread_ && match_ && match_->currentPlayer().isHuman() && menusAway;
}

bool ChessApp::onTypingKey(const SDL_keysym& key) {
    // 1. Escape empties the line before it does anything else.
    if (key.sym == SDLK_ESCAPE) return moveEntry_.clear();
    if (!personCanType()) return false;
    const char typed = key.unicode > 0 && key.unicode < 128 ? char(key.unicode) : 0;
    // 2. Backspace edits the line; on an empty line it keeps its other use.
    if (key.sym == SDLK_BACKSPACE) return moveEntry_.erase();
    // 3. Return plays the typed move, or else acts on the cursor's square like a click.
    if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) {
        if (moveEntry_.holdsText()) {
            ChessPlayer& player = match_->currentPlayer();
            const std::optional<Move> move = moveEntry_.submit(match_->game().position(), player.colour());
            if (!move) return true;  // the line says why
            if (pickedSquare_.onBoard()) dropHeldPiece();
            player.setMove(*move);
            playCue("move");
            return true;
        }
        if (!cursor_.visible() && !promotionOpen_) return false;
        actOnCursor();
        return true;
    }
    // 4. The arrows move the cursor.
    switch (key.sym) {
    case SDLK_UP: onCursorKey(CursorKey::Up); return true;
    case SDLK_DOWN: onCursorKey(CursorKey::Down); return true;
    case SDLK_LEFT: onCursorKey(CursorKey::Left); return true;
    case SDLK_RIGHT: onCursorKey(CursorKey::Right); return true;
    default: break;
    }
    // 5. A line with text takes every printable key.
    if (moveEntry_.holdsText()) return moveEntry_.type(typed);
    // 6. On an empty line the keys with a use of their own keep it: space on the cursor, ?
    // for a hint, and while a promotion piece is chosen, the letters that choose one.
    if (typed == ' ') {
        if (!cursor_.visible() && !promotionOpen_) return false;
        actOnCursor();
        return true;
    }
    if (typed == '?') {
        showHint();
        return true;
    }
    if (promotionOpen_) return false;
    return moveEntry_.type(typed);
}

void ChessApp::onCursorKey(CursorKey key) {
    // While a promotion piece is chosen the arrows move along the row of four, as drawn.
    if (promotionOpen_) {
        promotionPanel_.step(key == CursorKey::Left || key == CursorKey::Up ? -1 : 1);
        return;
    }
    const Colour side = match_->currentPlayer().colour();
    if (cursor_.visible() && cursor_.square().onBoard()) {
        (void)cursor_.step(key, view_.yaw, [](Square s) { return s.onBoard(); });
    } else {
        // The first press shows the cursor where the player's attention is: the square under
        // the pointer, else the held piece, else the king of the side to move.
        Square start = view_.hoveredSquare;
        if (!start.onBoard()) start = pickedSquare_;
        if (!start.onBoard()) start = match_->game().board().kingSquare[side];
        cursor_.show(start);
    }
    showCursor();
}

void ChessApp::showCursor() {
    // Shown as the pointer's square would be: highlighted, its piece lifted, a held piece
    // floating over it.
    const Square at = cursor_.square();
    view_.hoveredSquare = at;
    if (boardTheme_) boardTheme_->hover(at.onBoard() ? at : Square());
    if (pieceSet_) {
        pieceSet_->setPointer(float(at.file + 0.5), float(-(at.rank + 0.5)));
        pieceSet_->hover(Game(match_->game()), at);
    }
}

// Return or space on the cursor: a click on its square, or on the lit promotion piece. A
// promotion choice opened from the keyboard starts on the queen; once it is made the cursor
// goes, and the next arrow shows it again by the king.
void ChessApp::actOnCursor() {
    playCue("click");
    if (promotionOpen_) {
        choosePromotion(promotionPanel_.hovered() == NoKind ? Queen : promotionPanel_.hovered());
        cursor_.hide();
        view_.hoveredSquare = Square();
        return;
    }
    pickOrPut(cursor_.square());
    if (promotionOpen_) promotionPanel_.highlight(Queen);
}

void ChessApp::showHint() {
    if (hintMove_ || hint_.running() || !thinkThread_ || !match_->currentPlayer().isHuman()) return;
    (void)hint_.start(match_->game());
}

void ChessApp::dropHint() {
    hint_.cancel();
    hintMove_.reset();
}

bool ChessApp::onHelperEvent(const SDL_UserEvent& event) {
    switch (event.code) {
    case ShowHint:
        // From the menu: the panel closes, so that the arrow shows when it comes.
        if (menus_.isVisible() && thinkThread_ && match_->currentPlayer().isHuman()) menus_.closeMenus();
        showHint();
        return true;
    case HintReady:
        if (auto move = hint_.take(reinterpret_cast<std::uintptr_t>(event.data1))) hintMove_ = move;
        return true;
    case ToggleMoveHints:
        options().moveHints = !options().moveHints;
        return true;
    default:
        return false;
    }
}
}  // namespace tarn
