// The window's layout: the list's place and letter size, and the board's framing around it.
//
// The board is projected as applyCamera draws it: tilted by 42 degrees plus the pitch, its
// centre 106 eye units away, 7 eye units a board unit times the fit, a 30 degree vertical view.
// The fit follows the tilt alone, as the board seen from a side's end: a board that grew and
// shrank while it is turned about its centre would be hard to follow, and so would a list that
// moved with the position; the pieces of the end ranks are taken at the tallest piece's height
// on every square there.
#include "render/WindowLayout.h"

#include "render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarn {
namespace {

constexpr double degrees = 3.14159265358979323846 / 180;
constexpr double emPerStep = 0.7;  // a line's letters are about 0.7 of its step
constexpr double padEms = 0.6;
constexpr int cornerLines = 6;
constexpr double pieceHeight = 1.9;  // the king, the tallest piece
constexpr double pieceRadius = 0.4;

struct Point {
    double x, y, z;  // board units about the board's centre
};

// The corners of the frame and the tops of kings on the middle of the end ranks: what must
// stay in the window.
const std::vector<Point>& framePoints() {
    static const std::vector<Point> points{{-4.2, 0, -4.2}, {4.2, 0, -4.2}, {-4.2, 0, 4.2},
                                           {4.2, 0, 4.2},   {0, 1.9, -3.5}, {0, 1.9, 3.5}};
    return points;
}

// The frame's edges and the pieces that may stand on its squares: what must stay clear of the
// list in the corner.
const std::vector<Point>& clearPoints() {
    static const std::vector<Point> points = [] {
        std::vector<Point> p;
        for (double t = -4.2; t <= 4.21; t += 0.3) {
            for (double edge : {-4.2, 4.2}) {
                p.push_back({t, 0, edge});
                p.push_back({edge, 0, t});
            }
        }
        for (int file = 0; file < 8; ++file)
            for (int rank = 0; rank < 8; ++rank)
                for (double dx : {-pieceRadius, pieceRadius})
                    for (double dz : {-pieceRadius, pieceRadius})
                        for (double y : {0.0, pieceHeight / 2, pieceHeight})
                            p.push_back({file - 3.5 + dx, y, rank - 3.5 + dz});
        return p;
    }();
    return points;
}

// Normalised device coordinates of `p` for the board at fit k, centred in the window, in a
// window of that aspect; false when it lies behind the eye.
struct Tilt {
    double cos, sin;
};
bool project(const Point& p, Tilt tilt, double k, double aspect, double& nx, double& ny) {
    const double focal = 1 / halfViewSlope;
    const double ty = p.y * tilt.cos - p.z * tilt.sin;
    const double tz = p.y * tilt.sin + p.z * tilt.cos;
    const double depth = 106 - 7 * k * tz;
    if (depth <= 0.1) return false;
    nx = focal * 7 * k * p.x / depth / aspect;
    ny = focal * 7 * k * ty / depth;
    return true;
}

double fit(double pitch, double aspect, const WindowLayout* corner) {
    const Tilt tilt{std::cos((42 + pitch) * degrees), std::sin((42 + pitch) * degrees)};
    auto fits = [&](double k) {
        double nx = 0, ny = 0;
        for (const Point& p : framePoints())
            if (!project(p, tilt, k, aspect, nx, ny) || std::abs(nx) > 1 || std::abs(ny) > 1) return false;
        if (!corner) return true;
        // The list's box with a margin, in window pixels from the top left.
        const double margin = corner->list.x;
        const double right = corner->list.x + corner->list.width + margin;
        const double bottom = corner->height - corner->list.y + margin;
        for (const Point& p : clearPoints()) {
            if (!project(p, tilt, k, aspect, nx, ny)) return false;
            const double px = (nx + 1) / 2 * corner->width, py = (1 - ny) / 2 * corner->height;
            if (px < right && py < bottom) return false;
        }
        return true;
    };
    // Half the size at the least where only the window bounds it; a narrow window (portrait)
    // with the list in its corner may need less.
    const double least = corner ? 0.3 : 0.5;
    double k = 1;
    while (k > least && !fits(k)) k -= 0.01;
    return k;
}

WindowLayout computeLayout(int width, int height) {
    WindowLayout l;
    l.width = width;
    l.height = height;
    if (width <= 0 || height <= 0) return l;
    l.em = std::clamp(height * emPerStep / 34.0, listMinEm, listMaxEm);
    l.lineStep = l.em / emPerStep;
    const int pad = int(std::lround(padEms * l.em));
    l.padding = pad;
    const int margin = std::max(4, height / 100);
    const int besideWidth = int(std::ceil((listNumberEms + 2 * listMoveEms) * l.em)) + 2 * pad;
    const int column = besideWidth + 2 * margin;

    // 1. Beside, where the board keeps its full size in the part of the window left of the list.
    const double freeAspect = double(width - column) / height;
    l.listBeside = width > column && fit(0, freeAspect, nullptr) >= 1;
    if (l.listBeside) {
        l.list = {width - margin - besideWidth, margin, besideWidth, height - 2 * margin};
        l.boardCentreX = -double(column) / width;
        l.boardAspect = freeAspect;
    } else {
        // 2. Otherwise a few lines in the top-left corner, one move a line.
        const int cornerWidth = int(std::ceil((listNumberEms + listMoveEms) * l.em)) + 2 * pad;
        const int cornerHeight = int(std::ceil(cornerLines * l.lineStep)) + 2 * pad;
        l.list = {margin, height - margin - cornerHeight, cornerWidth, cornerHeight};
        l.boardCentreX = 0;
        l.boardAspect = double(width) / height;
    }
    l.lines = std::max(0, int((l.list.height - 2 * pad) / l.lineStep));
    return l;
}

}  // namespace

WindowLayout windowLayout(int width, int height) {
    // The camera, the captions and the move list each ask for it several times a frame, for
    // the same window; the fit behind it is a search, so the last answer is kept (per thread).
    thread_local WindowLayout last;
    if (last.width == width && last.height == height) return last;
    last = computeLayout(width, height);
    return last;
}

double boardFit(const WindowLayout& layout, double pitch) {
    if (layout.width <= 0 || layout.height <= 0) return 1;
    return fit(pitch, layout.boardAspect, layout.listBeside ? nullptr : &layout);
}

}  // namespace tarn
