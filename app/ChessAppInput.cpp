// The application's input handling: the menus see every event first; then pointer motion,
// presses and releases, which the board input (BoardInput) turns into pieces taken up, put
// back and moves handed in, and which turn the board with the right button (CameraControl);
// Escape; the typed-move line, the keyboard cursor and the hint key; and the user events, the
// menus' (GameMenus) and the threads'. What the board input answers is carried out here
// (apply) and shown (showBoardInput, showLit). Main thread only.
#include "app/ChessApp.h"

#include "platform/SoundCue.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>

namespace tarn {

void ChessApp::dropHeldPiece() {
    input_.putBack();
    SDL_ShowCursor(SDL_ENABLE);
    showBoardInput();
}

BoardTurn ChessApp::boardTurn() const {
    BoardTurn turn;
    if (!match_) return turn;
    turn.game = &match_->game();
    turn.human = match_->currentPlayer().isHuman();
    turn.running = turns_.thinking();
    turn.choosesPromotion = match_->currentPlayer().choosesPromotion();
    return turn;
}

void ChessApp::apply(const BoardAnswer& answer, bool fromKeys) {
    if (answer.clickCue) playCue("click");
    switch (answer.kind) {
    case BoardAnswer::Kind::PickedUp: SDL_ShowCursor(SDL_DISABLE); break;
    case BoardAnswer::Kind::PutBack: SDL_ShowCursor(SDL_ENABLE); break;
    case BoardAnswer::Kind::PromotionOpened:
        openPromotionChoice(match_->currentPlayer().colour());
        // Opened from the keyboard, the row starts on the queen.
        if (fromKeys) promotionPanel_.highlight(Queen);
        break;
    case BoardAnswer::Kind::MoveHandedIn:
        match_->currentPlayer().setMove(answer.move);
        if (answer.moveCue) playCue("move");
        break;
    case BoardAnswer::Kind::None:
    case BoardAnswer::Kind::Refused: break;  // a refusal's reason shows in the line
    }
    showBoardInput();
}

void ChessApp::showBoardInput() {
    if (pieceSet_ && pieceSet_->selected() != input_.held()) {
        pieceSet_->deselect();
        if (input_.held().onBoard()) pieceSet_->select(input_.held());
    }
    // The choice of promotion piece closes with the move chosen or the piece put back.
    if (!input_.choosingPromotion() && promotionPanel_.isOpen()) {
        promotionPanel_.close();
        if (pieceSet_) pieceSet_->setPromotionChoice(false);
    }
    if (!input_.held().onBoard() && !camera_.turning()) SDL_ShowCursor(SDL_ENABLE);
    view_.pointerX = input_.pointerX();
    view_.pointerY = input_.pointerY();
    view_.hoveredSquare = input_.lit();
    view_.boardPointX = input_.pointX();
    view_.boardPointZ = input_.pointZ();
}

void ChessApp::showLit() {
    const Square at = input_.lit();
    if (boardTheme_) boardTheme_->hover(at.onBoard() ? at : Square());
    if (pieceSet_) {
        pieceSet_->setPointer(input_.pointX(), input_.pointZ());
        // An earlier position shown takes no move: none of its pieces lifts.
        if (match_) pieceSet_->hover(Game(shownGame()), viewer_.live() ? at : Square());
    }
}

bool ChessApp::handleEvent(const SDL_Event& event) {
    const bool sceneChangedBefore = sceneChanged_, pictureChangedBefore = pictureChanged_;
    sceneChanged_ = pictureChanged_ = true;  // whatever it was, the scene is drawn again
    // 1. Nothing before loading has ended, and nothing until the load thread is done with
    // the objects it shares.
    if (!resources_.loaded()) return false;
    resources_.join();
    // Anything but a motion may change the pieces' poses behind the picker's back.
    if (event.type != SDL_MOUSEMOTION) picker_.forget();
    // 2. The menus first.
    if (gameMenus_.built() && menus_.handleEvent(event)) return true;
    // 3. By type.
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // Within a square with nothing held, nothing on the screen changes: no frame.
        if (!onPointerMotion(event.motion)) sceneChanged_ = sceneChangedBefore, pictureChanged_ = pictureChangedBefore;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        onButtonDown(event.button);
        return false;
    case SDL_MOUSEBUTTONUP:
        onButtonUp(event.button);
        return false;
    case SDL_KEYDOWN:
        // The steps through the game, then the typed-move line and the keyboard cursor
        // (Escape clears a line that holds something before it opens the menus).
        if (onStepKey(event.key.keysym)) return false;
        if (onTypingKey(event.key.keysym)) return false;
        onKey(event.key);
        return false;
    case SDL_USEREVENT:
        switch (event.user.code) {
        case MoveReady: turns_.onMoveReady(); return true;
        case HintReady: turns_.takeHint(reinterpret_cast<std::uintptr_t>(event.user.data1)); return true;
        case DrawAnswered: turns_.takeDrawAnswer(reinterpret_cast<std::uintptr_t>(event.user.data1)); return true;
        default: return gameMenus_.handle(event.user.code);
        }
    default:
        return false;
    }
}

bool ChessApp::onPointerMotion(const SDL_MouseMotionEvent& motion) {
    if (camera_.drag(motion.xrel, motion.yrel)) return true;
    // A held piece follows the pointer, the square under it is lit and its piece lifted (a
    // new lift or fade is an animation, and drawn as one).
    const bool selected = pieceSet_ && pieceSet_->selected().onBoard();
    const bool changed =
        input_.pointerMoved(motion.x, motion.y, (motion.state & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0, boardTurn());
    if (input_.choosingPromotion()) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        promotionPanel_.hover(viewport[2], viewport[3], motion.x, motion.y);
    }
    showBoardInput();
    showLit();
    return changed || selected;
}

void ChessApp::onButtonDown(const SDL_MouseButtonEvent& button) {
    // 1. The wheel and a click over the move list step through the game.
    if (onMoveListButton(button)) return;
    // 2. The square under the pointer as last reported by motion.
    const BoardTurn turn = boardTurn();
    input_.pickAgain(turn);
    // 3. The right button puts a held piece back, or else starts turning the board.
    if (button.button == SDL_BUTTON_RIGHT) {
        // A double click turns the view back.
        if (camera_.rightPressed(SDL_GetTicks()) && !input_.held().onBoard()) {
            camera_.turnBack(match_);
            return;
        }
        if (const BoardAnswer answer = input_.rightPressed(turn); answer.kind != BoardAnswer::Kind::None) {
            apply(answer);
            return;
        }
        camera_.startTurning(button.x, button.y);
        if (boardTheme_) boardTheme_->hover(Square());
        if (pieceSet_) pieceSet_->hover(Game(match_->game()), Square());
        return;
    }
    // 4. The left button, for a person to move (BoardInput): a click cue, and while the board
    // turns nothing more. On an earlier position the click brings back the game's own first,
    // and does nothing more: it aimed at a square of a picture that is gone.
    if (button.button != SDL_BUTTON_LEFT) return;
    if (turn.personToMove() && !camera_.turning() && backToLive()) return;
    if (camera_.turning()) {
        if (turn.personToMove()) playCue("click");
        return;
    }
    PieceKind choice = NoKind;
    if (input_.choosingPromotion()) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        choice = promotionPanel_.kindAt(viewport[2], viewport[3], button.x, button.y);
    }
    apply(input_.leftPressed(button.x, button.y, choice, turn));
}

void ChessApp::onButtonUp(const SDL_MouseButtonEvent& button) {
    // The right button ends turning the board: the pointer comes back where the drag began.
    if (button.button == SDL_BUTTON_RIGHT && camera_.stopTurning()) return;
    // The left button's release may end a drag.
    if (button.button == SDL_BUTTON_LEFT) apply(input_.leftReleased(button.x, button.y, boardTurn()));
}

void ChessApp::onKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_ESCAPE: onEscape(); break;
    case SDLK_HOME: camera_.turnBack(match_); break;
    case SDLK_BACKSPACE: turns_.takeBack(); break;
    // Two computers' game: P or space pauses and resumes it, + and - play it slower or faster.
    case SDLK_p:
    case SDLK_SPACE:
        if (turns_.paused()) turns_.resume();
        else turns_.pause();
        break;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // + without Shift
    case SDLK_KP_PLUS:
        if (turns_.canPause()) turns_.stepPace(+1);
        break;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        if (turns_.canPause()) turns_.stepPace(-1);
        break;
    // While a promotion piece is chosen, its letter chooses it.
    case SDLK_q: apply(input_.choosePromotion(Queen, boardTurn())); break;
    case SDLK_r: apply(input_.choosePromotion(Rook, boardTurn())); break;
    case SDLK_b: apply(input_.choosePromotion(Bishop, boardTurn())); break;
    case SDLK_n: apply(input_.choosePromotion(Knight, boardTurn())); break;
    default: break;
    }
}

void ChessApp::onEscape() {
    gameMenus_.build();
    if (!gameMenus_.built()) return;
    if (menus_.isVisible()) {
        menus_.closeMenus();
        return;
    }
    // With a piece held, Escape only puts it back; the next one opens the menus.
    if (input_.held().onBoard()) {
        dropHeldPiece();
        return;
    }
    menus_.showMenus();
}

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

// Keys go to the line and the cursor only for a person whose turn is running, with the menus
// closed (open, they take the arrows and Return themselves) or fading out: a move typed at once
// after the Escape that closes them must not lose its first letters to the 0.2 s fade.
bool ChessApp::personCanType() const {
    const bool menusAway = !menus_.isVisible() || menus_.state() == MenuSystem::Closing;
    return turns_.personsTurn() && menusAway;
}

bool ChessApp::onTypingKey(const SDL_keysym& key) {
    // 1. Escape empties the line before it does anything else.
    if (key.sym == SDLK_ESCAPE) return input_.clearLine();
    if (!personCanType()) return false;
    const char typed = key.unicode > 0 && key.unicode < 128 ? char(key.unicode) : 0;
    BoardKey boardKey = BoardKey::Other;
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: boardKey = BoardKey::Return; break;
    case SDLK_BACKSPACE: boardKey = BoardKey::Backspace; break;
    case SDLK_UP: boardKey = BoardKey::Up; break;
    case SDLK_DOWN: boardKey = BoardKey::Down; break;
    case SDLK_LEFT: boardKey = BoardKey::Left; break;
    case SDLK_RIGHT: boardKey = BoardKey::Right; break;
    default: break;
    }
    const bool cursorBefore = input_.cursor().visible();
    const Square cursorAt = input_.cursor().square();
    const BoardInput::KeyAnswer answer = input_.key(boardKey, typed, view_.yaw, promotionPanel_.hovered(), boardTurn());
    if (answer.taken) {
        // A typed move, or the cursor, is meant for the game as it stands: an earlier position
        // gives way to it first (the move typed names its squares whatever the board shows).
        (void)backToLive();
        apply(answer.answer, true);
        // The cursor shown or moved is shown as the pointer's square would be: lit, its piece
        // lifted, a held piece floating over it.
        if (input_.cursor().visible() && (!cursorBefore || input_.cursor().square() != cursorAt)) showLit();
        return true;
    }
    // 2. While a promotion piece is chosen the arrows move along the row of four, as drawn.
    if (input_.choosingPromotion() && boardKey >= BoardKey::Up && boardKey <= BoardKey::Right) {
        promotionPanel_.step(boardKey == BoardKey::Left || boardKey == BoardKey::Up ? -1 : 1);
        return true;
    }
    // 3. ? asks for a hint when the line is empty.
    if (typed == '?' && !input_.entry().holdsText()) {
        turns_.requestHint();
        return true;
    }
    return false;
}

}  // namespace tarn
