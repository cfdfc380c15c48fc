// The moves of the game in standard algebraic notation, numbered ("12. Nxf3 exd6"), drawn as
// a panel over the finished scene with the latest moves always in view: beside the board, at
// the right, a move pair a row, where the window is wide enough for the board beside it, and
// in the top-left corner otherwise, one move a line, the board kept clear of it (the window's
// share between the two is render/WindowLayout.h).
//
// The application feeds it on the main thread: add after each move it has played, with the
// position the move was played from; takeBack when a move is taken back; clear at a new game.
// draw runs once per frame after the scene and before the menus, with the font registered.
// While the board shows an earlier position the frame names the move that led to it
// (MoveListMark): that move is marked and kept in view, and moveAt finds the move under a
// click or the wheel in the lines so drawn.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "rules/Game.h"
#include "rules/GameRecord.h"
#include "rules/Move.h"
#include "rules/Types.h"

namespace tarn {

struct MoveListEntry {
    int number = 1;       // the full-move number
    Colour side = White;  // who moved
    std::string san;      // "Nxf3", "O-O-O", "e8=Q+"
};

// One line of the list: the number, White's move ("..." when the game started with Black to
// move) and Black's (empty until it is played).
struct MoveListRow {
    int number = 1;
    std::string white;
    std::string black;
};

// One line of the list in the corner: a move, with its number when it is White's ("12." and
// "Nxf3", then "" and "exd6").
struct MoveListLine {
    std::string number;
    std::string move;
};

// Where the panel goes in a window, in window pixels from the bottom left.
struct MoveListLayout {
    bool beside = false;  // beside the board (wide window), a row a line; or in the corner, a move a line
    int x = 0, y = 0, width = 0, height = 0;
    double lineStep = 0;     // pixels from one row's baseline to the next
    double textScale = 0;    // font pixels to window pixels
    double padding = 0;      // from the panel's edges to its text
    double numberWidth = 0;  // the columns: number, then White's move, then Black's
    double moveWidth = 0;
    int rows = 0;  // lines that fit
};

// Which move the list marks: the latest (the board shows the game as it stands), or, for an
// earlier position, the move that led to it (none at the start).
struct MoveListMark {
    bool earlier = false;
    std::optional<std::size_t> move;
    bool operator==(const MoveListMark&) const = default;
};

// Where a move stands in the list as drawn: its line (a row beside the board, a move a line in
// the corner) and, beside the board, its column (0 White's, 1 Black's).
struct MoveListSpot {
    int line = 0;
    int column = 0;
};

class MoveListPanel {
public:
    void clear() { entries_.clear(); }
    // The move just played from `before` (the game as it stood), written in SAN.
    void add(const Game& before, const Move& move);
    void add(MoveListEntry entry) { entries_.push_back(std::move(entry)); }
    // Every move of the record from its start (a continued game, or one after a take back).
    void setFrom(const GameRecord& record) {
        clear();
        for (std::size_t i = 0; i < record.moves().size(); ++i) add(record.before(i), record.moves()[i]);
    }
    // Forgets the last move (taken back); nothing when the list is empty.
    void takeBack() {
        if (!entries_.empty()) entries_.pop_back();
    }

    const std::vector<MoveListEntry>& entries() const { return entries_; }
    std::vector<MoveListRow> rows() const;
    // The rows the panel shows: the last `count` of them.
    std::vector<MoveListRow> latestRows(int count) const;
    // The last `count` lines of the list written a move a line.
    std::vector<MoveListLine> latestLines(int count) const;
    // The row's text as drawn: "12." and the two moves.
    static std::string numberText(const MoveListRow& row) { return std::to_string(row.number) + "."; }

    // The panel's place and size in a window of that many pixels.
    static MoveListLayout layout(int width, int height);
    // Draws the panel in the current viewport (an overlay; the scene's matrices and state are
    // left as they were), its ground, edge and text at `opacity` times their own; nothing at 0.
    void draw(float opacity = 1, const MoveListMark& mark = {}) const;
    // The move drawn at window pixel (x, y) (from the top left) in a window of that size with
    // that mark; none off the panel or its moves.
    std::optional<std::size_t> moveAt(int width, int height, int x, int y, const MoveListMark& mark = {}) const;
    // Where each move stands, and the first line shown of `rows` that fit: the latest lines,
    // unless the marked move lies above them, which then heads the panel.
    std::vector<MoveListSpot> spots(bool beside) const;
    int firstShown(bool beside, int rows, const MoveListMark& mark) const;

private:
    std::vector<MoveListEntry> entries_;
};

}  // namespace tarn
