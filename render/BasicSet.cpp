// The six-model piece set: loading and common scale, per-piece drawing with its turn, grey
// level and check tint, the board walk that steps each square's animations while drawing,
// the promotion row and the held piece, and the hover lift.
#include "render/BasicSet.h"

#include <GL/gl.h>

#include <string>

#include "platform/ResourcePath.h"

namespace tarn {

namespace {

constexpr const char* modelFiles[6] = {"pawn.obj",   "rook.obj",  "knight.obj",
                                       "bishop.obj", "queen.obj", "king.obj"};

// A king of the side to move while that side is in check is tinted red.
bool tintedRed(const Piece& piece, bool sideInCheck, Colour side) {
    return sideInCheck && piece.kind == King && piece.colour == side;
}

}  // namespace

BasicSet::BasicSet() {
    for (auto& column : liftHeight_)
        for (double& h : column) h = restHeight;
}

bool BasicSet::load() {
    // Centred across the square and standing on the board.
    for (Mesh& m : meshes_) m.setCentring(true, false, true);
    bool complete = true;
    for (int kind = Pawn; kind <= King && complete; ++kind) {
        Mesh& m = meshes_[kind];
        complete = loadResource("models", modelFiles[kind],
                                [&m](const std::string& path) { return m.loadObj(path); });
    }
    // The models read so far are finished even when a later one is missing or damaged (its
    // kind and the kinds after it stay undrawn): left at their own scale they would stand on
    // the board at a seventh of their size.
    for (Mesh& m : meshes_) m.smoothNormals();
    // Every model at the pawn's scale, so the pawn fills one square in its largest dimension
    // and the others keep their sizes relative to it. The factor 7 undoes the 1/7 of
    // drawPiece, which in turn undoes the camera's 7 eye units per board unit.
    const Vector3 common = meshes_[Pawn].scale().scaled(7);
    for (Mesh& m : meshes_) m.setScale(common);
    return complete;
}

bool BasicSet::unload() {
    destroyGL();
    return true;
}

bool BasicSet::createGL() {
    for (Mesh& m : meshes_) m.buildList();
    return true;
}

bool BasicSet::destroyGL() {
    for (Mesh& m : meshes_) m.deleteList();
    return true;
}

void BasicSet::drawPiece(const Piece& piece, double alpha, bool inCheck) {
    // Knights and bishops turn so that they look toward the opponent's side.
    double angle = 0;
    if (piece.kind == Knight || piece.kind == Bishop) angle = piece.colour == White ? -90 : 90;
    const bool blended = alpha != 1;
    if (blended) glEnable(GL_BLEND);
    glScalef(1.0f / 7, 1.0f / 7, 1.0f / 7);
    glRotated(angle, 0, 1, 0);
    const float a = static_cast<float>(alpha);
    if (inCheck) {
        glColor4f(0.7f, 0.15f, 0.15f, a);
    } else {
        const float g = piece.colour == White ? 0.7f : 0.15f;
        glColor4f(g, g, g, a);
    }
    meshes_[piece.kind].drawMesh();
    glRotated(-angle, 0, 1, 0);
    glScalef(7, 7, 7);
    if (blended) glDisable(GL_BLEND);
}

void BasicSet::stepAnimations(int file, int rank, double& dFile, double& dRank) {
    // The height accumulates the fade's steps, so however many passes draw in one frame it
    // follows the fade; at the end the fade's value falls back to its start, hence the reset.
    Tween& fade = liftFade_[file][rank];
    if (fade.isRunning()) {
        fade.update();
        liftHeight_[file][rank] += fade.delta();
    }
    if (fade.isFinished()) {
        liftHeight_[file][rank] = restHeight;
        fade.clearFinished();
    }
    dFile = dRank = 0;
    auto& slide = slide_[file][rank];
    if (slide[0].isRunning()) {
        slide[0].update();
        slide[1].update();
        dFile = slide[0].value();
        dRank = slide[1].value();
    }
}

void BasicSet::drawPieces(const Game& game) {
    const Position& position = game.board();
    const bool sideInCheck = game.sideInCheck();
    const Colour side = game.sideToMove();

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    glTranslated(0.5, 0, -0.5);  // the centre of a1
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            double dFile, dRank;
            stepAnimations(file, rank, dFile, dRank);
            if (const Piece* piece = position.pieceAt(Square(file, rank))) {
                const double h = liftHeight_[file][rank];
                glTranslated(dFile, h, -dRank);
                drawPiece(*piece, 1, tintedRed(*piece, sideInCheck, side));
                glTranslated(-dFile, -h, dRank);
            }
            glTranslated(1, 0, 0);
        }
        glTranslated(-8, 0, -1);
    }
    // The origin is now the centre of the row just beyond rank 8, on the a-file.
    if (promotionChoice_) drawPromotionChoice(side);
    glPopMatrix();

    // The held piece floats half-transparent above the pointer; it stays on its square too.
    if (!selected_.onBoard() || promotionChoice_) return;
    const Piece* held = position.pieceAt(selected_);
    if (!held) return;
    glTranslated(pointerX_, liftedHeight, pointerZ_);
    drawPiece(*held, 0.5, tintedRed(*held, sideInCheck, side));
    glTranslated(-pointerX_, -liftedHeight, -pointerZ_);
}

void BasicSet::drawPromotionChoice(Colour side) {
    // Queen, knight, bishop, rook from the c-file to the f-file, on the mover's far side for
    // White (beyond rank 8) and for Black in front of rank 1 running the other way, so that
    // each side sees the queen on its left.
    const PieceKind kinds[4] = {Queen, Knight, Bishop, Rook};
    const double step = side == White ? 1 : -1;
    if (side == White)
        glTranslated(2, 0, 0);
    else
        glTranslated(5, 0, 9);
    for (int i = 0; i < 4; ++i) {
        if (i > 0) glTranslated(step, 0, 0);
        drawPiece(Piece(side, kinds[i]), 1, false);
    }
    if (side == White)
        glTranslated(-5, 0, 0);
    else
        glTranslated(-2, 0, -9);
}

void BasicSet::hover(const Game& game, Square s) {
    PieceSet::hover(game, s);
    if (selected_.onBoard()) return;  // a held piece freezes the lifts
    if (lifted_.onBoard()) {
        // Sink back, fast at first.
        Tween& fade = liftFade_[lifted_.file][lifted_.rank];
        fade.setMode(Tween::Logarithmic);
        fade.setDuration(sinkSeconds);
        fade.setRange(liftedHeight, restHeight);
        fade.start();
        lifted_ = Square();
    }
    if (game.canSelect(s)) {
        // Hovering the lifted square again cancels the sink just started.
        liftHeight_[s.file][s.rank] = liftedHeight;
        liftFade_[s.file][s.rank].stop();
        lifted_ = s;
    }
}

bool BasicSet::animating() const {
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) {
            const Tween& fade = liftFade_[file][rank];
            const auto& slide = slide_[file][rank];
            if (fade.isRunning() || fade.isFinished() || slide[0].isRunning() || slide[1].isRunning()) return true;
        }
    }
    return false;
}

void BasicSet::animateMove(const Move& move) {
    if (!move.from.onBoard()) return;
    auto& slide = slide_[move.from.file][move.from.rank];
    const double delta[2] = {double(move.fileDelta()), double(move.rankDelta())};
    for (int axis = 0; axis < 2; ++axis) {
        Tween t(Tween::Linear);
        t.setRange(0, delta[axis]);
        t.setDuration(slideSeconds);
        slide[axis] = t;
        slide[axis].start();
    }
}

}  // namespace tarn
