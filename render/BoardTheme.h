// The interface through which the application draws the board. The application object owns
// one theme: load runs once on the loading thread (files only, no OpenGL); createGL and
// destroyGL run on the main thread around every OpenGL context; step once per frame before
// anything is drawn, then marks for the frame's snapshot, and drawBoard with those marks
// between the mirror pass and the shadows (see Scene.h); hover whenever the pointer moves, all
// on the main thread. The "History Arrows" choice comes with each draw, since nothing in
// render reads the application's settings.
#pragma once

#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Square.h"

#include <array>

namespace tarn {

// What lies on the board besides the pieces, as plain values: each square's highlight level
// (0 for none), a1 first, file by file within each rank.
struct BoardMarks {
    std::array<double, 64> highlight{};
    bool operator==(const BoardMarks&) const = default;
};

class BoardTheme {
public:
    virtual ~BoardTheme() = default;

    // Draws the squares, their highlights, the last-move arrow (with historyArrows) and the
    // frame. Called with blending on; leaves blending and texturing off and lighting on.
    virtual void drawBoard(const Game& game, const BoardMarks& marks, bool historyArrows) const = 0;
    void drawBoard(const Game& game) const { drawBoard(game, marks(), historyArrows_); }
    // The marks as the last step left them.
    virtual BoardMarks marks() const { return {}; }
    // The square under the pointer; an off-board square clears the highlight.
    virtual void hover(Square s);
    // Reads the theme's pictures; false if one is missing. Touches no OpenGL state.
    virtual bool load();
    virtual void unload();
    // Makes the OpenGL objects from what load read; true unless that fails.
    virtual bool createGL();
    virtual void destroyGL();
    // Moves the highlight's fades on to the clock's time; nothing moves without it.
    virtual void step() {}
    // True while something on the board changes by itself (a highlight fading): the main loop
    // draws no frame while nothing on the screen can change.
    virtual bool animating() const { return false; }

    // For drawBoard(game) alone: the arrow drawn or not.
    void setHistoryArrows(bool on) { historyArrows_ = on; }
    bool historyArrows() const { return historyArrows_; }

private:
    bool historyArrows_ = true;
};

// The last move's arrow, half-clear white; nothing before the first move.
void drawLastMove(const Game& game);
// The arrow of a move in the current colour and normal, lying just above the board: straight,
// or an L for a knight. Draws nothing for a move without two distinct squares on the board.
void drawMoveArrow(const Move& move);

}  // namespace tarn
