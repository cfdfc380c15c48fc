// The piece set drawn from six OBJ models, one per kind, all at the pawn's scale.
// load reads the models on the loading thread (no OpenGL); createGL/destroyGL build and delete
// their display lists on the drawing thread. Everything else runs on the drawing thread:
// input handling calls setPointer and hover on pointer motion (hover raises the piece under
// the pointer that may be moved and lets the previous one sink), select/deselect and
// setPromotionChoice; the application calls animateMove after each move it plays; the frame
// calls step once and then drawPieces once per pass with a copy of the game; step is what
// moves the lift and slide animations on.
#pragma once

#include <array>

#include "render/Mesh.h"
#include "render/MoveSlide.h"
#include "render/PieceSet.h"
#include "render/Tween.h"

namespace tarn {

class BasicSet : public PieceSet {
public:
    // Height above the board of a piece at rest, and of a raised or held one.
    static constexpr double restHeight = 0.01;
    static constexpr double liftedHeight = 0.2;
    // Seconds a raised piece takes to sink back.
    static constexpr double sinkSeconds = 0.5;

    BasicSet();

    // Reads the six models from "../models", "models" or the installed data folder. A model
    // that is missing or damaged is named on standard error with what is wrong, and a plain
    // turned shape of its kind's size stands in for it; false if any model was replaced.
    bool load() override;
    bool unload() override;
    bool createGL() override;
    bool destroyGL() override;

    void step(const Game& game) override;
    void drawPieces(const Game& game) override;
    void drawPiece(const Piece& piece, double alpha, bool inCheck) override;
    void drawPickShapes(const Game& game, const std::function<void(Square)>& mark) override;
    bool traceShapes(const Game& game, ShapeTrace& trace) override;
    // Raises the piece on s at once if the side to move may pick it up, and lets the piece
    // raised before sink; does nothing while a piece is held.
    void hover(const Game& game, Square s) override;
    void animateMove(const Position& before, const Move& move) override;
    void stopSlide() override { slide_.stop(); }
    bool sliding() const override { return slide_.running(); }
    // A sink or a slide runs (or a sink has just ended and waits for its last step).
    bool animating() const override;
    // The columns above the squares that a sink or the slide touches (the slide's squares
    // and every square its move changes), as wide and as high as the pieces there reach,
    // raised as high as they go.
    std::optional<BoardBox> movingArea(const Game& game) const override;

    Square lifted() const { return lifted_; }
    double liftHeight(Square s) const { return liftHeight_[s.file][s.rank]; }
    const Mesh& mesh(PieceKind kind) const { return meshes_[kind]; }
    // The kind is drawn by a stand-in shape because its model could not be read.
    bool isStandIn(PieceKind kind) const { return standIns_[kind]; }
    bool isSinking(Square s) const { return liftFade_[s.file][s.rank].isRunning(); }
    const MoveSlide& slide() const { return slide_; }

private:
    // Steps the square's sink.
    void stepLift(int file, int rank);
    bool loadModel(PieceKind kind);
    // The piece's mesh at the current origin, turned and scaled, in the current colour.
    void drawShape(const Piece& piece) const;
    void drawRim(const Piece& piece) const;

    std::array<Mesh, 6> meshes_;  // by PieceKind
    std::array<bool, 6> standIns_{};
    // How far each kind reaches from its square's centre across the board, and above the
    // point it stands on, in board units (by PieceKind).
    std::array<double, 6> reach_{}, height_{};
    Square lifted_;
    double liftHeight_[8][8];         // [file][rank]
    Tween liftFade_[8][8];            // [file][rank]
    MoveSlide slide_;                 // the move last played, on its way
    ShapeTrace* trace_ = nullptr;     // while tracing: drawShape records here instead of drawing
};

}  // namespace tarn
