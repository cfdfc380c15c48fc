// Playing from the keyboard: the keys handed to the board input (the typed-move line and the
// square cursor), the promotion row's arrows and the hint key; with them the glow on a held
// piece's targets and the hint's arrow, drawn each scene frame. Main thread only; the hint's
// search runs on a thread of its own.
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

bool ChessApp::onHelperEvent(const SDL_UserEvent& event) {
    switch (event.code) {
    case ShowHint:
        // From the menu: the panel closes, so that the arrow shows when it comes.
        if (menus_.isVisible() && turns_.personsTurn()) menus_.closeMenus();
        turns_.requestHint();
        return true;
    case HintReady:
        turns_.takeHint(reinterpret_cast<std::uintptr_t>(event.data1));
        return true;
    case ToggleMoveHints:
        options().moveHints = !options().moveHints;
        return true;
    default:
        return false;
    }
}
}  // namespace tarn
