// The application's input handling: the menus see every event first; then pointer motion
// (hover or board rotation), clicks that pick a piece up, put it down or choose a promotion
// piece, the right button that turns the board, Escape, and the user events of the menus and
// of the think thread. Main thread only.
#include "app/ChessApp.h"

#include "app/Options.h"
#include "app/Settings.h"
#include "platform/SoundCue.h"
#include "players/ComputerPlayer.h"
#include "rules/MoveTargets.h"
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
    SDL_ShowCursor(SDL_ENABLE);
    if (pieceSet_) pieceSet_->deselect();
    pickedSquare_ = Square();
    drag_.cancel();
    // A choice of promotion piece belongs to the piece that was held: it closes with it.
    if (promotionOpen_) {
        promotionOpen_ = false;
        promotionPanel_.close();
        if (pieceSet_) pieceSet_->setPromotionChoice(false);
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
    // 2. The menus first. A pointer motion they take only moves their bar: the scene stays.
    if (menusReady() && menus_.handleEvent(event)) {
        if (event.type == SDL_MOUSEMOTION) sceneChanged_ = sceneChangedBefore;
        return true;
    }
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
    // What a motion can change in the scene: the keyboard's cursor goes, a held piece follows
    // the pointer, the square under it is lit and its piece lifted (a new lift or fade is an
    // animation, and drawn as one).
    const bool sceneMayChange = cursor_.visible() || pickedSquare_.onBoard() || promotionOpen_ ||
                                (pieceSet_ && pieceSet_->selected().onBoard());
    const Square hoveredBefore = view_.hoveredSquare;
    cursor_.hide();  // the pointer moved last: it decides
    view_.pointerX = motion.x;
    view_.pointerY = motion.y;
    drag_.moveTo(motion.x, motion.y, (motion.state & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0);
    pickUnderPointer();
    if (promotionOpen_) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        promotionPanel_.hover(viewport[2], viewport[3], motion.x, motion.y);
    }
    if (boardTheme_) boardTheme_->hover(view_.hoveredSquare);
    if (pieceSet_) {
        pieceSet_->setPointer(view_.boardPointX, view_.boardPointZ);
        pieceSet_->hover(Game(match_->game()), view_.hoveredSquare);
    }
    return sceneMayChange || view_.hoveredSquare != hoveredBefore;
}

void ChessApp::onButtonDown(const SDL_MouseButtonEvent& button) {
    // 1. The square under the pointer as last reported by motion.
    pickUnderPointer();
    ChessPlayer& player = match_->currentPlayer();
    const bool human = player.isHuman();
    // 2. The right button drops a held piece, or else starts turning the board.
    if (button.button == SDL_BUTTON_RIGHT) {
        // A double click turns the view back to the side to move.
        const Uint32 now = SDL_GetTicks();
        const bool doubleClick = lastRightClick_ != 0 && now - lastRightClick_ <= doubleClickMs;
        lastRightClick_ = doubleClick ? 0 : now;
        if (doubleClick && !pickedSquare_.onBoard()) {
            viewFromSideToMove();
            return;
        }
        if (pickedSquare_.onBoard() && human) {
            dropHeldPiece();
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
    // 3. The left button acts only for a person to move, while the game goes on: the board of
    // a game that has ended (shown again by "Back To Game") takes no move, so no piece is picked up.
    if (!human || !thinkThread_ || button.button != SDL_BUTTON_LEFT) return;
    playCue("click");
    if (rotating_) return;
    // 4. Choosing a promotion piece: a click anywhere on one of the four completes the move.
    if (promotionOpen_) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        choosePromotion(promotionPanel_.kindAt(viewport[2], viewport[3], button.x, button.y));
        return;
    }
    // 5, 6 (pickOrPut). A press that takes a piece up, or another instead, may start a drag.
    const Square heldBefore = pickedSquare_;
    pickOrPut(view_.hoveredSquare);
    if (pickedSquare_.onBoard() && pickedSquare_ != heldBefore) {
        drag_.press(button.x, button.y);
    } else {
        drag_.cancel();
    }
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
    // The left button's release ends a drag: on a square the piece may move to it is put down
    // there as by a second click; anywhere else (its own square, off the board) it goes back.
    if (button.button != SDL_BUTTON_LEFT || !drag_.release(button.x, button.y)) return;
    if (!pickedSquare_.onBoard() || promotionOpen_ || !thinkThread_ || !match_->currentPlayer().isHuman())
        return;
    view_.pointerX = button.x;
    view_.pointerY = button.y;
    pickUnderPointer();
    const Square target = view_.hoveredSquare;
    const Game& game = match_->game();
    const MoveTargets targets = legalTargets(game.board(), game.sideToMove(), pickedSquare_);
    if (target.onBoard() && hasSquare(targets.quiet | targets.captures, target)) {
        pickOrPut(target);
    } else {
        dropHeldPiece();
    }
}

// A left click, or Return or space on the keyboard cursor, on square `hovered` while a person
// is to move.
void ChessApp::pickOrPut(Square hovered) {
    ChessPlayer& player = match_->currentPlayer();
    const Position board = match_->game().position();
    // 5. Holding: the same square puts the piece back, another piece of one's own is taken up
    // instead; another square hands the move in (the match tests it when the think thread
    // reports it, and a refused move leaves the piece held).
    if (pickedSquare_.onBoard()) {
        if (hovered == pickedSquare_) {
            dropHeldPiece();
            return;
        }
        if (match_->game().canSelect(hovered)) {
            pickedSquare_ = hovered;
            if (pieceSet_) {
                pieceSet_->deselect();
                pieceSet_->select(hovered);
            }
            return;
        }
        const Move move(pickedSquare_, hovered, board.pieceAt(pickedSquare_), NoKind);
        if (move.isPromotionMove()) {
            promotionTarget_ = hovered;
            if (player.choosesPromotion()) openPromotionChoice(player.colour());
            return;
        }
        player.setMove(move);
        playCue("move");
        return;
    }
    // 6. Idle: a piece of the side to move is picked up.
    if (match_->game().canSelect(hovered)) {
        SDL_ShowCursor(SDL_DISABLE);
        pickedSquare_ = hovered;
        if (pieceSet_) pieceSet_->select(hovered);
    }
}

void ChessApp::onKey(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
    case SDLK_ESCAPE: onEscape(); break;
    case SDLK_HOME: viewFromSideToMove(); break;
    case SDLK_BACKSPACE: takeBackMove(); break;
    // While a promotion piece is chosen, its letter chooses it.
    case SDLK_q: if (promotionOpen_) choosePromotion(Queen); break;
    case SDLK_r: if (promotionOpen_) choosePromotion(Rook); break;
    case SDLK_b: if (promotionOpen_) choosePromotion(Bishop); break;
    case SDLK_n: if (promotionOpen_) choosePromotion(Knight); break;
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
    if (pickedSquare_.onBoard()) {
        dropHeldPiece();
        return;
    }
    menus_.showMenus();
}

bool ChessApp::onUserEvent(int code) {
    switch (code) {
    case MoveReady:
        onMoveReady();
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
        ChessPlayer& side = white ? match_->whitePlayer() : match_->blackPlayer();
        if (auto* computer = dynamic_cast<ComputerPlayer*>(&side)) computer->setDepth(stored);
        return true;
    }
    case SetBlackPlayer:
    case SetWhitePlayer: {
        const bool white = code == SetWhitePlayer;
        ChoicesItem* kindItem = white ? menuChoices().whitePlayer : menuChoices().blackPlayer;
        ChoicesItem* difficulty = white ? menuChoices().whiteDifficulty : menuChoices().blackDifficulty;
        std::string& kind = white ? whitePlayerKind_ : blackPlayerKind_;
        if (kindItem) kind = kindItem->currentChoice();
        // Kept for the next start, as the strengths are.
        if (const int stored = playerKindCode(kind); stored >= 0) (white ? settings().whitePlayer : settings().blackPlayer) = stored;
        if (difficulty) difficulty->setHidden(kind != "Computer" && kind != "Engine");
        return true;
    }
    case StartNewGame:
        startNewGame();
        return true;
    case RepeatGame:
        startNewGame(true);
        return true;
    case TakeBackMove:
        takeBackMove();
        if (menus_.isVisible()) {  // chosen in a menu: back to the board
            while (menus_.history().size() > 1) menus_.goBack();
            menus_.closeMenus();
        }
        return true;
    // "Quit" and "Resign" ask first when a game in progress would be lost.
    case Resign:
        if (canResign()) confirmation_.ask(menus_, Confirmation::ResignQuestion);
        return true;
    case ResignConfirmed:
        confirmation_.answered(menus_);
        resign();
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
