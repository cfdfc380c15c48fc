// The application's input handling: the menus see every event first; then pointer motion
// (hover or board rotation), clicks that pick a piece up, put it down or choose a promotion
// piece, the right button that turns the board, Escape, and the user events of the menus and
// of the think thread. Main thread only.
#include "app/ChessApp.h"

#include "app/Settings.h"
#include "platform/SoundCue.h"
#include "players/ComputerPlayer.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>

namespace tarn {
namespace {

// The promotion piece shown at square s for the side choosing: four pieces on files c to f,
// on the row beyond the far side of that side; NoKind anywhere else.
PieceKind promotionChoiceAt(Square s, Colour side) {
    constexpr PieceKind white[4] = {Queen, Knight, Bishop, Rook};
    constexpr PieceKind black[4] = {Rook, Bishop, Knight, Queen};
    const int row = side == White ? 8 : -1;
    if (s.rank != row || s.file < 2 || s.file > 5) return NoKind;
    return side == White ? white[s.file - 2] : black[s.file - 2];
}

// "Beginner" 1 to "Grandmaster" 4; 0 for any other text.
std::int32_t strengthOf(const std::string& name) {
    for (std::size_t i = 0; i < strengthNames.size(); ++i)
        if (strengthNames[i] == name) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

}  // namespace

PieceKind ChessApp::promotionChoice(Square s, Colour side) { return promotionChoiceAt(s, side); }

void ChessApp::dropHeldPiece() {
    SDL_ShowCursor(SDL_ENABLE);
    if (pieceSet_) pieceSet_->deselect();
    pickedSquare_ = Square();
    // A choice of promotion piece belongs to the piece that was held: it closes with it.
    if (promotionOpen_) {
        promotionOpen_ = false;
        if (pieceSet_) pieceSet_->setPromotionChoice(false);
    }
}

bool ChessApp::handleEvent(const SDL_Event& event) {
    sceneChanged_ = true;  // whatever it was, the scene is drawn again
    // 1. Nothing before loading has ended, and nothing until the load thread is done with
    // the objects it shares.
    if (!loaded_) return false;
    if (loadThread_) {
        SDL_WaitThread(loadThread_, nullptr);
        loadThread_ = nullptr;
    }
    // 2. The menus first.
    if (menusReady() && menus_.handleEvent(event)) return true;
    // 3. By type.
    switch (event.type) {
    case SDL_MOUSEMOTION:
        onPointerMotion(event.motion);
        return true;
    case SDL_MOUSEBUTTONDOWN:
        onButtonDown(event.button);
        return false;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_RIGHT && rotating_) {
            rotating_ = false;
            SDL_ShowCursor(SDL_ENABLE);
            SDL_WM_GrabInput(SDL_GRAB_OFF);
            SDL_WarpMouse(static_cast<Uint16>(view_.pointerX), static_cast<Uint16>(view_.pointerY));
        }
        return false;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE) onEscape();
        return false;
    case SDL_USEREVENT:
        return onUserEvent(event.user.code);
    default:
        return false;
    }
}

void ChessApp::onPointerMotion(const SDL_MouseMotionEvent& motion) {
    if (rotating_) {
        rotateByDrag(view_, motion.xrel, motion.yrel);
        return;
    }
    view_.pointerX = motion.x;
    view_.pointerY = motion.y;
    pickBoard(view_);
    if (boardTheme_) boardTheme_->hover(view_.hoveredSquare);
    if (pieceSet_) {
        pieceSet_->setPointer(view_.boardPointX, view_.boardPointZ);
        pieceSet_->hover(Game(match_->game()), view_.hoveredSquare);
    }
}

void ChessApp::onButtonDown(const SDL_MouseButtonEvent& button) {
    // 1. The square under the pointer as last reported by motion.
    pickBoard(view_);
    ChessPlayer& player = match_->currentPlayer();
    const bool human = player.isHuman();
    // 2. The right button drops a held piece, or else starts turning the board.
    if (button.button == SDL_BUTTON_RIGHT) {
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
    // 3. The left button acts only for a person to move.
    if (!human || button.button != SDL_BUTTON_LEFT) return;
    playCue("click");
    if (rotating_) return;
    const Square hovered = view_.hoveredSquare;
    const Position board = match_->game().position();
    // 4. Choosing a promotion piece: a click on one of the four completes the move.
    if (promotionOpen_) {
        const PieceKind kind = promotionChoiceAt(hovered, player.colour());
        if (kind == NoKind) return;
        player.setMove(Move(pickedSquare_, promotionTarget_, board.pieceAt(pickedSquare_), kind));
        if (pieceSet_) pieceSet_->setPromotionChoice(false);
        promotionOpen_ = false;
        return;
    }
    // 5. Holding: the same square puts the piece back; another hands the move in (the match
    // tests it when the think thread reports it, and a refused move leaves the piece held).
    if (pickedSquare_.onBoard()) {
        if (hovered == pickedSquare_) {
            dropHeldPiece();
            return;
        }
        const Move move(pickedSquare_, hovered, board.pieceAt(pickedSquare_), NoKind);
        if (move.isPromotionMove()) {
            promotionTarget_ = hovered;
            if (player.choosesPromotion()) {
                if (pieceSet_) pieceSet_->setPromotionChoice(true);
                promotionOpen_ = true;
                SDL_ShowCursor(SDL_ENABLE);
            }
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

void ChessApp::onEscape() {
    buildMenus();
    if (!menusReady()) return;
    if (menus_.isVisible()) {
        menus_.closeMenus();
        return;
    }
    if (pickedSquare_.onBoard()) dropHeldPiece();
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
        if (difficulty) difficulty->setHidden(kind != "Computer");
        return true;
    }
    case StartNewGame:
        startNewGame();
        return true;
    case QuitGame: {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return true;
    }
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
    default:
        return false;
    }
}

}  // namespace tarn
