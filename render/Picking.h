// Which piece the pointer is on. pickBoard (Camera.h) finds the square of the board plane
// under the pointer; the piece pass here finds the piece drawn under it, so that pointing at
// the top of a tall piece takes that piece, not the square its head hides. Input handling
// calls pickPointer on the main thread, on pointer motion and before acting on a click; it
// draws into the back buffer like pickBoard (the next frame clears it again).
#pragma once

#include <functional>

#include "render/Camera.h"
#include "rules/Square.h"

namespace tarn {

// Draws every piece where the frame draws it, calling mark(square) before each piece
// (PieceSet::drawPickShapes on a copy of the game).
using PickShapes = std::function<void(const std::function<void(Square)>& mark)>;

// The colour that names square s in the piece pass, and back: three bits in each of red and
// green and two in blue, at the middle of their steps, so a 16-bit colour buffer keeps them.
void pickColour(Square s, unsigned char rgb[3]);
// The square a colour read back names; invalid for the cleared background.
Square squareOfPickColour(const unsigned char rgb[3]);

// The square of the piece drawn at the pointer's pixel, or an invalid square where no piece
// is drawn. Draws the shapes with the camera, one pixel through a scissor, and reads it. The
// piece on `ignored` (when on the board) is drawn into neither colour nor depth, so what
// stands behind it is found.
Square pickPiece(const View& view, const PickShapes& drawShapes, Square ignored = Square());
// pickPiece's drawing alone, within the scissor the caller set: the buffers cleared and each
// piece drawn in the colour that names its square (the one on `ignored` into neither colour nor
// depth), for a reader of its colours.
void drawPickingShapes(const View& view, const PickShapes& drawShapes, Square ignored = Square());

// pickBoard, then the piece pass: hoveredSquare becomes the square of the piece drawn under
// the pointer, or stays the board's square where no piece is drawn. The board point stays
// where the pointer's ray meets the board plane (the held piece follows it).
void pickPointer(View& view, const PickShapes& drawShapes);

// Where a click puts down the piece held on `held`; isTarget holds for the squares where a
// click on the board acts (the piece's targets, and its own square, which puts it back). The
// held piece itself takes no click (its copy on its own square would hide the squares
// behind it); a piece drawn under the pointer takes it when it is a target (a capture) or
// when the board square under it is none (a piece of one's own, to take up instead);
// otherwise the board square under the pointer does. hoveredSquare becomes that square; the
// board point stays on the board plane.
void pickTarget(View& view, const PickShapes& drawShapes, Square held,
                const std::function<bool(Square)>& isTarget);

}  // namespace tarn
