// The board input's rules: what a motion, a click, a release and a key do in each state.
#include "app/BoardInput.h"

#include "rules/MoveTargets.h"

namespace tarn {
namespace {

BoardAnswer answer(BoardAnswer::Kind kind) {
    BoardAnswer a;
    a.kind = kind;
    return a;
}

BoardAnswer handedIn(const Move& move, bool moveCue) {
    BoardAnswer a = answer(BoardAnswer::Kind::MoveHandedIn);
    a.move = move;
    a.moveCue = moveCue;
    return a;
}

BoardAnswer clicked(BoardAnswer a) {
    a.clickCue = true;
    return a;
}

}  // namespace

bool BoardInput::isTarget(const Game& game, Square s) const {
    const MoveTargets targets = legalTargets(game.board(), game.sideToMove(), held_);
    return s.onBoard() && hasSquare(targets.quiet | targets.captures, s);
}

// Picking a piece up takes the piece drawn under the pointer; with one held, the square the
// player aims at, so that the held piece and the pieces in front of a target do not stand in
// the way of a click on it. The piece's own square counts with its targets: a click on its
// floor puts it back, even where a piece in front of it shows there.
void BoardInput::pick(const BoardTurn& turn) {
    if (!held_.onBoard() || !turn.game) {
        hit_ = picking_.pointAt(pointerX_, pointerY_);
        return;
    }
    const Game& game = *turn.game;
    const MoveTargets targets = legalTargets(game.board(), game.sideToMove(), held_);
    const Square held = held_;
    hit_ = picking_.aimAt(pointerX_, pointerY_, held, [&](Square s) {
        return s == held || (s.onBoard() && hasSquare(targets.quiet | targets.captures, s));
    });
}

bool BoardInput::pointerMoved(int x, int y, bool leftDown, const BoardTurn& turn) {
    // What a motion can change: the keyboard's cursor goes (the pointer moved last: it decides),
    // a held piece follows the pointer, the promotion row lights the piece under it, another
    // square is lit.
    const bool mayChange = cursor_.visible() || held_.onBoard() || choosing_;
    const Square before = hit_.square;
    cursor_.hide();
    pointerX_ = x;
    pointerY_ = y;
    drag_.moveTo(x, y, leftDown);
    pick(turn);
    return mayChange || hit_.square != before;
}

void BoardInput::pickAgain(const BoardTurn& turn) { pick(turn); }

BoardAnswer BoardInput::leftPressed(int x, int y, PieceKind choiceUnder, const BoardTurn& turn) {
    // Only for a person to move, while the game goes on: the board of a game that has ended
    // takes no move, so no piece is picked up.
    if (!turn.personToMove()) return {};
    // Choosing a promotion piece: a click anywhere on one of the four completes the move.
    if (choosing_) return clicked(choose(choiceUnder, turn));
    // A press that takes a piece up, or another instead, may start a drag.
    const Square before = held_;
    BoardAnswer a = clicked(pickOrPut(hit_.square, turn));
    if (held_.onBoard() && held_ != before) drag_.press(x, y);
    else drag_.cancel();
    return a;
}

BoardAnswer BoardInput::leftReleased(int x, int y, const BoardTurn& turn) {
    // The release ends a drag: on a square the piece may move to it is put down there as by a
    // second click; anywhere else (its own square, off the board) it goes back.
    if (!drag_.release(x, y)) return {};
    if (!held_.onBoard() || choosing_ || !turn.personToMove()) return {};
    pointerX_ = x;
    pointerY_ = y;
    pick(turn);
    if (isTarget(*turn.game, hit_.square)) return pickOrPut(hit_.square, turn);
    putBack();
    return answer(BoardAnswer::Kind::PutBack);
}

BoardAnswer BoardInput::rightPressed(const BoardTurn& turn) {
    if (!held_.onBoard() || !turn.human) return {};
    putBack();
    return answer(BoardAnswer::Kind::PutBack);
}

bool BoardInput::putBack() {
    const bool had = held_.onBoard();
    held_ = Square();
    drag_.cancel();
    // A choice of promotion piece belongs to the piece that was held: it closes with it.
    choosing_ = false;
    return had;
}

// A left click, or Return or space on the cursor, on square `at` while a person is to move.
BoardAnswer BoardInput::pickOrPut(Square at, const BoardTurn& turn) {
    const Game& game = *turn.game;
    // 1. Holding: the same square puts the piece back, another piece of one's own is taken up
    // instead; another square hands the move in (the match tests it).
    if (held_.onBoard()) {
        if (at == held_) {
            putBack();
            return answer(BoardAnswer::Kind::PutBack);
        }
        if (game.canSelect(at)) {
            held_ = at;
            return answer(BoardAnswer::Kind::PickedUp);
        }
        const Move move(held_, at, game.board().pieceAt(held_), NoKind);
        if (move.isPromotionMove()) {
            promotionTarget_ = at;
            if (!turn.choosesPromotion) return {};
            choosing_ = true;
            return answer(BoardAnswer::Kind::PromotionOpened);
        }
        return handedIn(move, true);
    }
    // 2. Idle: a piece of the side to move is picked up.
    if (!game.canSelect(at)) return {};
    held_ = at;
    return answer(BoardAnswer::Kind::PickedUp);
}

// Hands in the pawn's move with the chosen piece; NoKind leaves the choice open. No move cue:
// the click has played its own.
BoardAnswer BoardInput::choose(PieceKind kind, const BoardTurn& turn) {
    if (!choosing_ || kind == NoKind || !turn.human) return {};
    choosing_ = false;
    return handedIn(Move(held_, promotionTarget_, turn.game->board().pieceAt(held_), kind), false);
}

BoardInput::KeyAnswer BoardInput::key(BoardKey key, char typed, double yaw, PieceKind litChoice,
                                      const BoardTurn& turn) {
    if (!turn.personToMove()) return {};
    // 1. Backspace edits the line; on an empty line it keeps its other use.
    if (key == BoardKey::Backspace) return {entry_.erase(), {}};
    // 2. Return plays the typed move, or else acts on the cursor's square like a click.
    if (key == BoardKey::Return) {
        if (entry_.holdsText()) {
            const Game& game = *turn.game;
            const std::optional<Move> move = entry_.submit(game.position(), game.sideToMove());
            if (!move) {
                BoardAnswer refused = answer(BoardAnswer::Kind::Refused);
                refused.reason = entry_.message();  // the line shows it beside the text
                return {true, refused};
            }
            putBack();
            return {true, handedIn(*move, true)};
        }
        if (!cursor_.visible() && !choosing_) return {};
        return {true, actOnCursor(litChoice, turn)};
    }
    // 3. The arrows move the cursor (along the promotion row, which the caller steps, while a
    // piece is chosen there).
    if (key == BoardKey::Up || key == BoardKey::Down || key == BoardKey::Left || key == BoardKey::Right) {
        if (choosing_) return {};
        return {true, cursorKey(key, yaw, turn)};
    }
    // 4. A line with text takes every printable key.
    if (entry_.holdsText()) return {entry_.type(typed), {}};
    // 5. On an empty line the keys with a use of their own keep it: space on the cursor, and
    // while a promotion piece is chosen, the letters that choose one.
    if (typed == ' ') {
        if (!cursor_.visible() && !choosing_) return {};
        return {true, actOnCursor(litChoice, turn)};
    }
    if (choosing_) return {};
    return {entry_.type(typed), {}};
}

BoardAnswer BoardInput::cursorKey(BoardKey key, double yaw, const BoardTurn& turn) {
    const CursorKey step = key == BoardKey::Up     ? CursorKey::Up
                           : key == BoardKey::Down ? CursorKey::Down
                           : key == BoardKey::Left ? CursorKey::Left
                                                   : CursorKey::Right;
    if (cursor_.visible() && cursor_.square().onBoard()) {
        (void)cursor_.step(step, yaw, [](Square s) { return s.onBoard(); });
        return {};
    }
    // The first press shows the cursor where the player's attention is: the square under the
    // pointer, else the held piece, else the king of the side to move.
    Square start = hit_.square;
    if (!start.onBoard()) start = held_;
    if (!start.onBoard()) start = turn.game->board().kingSquare[turn.game->sideToMove()];
    cursor_.show(start);
    return {};
}

// Return or space on the cursor: a click on its square, or on the lit promotion piece (the
// queen when none is lit). Once a promotion piece is chosen the cursor goes, and the next arrow
// shows it again by the king.
BoardAnswer BoardInput::actOnCursor(PieceKind litChoice, const BoardTurn& turn) {
    if (choosing_) {
        BoardAnswer a = clicked(choose(litChoice == NoKind ? Queen : litChoice, turn));
        cursor_.hide();
        hit_.square = Square();
        return a;
    }
    return clicked(pickOrPut(cursor_.square(), turn));
}

}  // namespace tarn
