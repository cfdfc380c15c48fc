// The glow of a held piece's targets, seen through the game's camera: every legal target of
// the piece glows (blue for a quiet move, orange-red for a capture) and no other square shows
// anything, for a pinned piece, castling, en passant and promotion, with the board turned too;
// the hint arrow is drawn in its own colour.
#include "render/MoveHints.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "render/Camera.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "tests/support/GLWindow.h"

namespace tarn {
namespace {

using test::GLWindow;
using test::Rgba;

Bitboard squares(const std::string& names) {
    std::istringstream in(names);
    Bitboard b = 0;
    for (std::string s; in >> s;) b |= bit(Square(s[0], s[1] - '0'));
    return b;
}

class MoveHintsGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        buildAttackTables();
        setupGL();
        resizeGL(GLWindow::width, GLWindow::height);
    }
    // The colour drawn where the camera shows board point (x, z) (OpenGL window pixels).
    static Rgba colourAt(const View& v, double x, double z) {
        applyCamera(v);
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, 0, z, model, proj, view, &wx, &wy, &wz);
        return GLWindow::readPixel(int(std::lround(wx)), int(std::lround(wy)));
    }
    enum class Glow { None, Quiet, Capture };
    static Glow glowOf(Rgba c) {
        if (c.r < 8 && c.g < 8 && c.b < 8) return Glow::None;
        if (c.b > c.r + 40) return Glow::Quiet;
        if (c.r > c.b + 40) return Glow::Capture;
        return Glow::None;
    }
};

TEST_F(MoveHintsGLTest, GlowCoversExactlyTheLegalTargets) {
    struct Case {
        const char* what;
        const char* fen;
        const char* from;
        const char* quiet;
        const char* captures;
    };
    const Case cases[] = {
        {"pinned bishop", "4k3/8/8/8/8/2b5/3B4/4K3 w - - 0 1", "d2", "", "c3"},
        {"pinned knight", "4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1", "e2", "", ""},
        {"castling both ways", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "c1 d1 d2 e2 f2 f1 g1", ""},
        {"castling through attack", "4k3/8/b7/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1 d1 d2 f2", ""},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "e5", "e6", "d6"},
        {"promotion", "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7", "b8", "a8"},
        {"Black's queen", "4k3/8/8/8/3q4/8/1P6/4K3 b - - 0 1", "d4",
         "c3 e5 f6 g7 h8 a7 b6 c5 e3 f2 g1 d1 d2 d3 d5 d6 d7 d8 a4 b4 c4 e4 f4 g4 h4", "b2"},
    };
    const struct {
        double yaw, pitch;
    } views[] = {{0, 0}, {180, 10}, {90, 30}};
    for (const Case& c : cases) {
        const FenResult r = readFen(c.fen);
        ASSERT_TRUE(r.ok()) << r.error;
        const MoveTargets targets = legalTargets(r.position, r.toMove, Square(c.from[0], c.from[1] - '0'));
        ASSERT_EQ(targets.quiet, squares(c.quiet)) << c.what;
        ASSERT_EQ(targets.captures, squares(c.captures)) << c.what;
        for (const auto& a : views) {
            SCOPED_TRACE(testing::Message() << c.what << ", yaw " << a.yaw);
            View v;
            v.yaw = a.yaw, v.pitch = a.pitch;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            applyCamera(v);
            drawMoveHints(targets);
            for (int i = 0; i < 64; ++i) {
                const Square s(i);
                const double cx = s.file + 0.5, cz = -(s.rank + 0.5);
                const Glow want = hasSquare(targets.captures, s) ? Glow::Capture
                                  : hasSquare(targets.quiet, s) ? Glow::Quiet
                                                                : Glow::None;
                EXPECT_EQ(glowOf(colourAt(v, cx, cz)), want) << s.text() << " centre";
                // Near the corners a target shows its own kind or nothing, never the other
                // kind, and a square that is no target shows nothing at all.
                for (double dx : {-0.4, 0.4}) {
                    for (double dz : {-0.4, 0.4}) {
                        const Glow g = glowOf(colourAt(v, cx + dx, cz + dz));
                        if (want == Glow::None) {
                            EXPECT_EQ(g, Glow::None) << s.text() << " corner";
                        } else {
                            EXPECT_NE(g, want == Glow::Quiet ? Glow::Capture : Glow::Quiet) << s.text();
                        }
                    }
                }
            }
        }
    }
}

TEST_F(MoveHintsGLTest, HintArrowRunsFromItsFromSquareToItsTarget) {
    View v;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    applyCamera(v);
    const Move move(Square('g', 1), Square('g', 5), sharedPiece(White, Queen));
    drawHintArrow(move);
    auto isArrow = [](Rgba c) { return c.b > 100 && c.b > c.r + 40; };
    for (int rank = 1; rank <= 4; ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_TRUE(isArrow(colourAt(v, 6.5, -(rank - 1 + 0.5) - 0.1)));
        EXPECT_EQ(glowOf(colourAt(v, 5.5, -(rank - 1 + 0.5))), Glow::None) << "beside the arrow";
    }
    EXPECT_EQ(glowOf(colourAt(v, 6.5, -6.5)), Glow::None) << "beyond its head";
    // Its two squares are tinted, out to corners that the arrow does not reach: a short move
    // away from the viewer shows there while its piece hides the arrow.
    auto isTint = [](Rgba c) { return c.b > 40 && c.b > c.r + 20; };
    EXPECT_TRUE(isTint(colourAt(v, 6.9, -4.9))) << "the target's far corner";
    EXPECT_TRUE(isTint(colourAt(v, 6.1, -0.1))) << "the origin's near corner";
    EXPECT_FALSE(isTint(colourAt(v, 6.9, -5.1))) << "the square beyond the target";
    // A knight's arrow bends: along the ranks first.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawHintArrow(Move(Square('b', 1), Square('c', 3), sharedPiece(White, Knight)));
    EXPECT_TRUE(isArrow(colourAt(v, 1.5, -2.5)));
}

}  // namespace
}  // namespace tarn
