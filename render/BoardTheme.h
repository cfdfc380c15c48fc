// The interface through which the application draws the board. The application object owns
// one theme: load runs once on the loading thread (files only, no OpenGL); createGL and
// destroyGL run on the main thread around every OpenGL context; step once per frame before
// anything is drawn, then marks for the frame's snapshot, and drawBoard with those marks
// between the mirror pass and the shadows (see Scene.h), perhaps after drawSquares for the
// frame renderer's kept layer of the squares; hover whenever the pointer moves, all
// on the main thread. The "History Arrows" choice comes with each draw, since nothing in
// render reads the application's settings.
#pragma once

#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Square.h"

#include <GL/gl.h>

#include <array>

namespace tarn {

// What lies on the board besides the pieces, as plain values: each square's highlight level
// (0 for none), a1 first, file by file within each rank.
struct BoardMarks {
    std::array<double, 64> highlight{};
    bool operator==(const BoardMarks&) const = default;
};

// The board's squares as a kept layer holds them: drawn as drawSquares draws them, copied from
// the window once per picture (the squares of each picture take their colour from its copy),
// with the camera they were drawn through. Each square then takes every pixel's colour from
// the texel at that pixel instead of filtering its picture again: the same colours.
struct KeptSquares {
    std::array<GLuint, 2> copies{};         // for the squares of the first and second picture
    std::array<double, 16> projection{};    // the camera's projection, column-major
    std::array<int, 4> viewport{};          // and viewport (x, y, width, height)
    int textureWidth = 0, textureHeight = 0;  // the copies' size; the viewport at their corner
};

class BoardTheme {
public:
    virtual ~BoardTheme() = default;

    // Draws the squares (from `kept` where given, else filtered from the pictures), their
    // highlights, the last-move arrow (with historyArrows) and the frame. Called with blending
    // on; leaves blending and texturing off and lighting on.
    virtual void drawBoard(const Game& game, const BoardMarks& marks, bool historyArrows,
                           const KeptSquares* kept) const = 0;
    void drawBoard(const Game& game) const { drawBoard(game, marks(), historyArrows_, nullptr); }
    // The squares alone as drawBoard gives them their colour, lit and unblended, for a kept
    // layer of them; nothing where the theme keeps none. Leaves the state as it found it.
    virtual void drawSquares() const {}
    // The names of the pictures the squares are filtered from; none (zeros) while they are
    // not uploaded, or where the theme keeps no layer of them.
    virtual std::array<GLuint, 2> pictures() const { return {}; }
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
