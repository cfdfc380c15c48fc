// The interface through which the application draws the chess pieces (BasicSet is the one
// implementation). load runs once on the loading thread and touches no OpenGL; everything
// else runs on the drawing thread: createGL after load and after every new OpenGL context,
// destroyGL before the context goes. The frame calls drawPieces up to three times (mirror
// image, shadow mask, normal image); input handling calls setPointer then hover on each
// pointer motion, select/deselect when a piece is picked up or put down, and
// setPromotionChoice around a person's choice of promotion piece.
#pragma once

#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Piece.h"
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

    // Draws every piece of the game at its square, the promotion choice and the held piece.
    virtual void drawPieces(const Game& game) = 0;
    // Draws one piece at the current origin; alpha below 1 blends it, inCheck tints it red.
    virtual void drawPiece(const Piece& piece, double alpha, bool inCheck) = 0;

    virtual void select(Square s) { selected_ = s; }
    virtual void deselect() { selected_ = Square(); }
    // The pointer is over square s (possibly off the board).
    virtual void hover(const Game& game, Square s);
    // The board point under the pointer, where a held piece is drawn.
    virtual void setPointer(float x, float z) {
        pointerX_ = x;
        pointerZ_ = z;
    }
    // Slides the piece on the move's from-square toward its to-square.
    virtual void animateMove(const Move& move) = 0;
    // True while a lift, sink or slide runs: the next drawPieces draws something new. The
    // main loop draws no frame while nothing on the screen can change.
    virtual bool animating() const { return false; }

    // The four promotion pieces are shown beside the board while this is on.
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
