// The board input as a table of event sequences (pointer motions, presses and releases, the
// right button, keys) and what each step comes to: the answer, the piece held, the move handed
// in. The picture is a table too: each square is a 100-pixel cell, and a few pixels show a
// piece drawn over another square's floor (a raised head, a piece in front).
#include "app/BoardInput.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Notation.h"

namespace tarn {
namespace {

using Kind = BoardAnswer::Kind;

// The defaulted three-way comparison orders pixels by x, then y, which std::map needs of a key; it
// also brings the equality. Coordinates may be negative, for a pointer left of or below the
// board's cells.
struct Pixel {
    int x = 0, y = 0;
    auto operator<=>(const Pixel&) const = default;
};
// The middle of a square's cell; the cells of squares off the board lie around the board's.
Pixel at(Square s) { return {s.file * 100 + 50, s.rank * 100 + 50}; }
// Takes a name such as "e2": the letter and digit go to Square's letter-and-rank constructor,
// giving (4, 1), so the pixel is (450, 150). In this picture y grows with the rank.
Pixel at(const char* name) { return at(Square(name[0], name[1] - '0')); }
// Rounds down rather than towards zero, so that pixels just outside the board do not fall into its
// first file or rank. For -50, plain division would give 0; here (-50 - 99) / 100 is -1. Likewise
// -100 gives -1 and -101 gives -2.
int cell(int v) { return v < 0 ? (v - 99) / 100 : v / 100; }

// Answers as the scene picker does, from the cells and the pieces drawn over other cells.
class TablePicking : public BoardPicking {
public:
    // Looked up by the exact pixel: a pointer one pixel away sees the plain floor again. A test
    // therefore has to press on the very pixel it entered here.
    std::map<Pixel, Square> drawn;  // pixels where a piece shows over another square's floor
    // Filled once from the position before the steps begin and left alone after that. A move
    // handed in is not played on the game, so the picture stays right for the whole sequence.
    std::array<bool, 64> standing{};  // squares whose piece shows on its own floor, by index
    // Lets a test see that the input aimed with a piece in hand, and with which one; pointAt
    // leaves it as it was.
    Square lastHeld;                  // the held square the last aimAt was asked with
    int picks = 0;

    // The pick with nothing held: a piece showing at the pixel wins over the floor square behind
    // it. The off-board Square() passed as the ignored square matches no piece on the board, so
    // none is left out.
    PointerHit pointAt(int x, int y) override {
        ++picks;
        PointerHit hit = floor(x, y);
        if (const Square piece = pieceAt(x, y, Square()); piece.onBoard()) hit.square = piece;
        return hit;
    }
    // The pick with a piece in hand. The held piece is left out of the search, so its own picture
    // cannot catch the click meant for the square behind it.
    PointerHit aimAt(int x, int y, Square held, const std::function<bool(Square)>& isTarget) override {
        ++picks;
        lastHeld = held;
        PointerHit hit = floor(x, y);
        const Square piece = pieceAt(x, y, held);
        // A piece replaces the floor square if it is itself a target, or if the floor is not one.
        // With e7 held and the e4 pawn drawn over e5, e4 is no target and e5 is, so e5 stays. With
        // e4 held and the d5 pawn drawn over d6, d5 is a target and wins.
        if (piece.onBoard() && (isTarget(piece) || !(hit.square.onBoard() && isTarget(hit.square)))) hit.square = piece;
        return hit;
    }

private:
    static PointerHit floor(int x, int y) {
        PointerHit hit;
        // The square may lie off the board: pixel (-50, 150) gives file -1, rank 1. Callers tell
        // such squares apart with onBoard.
        hit.square = Square(cell(x), cell(y));
        hit.boardX = float(x) / 100;
        // Negated because pixel y grows with the rank while boardZ falls with it: one cell is one
        // unit, so y = 150 gives -1.5.
        hit.boardZ = -float(y) / 100;
        return hit;
    }
    // Finds the piece showing at a pixel, or an off-board square when there is none. A piece drawn
    // over another's floor comes before the one standing there; if the drawn one is the ignored
    // piece, the search goes on to the floor's own.
    Square pieceAt(int x, int y, Square ignored) const {
        if (const auto d = drawn.find({x, y}); d != drawn.end() && d->second != ignored) return d->second;
        const Square floorSquare(cell(x), cell(y));
        // onBoard has to be tested before the subscript. An off-board square can have an index
        // that belongs to another one: file -1, rank 1 gives 7, which is h1.
        if (floorSquare.onBoard() && standing[std::size_t(floorSquare.index())] && floorSquare != ignored)
            return floorSquare;
        return Square();
    }
};

// One event and what it must lead to. The tables fill the fields by position, so a new field
// placed in the middle shifts every row. A row that stops early expects Kind::None, no move, and
// leaves the held square unchecked.
struct Step {
    // Motion is a pointer move with the button up, Drag one with it down. Press brings its own
    // motion to the pixel, so a table needs no Motion before it.
    enum Op { Motion, Drag, Press, Release, Right, Type, Return, Arrow, Choose } op;
    Pixel where{};
    const char* text = "";          // Type: the characters typed
    PieceKind choice = NoKind;      // Press: the promotion piece under the pointer; Choose: the letter
    BoardKey arrow = BoardKey::Up;  // Arrow
    // After the step:
    Kind kind = Kind::None;
    const char* held = nullptr;  // the square held, "" for none; not looked at when null
    // Unlike the held square, this is checked at every step: leaving it out asserts that no move
    // was handed in.
    const char* move = "";  // the move handed in (coordinates), "" for none
};

// One row of a test table. The name appears in the trace of a failure, so it says what the row
// shows.
struct Sequence {
    const char* name;
    const char* fen;     // the position, White or Black to move
    const char* moves;   // played from it first
    // Each pair is a pixel and the name of the square whose piece shows there, not the square
    // whose floor it covers.
    std::vector<std::pair<Pixel, const char*>> drawn;  // pieces drawn over other floors
    std::vector<Step> steps;
};

class BoardInputTest : public ::testing::Test {
protected:
    // googletest calls this once before the first test of the suite, so the tables are built a
    // single time and shared by its tests.
    static void SetUpTestSuite() { buildAttackTables(); }

    // Sets up the position and plays the space-separated moves on it. It returns a value, so it
    // uses EXPECT, as the ASSERT macros compile only in functions returning void.
    static Game gameOf(const char* fen, const char* moves) {
        const FenResult read = readFen(fen);
        EXPECT_TRUE(read.ok()) << fen;
        Game game;
        game.setUp(read.position, read.toMove, 0, 1);
        std::string text = moves;
        for (std::size_t from = 0; from < text.size();) {
            // At the last word find gives npos, which min brings down to the text's length. For
            // "e4 d5" the words end at 2 and 5, and the next start, 6, ends the loop. An empty
            // text plays nothing.
            const std::size_t end = std::min(text.find(' ', from), text.size());
            // Each word is read against the position reached so far, for the side then to move, so
            // it has to be played before the next is read.
            const MoveReading m = readMove(game.position(), game.sideToMove(), text.substr(from, end - from));
            EXPECT_TRUE(m.ok()) << text.substr(from, end - from);
            game.makeMove(m.move);
            from = end + 1;
        }
        return game;
    }

    // Turns the off-board square that stands for "nothing held" into the tables' "". Square's own
    // text would give "`0" for it.
    static std::string heldName(Square s) { return s.onBoard() ? s.text() : ""; }

    // Runs the steps, checking each; `turn` gives the flags, its game is the sequence's.
    void run(const Sequence& seq, BoardTurn turn) {
        // The turn came in by value, so pointing it at this function's local game leaves the
        // caller's copy untouched for the next sequence.
        SCOPED_TRACE(seq.name);
        // Constant for the whole run: moves handed in are compared but not made, so the side to
        // move and the board stay as the sequence began.
        const Game game = gameOf(seq.fen, seq.moves);
        turn.game = &game;
        TablePicking picking;
        for (int i = 0; i < 64; ++i)
            if (game.board().pieceAt(Square(i))) picking.standing[std::size_t(i)] = true;
        for (const auto& [pixel, square] : seq.drawn) picking.drawn[pixel] = Square(square[0], square[1] - '0');
        // A fresh input for each sequence, so no held piece, typed text or cursor carries over.
        // The picking is declared first and so outlives it.
        BoardInput input(picking);
        int index = 0;
        for (const Step& step : seq.steps) {
            SCOPED_TRACE("step " + std::to_string(++index));
            // Motion and Drag give no answer and leave this as constructed, so such steps are
            // compared with their default, Kind::None.
            BoardAnswer got;
            switch (step.op) {
            // The result, whether the picture may have changed, is dropped here;
            // AnswersCarryTheirCuesReasonsAndChanges tests it.
            case Step::Motion: (void)input.pointerMoved(step.where.x, step.where.y, false, turn); break;
            case Step::Drag: (void)input.pointerMoved(step.where.x, step.where.y, true, turn); break;
            case Step::Press:
                (void)input.pointerMoved(step.where.x, step.where.y, false, turn);
                // The press follows a motion with the button up and a new pick at the same pixel.
                // Both come before leftPressed, so the press meets a pointer already in place.
                input.pickAgain(turn);
                // The table's choice stands for the promotion piece under the pointer, which the
                // picture would otherwise supply; NoKind means the press is on none.
                got = input.leftPressed(step.where.x, step.where.y, step.choice, turn);
                break;
            case Step::Release: got = input.leftReleased(step.where.x, step.where.y, turn); break;
            case Step::Right: got = input.rightPressed(turn); break;
            case Step::Type:
                // Each character is a key press of its own, and got keeps the last one's answer,
                // so only that one is checked. '\b' in the text becomes the Backspace key.
                for (const char* c = step.text; *c; ++c)
                    got = input.key(*c == '\b' ? BoardKey::Backspace : BoardKey::Other, *c, 0, NoKind, turn).answer;
                break;
            // Here the choice is the lit piece of the promotion row, and NoKind means none is lit.
            case Step::Return: got = input.key(BoardKey::Return, '\r', 0, step.choice, turn).answer; break;
            case Step::Arrow: got = input.key(step.arrow, 0, 0, NoKind, turn).answer; break;
            case Step::Choose: got = input.choosePromotion(step.choice, turn); break;
            }
            EXPECT_EQ(got.kind, step.kind);
            if (step.held) {
                EXPECT_EQ(heldName(input.held()), step.held);
            }
            // The move is read only from an answer that hands one in. The result is a std::string,
            // so the comparison with the table's entry is by content, not by pointer.
            EXPECT_EQ(got.kind == Kind::MoveHandedIn ? got.move.text() : "", step.move);
        }
    }
};

constexpr const char* start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
// White's pawn on e7 is one step from an empty e8, so its advance has to ask for a piece.
constexpr const char* promotion = "k7/4P3/8/8/8/8/8/4K3 w - - 0 1";

TEST_F(BoardInputTest, ClicksTakePiecesUpAndHandMovesIn) {
    using S = Step;
    const Pixel e3Head = {at("e3").x, at("e3").y};  // the held e2 pawn's head covers e3's middle
    // A press hands the move in but leaves the piece held, which is why those rows still expect
    // "e2" or "e7". In the promotion rows the a3 pixel plays no part in the choice: the press with
    // NoKind does nothing, and the same press with Knight gives e7e8n.
    const Sequence sequences[] = {
        {"a click on a piece and one on its target", start, "", {},
         {{S::Press, at("e2"), "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Press, at("e4"), "", NoKind, {}, Kind::MoveHandedIn, "e2", "e2e4"}}},
        {"the held piece's own head over the target takes no click", start, "", {{e3Head, "e2"}},
         {{S::Press, at("e2"), "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Press, e3Head, "", NoKind, {}, Kind::MoveHandedIn, "e2", "e2e3"}}},
        {"a piece in front of a target gives the click to the target", start, "e4", {{at("e5"), "e4"}},
         {{S::Press, at("e7"), "", NoKind, {}, Kind::PickedUp, "e7"},
          {S::Press, at("e5"), "", NoKind, {}, Kind::MoveHandedIn, "e7", "e7e5"}}},
        {"a piece that can be taken counts as its square", start, "e4 d5", {{at("d6"), "d5"}},
         {{S::Press, at("e4"), "", NoKind, {}, Kind::PickedUp, "e4"},
          {S::Press, at("d6"), "", NoKind, {}, Kind::MoveHandedIn, "e4", "e4d5"}}},
        {"picking up takes the piece drawn under the pointer", start, "", {{at("e3"), "e2"}},
         {{S::Press, at("e3"), "", NoKind, {}, Kind::PickedUp, "e2"}}},
        {"another piece of one's own is taken up instead", start, "", {},
         {{S::Press, at("e2"), "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Press, at("g1"), "", NoKind, {}, Kind::PickedUp, "g1"}}},
        {"its own square puts the piece back", start, "", {},
         {{S::Press, at("e2"), "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Press, at("e2"), "", NoKind, {}, Kind::PutBack, ""}}},
        {"nothing to take up: an opponent's piece, an empty or off-board square", start, "", {},
         {{S::Press, at("e7"), "", NoKind, {}, Kind::None, ""},
          {S::Press, at("e4"), "", NoKind, {}, Kind::None, ""},
          {S::Press, {-50, 150}, "", NoKind, {}, Kind::None, ""}}},
        {"any square but its own hands the move in, legal or not (the match tests it)", start, "", {},
         {{S::Press, at("e2"), "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Press, at("e5"), "", NoKind, {}, Kind::MoveHandedIn, "e2", "e2e5"}}},
        {"the right button puts the piece back", start, "", {},
         {{S::Press, at("e2"), "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Right, {}, "", NoKind, {}, Kind::PutBack, ""},
          {S::Right, {}, "", NoKind, {}, Kind::None, ""}}},
        {"a pawn to the last rank waits for its piece, chosen by a click on one", promotion, "", {},
         {{S::Press, at("e7"), "", NoKind, {}, Kind::PickedUp, "e7"},
          {S::Press, at("e8"), "", NoKind, {}, Kind::PromotionOpened, "e7"},
          {S::Press, at("a3"), "", NoKind, {}, Kind::None, "e7"},
          {S::Press, at("a3"), "", Knight, {}, Kind::MoveHandedIn, "e7", "e7e8n"}}},
        {"or by its letter; a second choice is none", promotion, "", {},
         {{S::Press, at("e7"), "", NoKind, {}, Kind::PickedUp, "e7"},
          {S::Press, at("e8"), "", NoKind, {}, Kind::PromotionOpened, "e7"},
          {S::Choose, {}, "", Rook, {}, Kind::MoveHandedIn, "e7", "e7e8r"},
          {S::Choose, {}, "", Queen, {}, Kind::None, "e7"}}},
        {"putting the pawn back closes its choice", promotion, "", {},
         {{S::Press, at("e7"), "", NoKind, {}, Kind::PickedUp, "e7"},
          {S::Press, at("e8"), "", NoKind, {}, Kind::PromotionOpened, "e7"},
          {S::Right, {}, "", NoKind, {}, Kind::PutBack, ""},
          {S::Choose, {}, "", Queen, {}, Kind::None, ""}}},
    };
    // Both flags are needed for the input to act; NothingHappensUnlessAPersonsTurnRuns sets each
    // one alone.
    BoardTurn person;
    person.human = person.running = true;
    for (const Sequence& seq : sequences) run(seq, person);
}

TEST_F(BoardInputTest, DragAndDropPutsThePieceDownOrBack) {
    using S = Step;
    const Pixel e2 = at("e2");
    // A drop is stricter than a click: let go on e5, the e2 pawn goes back, while a second click
    // there hands in e2e5. Going to e4 and back to e2 is still a drag and puts the piece back; a
    // release 3 pixels off in x and y is still a click and keeps it held.
    const Sequence sequences[] = {
        {"dragged to a target and let go there", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Drag, at("e3")},
          {S::Drag, at("e4")},
          {S::Release, at("e4"), "", NoKind, {}, Kind::MoveHandedIn, "e2", "e2e4"}}},
        {"let go off the board", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Drag, {-50, 150}},
          {S::Release, {-50, 150}, "", NoKind, {}, Kind::PutBack, ""}}},
        {"let go where it cannot move", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Drag, at("e5")},
          {S::Release, at("e5"), "", NoKind, {}, Kind::PutBack, ""}}},
        {"let go on its own square", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Drag, at("e4")},
          {S::Drag, e2},
          {S::Release, e2, "", NoKind, {}, Kind::PutBack, ""}}},
        {"a wobble within the threshold is a click: the piece stays held", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Release, {e2.x + 3, e2.y + 3}, "", NoKind, {}, Kind::None, "e2"},
          {S::Press, at("e4"), "", NoKind, {}, Kind::MoveHandedIn, "e2", "e2e4"}}},
        {"a release far from a press that put the piece back is no drop", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Release, e2},
          {S::Press, e2, "", NoKind, {}, Kind::PutBack, ""},
          {S::Release, at("e4"), "", NoKind, {}, Kind::None, ""}}},
        {"nor from a press that handed a move in", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Release, e2},
          {S::Press, at("e4"), "", NoKind, {}, Kind::MoveHandedIn, "e2", "e2e4"},
          {S::Drag, at("e6")},
          {S::Release, at("e6"), "", NoKind, {}, Kind::None, "e2"}}},
        {"the button released outside the window (a motion without it) ends the drag", start, "", {},
         {{S::Press, e2, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Motion, at("e4")},
          {S::Release, at("e4"), "", NoKind, {}, Kind::None, "e2"}}},
    };
    BoardTurn person;
    person.human = person.running = true;
    for (const Sequence& seq : sequences) run(seq, person);
}

TEST_F(BoardInputTest, KeysTypeMovesAndMoveTheCursor) {
    using S = Step;
    // The first arrow only shows the cursor and does not step it. From the pointer on e2, Up
    // leaves it on e2, where Return picks up, and two more reach e4. With the pointer off the
    // board, Left shows it on e1. Typed moves end with nothing held, unlike moves made by clicks
    // or the cursor.
    const Sequence sequences[] = {
        {"a typed move", start, "", {},
         {{S::Type, {}, "Nf3"}, {S::Return, {}, "", NoKind, {}, Kind::MoveHandedIn, "", "g1f3"}}},
        {"a typed move that is none is refused, and mended", start, "", {},
         {{S::Type, {}, "e5"},
          {S::Return, {}, "", NoKind, {}, Kind::Refused, ""},
          {S::Type, {}, "\b"}}},
        {"a typed move puts a held piece back", start, "", {},
         {{S::Press, at("e2"), "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Type, {}, "d4"},
          {S::Return, {}, "", NoKind, {}, Kind::MoveHandedIn, "", "d2d4"}}},
        {"the cursor starts under the pointer; Return picks up and puts down", start, "", {},
         {{S::Motion, at("e2")},
          {S::Arrow, {}, "", NoKind, BoardKey::Up},
          {S::Return, {}, "", NoKind, {}, Kind::PickedUp, "e2"},
          {S::Arrow, {}, "", NoKind, BoardKey::Up, Kind::None, "e2"},
          {S::Arrow, {}, "", NoKind, BoardKey::Up, Kind::None, "e2"},
          {S::Return, {}, "", NoKind, {}, Kind::MoveHandedIn, "e2", "e2e4"}}},
        {"off the board and nothing held, the cursor starts on the king", start, "", {},
         {{S::Motion, {-50, 150}},
          {S::Arrow, {}, "", NoKind, BoardKey::Left},
          {S::Return, {}, "", NoKind, {}, Kind::PickedUp, "e1"}}},
        {"Return on the promotion row takes its lit piece, the queen when none is lit", promotion, "", {},
         {{S::Press, at("e7"), "", NoKind, {}, Kind::PickedUp, "e7"},
          {S::Press, at("e8"), "", NoKind, {}, Kind::PromotionOpened, "e7"},
          {S::Return, {}, "", NoKind, {}, Kind::MoveHandedIn, "e7", "e7e8q"}}},
        {"and its lit piece when there is one", promotion, "", {},
         {{S::Press, at("e7"), "", NoKind, {}, Kind::PickedUp, "e7"},
          {S::Press, at("e8"), "", NoKind, {}, Kind::PromotionOpened, "e7"},
          {S::Return, {}, "", Bishop, {}, Kind::MoveHandedIn, "e7", "e7e8b"}}},
    };
    BoardTurn person;
    person.human = person.running = true;
    for (const Sequence& seq : sequences) run(seq, person);
}

// Whose turn it is: the computer's, or a game that has ended.
TEST_F(BoardInputTest, NothingHappensUnlessAPersonsTurnRuns) {
    using S = Step;
    // The same events that would pick up, drop and type a move in a person's turn; here each must
    // answer Kind::None. The typed e4 is legal in this position, so a Return that went through
    // would show as a move handed in.
    const Sequence clicks = {"clicks, a drag and keys", start, "", {},
                             {{S::Press, at("e2"), "", NoKind, {}, Kind::None, ""},
                              {S::Drag, at("e4"), "", NoKind, {}, Kind::None, ""},
                              {S::Release, at("e4"), "", NoKind, {}, Kind::None, ""},
                              {S::Type, {}, "e4"},
                              {S::Return, {}, "", NoKind, {}, Kind::None, ""},
                              {S::Arrow, {}, "", NoKind, BoardKey::Up, Kind::None, ""}}};
    // Running but not a person's turn; the second turn below is the reverse, a person's but no
    // longer running.
    BoardTurn computer;
    computer.running = true;
    run(clicks, computer);
    BoardTurn ended;
    ended.human = true;
    run(clicks, ended);
}

// What goes beside the answers: the cues, the reason of a refusal, and whether a motion can
// have changed the picture.
TEST_F(BoardInputTest, AnswersCarryTheirCuesReasonsAndChanges) {
    // The turn keeps a pointer to this game, so it has to live as long as the turn is used.
    const Game game = gameOf(promotion, "");
    BoardTurn turn;
    turn.game = &game;
    turn.human = turn.running = true;
    TablePicking picking;
    // Set by hand, as this test drives the input itself instead of through run: these are the
    // three pieces of the promotion position.
    for (const Square s : {Square('e', 7), Square('e', 1), Square('a', 8)}) picking.standing[std::size_t(s.index())] = true;
    BoardInput input(picking);

    // Motions within a cell change nothing while nothing is held; onto another cell they do.
    EXPECT_TRUE(input.pointerMoved(at("c3").x, at("c3").y, false, turn));
    // c3's middle is (250, 250), so this goes to (270, 240), still within the cell that spans 200
    // to 299 both ways.
    EXPECT_FALSE(input.pointerMoved(at("c3").x + 20, at("c3").y - 10, false, turn));
    EXPECT_TRUE(input.pointerMoved(at("d3").x, at("d3").y, false, turn));

    // An empty square clicked: the click cue only.
    BoardAnswer a = input.leftPressed(at("d3").x, at("d3").y, NoKind, turn);
    EXPECT_EQ(a.kind, Kind::None);
    EXPECT_TRUE(a.clickCue);
    EXPECT_FALSE(a.moveCue);
    // Held, every motion can change the picture (the piece follows), and the picking aims.
    (void)input.pointerMoved(at("e7").x, at("e7").y, false, turn);
    a = input.leftPressed(at("e7").x, at("e7").y, NoKind, turn);
    EXPECT_EQ(a.kind, Kind::PickedUp);
    // One pixel within the same cell, which reported no change while nothing was held, now does.
    EXPECT_TRUE(input.pointerMoved(at("e7").x + 1, at("e7").y, false, turn));
    EXPECT_EQ(picking.lastHeld, Square('e', 7));
    // A promotion's choice plays no move cue, its click does.
    (void)input.pointerMoved(at("e8").x, at("e8").y, false, turn);
    a = input.leftPressed(at("e8").x, at("e8").y, NoKind, turn);
    ASSERT_EQ(a.kind, Kind::PromotionOpened);
    EXPECT_TRUE(input.choosingPromotion());
    EXPECT_EQ(input.promotionTarget(), Square('e', 8));
    // Pixel (10, 10) lies in a1's cell and has no bearing on the result: while the choice is open,
    // the Queen passed with the press decides.
    a = input.leftPressed(10, 10, Queen, turn);
    EXPECT_EQ(a.kind, Kind::MoveHandedIn);
    EXPECT_TRUE(a.clickCue);
    EXPECT_FALSE(a.moveCue);
    EXPECT_FALSE(input.choosingPromotion());

    // A refused typed move gives its reason and keeps the text; the move typed plays the move cue.
    input.putBack();
    // No pawn can become a king, so the line is refused on Return, not while it is being typed.
    for (char c : std::string("e8K")) (void)input.key(BoardKey::Other, c, 0, NoKind, turn);
    const BoardInput::KeyAnswer refused = input.key(BoardKey::Return, '\r', 0, NoKind, turn);
    // The key counts as taken even though the move is refused, so it is not left for another use.
    EXPECT_TRUE(refused.taken);
    EXPECT_EQ(refused.answer.kind, Kind::Refused);
    EXPECT_FALSE(refused.answer.reason.empty());
    EXPECT_EQ(refused.answer.reason, input.entry().message());
    EXPECT_EQ(input.entry().text(), "e8K");
    // The refused text was kept, so it has to be cleared before the next move is typed, or the new
    // letters would follow "e8K".
    EXPECT_TRUE(input.clearLine());
    for (char c : std::string("e8=Q")) (void)input.key(BoardKey::Other, c, 0, NoKind, turn);
    const BoardInput::KeyAnswer typed = input.key(BoardKey::Return, '\r', 0, NoKind, turn);
    EXPECT_EQ(typed.answer.kind, Kind::MoveHandedIn);
    EXPECT_EQ(typed.answer.move.text(), "e7e8q");
    // The same promotion chosen by a click above had no move cue; typed, it has one.
    EXPECT_TRUE(typed.answer.moveCue);

    // The cursor, shown by an arrow, lights its square; a motion hides it again.
    EXPECT_TRUE(input.key(BoardKey::Up, 0, 0, NoKind, turn).taken);
    // ASSERT, so that the cursor's square is not compared when no cursor is showing.
    ASSERT_TRUE(input.cursor().visible());
    EXPECT_EQ(input.lit(), input.cursor().square());
    EXPECT_TRUE(input.pointerMoved(at("e8").x + 1, at("e8").y, false, turn));
    EXPECT_FALSE(input.cursor().visible());
    // Keys the board does not take keep their other use: space with no cursor, ? and digits
    // on an empty line.
    EXPECT_FALSE(input.key(BoardKey::Other, ' ', 0, NoKind, turn).taken);
    EXPECT_FALSE(input.key(BoardKey::Other, '?', 0, NoKind, turn).taken);
    EXPECT_FALSE(input.key(BoardKey::Other, '5', 0, NoKind, turn).taken);
    EXPECT_FALSE(input.key(BoardKey::Backspace, '\b', 0, NoKind, turn).taken);
}

}  // namespace
}  // namespace tarn
