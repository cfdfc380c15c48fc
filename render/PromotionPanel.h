// The choice of promotion piece: four pieces of the side promoting (queen, rook, bishop,
// knight, as the keys Q, R, B and N) in a row of square cells drawn over the finished scene,
// so no piece of the board can hide them whatever the window size and however the board is
// turned. The row stands along the top or the bottom edge, away from the promotion square.
// Main thread: the application calls open when a pawn reaches the last rank, hover on
// pointer motion, kindAt on a click, step() once per frame before anything is drawn (the lit
// choice's rise moves on only there), and draw after the scene while it is open; draw changes
// nothing. Cells are in window pixels, y counted from the top, as pointer events give them.
#pragma once

#include <array>

#include "render/PieceSet.h"
#include "render/Tween.h"
#include "rules/Types.h"

namespace tarn {

class PromotionPanel {
public:
    struct Cell {
        int x = 0, y = 0, size = 0;  // top left corner and side, window pixels
        PieceKind kind = NoKind;
        bool contains(int px, int py) const { return px >= x && px < x + size && py >= y && py < y + size; }
    };
    // Seconds the choice under the pointer takes to rise, and how high it rises (board units).
    static constexpr double liftSeconds = 0.15;
    static constexpr double liftHeight = 0.25;

    // Shows the choice for `side`, along the top edge when atTop, else along the bottom.
    void open(Colour side, bool atTop);
    void close();
    bool isOpen() const { return open_; }
    Colour side() const { return side_; }
    bool atTop() const { return atTop_; }

    // The four cells for a window of that size: centred across it, a quarter of a cell from
    // the edge, each as large as fits (at most 0.14 of the width and 0.19 of the height).
    std::array<Cell, 4> layout(int width, int height) const;
    // The choice whose cell holds the pixel, or NoKind.
    PieceKind kindAt(int width, int height, int x, int y) const;
    // The pointer is at the pixel: the choice under it is lit and rises.
    void hover(int width, int height, int x, int y);
    PieceKind hovered() const { return hovered_; }
    // The lit choice is still rising, so the next frame differs.
    bool animating() const { return open_ && rise_.isRunning(); }
    // How far the lit choice has risen, 0 to 1 of liftHeight.
    double risen() const;
    // The keyboard's choice: lights `kind` as the pointer would; step moves the light that
    // many cells along the row (to the right for a positive step), from the queen when
    // nothing is lit, and stops at the row's ends.
    void highlight(PieceKind kind);
    void step(int cells);
    // Moves the lit choice's rise on to the clock's time: once per frame, before it is drawn.
    void step();

    // Draws the plate and the four pieces over the frame, each piece in its cell with a
    // camera of its own; restores the viewport and the projection.
    void draw(PieceSet& pieces) const;

private:
    bool open_ = false;
    bool atTop_ = false;
    Colour side_ = White;
    PieceKind hovered_ = NoKind;
    Tween rise_;  // the hovered choice's rise, 0 to 1
};

}  // namespace tarn
