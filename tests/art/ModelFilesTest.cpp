// The six piece models: the OBJ subset the game reads (v and triangular f lines), closed
// outward-wound surfaces without degenerate triangles, the triangle budgets, the proportions
// of the set, and the knight looking toward +z as the game's turn expects, within its reach.

#include "tests/support/SourceDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct P3 {
    double x, y, z;
};

P3 sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Obj {
    std::vector<P3> v;
    std::vector<std::array<int, 3>> f;  // 0-based
    std::string error;                  // empty when the file was read cleanly

    double minOf(double P3::*axis) const {
        double m = 1e30;
        for (const P3& p : v) m = std::min(m, p.*axis);
        return m;
    }
    double maxOf(double P3::*axis) const {
        double m = -1e30;
        for (const P3& p : v) m = std::max(m, p.*axis);
        return m;
    }
    double extent() const {
        return std::max({maxOf(&P3::x) - minOf(&P3::x), maxOf(&P3::y) - minOf(&P3::y),
                         maxOf(&P3::z) - minOf(&P3::z)});
    }
};

// Reads the subset strictly: anything but comments, v and f lines with three plain indices is an error.
Obj readObj(const std::string& name) {
    Obj o;
    std::ifstream in(tarn::test::sourceDir() + "/models/" + name + ".obj");
    if (!in) {
        o.error = "cannot open";
        return o;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string word;
        if (!(ls >> word) || word[0] == '#') continue;
        std::string rest;
        if (word == "v") {
            P3 p;
            if (!(ls >> p.x >> p.y >> p.z) || (ls >> rest)) o.error = "bad v line " + std::to_string(lineNo);
            o.v.push_back(p);
        } else if (word == "f") {
            std::array<int, 3> f{};
            for (int& i : f) {
                std::string token;
                ls >> token;
                if (token.empty() || token.find_first_not_of("0123456789") != std::string::npos)
                    o.error = "bad corner on line " + std::to_string(lineNo);
                else
                    i = std::stoi(token) - 1;
            }
            if (ls >> rest) o.error = "face with more than three corners on line " + std::to_string(lineNo);
            o.f.push_back(f);
        } else {
            o.error = "unexpected statement '" + word + "' on line " + std::to_string(lineNo);
        }
        if (!o.error.empty()) break;
    }
    return o;
}

const std::array<const char*, 6> kinds = {"pawn", "rook", "knight", "bishop", "queen", "king"};

class ModelFiles : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (size_t k = 0; k < kinds.size(); ++k) models[k] = readObj(kinds[k]);
    }
    static std::array<Obj, 6> models;
};
std::array<Obj, 6> ModelFiles::models;

TEST_F(ModelFiles, AreTrianglesWithValidIndicesAndNoDegenerateOnes) {
    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k]);
        const Obj& o = models[k];
        ASSERT_EQ(o.error, "");
        ASSERT_FALSE(o.f.empty());
        const double e = o.extent();
        for (const auto& f : o.f) {
            for (int i : f) ASSERT_TRUE(i >= 0 && i < static_cast<int>(o.v.size())) << "index " << i + 1;
            const P3 n = cross(sub(o.v[f[1]], o.v[f[0]]), sub(o.v[f[2]], o.v[f[0]]));
            // Twice the area, against the model's size: a sliver this thin has no usable normal.
            EXPECT_GT(std::sqrt(dot(n, n)), 1e-9 * e * e) << "degenerate face " << f[0] + 1 << " " << f[1] + 1 << " " << f[2] + 1;
        }
    }
}

// With vertices welded by position every edge must be used exactly once in each direction (a
// closed, consistently wound surface), and every connected part must enclose a positive signed
// volume, which says its faces are wound counter-clockwise seen from outside.
TEST_F(ModelFiles, AreClosedSurfacesWoundOutward) {
    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k]);
        const Obj& o = models[k];
        ASSERT_EQ(o.error, "");
        std::map<std::array<long, 3>, int> ids;
        std::vector<int> weld;
        for (const P3& p : o.v) {
            const std::array<long, 3> key = {std::lround(p.x * 1e5), std::lround(p.y * 1e5), std::lround(p.z * 1e5)};
            weld.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
        }
        std::map<std::pair<int, int>, int> edges;
        std::vector<int> parent(ids.size());
        std::iota(parent.begin(), parent.end(), 0);
        auto root = [&](int i) {
            while (parent[i] != i) i = parent[i] = parent[parent[i]];
            return i;
        };
        for (const auto& f : o.f)
            for (int j = 0; j < 3; ++j) {
                const int a = weld[f[j]], b = weld[f[(j + 1) % 3]];
                ++edges[{a, b}];
                parent[root(a)] = root(b);
            }
        int bad = 0;
        for (const auto& [e, n] : edges)
            if (n != 1 || edges.count({e.second, e.first}) == 0 || edges.at({e.second, e.first}) != 1) ++bad;
        EXPECT_EQ(bad, 0) << "edges not shared by exactly two opposite faces";

        std::map<int, double> volume;
        for (const auto& f : o.f)
            volume[root(weld[f[0]])] += dot(o.v[f[0]], cross(o.v[f[1]], o.v[f[2]])) / 6;
        for (const auto& [part, vol] : volume) EXPECT_GT(vol, 0) << "part wound inside out";
    }
}

TEST_F(ModelFiles, KeepWithinTriangleBudgets) {
    // The knight's head and neck may take up to half as many triangles again as the blade it
    // replaced (1,204), so the knights' share of the start position grows by 4 x 400.
    const std::array<int, 6> budget = {500, 1100, 1800, 1100, 1100, 1100};
    const std::array<int, 6> inStartPosition = {16, 4, 4, 4, 2, 2};
    int total = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k]);
        EXPECT_LE(static_cast<int>(models[k].f.size()), budget[k]);
        total += inStartPosition[k] * static_cast<int>(models[k].f.size());
    }
    EXPECT_LE(total, 25600) << "triangles of the 32 pieces of the start position";
}

// The game scales the whole set by the pawn's largest extent, so the pawn's height is one
// square; the others must stand upright on y = 0 in Staunton ratios with feet that fit a square.
// The feet are measured from the axis, where every model stands.
TEST_F(ModelFiles, StandUprightInStauntonProportions) {
    const Obj& pawn = models[0];
    ASSERT_EQ(pawn.error, "");
    const double unit = pawn.extent();
    EXPECT_NEAR(pawn.maxOf(&P3::y) - pawn.minOf(&P3::y), unit, 1e-9) << "the pawn's height is its largest extent";
    const std::array<double, 6> height = {1.0, 1.1, 1.2, 1.4, 1.7, 1.9};
    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k]);
        const Obj& o = models[k];
        ASSERT_EQ(o.error, "");
        EXPECT_NEAR(o.minOf(&P3::y), 0.0, 1e-6);
        EXPECT_NEAR((o.maxOf(&P3::y) - o.minOf(&P3::y)) / unit, height[k], 0.03);
        const double width = std::max(o.maxOf(&P3::x) - o.minOf(&P3::x), o.maxOf(&P3::z) - o.minOf(&P3::z));
        EXPECT_LT(width / unit, 1.0) << "reaches into the next square";
        // The game centres each model by its bounding box; the foot must then be centred too.
        EXPECT_NEAR((o.maxOf(&P3::x) + o.minOf(&P3::x)) / 2 / unit, 0.0, 0.02) << "lopsided in x";
        EXPECT_NEAR((o.maxOf(&P3::z) + o.minOf(&P3::z)) / 2 / unit, 0.0, 0.02) << "lopsided in z";
        double foot = 0;
        for (const P3& p : o.v)
            if (p.y < 0.05 * unit) foot = std::max(foot, 2 * std::hypot(p.x, p.z));
        EXPECT_LE(foot / unit, 0.8 + 1e-9) << "foot wider than 0.8 of a square";
        EXPECT_GE(foot / unit, 0.5) << "foot too narrow to stand well";
    }
}

// The game turns White's knight by -90 degrees about +y and Black's by +90, so that a head
// looking toward +z looks to its own side's left, across the board. A head modelled toward
// another side would face a player or the other way along the ranks. And the horse reaches no
// further from the knight's axis than the blade before it (0.3781 of the pawn's height), which
// the picking and the window's layout allow for.
TEST_F(ModelFiles, KnightLooksTowardPlusZWithinItsReach) {
    const Obj& knight = models[2];
    ASSERT_EQ(knight.error, "");
    const double top = knight.maxOf(&P3::y);
    double front = -1e30, back = 1e30, left = 1e30, right = -1e30;
    for (const P3& p : knight.v)
        if (p.y > 0.55 * top && p.y < 0.8 * top) {
            front = std::max(front, p.z);
            back = std::min(back, p.z);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
        }
    // The muzzle reaches further out in front than the mane does behind, and the head is
    // square to its axis.
    EXPECT_GT((front + back) / 2, 0.02 * top) << "the muzzle should reach out toward +z";
    EXPECT_NEAR((left + right) / 2, 0.0, 0.005 * top) << "the head should not lean sideways";
    const double unit = models[0].extent();
    const double midX = (knight.maxOf(&P3::x) + knight.minOf(&P3::x)) / 2;
    const double midZ = (knight.maxOf(&P3::z) + knight.minOf(&P3::z)) / 2;
    for (const P3& p : knight.v)
        ASSERT_LE(std::max(std::abs(p.x - midX), std::abs(p.z - midZ)) / unit, 0.3781)
            << "reaches too far across its square at " << p.x << " " << p.y << " " << p.z;
}

}  // namespace
