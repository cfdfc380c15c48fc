// The six-model piece set: loading and common scale, per-piece drawing with its turn, grey
// level and check tint, the poses of a frame (the slide, the board walk with each square's
// lift, the held piece), the held piece's rim, the shapes of the picking pass, and the hover lift.
#include "render/BasicSet.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/ResourcePath.h"
#include "render/StandInModel.h"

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
    for (int kind = Pawn; kind <= King; ++kind) {
        if (loadModel(static_cast<PieceKind>(kind))) continue;
        complete = false;
        // A plain turned shape of the kind's size keeps the game playable.
        std::istringstream standIn(standInObj(static_cast<PieceKind>(kind)));
        standIns_[kind] = meshes_[kind].loadObj(standIn);
    }
    for (Mesh& m : meshes_) m.smoothNormals();
    // Every model at the pawn's scale, so the pawn fills one square in its largest dimension
    // and the others keep their sizes relative to it. The factor 7 undoes the 1/7 of
    // drawPiece, which in turn undoes the camera's 7 eye units per board unit.
    const Vector3 common = meshes_[Pawn].scale().scaled(7);
    for (Mesh& m : meshes_) m.setScale(common);
    // What drawShape makes of them: the scale and a seventh, turned about the upright axis.
    for (int kind = Pawn; kind <= King; ++kind) {
        const Mesh& m = meshes_[kind];
        reach_[kind] = height_[kind] = 0;
        for (int i = 0; i < m.vertexCount(); ++i) {
            const Vector3 p = m.position(i).times(m.scale()).divided(7);
            reach_[kind] = std::max({reach_[kind], std::abs(p.x), std::abs(p.z)});
            height_[kind] = std::max(height_[kind], p.y);
        }
    }
    return complete;
}

// Reads the kind's model from the first place that holds it. A file that is missing, cannot
// be parsed or is not a closed surface (cut short) is named on standard error with what is
// wrong, once, and false is returned.
bool BasicSet::loadModel(PieceKind kind) {
    Mesh& m = meshes_[kind];
    std::string problem, where;
    const bool found = loadResource("models", modelFiles[kind], [&](const std::string& path) {
        if (m.loadObj(path)) {
            if (m.faceCount() == 0) {
                problem = "it holds no faces";
            } else if (const int open = m.openEdgeCount(); open > 0) {
                problem = "it is not a closed surface (" + std::to_string(open) + " open edges; cut short?)";
            } else {
                return true;
            }
            where = path;
            m.clearForRetry();
            return false;
        }
        // The first place that has the file says what is wrong with it.
        if (where.empty() && m.loadError() != "it cannot be opened") {
            problem = m.loadError();
            where = path;
        }
        return false;
    });
    if (found) return true;
    if (where.empty()) {
        std::fprintf(stderr, "Failed to load model %s: it is in none of the model folders; drawn as a plain shape\n",
                     modelFiles[kind]);
    } else {
        std::fprintf(stderr, "Failed to load model %s: %s; drawn as a plain shape\n", where.c_str(),
                     problem.c_str());
    }
    return false;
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

void BasicSet::drawPiece(const Piece& piece, double alpha, bool inCheck) const {
    const bool blended = alpha != 1;
    if (blended) glEnable(GL_BLEND);
    const float a = static_cast<float>(alpha);
    if (inCheck) {
        glColor4f(0.7f, 0.15f, 0.15f, a);
    } else {
        const float g = piece.colour == White ? 0.7f : 0.15f;
        glColor4f(g, g, g, a);
    }
    drawShape(piece);
    if (blended) glDisable(GL_BLEND);
}

void BasicSet::drawShape(const Piece& piece) const {
    // Knights and bishops turn a quarter: a bishop's cut then faces the opponent's side, and a
    // knight looks to its own side's left, showing both players its profile.
    double angle = 0;
    if (piece.kind == Knight || piece.kind == Bishop) angle = piece.colour == White ? -90 : 90;
    // Each shape's matrix is made afresh from its caller's, never by undoing a step: the
    // matrices are single floats, so undoing leaves a residue that would carry into every
    // later piece and shade it by a level differently as the pieces before it move.
    glPushMatrix();
    glScalef(1.0f / 7, 1.0f / 7, 1.0f / 7);
    glRotated(angle, 0, 1, 0);
    meshes_[piece.kind].drawMesh();
    glPopMatrix();
}

// The outline of the held piece: the edges of its back faces drawn as lines after it, where
// the depth test keeps only those on its silhouette. A contrasting rim keeps a half-clear
// black piece visible over the dark squares, and a white one over the light squares.
void BasicSet::drawRim(const Piece& piece) const {
    GLint cull = GL_BACK;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glCullFace(cull == GL_BACK ? GL_FRONT : GL_BACK);  // the mirrored pass culls the other way
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glLineWidth(2);
    const float g = piece.colour == White ? 0.1f : 0.95f;
    glColor4f(g, g, g, 0.8f);
    drawShape(piece);
    glPopAttrib();
}

void BasicSet::drawPickShapes(const Game& game, const std::function<void(Square)>& mark) {
    // Where drawPieces puts each piece, without stepping a lift or a slide. While the last
    // move slides, the board before it less the pieces on their way, which nobody picks.
    const bool sliding = slide_.running();
    const Position& position = sliding ? slide_.board() : game.board();
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const Square square(file, rank);
            const Piece* piece = position.pieceAt(square);
            if (!piece || (sliding && slide_.leaves(square))) continue;
            mark(square);
            glPushMatrix();
            glTranslated(file + 0.5, liftHeight_[file][rank], -rank - 0.5);
            drawShape(*piece);
            glPopMatrix();
        }
    }
}

void BasicSet::stepLift(int file, int rank) {
    // The height follows the fade, which runs from the lifted height; at the end the fade's
    // value falls back to its start, hence the rest height set then.
    Tween& fade = liftFade_[file][rank];
    if (fade.isRunning()) {
        fade.update();
        if (fade.isRunning()) liftHeight_[file][rank] = fade.value();
    }
    if (fade.isFinished()) {
        liftHeight_[file][rank] = restHeight;
        fade.clearFinished();
    }
}

void BasicSet::step(const Game& game) {
    (void)slide_.update(game);
    for (int rank = 0; rank < 8; ++rank)
        for (int file = 0; file < 8; ++file) stepLift(file, rank);
}

PiecePoses BasicSet::poses(const Game& game) const {
    // While the last move slides, the board as it stood before it, less the pieces on their way.
    const bool sliding = slide_.running();
    const Position& position = sliding ? slide_.board() : game.board();
    const bool sideInCheck = game.sideInCheck();
    const Colour side = game.sideToMove();
    PiecePoses poses;
    for (std::size_t i = 0; sliding && i < slide_.count(); ++i) {
        double file, rank, h;
        slide_.where(i, file, rank, h);
        const Piece& piece = slide_.piece(i).piece;
        poses.push_back({piece, file + 0.5, h, -rank - 0.5, tintedRed(piece, sideInCheck, side), false});
    }
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            const Square s(file, rank);
            const Piece* piece = position.pieceAt(s);
            if (!piece || (sliding && slide_.leaves(s))) continue;
            poses.push_back({*piece, file + 0.5, liftHeight_[file][rank], -rank - 0.5,
                             tintedRed(*piece, sideInCheck, side), false});
        }
    }
    // The held piece floats half-transparent above the pointer, outlined; it stays on its
    // square too. While its promotion piece is chosen it is not drawn at the pointer.
    if (!selected_.onBoard() || promotionChoice_) return poses;
    const Piece* held = game.board().pieceAt(selected_);
    if (held) poses.push_back({*held, pointerX_, liftedHeight, pointerZ_, tintedRed(*held, sideInCheck, side), true});
    return poses;
}

void BasicSet::drawPieces(const PiecePoses& poses) const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Each piece at its place from the board's corner (see drawShape on why never by steps).
    for (const PiecePose& p : poses) {
        glPushMatrix();
        glTranslated(p.x, p.y, p.z);
        drawPiece(p.piece, p.held ? 0.5 : 1, p.inCheck);
        if (p.held) drawRim(p.piece);
        glPopMatrix();
    }
}

std::optional<BoardBox> BasicSet::boxOf(const PiecePose& p) const {
    const double r = reach_[p.piece.kind];
    return BoardBox{p.x - r, p.x + r, 0, p.y + height_[p.piece.kind], p.z - r, p.z + r};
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
    if (slide_.running()) return true;
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) {
            const Tween& fade = liftFade_[file][rank];
            if (fade.isRunning() || fade.isFinished()) return true;
        }
    }
    return false;
}

void BasicSet::animateMove(const Position& before, const Move& move) {
    // The mover leaves from the height it was raised to under the pointer; its square, empty
    // now, rests again for whatever comes to it later.
    double startHeight = restHeight;
    if (move.from.onBoard()) {
        startHeight = liftHeight_[move.from.file][move.from.rank];
        liftHeight_[move.from.file][move.from.rank] = restHeight;
        liftFade_[move.from.file][move.from.rank].stop();
        if (lifted_ == move.from) lifted_ = Square();
    }
    slide_.start(before, move, startHeight, restHeight);
}

}  // namespace tarn
