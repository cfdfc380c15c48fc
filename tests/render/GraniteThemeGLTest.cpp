// The granite board in a real window, seen straight down through the game camera: the
// highlight follows the hovered square and fades after the pointer leaves it (on a clock the
// test turns by hand), the last-move arrow takes the shape of the move and is absent before
// the first move and with history arrows off, and the textures survive a new context.
#include "render/GraniteTheme.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "render/Camera.h"
#include "render/Tween.h"
#include "rules/AttackTables.h"
#include "rules/Game.h"
#include "tests/support/BoardScene.h"
#include "tests/support/GLWindow.h"
#include "tests/support/SourceDir.h"

namespace tarn {
namespace {

using test::GLWindow;
using test::Rgba;

std::uint32_t now = 0;
std::uint32_t testClock() { return now; }

using Image = std::vector<std::uint8_t>;

class GraniteThemeGLTest : public test::GLTest {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    void SetUp() override {
        GLTest::SetUp();
        setupGL();
        resizeGL(GLWindow::width, GLWindow::height);
        view_.pitch = maxPitch;  // straight down: every square is in sight
        now = 1000;
        Tween::setClock(testClock);
    }
    void TearDown() override {
        Tween::setClock(nullptr);
        GLTest::TearDown();
    }
    // Clears the window and draws the board as a frame does (blending on) and returns the window.
    Image draw(BoardTheme& theme, const Game& game) {
        theme.step();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        applyCamera(view_);
        glEnable(GL_BLEND);
        theme.drawBoard(game);
        return GLWindow::readRegion(0, 0, GLWindow::width, GLWindow::height);
    }
    // The colour in the image at board point (x, 0, z).
    Rgba at(const Image& image, double x, double z) {
        applyCamera(view_);
        const test::Pixel p = test::projectPoint(x, 0, z);
        const std::uint8_t* c = &image[(std::size_t(p.y) * GLWindow::width + p.x) * 4];
        return {c[0], c[1], c[2], c[3]};
    }
    Rgba centre(const Image& image, Square s) { return at(image, s.file + 0.5, -(s.rank + 0.5)); }
    static int greenness(Rgba c) { return int(c.g) - int(c.r); }

    View view_;
};

TEST_F(GraniteThemeGLTest, HighlightFollowsTheHoveredSquareAndFades) {
    GraniteTheme theme;  // no pictures: every square is the same grey
    const Game game;
    const Image plain = draw(theme, game);
    // drawBoard's promise to the frame that follows it.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    const Square a1('a', 1), b1('b', 1), c1('c', 1);

    theme.hover(a1);
    Image image = draw(theme, game);
    EXPECT_GT(greenness(centre(image, a1)), greenness(centre(plain, a1)) + 20);
    EXPECT_EQ(centre(image, b1), centre(plain, b1));

    // Moving to b1 lights b1 fully at once; a1 fades logarithmically to 0 over 0.25 s.
    theme.hover(b1);
    image = draw(theme, game);
    EXPECT_EQ(theme.highlightLevel(b1), GraniteTheme::hoverLevel);
    EXPECT_EQ(theme.highlightLevel(a1), GraniteTheme::hoverLevel);
    EXPECT_NEAR(greenness(centre(image, b1)), greenness(centre(image, a1)), 1);

    now += 125;
    image = draw(theme, game);
    const double halfway = 0.7 * (1 - std::log(6.0) / std::log(11.0));  // about 0.18
    EXPECT_NEAR(theme.highlightLevel(a1), halfway, 1e-9);
    EXPECT_GT(greenness(centre(image, a1)), greenness(centre(plain, a1)));
    EXPECT_LT(greenness(centre(image, a1)), greenness(centre(image, b1)));

    now += 125;
    image = draw(theme, game);
    EXPECT_EQ(theme.highlightLevel(a1), 0);
    EXPECT_EQ(centre(image, a1), centre(plain, a1));
    EXPECT_EQ(theme.highlightLevel(b1), GraniteTheme::hoverLevel);

    // Back onto a square during its fade: it lights up fully and stays lit.
    now = 2000;
    theme.hover(c1);
    now = 2100;
    draw(theme, game);
    EXPECT_LT(theme.highlightLevel(b1), GraniteTheme::hoverLevel);
    EXPECT_GT(theme.highlightLevel(b1), 0);
    theme.hover(b1);
    EXPECT_EQ(theme.highlightLevel(b1), GraniteTheme::hoverLevel);
    now = 2400;
    draw(theme, game);
    EXPECT_EQ(theme.highlightLevel(b1), GraniteTheme::hoverLevel);
    EXPECT_EQ(theme.highlightLevel(c1), 0);

    // Off the board: the last square fades and nothing else lights up.
    now = 3000;
    theme.hover(Square(3, -1));
    EXPECT_FALSE(theme.highlighted().onBoard());
    now = 3300;
    image = draw(theme, game);
    for (int index = 0; index < 64; ++index) EXPECT_EQ(theme.highlightLevel(Square(index)), 0);
    EXPECT_TRUE(image == plain);
}

// Plays moves given as "e2e4" with the piece found on the from-square; no legality test.
Game playedUci(std::initializer_list<const char*> moves) {
    Game game;
    for (const char* m : moves) {
        const Square from(m[0], m[1] - '0'), to(m[2], m[3] - '0');
        game.makeMove(Move(from, to, game.board().pieceAt(from)));
    }
    return game;
}

TEST_F(GraniteThemeGLTest, LastMoveArrowTakesTheMovesShape) {
    struct Point {
        double x, z;
    };
    const struct {
        const char* what;
        Game game;
        std::vector<Point> on;   // under the arrow
        std::vector<Point> off;  // beside it, where another shape or length would reach
    } cases[] = {
        {"before the first move", playedUci({}), {}, {}},
        {"pawn e2-e4: shaft from the centre of e2, head short of the centre of e4",
         playedUci({"e2e4"}),
         {{4.5, -1.6}, {4.5, -2.5}, {4.6, -3.1}, {4.4, -3.1}},
         {{4.5, -1.35}, {4.65, -2.5}, {4.5, -3.4}}},
        {"knight g1-f3: along the g-file to g3, then to f3",
         playedUci({"g1f3"}),
         {{6.5, -1.5}, {6.5, -2.5}, {6.2, -2.5}, {5.85, -2.5}},
         {{6.0, -1.5}, {5.5, -2.5}, {6.5, -0.35}, {6.5, -2.65}}},
        {"black knight g8-f6: down the g-file first",
         playedUci({"e2e4", "g8f6"}),
         {{6.5, -6.5}, {6.5, -5.5}, {6.2, -5.5}},
         {{6.0, -6.5}, {5.5, -5.5}, {6.5, -5.3}}},
        {"knight b1-d2: one rank, then two files",
         playedUci({"d2d4", "d7d5", "b1d2"}),
         {{1.5, -1.0}, {1.5, -1.5}, {2.5, -1.5}, {3.15, -1.5}},
         {{2.5, -1.0}, {3.5, -1.5}, {1.5, -1.7}}},
        {"bishop f1-c4: diagonal", playedUci({"e2e4", "e7e5", "f1c4"}),
         {{4.0, -2.0}, {3.5, -2.5}},
         {{2.5, -3.5}, {5.0, -2.0}, {5.5, -2.5}}},
        {"rook a1-a8: 6.58 of shaft, then the head", playedUci({"a1a8"}),
         {{0.5, -1.0}, {0.5, -4.0}, {0.5, -7.1}},
         {{0.5, -7.5}, {0.65, -4.0}}},
    };
    GraniteTheme theme;
    const Image plain = draw(theme, Game());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        theme.setHistoryArrows(false);
        EXPECT_TRUE(draw(theme, c.game) == plain) << "an arrow with history arrows off";
        theme.setHistoryArrows(true);
        const Image image = draw(theme, c.game);
        if (c.on.empty()) {
            EXPECT_TRUE(image == plain) << "an arrow before the first move";
        }
        for (const Point& p : c.on) {
            SCOPED_TRACE(testing::Message() << "on " << p.x << ", " << p.z);
            const Rgba arrow = at(image, p.x, p.z), board = at(plain, p.x, p.z);
            EXPECT_GT(int(arrow.r) + arrow.g + arrow.b, int(board.r) + board.g + board.b + 60);
        }
        for (const Point& p : c.off) {
            SCOPED_TRACE(testing::Message() << "off " << p.x << ", " << p.z);
            EXPECT_EQ(at(image, p.x, p.z), at(plain, p.x, p.z));
        }
    }
}

TEST_F(GraniteThemeGLTest, GranitePicturesSurviveANewContext) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(tarn::test::sourceDir().c_str()), 0);
    GraniteTheme theme;
    const bool loaded = theme.load();
    ASSERT_EQ(chdir(cwd), 0);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(theme.createGL());
    const Game game;
    const Image first = draw(theme, game);
    // Dark granite on a1 (file + rank even), light on b1 and a2.
    const auto brightness = [&](const Image& image, Square s) {
        int sum = 0;
        for (double dx : {0.2, 0.4, 0.6, 0.8}) {
            for (double dz : {0.2, 0.4, 0.6, 0.8}) {
                const Rgba c = at(image, s.file + dx, -(s.rank + dz));
                sum += c.r + c.g + c.b;
            }
        }
        return sum / 16;
    };
    EXPECT_LT(brightness(first, Square('a', 1)) + 100, brightness(first, Square('b', 1)));
    EXPECT_LT(brightness(first, Square('a', 1)) + 100, brightness(first, Square('a', 2)));
    GraniteTheme bare;
    EXPECT_FALSE(first == draw(bare, game));

    theme.destroyGL();
    ASSERT_TRUE(theme.createGL());
    EXPECT_TRUE(draw(theme, game) == first);
    theme.destroyGL();
}

}  // namespace
}  // namespace tarn
