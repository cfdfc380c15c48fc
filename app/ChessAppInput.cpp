// The application's input handling: the menus see every event first; then pointer motion,
// presses and releases, which the board input (BoardInput) turns into pieces taken up, put
// back and moves handed in, and which turn the board with the right button; Escape; and the
// user events of the menus and of the think thread. What the board input answers is carried
// out here (apply) and shown (showBoardInput, showLit). Main thread only.
#include "app/ChessApp.h"

#include "app/Options.h"
#include "app/Settings.h"
#include "platform/SoundCue.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>

namespace tarn {
namespace {

// Two presses of the right button at most this far apart make a double click.
constexpr Uint32 doubleClickMs = 400;

// "Beginner" 1 to "Grandmaster" 4; 0 for any other text.
std::int32_t strengthOf(const std::string& name) {
    for (std::size_t i = 0; i < strengthNames.size(); ++i)
        if (strengthNames[i] == name) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

}  // namespace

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
    if (!input_.held().onBoard() && !rotating_) SDL_ShowCursor(SDL_ENABLE);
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
        if (match_) pieceSet_->hover(Game(match_->game()), at);
    }
}

bool ChessApp::handleEvent(const SDL_Event& event) {
    const bool sceneChangedBefore = sceneChanged_, pictureChangedBefore = pictureChanged_;
    sceneChanged_ = pictureChanged_ = true;  // whatever it was, the scene is drawn again
    // 1. Nothing before loading has ended, and nothing until the load thread is done with
    // the objects it shares.
    if (!loaded_) return false;
    if (loadThread_) {
        SDL_WaitThread(loadThread_, nullptr);
        loadThread_ = nullptr;
    }
    // Anything but a motion may change the pieces' poses behind the picker's back.
    if (event.type != SDL_MOUSEMOTION) picker_.forget();
    // 2. The menus first.
    if (menusReady() && menus_.handleEvent(event)) return true;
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
        // The typed-move line and the keyboard cursor first (Escape clears a line that holds
        // something before it opens the menus).
        if (onTypingKey(event.key.keysym)) return false;
        onKey(event.key);
        return false;
    case SDL_USEREVENT:
        if (onHelperEvent(event.user)) return true;
        return onUserEvent(event.user.code);
    default:
        return false;
    }
}

bool ChessApp::onPointerMotion(const SDL_MouseMotionEvent& motion) {
    if (rotating_) {
        rotateByDrag(view_, motion.xrel, motion.yrel);
        return true;
    }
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
    // 1. The square under the pointer as last reported by motion.
    const BoardTurn turn = boardTurn();
    input_.pickAgain(turn);
    // 2. The right button puts a held piece back, or else starts turning the board.
    if (button.button == SDL_BUTTON_RIGHT) {
        // A double click turns the view back (viewTurnedBack).
        const Uint32 now = SDL_GetTicks();
        const bool doubleClick = lastRightClick_ != 0 && now - lastRightClick_ <= doubleClickMs;
        lastRightClick_ = doubleClick ? 0 : now;
        if (doubleClick && !input_.held().onBoard()) {
            viewTurnedBack();
            return;
        }
        if (const BoardAnswer answer = input_.rightPressed(turn); answer.kind != BoardAnswer::Kind::None) {
            apply(answer);
            return;
        }
        rotating_ = true;
        view_.pointerX = button.x;
        view_.pointerY = button.y;
        if (boardTheme_) boardTheme_->hover(Square());
        if (pieceSet_) pieceSet_->hover(Game(match_->game()), Square());
        SDL_ShowCursor(SDL_DISABLE);
        SDL_WM_GrabInput(SDL_GRAB_ON);
        return;
    }
    // 3. The left button, for a person to move (BoardInput): a click cue, and while the board
    // turns nothing more.
    if (button.button != SDL_BUTTON_LEFT) return;
    if (rotating_) {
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
    if (button.button == SDL_BUTTON_RIGHT && rotating_) {
        rotating_ = false;
        SDL_ShowCursor(SDL_ENABLE);
        SDL_WM_GrabInput(SDL_GRAB_OFF);
        SDL_WarpMouse(static_cast<Uint16>(view_.pointerX), static_cast<Uint16>(view_.pointerY));
        return;
    }
    // The left button's release may end a drag.
    if (button.button == SDL_BUTTON_LEFT) apply(input_.leftReleased(button.x, button.y, boardTurn()));
}

void ChessApp::onKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_ESCAPE: onEscape(); break;
    case SDLK_HOME: viewTurnedBack(); break;
    case SDLK_BACKSPACE: turns_.takeBack(); break;
    // While a promotion piece is chosen, its letter chooses it.
    case SDLK_q: apply(input_.choosePromotion(Queen, boardTurn())); break;
    case SDLK_r: apply(input_.choosePromotion(Rook, boardTurn())); break;
    case SDLK_b: apply(input_.choosePromotion(Bishop, boardTurn())); break;
    case SDLK_n: apply(input_.choosePromotion(Knight, boardTurn())); break;
    default: break;
    }
}

void ChessApp::quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void ChessApp::onEscape() {
    buildMenus();
    if (!menusReady()) return;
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

bool ChessApp::onUserEvent(int code) {
    switch (code) {
    case MoveReady:
        turns_.onMoveReady();
        return true;
    case SetBlackDifficulty:
    case SetWhiteDifficulty: {
        const bool white = code == SetWhiteDifficulty;
        ChoicesItem* item = white ? menuChoices().whiteDifficulty : menuChoices().blackDifficulty;
        std::int32_t& stored = white ? settings().whiteStrength : settings().blackStrength;
        if (item) {
            const std::int32_t strength = strengthOf(item->currentChoice());
            if (strength != 0) stored = strength;
        }
        // Reaches a computer of the running game at once, even in the middle of its think.
        turns_.setStrength(white ? White : Black, stored);
        return true;
    }
    case SetBlackPlayer:
    case SetWhitePlayer: {
        const bool white = code == SetWhitePlayer;
        ChoicesItem* kindItem = white ? menuChoices().whitePlayer : menuChoices().blackPlayer;
        ChoicesItem* difficulty = white ? menuChoices().whiteDifficulty : menuChoices().blackDifficulty;
        if (kindItem) turns_.setNextKind(white ? White : Black, kindItem->currentChoice());
        const std::string& kind = turns_.nextKind(white ? White : Black);
        // Kept for the next start, as the strengths are.
        if (const int stored = playerKindCode(kind); stored >= 0) (white ? settings().whitePlayer : settings().blackPlayer) = stored;
        if (difficulty) difficulty->setHidden(kind != "Computer" && kind != "Engine");
        return true;
    }
    case StartNewGame:
        startNewGame(false);
        return true;
    case RepeatGame:
        startNewGame(true);
        return true;
    case TakeBackMove:
        turns_.takeBack();
        if (menus_.isVisible()) {  // chosen in a menu: back to the board
            while (menus_.history().size() > 1) menus_.goBack();
            menus_.closeMenus();
        }
        return true;
    // "Quit" and "Resign" ask first when a game in progress would be lost.
    case Resign:
        if (turns_.canResign()) confirmation_.ask(menus_, Confirmation::ResignQuestion);
        return true;
    case ResignConfirmed:
        confirmation_.answered(menus_);
        turns_.resign();
        return true;
    case QuitGame:
        if (Confirmation::worthAsking(match_->record())) confirmation_.ask(menus_, Confirmation::QuitQuestion);
        else quit();
        return true;
    case QuitConfirmed:
        confirmation_.answered(menus_);
        quit();
        return true;
    case ToggleHistoryArrows:
        settings().historyArrows = !settings().historyArrows;
        return true;
    case ToggleReflections:
        settings().reflections = !settings().reflections;
        return true;
    case ToggleShadows:
        settings().shadows = !settings().shadows;
        return true;
    case ToggleSounds:
        settings().sounds = !settings().sounds;
        setCuesEnabled(settings().sounds);
        return true;
    case ToggleMoveList:
        options().moveList = !options().moveList;
        return true;
    case ToggleCoordinates:
        options().coordinates = !options().coordinates;
        return true;
    case ToggleFullscreen:  // the main loop has changed the Settings
        showResolutionNote();
        return false;
    default:
        if (isSelectResolution(code)) showResolutionNote();
        return false;
    }
}

}  // namespace tarn
