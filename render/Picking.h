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
// is drawn. Draws the shapes with the camera, one pixel through a scissor, and reads it.
Square pickPiece(const View& view, const PickShapes& drawShapes);

// pickBoard, then the piece pass: hoveredSquare becomes the square of the piece drawn under
// the pointer, or stays the board's square where no piece is drawn. The board point stays
// where the pointer's ray meets the board plane (the held piece follows it).
void pickPointer(View& view, const PickShapes& drawShapes);

}  // namespace tarn
