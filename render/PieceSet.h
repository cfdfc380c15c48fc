// The interface through which the application draws the chess pieces (BasicSet is the one
// implementation). load runs once on the loading thread and touches no OpenGL; everything
// else runs on the drawing thread: createGL after load and after every new OpenGL context,
// destroyGL before the context goes. Each frame calls step once, before anything is drawn,
// then poses once for the frame's snapshot, whose poses drawPieces draws up to three times
// (mirror image, shadow mask, normal image); input handling calls setPointer then hover on each
// pointer motion, select/deselect when a piece is picked up or put down, and
// setPromotionChoice around a person's choice of promotion piece; the application calls
// animateMove after each move it has played, and animateMove or animateMoveBack for a step
// through the game's moves (the frames' steps then move the slide on).
#pragma once

#include <functional>
#include <optional>

#include "render/MotionArea.h"
#include "render/PiecePoses.h"
#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Piece.h"
#include "rules/Position.h"
#include "rules/Square.h"

namespace tarn {

class PieceSet {
public:
    PieceSet() = default;
    // Owned through a std::unique_ptr to the base, so the destructor is virtual.
    virtual ~PieceSet() = default;
    PieceSet(const PieceSet&) = delete;
    PieceSet& operator=(const PieceSet&) = delete;

    // Reads the models (loading thread). The base has nothing to read.
    virtual bool load() { return true; }
    virtual bool unload() { return true; }
    // Make and delete the OpenGL objects (drawing thread).
    virtual bool createGL() { return true; }
    virtual bool destroyGL() { return true; }

    // Moves the lifts, sinks and slide on to the clock's time: once per frame, before the
    // first pass draws; nothing moves without it.
    virtual void step(const Game& /*game*/) {}
    // Every piece of the game where this frame shows it: at its square, lifted, sinking or
    // sliding, and the held piece at the pointer. Reads the animations, moves nothing.
    virtual PiecePoses poses(const Game& game) const = 0;
    // Draws the pieces at their poses with the current modelview matrix; changes nothing.
    virtual void drawPieces(const PiecePoses& poses) const = 0;
    void drawPieces(const Game& game) const { drawPieces(poses(game)); }
    // The region of the board's space that a piece at that pose covers; nothing when the set
    // cannot tell (then a frame that changes it is drawn whole).
    virtual std::optional<BoardBox> boxOf(const PiecePose& /*pose*/) const { return std::nullopt; }
    // Draws one piece at the current origin; alpha below 1 blends it, inCheck tints it red.
    virtual void drawPiece(const Piece& piece, double alpha, bool inCheck) const = 0;
    // For a picking pass: every piece on the board drawn where drawPieces draws it, in no
    // colour of its own; mark(square) is called before each, to set the colour that names
    // it. The held piece at the pointer is left out. The base draws nothing.
    virtual void drawPickShapes(const Game& /*game*/, const std::function<void(Square)>& /*mark*/) {}

    virtual void select(Square s) { selected_ = s; }
    virtual void deselect() { selected_ = Square(); }
    // The pointer is over square s (possibly off the board).
    virtual void hover(const Game& game, Square s);
    // The board point under the pointer, where a held piece is drawn.
    virtual void setPointer(float x, float z) {
        pointerX_ = x;
        pointerZ_ = z;
    }
    // Shows `move`, just played from the board `before`, sliding to its target: until the
    // slide ends drawPieces draws `before` with the mover (and a castling rook) on its way, and
    // a piece it takes stays until the mover arrives. A new slide replaces one still running.
    virtual void animateMove(const Position& before, const Move& move) = 0;
    // Shows a step back through the game: `move` slides home on the board `earlier` it was
    // played from, which the frames draw meanwhile as a game whose last move is `earlierLast`.
    // The base shows the earlier position at once.
    virtual void animateMoveBack(const Position& /*earlier*/, const Move& /*move*/, const Move& /*earlierLast*/) {
        stopSlide();
    }
    // Ends a running slide at once (a new game); the next pass draws the game as it is.
    virtual void stopSlide() {}
    // A slide is under way, so frames change even while nothing else does.
    virtual bool sliding() const { return false; }
    // True while a lift, sink or slide runs: the next drawPieces draws something new. The
    // main loop draws no frame while nothing on the screen can change.
    virtual bool animating() const { return false; }

    // A promotion piece is being chosen (the choice is drawn by the application's panel): the
    // held piece is not drawn at the pointer meanwhile.
    void setPromotionChoice(bool on) { promotionChoice_ = on; }
    bool promotionChoice() const { return promotionChoice_; }
    Square selected() const { return selected_; }
    Square hovered() const { return hovered_; }
    float pointerX() const { return pointerX_; }
    float pointerZ() const { return pointerZ_; }

protected:
    Square selected_;
    Square hovered_;
    float pointerX_ = 0;
    float pointerZ_ = 0;
    bool promotionChoice_ = false;
};

inline void PieceSet::hover(const Game& /*game*/, Square s) { hovered_ = s; }

}  // namespace tarn
