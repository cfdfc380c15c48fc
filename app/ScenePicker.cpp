// One picking render for a box of pixels around the pointer; see ScenePicker.h for why each
// pixel's answer is the one a picking render of that pixel alone gives.
#include "app/ScenePicker.h"

#include "render/Picking.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace tarn {
namespace {

constexpr int side = 2 * ScenePicker::reach + 1;

// The part of a side x side box at window pixel (x0, y0) that lies within [0, width) x
// [0, height), as its first column and row and its size; empty when none does.
struct Clip {
    int col = 0, row = 0, width = 0, height = 0;
};
Clip clip(int x0, int y0, int width, int height) {
    Clip c;
    c.col = std::max(0, -x0);
    c.row = std::max(0, -y0);
    c.width = std::min(side, width - x0) - c.col;
    c.height = std::min(side, height - y0) - c.row;
    if (c.width <= 0 || c.height <= 0) c.width = c.height = 0;
    return c;
}

}  // namespace

ScenePicker::Key ScenePicker::keyNow(Square ignored) const {
    Key key;
    key.yaw = view_.yaw;
    key.pitch = view_.pitch;
    glGetIntegerv(GL_VIEWPORT, key.viewport);  // the window the camera frames, as the pick reads it
    key.ignored = ignored;
    if (pieces_) key.lit = pieces_->hovered(), key.selected = pieces_->selected();
    if (match_) {
        const Game& game = match_->game();
        key.whiteToMove = game.whiteToMove();
        for (int i = 0; i < 64; ++i) key.board[std::size_t(i)] = game.board().pieceAt(Square(i));
    }
    return key;
}

const ScenePicker::Box& ScenePicker::boxFor(int x, int y, Square ignored) {
    const Key key = keyNow(ignored);
    // While a lift, a sink or a slide runs, the pieces stand elsewhere at each frame.
    const bool still = !(pieces_ && pieces_->animating());
    const bool inBox = box_ && std::abs(x - box_->x) <= reach && std::abs(y - box_->y) <= reach;
    if (!(still && keyed_ && inBox && box_->key == key)) {
        read(x, y, key);
        keyed_ = still;
    }
    return *box_;
}

void ScenePicker::read(int x, int y, const Key& key) {
    ++renders_;
    Box box;
    box.key = key;
    box.x = x;
    box.y = y;
    box.depth.assign(side * side, 1.0f);  // pickBoard's value where it reads outside the window
    box.piece.assign(side * side, Square());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::copy(viewport, viewport + 4, box.viewport);
    // pickBoard reads the depth at window row height - y, pickPiece the colour at row
    // height - 1 - y of the viewport: the boxes around those pixels, and a scissor over both.
    const int depthX0 = x - reach, depthY0 = viewport[3] - y - reach;
    const int colourX0 = viewport[0] + x - reach, colourY0 = viewport[1] + viewport[3] - 1 - y - reach;
    glPushAttrib(GL_ENABLE_BIT | GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_SCISSOR_TEST);
    const int left = std::min(depthX0, colourX0), bottom = std::min(depthY0, colourY0);
    glScissor(left, bottom, std::max(depthX0, colourX0) + side - left, std::max(depthY0, colourY0) + side - bottom);

    // 1. The board plane, drawn as pickBoard draws it, and its depth.
    drawPickingPlane(view_);
    glGetDoublev(GL_MODELVIEW_MATRIX, box.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, box.projection);
    std::vector<float> read(side * side);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (const Clip c = clip(depthX0, depthY0, viewport[0] + viewport[2], viewport[1] + viewport[3]); c.width > 0) {
        glReadPixels(depthX0 + c.col, depthY0 + c.row, c.width, c.height, GL_DEPTH_COMPONENT, GL_FLOAT, read.data());
        for (int r = 0; r < c.height; ++r)
            std::copy_n(&read[std::size_t(r * c.width)], c.width, &box.depth[std::size_t((c.row + r) * side + c.col)]);
    }

    // 2. The pieces in the colours that name their squares, as pickPiece draws them; the
    // piece on `ignored` is drawn into neither colour nor depth.
    if (pieces_ && match_) {
        const Game game = match_->game();
        const auto shapes = [&](const std::function<void(Square)>& mark) {
            pieces_->drawPickShapes(game, mark);
        };
        drawPickingShapes(view_, shapes, key.ignored);
        // Only pixels within the viewport name a piece.
        if (const Clip c = clip(colourX0 - viewport[0], colourY0 - viewport[1], viewport[2], viewport[3]); c.width > 0) {
            std::vector<unsigned char> rgba(std::size_t(c.width * c.height * 4));
            glReadPixels(colourX0 + c.col, colourY0 + c.row, c.width, c.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            for (int r = 0; r < c.height; ++r)
                for (int col = 0; col < c.width; ++col)
                    box.piece[std::size_t((c.row + r) * side + c.col + col)] =
                        squareOfPickColour(&rgba[std::size_t((r * c.width + col) * 4)]);
        }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    glPopAttrib();
    box_ = std::move(box);
}

PointerHit ScenePicker::floorAt(const Box& box, int x, int y) const {
    const int windowY = box.viewport[3] - y;
    const float depth = box.depth[std::size_t((box.y - y + reach) * side + (x - box.x + reach))];
    GLdouble bx = 0, by = 0, bz = 0;
    gluUnProject(x, windowY, depth, box.modelview, box.projection, box.viewport, &bx, &by, &bz);
    PointerHit hit;
    hit.boardX = static_cast<float>(bx);
    hit.boardZ = static_cast<float>(bz);
    hit.square = squareAt(hit.boardX, hit.boardZ);
    return hit;
}

Square ScenePicker::pieceAt(const Box& box, int x, int y) const {
    return box.piece[std::size_t((box.y - y + reach) * side + (x - box.x + reach))];
}

PointerHit ScenePicker::pointAt(int x, int y) {
    const Box& box = boxFor(x, y, Square());
    PointerHit hit = floorAt(box, x, y);
    if (const Square piece = pieceAt(box, x, y); piece.onBoard()) hit.square = piece;
    return hit;
}

PointerHit ScenePicker::aimAt(int x, int y, Square held, const std::function<bool(Square)>& isTarget) {
    const Box& box = boxFor(x, y, held);
    PointerHit hit = floorAt(box, x, y);
    const Square floor = hit.square;
    const Square piece = pieceAt(box, x, y);
    if (piece.onBoard() && (isTarget(piece) || !(floor.onBoard() && isTarget(floor)))) hit.square = piece;
    return hit;
}

}  // namespace tarn
