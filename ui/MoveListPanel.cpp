// The move list: rows from the moves, the panel's place in the window, and its drawing.
#include "ui/MoveListPanel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "rules/Notation.h"
#include "render/FlatOverlay.h"
#include "render/WindowLayout.h"
#include "ui/FontRegistry.h"

namespace tarn {
namespace {

// The font is rasterised at 42.67 pixels per em.
constexpr double fontEm = 32.0 * 96.0 / 72.0;

}  // namespace

void MoveListPanel::add(const Game& before, const Move& move) {
    add({before.fullMoveNumber(), before.sideToMove(), writeSan(before.board(), before.sideToMove(), move)});
}

std::vector<MoveListRow> MoveListPanel::rows() const {
    std::vector<MoveListRow> out;
    for (const MoveListEntry& e : entries_) {
        // A new row for White's move, and for Black's when its number has no row yet (a game
        // that started with Black to move).
        if (e.side == White || out.empty() || out.back().number != e.number || !out.back().black.empty()) {
            MoveListRow row;
            row.number = e.number;
            if (e.side == Black) row.white = "...";
            out.push_back(row);
        }
        (e.side == White ? out.back().white : out.back().black) = e.san;
    }
    return out;
}

std::vector<MoveListRow> MoveListPanel::latestRows(int count) const {
    std::vector<MoveListRow> all = rows();
    if (count < 0) count = 0;
    if (all.size() > std::size_t(count)) all.erase(all.begin(), all.end() - count);
    return all;
}

std::vector<MoveListLine> MoveListPanel::latestLines(int count) const {
    std::vector<MoveListLine> all;
    for (const MoveListRow& row : rows()) {
        all.push_back({numberText(row), row.white});
        if (!row.black.empty()) all.push_back({"", row.black});
    }
    if (count < 0) count = 0;
    if (all.size() > std::size_t(count)) all.erase(all.begin(), all.end() - count);
    return all;
}

MoveListLayout MoveListPanel::layout(int width, int height) {
    MoveListLayout l;
    if (width <= 0 || height <= 0) return l;
    const WindowLayout w = windowLayout(width, height);
    l.beside = w.listBeside;
    l.x = w.list.x;
    l.y = w.list.y;
    l.width = w.list.width;
    l.height = w.list.height;
    l.lineStep = w.lineStep;
    l.textScale = w.em / fontEm;
    l.padding = w.padding;
    l.numberWidth = listNumberEms * w.em;
    l.moveWidth = listMoveEms * w.em;
    l.rows = w.lines;
    return l;
}

void MoveListPanel::draw(float opacity) const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const MoveListLayout l = layout(viewport[2], viewport[3]);
    if (l.width <= 0 || l.rows <= 0 || opacity <= 0) return;

    FlatOverlay overlay(viewport[2], viewport[3]);

    // A dark, half-transparent ground with a faint edge.
    const double x0 = l.x, y0 = l.y, x1 = l.x + l.width, y1 = l.y + l.height;
    glColor4f(0.04f, 0.04f, 0.06f, 0.62f * opacity);
    glBegin(GL_QUADS);
    glVertex2d(x0, y0);
    glVertex2d(x1, y0);
    glVertex2d(x1, y1);
    glVertex2d(x0, y1);
    glEnd();
    glColor4f(0.6f, 0.6f, 0.65f, 0.5f * opacity);
    glBegin(GL_LINE_LOOP);
    glVertex2d(x0 + 0.5, y0 + 0.5);
    glVertex2d(x1 - 0.5, y0 + 0.5);
    glVertex2d(x1 - 0.5, y1 - 0.5);
    glVertex2d(x0 + 0.5, y1 - 0.5);
    glEnd();

    // The lines from the top.
    const double left = x0 + l.padding;
    double baseline = y1 - l.padding - l.lineStep * 0.8;
    auto text = [&](double x, const std::string& s) {
        glLoadIdentity();
        glTranslated(std::floor(x), std::floor(baseline), 0);
        glScaled(l.textScale, l.textScale, 1);
        printText(0, 0, "%s", s.c_str());
    };
    if (!l.beside) {
        // In the corner, a move a line; the latest stands out.
        const std::vector<MoveListLine> lines = latestLines(l.rows);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            glColor4f(0.62f, 0.62f, 0.66f, opacity);
            text(left, lines[i].number);
            if (i + 1 == lines.size()) glColor4f(1, 0.84f, 0.45f, opacity);
            else glColor4f(0.93f, 0.93f, 0.9f, opacity);
            text(left + l.numberWidth, lines[i].move);
            baseline -= l.lineStep;
        }
        return;
    }
    // Beside the board, a move pair a row; the latest move stands out.
    const std::vector<MoveListRow> shown = latestRows(l.rows);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const MoveListRow& row = shown[i];
        const bool lastRow = i + 1 == shown.size();
        glColor4f(0.62f, 0.62f, 0.66f, opacity);
        text(left, numberText(row));
        const bool whiteLatest = lastRow && row.black.empty();
        if (whiteLatest) glColor4f(1, 0.84f, 0.45f, opacity);
        else glColor4f(0.93f, 0.93f, 0.9f, opacity);
        text(left + l.numberWidth, row.white);
        if (lastRow && !row.black.empty()) glColor4f(1, 0.84f, 0.45f, opacity);
        else glColor4f(0.93f, 0.93f, 0.9f, opacity);
        text(left + l.numberWidth + l.moveWidth, row.black);
        baseline -= l.lineStep;
    }
}

}  // namespace tarn
