// The piece set drawn from six OBJ models, one per kind, all at the pawn's scale.
// load reads the models on the loading thread (no OpenGL); createGL/destroyGL build and delete
// their display lists on the drawing thread. Everything else runs on the drawing thread:
// input handling calls setPointer and hover on pointer motion (hover raises the piece under
// the pointer that may be moved and lets the previous one sink), select/deselect and
// setPromotionChoice; the application calls animateMove after each move it plays; the frame
// calls step once, which moves the lift and slide animations on, then poses for its snapshot,
// and the passes draw those poses.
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
    PiecePoses poses(const Game& game) const override;
    using PieceSet::drawPieces;
    void drawPieces(const PiecePoses& poses) const override;
    // The column above the pose's point, as wide and as high as its kind reaches.
    std::optional<BoardBox> boxOf(const PiecePose& pose) const override;
    void drawPiece(const Piece& piece, double alpha, bool inCheck) const override;
    void drawPickShapes(const Game& game, const std::function<void(Square)>& mark) override;
    // Raises the piece on s at once if the side to move may pick it up, and lets the piece
    // raised before sink; does nothing while a piece is held.
    void hover(const Game& game, Square s) override;
    void animateMove(const Position& before, const Move& move) override;
    void animateMoveBack(const Position& earlier, const Move& move, const Move& earlierLast) override {
        slide_.startBack(earlier, move, earlierLast, restHeight);
    }
    void stopSlide() override { slide_.stop(); }
    bool sliding() const override { return slide_.running(); }
    // A sink or a slide runs (or a sink has just ended and waits for its last step).
    bool animating() const override;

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
};

}  // namespace tarn
