// The stand-in profiles and the lathe that turns them. Each profile runs from the centre of
// the base up the outside to the centre of the top, as (radius, height) pairs, and gives its
// kind a different outline: a ball for the pawn, battlements for the rook, a leaning cap for
// the knight, a mitre for the bishop, a crown for the queen and a tall flat top for the king.
#include "render/StandInModel.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tarn {

namespace {

struct ProfilePoint {
    double radius, height;
};

// Heights and widths follow the game's models: pawn 1 high and 0.56 wide, rook 1.1, knight
// 1.2, bishop 1.39, queen 1.7, king 1.9.
const std::vector<ProfilePoint>& profileOf(PieceKind kind) {
    static const std::vector<ProfilePoint> profiles[6] = {
        // Pawn
        {{0, 0}, {0.28, 0}, {0.28, 0.08}, {0.2, 0.15}, {0.12, 0.52}, {0.19, 0.58}, {0.1, 0.63},
         {0.17, 0.7}, {0.19, 0.8}, {0.15, 0.92}, {0.08, 0.98}, {0, 1}},
        // Rook
        {{0, 0}, {0.34, 0}, {0.34, 0.1}, {0.25, 0.2}, {0.22, 0.8}, {0.32, 0.86}, {0.32, 1.1},
         {0.22, 1.1}, {0.22, 1.0}, {0, 1.0}},
        // Knight
        {{0, 0}, {0.34, 0}, {0.34, 0.1}, {0.24, 0.2}, {0.16, 0.6}, {0.3, 0.8}, {0.26, 1.0},
         {0.14, 1.15}, {0, 1.215}},
        // Bishop
        {{0, 0}, {0.33, 0}, {0.33, 0.1}, {0.23, 0.2}, {0.13, 0.75}, {0.24, 0.82}, {0.14, 0.88},
         {0.22, 1.05}, {0.17, 1.22}, {0.06, 1.32}, {0.08, 1.35}, {0, 1.393}},
        // Queen
        {{0, 0}, {0.36, 0}, {0.36, 0.1}, {0.26, 0.22}, {0.14, 0.95}, {0.27, 1.04}, {0.16, 1.12},
         {0.3, 1.5}, {0.18, 1.55}, {0.1, 1.62}, {0.07, 1.66}, {0, 1.697}},
        // King
        {{0, 0}, {0.38, 0}, {0.38, 0.1}, {0.28, 0.22}, {0.15, 1.05}, {0.28, 1.14}, {0.17, 1.22},
         {0.28, 1.58}, {0.28, 1.64}, {0.08, 1.66}, {0.08, 1.9}, {0, 1.9}},
    };
    return profiles[kind >= Pawn && kind <= King ? kind : Pawn];
}

}  // namespace

std::string standInObj(PieceKind kind) {
    constexpr int segments = 24;
    constexpr double pi = 3.14159265358979323846;
    const std::vector<ProfilePoint>& profile = profileOf(kind);
    std::string text = "# stand-in piece\n";
    char line[96];
    // One ring of vertices per profile point (the points on the axis as rings too, so every
    // band is two triangles per segment; the ones that collapse onto the axis have no area).
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s < segments; ++s) {
            const double a = 2 * pi * s / segments;
            std::snprintf(line, sizeof line, "v %.5f %.5f %.5f\n", p.radius * std::cos(a), p.height,
                          p.radius * std::sin(a));
            text += line;
        }
    }
    // Going up the profile and round the axis from +x toward +z, the corners (lower s, lower
    // s + 1, upper s + 1, upper s) run counter-clockwise seen from outside.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < segments; ++s) {
            const int lo = int(i) * segments + 1, hi = lo + segments;
            const int a = lo + s, b = lo + (s + 1) % segments, c = hi + (s + 1) % segments, d = hi + s;
            if (profile[i].radius > 0) {
                std::snprintf(line, sizeof line, "f %d %d %d\n", a, c, b);
                text += line;
            }
            if (profile[i + 1].radius > 0) {
                std::snprintf(line, sizeof line, "f %d %d %d\n", a, d, c);
                text += line;
            }
        }
    }
    return text;
}

}  // namespace tarn
