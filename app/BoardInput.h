// The board's input: what a person does to the board with the pointer and the keys, and what
// comes of it. It holds the square lit under the pointer, the piece held, the pawn move waiting
// for its promotion piece, a drag under way, the keyboard's square cursor and the typed-move
// line; it is fed plain input (pointer positions, which it looks up through BoardPicking,
// button presses, keys) and answers with plain results (a piece taken up or put back, a move
// handed in, a typed move refused with its reason). It neither draws nor plays sounds: the
// application shows its state (the lit square, the held piece, the promotion row, the cursor,
// the line) and hands its moves to the player. No legality test is made for a move handed in
// from the board: the match tests it, and a refused move leaves the piece held.
//
// Main thread only; the application calls it from its event handling, with the game as it
// stands at each event (BoardTurn).
#pragma once

#include "app/BoardPicking.h"
#include "app/KeyboardCursor.h"
#include "app/MoveEntry.h"
#include "app/PieceDrag.h"
#include "rules/Game.h"
#include "rules/Move.h"

#include <string>

namespace tarn {

// The game at the moment of an event, as the input needs it.
struct BoardTurn {
    const Game* game = nullptr;
    bool human = false;             // the side to move is played by a person
    bool running = false;           // and their turn runs (the game goes on, their move is awaited)
    bool choosesPromotion = true;   // that person chooses promotion pieces
    bool personToMove() const { return human && running && game; }
};

// What an input came to.
struct BoardAnswer {
    enum class Kind {
        None,             // nothing changed hands
        PickedUp,         // a piece was taken up (or another instead of the one held)
        PutBack,          // the held piece went back to its square
        MoveHandedIn,     // `move` is the person's move
        PromotionOpened,  // a pawn move to the last rank waits for its piece
        Refused,          // a typed move that is none; `reason` says why
    };
    Kind kind = Kind::None;
    Move move;
    std::string reason;
    bool clickCue = false;  // a person's click (or Return, space) on the board
    bool moveCue = false;   // a move put down on the board or typed (a promotion's choice has its click)
};

// The keys the board input takes, as the application names them.
enum class BoardKey { Return, Backspace, Up, Down, Left, Right, Other };  // Other: a character

class BoardInput {
public:
    explicit BoardInput(BoardPicking& picking) : picking_(picking) {}

    // 1. The pointer.
    // It moved to (x, y), `leftDown` the left button's state then. True when what the board
    // shows can have changed: another square lit, a held piece following it, the cursor gone,
    // the promotion row's lit piece.
    bool pointerMoved(int x, int y, bool leftDown, const BoardTurn& turn);
    // Looks again at what is under the pointer's last position (before a press acts on it).
    void pickAgain(const BoardTurn& turn);
    // A left press at (x, y); `choiceUnder` is the promotion piece drawn there, if any.
    BoardAnswer leftPressed(int x, int y, PieceKind choiceUnder, const BoardTurn& turn);
    // The left button's release at (x, y): the end of a drag puts the piece down on a square
    // it may move to, else back.
    BoardAnswer leftReleased(int x, int y, const BoardTurn& turn);
    // The right button: puts a held piece back (PutBack); None leaves it to turn the board.
    BoardAnswer rightPressed(const BoardTurn& turn);

    // 2. The keys, for a person whose turn runs with the menus away (the caller's test).
    // `yaw` turns the arrows with the board; `litChoice` is the promotion piece the row lights.
    // Nothing taken when `taken` is false: the key keeps its other use.
    struct KeyAnswer {
        bool taken = false;
        BoardAnswer answer;
    };
    KeyAnswer key(BoardKey key, char typed, double yaw, PieceKind litChoice, const BoardTurn& turn);
    // Escape: empties the line (true), before anything else.
    bool clearLine() { return entry_.clear(); }
    // Puts a held piece back, closing a promotion choice with it; false when none was held.
    bool putBack();
    // The promotion piece chosen by its letter (or the caller's row); NoKind leaves the choice open.
    BoardAnswer choosePromotion(PieceKind kind, const BoardTurn& turn) { return choose(kind, turn); }

    // 3. What it shows.
    Square held() const { return held_; }
    bool choosingPromotion() const { return choosing_; }
    Square promotionTarget() const { return promotionTarget_; }
    // The square lit and the piece lifted: the cursor's while it shows, else the pointer's.
    Square lit() const { return cursor_.visible() ? cursor_.square() : hit_.square; }
    // Where a held piece floats: over the board point under the pointer, or the cursor's centre.
    float pointX() const { return cursor_.visible() ? float(cursor_.square().file + 0.5) : hit_.boardX; }
    float pointZ() const { return cursor_.visible() ? float(-(cursor_.square().rank + 0.5)) : hit_.boardZ; }
    int pointerX() const { return pointerX_; }
    int pointerY() const { return pointerY_; }
    const KeyboardCursor& cursor() const { return cursor_; }
    const MoveEntry& entry() const { return entry_; }

private:
    void pick(const BoardTurn& turn);
    bool isTarget(const Game& game, Square s) const;
    BoardAnswer pickOrPut(Square at, const BoardTurn& turn);
    BoardAnswer choose(PieceKind kind, const BoardTurn& turn);
    BoardAnswer cursorKey(BoardKey key, double yaw, const BoardTurn& turn);
    BoardAnswer actOnCursor(PieceKind litChoice, const BoardTurn& turn);

    BoardPicking& picking_;
    int pointerX_ = 0, pointerY_ = 0;
    PointerHit hit_;  // what the pointer is on
    Square held_;
    bool choosing_ = false;
    Square promotionTarget_;
    PieceDrag drag_;
    KeyboardCursor cursor_;
    MoveEntry entry_;
};

}  // namespace tarn
