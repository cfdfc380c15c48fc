// The interface through which the application draws the board. The application object owns
// one theme: load runs once on the loading thread (files only, no OpenGL); createGL and
// destroyGL run on the main thread around every OpenGL context; step once per frame before
// anything is drawn, drawBoard between the mirror pass and the shadows (see Scene.h), and
// hover whenever the pointer moves, all on the main thread. Before drawing, the application copies its "History Arrows" choice
// in with setHistoryArrows, since nothing in render reads the application's settings.
#pragma once

#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Square.h"

#include <vector>

namespace tarn {

class BoardTheme {
public:
    virtual ~BoardTheme() = default;

    // Draws the squares, the highlight, the last-move arrow and the frame. Called with
    // blending on; leaves blending and texturing off and lighting on.
    virtual void drawBoard(const Game& game) = 0;
    // Called once per scene frame with the camera applied, on the buffers as the frame's
    // clear left them and before anything is drawn; leaves them so. A theme may make here,
    // by drawing and clearing again, what drawBoard uses later in the frame.
    virtual void prepare() {}
    // The square under the pointer; an off-board square clears the highlight.
    virtual void hover(Square s);
    // Reads the theme's pictures; false if one is missing. Touches no OpenGL state.
    virtual bool load();
    virtual void unload();
    // Makes the OpenGL objects from what load read; true unless that fails.
    virtual bool createGL();
    virtual void destroyGL();
    // The arrow from the last move's from-square to its to-square; nothing before the first
    // move or with history arrows off.
    virtual void drawLastMove(const Game& game);
    // The board in two parts, for frames that keep the first from an earlier frame: its base
    // (the squares and the frame), which changes only with the camera, then what lies on it
    // (the highlight and the last-move arrow). Both called with blending on; together they
    // give the pixels drawBoard gives. A theme that cannot split its board says so here, and
    // is drawn whole.
    virtual bool drawsInParts() const { return false; }
    virtual void drawBase() {}
    // The base's depth alone, as drawBase leaves it (the colour is masked by the caller).
    virtual void drawBaseDepth() { drawBase(); }
    virtual void drawMarks(const Game& game) { drawLastMove(game); }
    // The squares drawMarks may draw on in this frame (more do no harm): every square unless
    // the theme knows better.
    virtual std::vector<Square> markedSquares(const Game& game) const;
    // Moves the highlight's fades on to the clock's time; nothing moves without it.
    virtual void step() {}
    // True while something on the board changes by itself (a highlight fading): the main loop
    // draws no frame while nothing on the screen can change.
    virtual bool animating() const { return false; }

    void setHistoryArrows(bool on) { historyArrows_ = on; }
    bool historyArrows() const { return historyArrows_; }

private:
    bool historyArrows_ = true;
};

// The arrow of a move in the current colour and normal, lying just above the board: straight,
// or an L for a knight. Draws nothing for a move without two distinct squares on the board.
void drawMoveArrow(const Move& move);

}  // namespace tarn
