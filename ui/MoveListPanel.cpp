// The move list: rows from the moves, the panel's place in the window, and its drawing.
#include "ui/MoveListPanel.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "rules/Notation.h"
#include "render/FlatOverlay.h"
#include "ui/FontRegistry.h"

namespace tarn {
namespace {

// The font is rasterised at 42.67 pixels per em; a row's letters are about 0.7 of its step.
constexpr double fontEm = 32.0 * 96.0 / 72.0;
constexpr double emPerStep = 0.7;
// Column widths in ems: "100." and the longest moves ("exd8=Q+", "Qh4xe1#") with a gap.
constexpr double numberEms = 2.4;
constexpr double moveEms = 4.3;
constexpr double padEms = 0.6;
constexpr int cornerRows = 6;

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

MoveListLayout MoveListPanel::layout(int width, int height) {
    MoveListLayout l;
    if (width <= 0 || height <= 0) return l;
    l.lineStep = std::clamp(height / 34.0, 13.0, 26.0);
    const double em = l.lineStep * emPerStep;
    l.textScale = em / fontEm;
    l.numberWidth = numberEms * em;
    l.moveWidth = moveEms * em;
    const int pad = int(std::lround(padEms * em));
    l.padding = pad;
    const int margin = std::max(4, int(height / 100));
    l.width = int(std::ceil(l.numberWidth + 2 * l.moveWidth)) + 2 * pad;
    // Wider than 4:3: the board keeps the central 4:3 part and the panel stands at the right,
    // the whole height; otherwise a few rows in the top-left corner.
    l.beside = std::int64_t(width) * 3 > std::int64_t(height) * 4;
    if (l.beside) {
        l.height = height - 2 * margin;
        l.x = width - margin - l.width;
    } else {
        l.height = int(std::ceil(cornerRows * l.lineStep)) + 2 * pad;
        l.x = margin;
    }
    l.y = height - margin - l.height;
    l.rows = std::max(0, int((l.height - 2 * pad) / l.lineStep));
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

    // The rows from the top; the latest move stands out.
    const std::vector<MoveListRow> shown = latestRows(l.rows);
    const double left = x0 + l.padding;
    double baseline = y1 - l.padding - l.lineStep * 0.8;
    auto text = [&](double x, const std::string& s) {
        glLoadIdentity();
        glTranslated(std::floor(x), std::floor(baseline), 0);
        glScaled(l.textScale, l.textScale, 1);
        printText(0, 0, "%s", s.c_str());
    };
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
