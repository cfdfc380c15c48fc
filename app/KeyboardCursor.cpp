// Arrow steps relative to the view.
#include "app/KeyboardCursor.h"

#include <cmath>
#include <numbers>

namespace tarn {

std::pair<int, int> cursorStep(CursorKey key, double yaw) {
    // The camera turns the board by yaw about the vertical axis (board x along the files, -z
    // along the ranks). After the turn, a board step (df, dr) points toward the screen's right
    // by df cos(yaw) - dr sin(yaw) and away from the viewer by df sin(yaw) + dr cos(yaw).
    const double a = yaw * std::numbers::pi / 180;
    double right = 0, away = 0;
    switch (key) {
    case CursorKey::Up: away = 1; break;
    case CursorKey::Down: away = -1; break;
    case CursorKey::Right: right = 1; break;
    case CursorKey::Left: right = -1; break;
    }
    constexpr std::pair<int, int> steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::pair<int, int> best = steps[0];
    double bestScore = -2;
    for (const auto& s : steps) {
        const double toRight = s.first * std::cos(a) - s.second * std::sin(a);
        const double toAway = s.first * std::sin(a) + s.second * std::cos(a);
        const double score = toRight * right + toAway * away;
        if (score > bestScore + 1e-9) best = s, bestScore = score;
    }
    return best;
}

bool KeyboardCursor::step(CursorKey key, double yaw, const std::function<bool(Square)>& allowed) {
    const auto [df, dr] = cursorStep(key, yaw);
    const Square next(square_.file + df, square_.rank + dr);
    if (!allowed(next)) return false;
    square_ = next;
    return true;
}

}  // namespace tarn
