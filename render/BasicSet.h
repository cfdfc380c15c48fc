// The piece set drawn from six OBJ models, one per kind, all at the pawn's scale.
// load reads the models on the loading thread (no OpenGL); createGL/destroyGL build and delete
// their display lists on the drawing thread. Everything else runs on the drawing thread:
// input handling calls setPointer and hover on pointer motion (hover raises the piece under
// the pointer that may be moved and lets the previous one sink), select/deselect and
// setPromotionChoice; the frame calls drawPieces once per pass with a copy of the game, and
// drawPieces is also what steps the lift and slide animations.
#pragma once

#include <array>

#include "render/Mesh.h"
#include "render/PieceSet.h"
#include "render/Tween.h"

namespace tarn {

class BasicSet : public PieceSet {
public:
    // Height above the board of a piece at rest, and of a raised or held one.
    static constexpr double restHeight = 0.01;
    static constexpr double liftedHeight = 0.2;
    // Seconds a raised piece takes to sink back, and a slide to cross its distance.
    static constexpr double sinkSeconds = 0.5;
    static constexpr double slideSeconds = 1.0;

    BasicSet();

    // Reads the six models from "../models" or else "models"; false at the first model found
    // in neither place (the later ones are not tried).
    bool load() override;
    bool unload() override;
    bool createGL() override;
    bool destroyGL() override;

    void drawPieces(const Game& game) override;
    void drawPiece(const Piece& piece, double alpha, bool inCheck) override;
    // Raises the piece on s at once if the side to move may pick it up, and lets the piece
    // raised before sink; does nothing while a piece is held.
    void hover(const Game& game, Square s) override;
    // Starts sliding the piece on the move's from-square toward its to-square.
    void animateMove(const Move& move) override;
    // A sink or a slide runs (or has just ended and waits for its last step).
    bool animating() const override;

    Square lifted() const { return lifted_; }
    double liftHeight(Square s) const { return liftHeight_[s.file][s.rank]; }
    const Mesh& mesh(PieceKind kind) const { return meshes_[kind]; }
    bool isSinking(Square s) const { return liftFade_[s.file][s.rank].isRunning(); }
    bool isSliding(Square s) const { return slide_[s.file][s.rank][0].isRunning(); }

private:
    // Steps the square's sink and slide; returns the slide offsets in files and ranks.
    void stepAnimations(int file, int rank, double& dFile, double& dRank);
    void drawPromotionChoice(Colour side);

    std::array<Mesh, 6> meshes_;  // by PieceKind
    Square lifted_;
    double liftHeight_[8][8];         // [file][rank]
    Tween liftFade_[8][8];            // [file][rank]
    std::array<Tween, 2> slide_[8][8];  // [file][rank]: file offset, rank offset
};

}  // namespace tarn
