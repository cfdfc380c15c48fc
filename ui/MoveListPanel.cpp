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

std::vector<MoveListSpot> MoveListPanel::spots(bool beside) const {
    // As rows() lays the moves out: a row per number, and in the corner a line per move,
    // with the "..." of a game that started with Black to move on a line of its own.
    std::vector<MoveListSpot> out;
    int row = -1, line = -1;
    bool blackDone = true;
    int number = 0;
    for (const MoveListEntry& e : entries_) {
        if (e.side == White || row < 0 || number != e.number || blackDone) {
            ++row;
            number = e.number;
            blackDone = false;
            if (e.side == Black) ++line;  // the "..." line
        }
        ++line;
        if (e.side == Black) blackDone = true;
        out.push_back(beside ? MoveListSpot{row, e.side == White ? 0 : 1} : MoveListSpot{line, 0});
    }
    return out;
}

int MoveListPanel::firstShown(bool beside, int rows, const MoveListMark& mark) const {
    const std::vector<MoveListSpot> at = spots(beside);
    const int total = at.empty() ? 0 : at.back().line + 1;
    int first = std::max(0, total - std::max(rows, 0));
    if (mark.earlier) {
        // The marked move in view: at the head of the panel when it lies above the latest lines
        // (the start of the game heads it from the top).
        const int markLine = mark.move && *mark.move < at.size() ? at[*mark.move].line : 0;
        first = std::min(first, markLine);
    }
    return first;
}

std::optional<std::size_t> MoveListPanel::moveAt(int width, int height, int x, int y, const MoveListMark& mark) const {
    const MoveListLayout l = layout(width, height);
    if (l.width <= 0 || l.rows <= 0 || l.lineStep <= 0) return std::nullopt;
    const double fromBottom = height - y - 0.5, px = x + 0.5;
    if (px < l.x || px >= l.x + l.width || fromBottom < l.y || fromBottom >= l.y + l.height) return std::nullopt;
    // Line i of the panel lies between its top edge less the padding and i line steps, and one
    // step further down (the baselines stand 0.8 of a step into it).
    const double down = l.y + l.height - l.padding - fromBottom;
    if (down < 0) return std::nullopt;
    const int shownLine = int(down / l.lineStep);
    if (shownLine >= l.rows) return std::nullopt;
    const int line = firstShown(l.beside, l.rows, mark) + shownLine;
    const int column = l.beside && px >= l.x + l.padding + l.numberWidth + l.moveWidth ? 1 : 0;
    const std::vector<MoveListSpot> at = spots(l.beside);
    for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i].line == line && at[i].column == column) return i;
    return std::nullopt;
}

void MoveListPanel::draw(float opacity, const MoveListMark& mark) const {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const MoveListLayout l = layout(viewport[2], viewport[3]);
    if (l.width <= 0 || l.rows <= 0 || opacity <= 0) return;

    FlatOverlay overlay(viewport[2], viewport[3]);

    // A dark, half-transparent ground with a faint edge.
    const double x0 = l.x, y0 = l.y, x1 = l.x + l.width, y1 = l.y + l.height;
    const auto quad = [](GLenum mode, double ax, double ay, double bx, double by) {
        glBegin(mode);
        glVertex2d(ax, ay);
        glVertex2d(bx, ay);
        glVertex2d(bx, by);
        glVertex2d(ax, by);
        glEnd();
    };
    glColor4f(0.04f, 0.04f, 0.06f, 0.62f * opacity);
    quad(GL_QUADS, x0, y0, x1, y1);
    glColor4f(0.6f, 0.6f, 0.65f, 0.5f * opacity);
    quad(GL_LINE_LOOP, x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5);

    // The lines as laid out, from the first shown; the move that stands out is the latest, or
    // the marked one, on a pale ground of its own, while an earlier position is shown.
    std::vector<MoveListLine> lines;  // in the corner
    std::vector<MoveListRow> all;     // beside the board
    if (l.beside) {
        all = rows();
    } else {
        for (const MoveListRow& row : rows()) {
            lines.push_back({numberText(row), row.white});
            if (!row.black.empty()) lines.push_back({"", row.black});
        }
    }
    const std::vector<MoveListSpot> at = spots(l.beside);
    std::optional<MoveListSpot> lit;
    if (mark.earlier && mark.move && *mark.move < at.size()) lit = at[*mark.move];
    else if (!mark.earlier && !at.empty()) lit = at.back();
    const int first = firstShown(l.beside, l.rows, mark);
    const int total = int(l.beside ? all.size() : lines.size());
    const int last = std::min(total, first + l.rows);

    const double left = x0 + l.padding;
    const double columnX[2] = {left + l.numberWidth, left + l.numberWidth + l.moveWidth};
    if (lit && mark.earlier && lit->line >= first && lit->line < last) {
        const double top = y1 - l.padding - (lit->line - first) * l.lineStep;
        const double x = columnX[lit->column] - 0.15 * l.padding;
        glColor4f(0.95f, 0.8f, 0.4f, 0.3f * opacity);
        quad(GL_QUADS, x, top - l.lineStep, std::min(x1 - 1, x + l.moveWidth), top);
    }
    double baseline = y1 - l.padding - l.lineStep * 0.8;
    auto text = [&](double x, const std::string& s) {
        glLoadIdentity();
        glTranslated(std::floor(x), std::floor(baseline), 0);
        glScaled(l.textScale, l.textScale, 1);
        printText(0, 0, "%s", s.c_str());
    };
    const auto moveColour = [&](int line, int column) {
        if (lit && lit->line == line && lit->column == column) glColor4f(1, 0.84f, 0.45f, opacity);
        else glColor4f(0.93f, 0.93f, 0.9f, opacity);
    };
    for (int i = first; i < last; ++i) {
        glColor4f(0.62f, 0.62f, 0.66f, opacity);
        if (l.beside) {
            const MoveListRow& row = all[std::size_t(i)];
            text(left, numberText(row));
            moveColour(i, 0);
            text(columnX[0], row.white);
            moveColour(i, 1);
            text(columnX[1], row.black);
        } else {
            text(left, lines[std::size_t(i)].number);
            moveColour(i, 0);
            text(columnX[0], lines[std::size_t(i)].move);
        }
        baseline -= l.lineStep;
    }
}

}  // namespace tarn
