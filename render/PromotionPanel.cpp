// Layout, hover and drawing of the promotion choice. Each piece is drawn with a perspective
// of its own inside its cell's viewport, lit by the scene's light, after the depth buffer of
// the cell has been cleared, so nothing drawn before can hide it.
#include "render/PromotionPanel.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "render/FlatOverlay.h"

namespace tarn {

namespace {

constexpr PieceKind order[4] = {Queen, Rook, Bishop, Knight};

// A rectangle in window pixels (y from the top) in the overlay projection of the caller.
void fillRect(double x, double y, double w, double h, int height) {
    const double top = height - y, bottom = height - (y + h);
    glBegin(GL_QUADS);  // counter-clockwise, so back-face culling keeps it
    glVertex2d(x, bottom);
    glVertex2d(x + w, bottom);
    glVertex2d(x + w, top);
    glVertex2d(x, top);
    glEnd();
}

}  // namespace

void PromotionPanel::open(Colour side, bool atTop) {
    open_ = true;
    side_ = side;
    atTop_ = atTop;
    hovered_ = NoKind;
    rise_.stop();
}

void PromotionPanel::close() {
    open_ = false;
    hovered_ = NoKind;
    rise_.stop();
}

std::array<PromotionPanel::Cell, 4> PromotionPanel::layout(int width, int height) const {
    const int size = std::max(8, static_cast<int>(std::min(width * 0.14, height * 0.19)));
    const int gap = size / 10;
    const int row = 4 * size + 3 * gap;
    const int margin = size / 4;
    const int y = atTop_ ? margin : height - margin - size;
    std::array<Cell, 4> cells;
    for (int i = 0; i < 4; ++i) cells[i] = {(width - row) / 2 + i * (size + gap), y, size, order[i]};
    return cells;
}

PieceKind PromotionPanel::kindAt(int width, int height, int x, int y) const {
    if (!open_) return NoKind;
    for (const Cell& c : layout(width, height))
        if (c.contains(x, y)) return c.kind;
    return NoKind;
}

void PromotionPanel::hover(int width, int height, int x, int y) { highlight(kindAt(width, height, x, y)); }

void PromotionPanel::highlight(PieceKind kind) {
    if (kind == hovered_) return;
    hovered_ = kind;
    if (kind == NoKind) rise_.stop();
    else restartTween(rise_, Tween::Linear, 0, 1, liftSeconds);
}

void PromotionPanel::step() { rise_.update(); }

double PromotionPanel::risen() const {
    if (hovered_ == NoKind) return 0;
    // A finished tween reads its start value: the choice has risen all the way.
    return rise_.isRunning() ? rise_.value() : 1;
}

void PromotionPanel::step(int cells) {
    int at = 0;
    for (int i = 0; i < 4; ++i)
        if (order[i] == hovered_) at = i;
    if (hovered_ != NoKind) at = std::clamp(at + cells, 0, 3);
    highlight(order[at]);
}

void PromotionPanel::draw(PieceSet& pieces) const {
    if (!open_) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    const std::array<Cell, 4> cells = layout(width, height);

    // 1. The plate: dark under White's pieces, light under Black's; the hovered cell lit green
    // as the board lights the square under the pointer.
    {
        FlatOverlay overlay(width, height);
        const int pad = cells[0].size / 8;
        const Cell& first = cells[0];
        const Cell& last = cells[3];
        if (side_ == White)
            glColor4f(0.08f, 0.08f, 0.1f, 0.75f);
        else
            glColor4f(0.88f, 0.85f, 0.78f, 0.85f);
        fillRect(first.x - pad, first.y - pad, last.x + last.size - first.x + 2 * pad, first.size + 2 * pad, height);
        for (const Cell& c : cells) {
            if (c.kind != hovered_) continue;
            glColor4f(0.5f, 1.0f, 0.5f, 0.45f);
            fillRect(c.x, c.y, c.size, c.size, height);
        }
    }

    // 2. Each piece in its cell, seen a little from above, the hovered one raised.
    const double lift = liftHeight * risen();
    glPushAttrib(GL_ENABLE_BIT | GL_SCISSOR_BIT | GL_VIEWPORT_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    for (const Cell& c : cells) {
        const int bottom = height - (c.y + c.size);
        glViewport(viewport[0] + c.x, viewport[1] + bottom, c.size, c.size);
        glScissor(viewport[0] + c.x, viewport[1] + bottom, c.size, c.size);
        glClear(GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(30, 1, 0.5, 20);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslated(0, -1.1, -4.3);  // the king, 1.9 high, fits with room to rise
        glRotated(12, 1, 0, 0);
        // The knight, which the set turns to show its profile, turned a little toward the
        // viewer: its muzzle and both ears tell it from the bishop at a glance.
        if (c.kind == Knight) glRotated(side_ == White ? 20 : -20, 0, 1, 0);
        if (c.kind == hovered_) glTranslated(0, lift, 0);
        pieces.drawPiece(Piece(side_, c.kind), 1, false);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace tarn
