// The piece set drawn with the real models in a real window: the start position seen by the
// game camera, the red king of the side in check, the promotion row on each side's row in
// its order, the held piece half-transparent at the pointer, knights turned toward the
// opponent, slides, and lift heights that follow the sink across several passes.
// With TARN_SHOT_DIR set, the start position is also written there as a PNG to look at.
#include "render/BasicSet.h"
#include "platform/ResourcePath.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "render/Camera.h"
#include "render/PromotionPanel.h"
#include "rules/AttackTables.h"
#include "tests/support/GLWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/SourceDir.h"

namespace fs = std::filesystem;

namespace tarn {
namespace {

using test::GLWindow;
using test::Rgba;

std::uint32_t fakeNow = 0;
std::uint32_t fakeClock() { return fakeNow; }

Move move(const Game& g, const char* from, const char* to) {
    const Square f(from[0], from[1] - '0'), t(to[0], to[1] - '0');
    return Move(f, t, g.board().pieceAt(f));
}

Game played(std::initializer_list<std::pair<const char*, const char*>> moves) {
    Game g;
    for (const auto& [from, to] : moves) g.makeMove(move(g, from, to));
    return g;
}

// With lighting off a piece shows its glColor exactly: 0.7 is 179, 0.15 is 38.
constexpr int lightGrey = 179, darkGrey = 38;

// The colour at a window pixel if the 3 x 3 block around it is of one colour, else nothing.
std::optional<Rgba> flatAt(int x, int y) {
    const std::vector<std::uint8_t> p = GLWindow::readRegion(x - 1, y - 1, 3, 3);
    const Rgba c{p[0], p[1], p[2], p[3]};
    for (std::size_t i = 4; i < p.size(); i += 4)
        if (p[i] != c.r || p[i + 1] != c.g || p[i + 2] != c.b) return std::nullopt;
    return c;
}

bool isGrey(const std::optional<Rgba>& c, int level) {
    return c && std::abs(c->r - level) <= 1 && c->g == c->r && c->b == c->r;
}
bool isRed(const std::optional<Rgba>& c) {
    return c && std::abs(c->r - lightGrey) <= 1 && std::abs(c->g - darkGrey) <= 1 && c->b == c->g;
}
std::string text(const std::optional<Rgba>& c) {
    if (!c) return "mixed";
    std::ostringstream out;
    out << *c;
    return out.str();
}

class BasicSetGLTest : public test::GLTest {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    void SetUp() override {
        GLTest::SetUp();
        if (HasFatalFailure()) return;
        setupGL();
        resizeGL(GLWindow::width, GLWindow::height);
        applyCamera(View{});
        // The models are found as "../models" from the tests folder.
        oldCwd = fs::current_path();
        fs::current_path(fs::path(tarn::test::sourceDir()) / "tests");
        ASSERT_TRUE(set.load());
        set.createGL();
        fakeNow = 1000;
        Tween::setClock(fakeClock);
    }
    void TearDown() override {
        Tween::setClock(nullptr);
        set.destroyGL();
        if (!oldCwd.empty()) fs::current_path(oldCwd);
        GLTest::TearDown();
    }
    // Window pixel (origin bottom left) where the game camera shows board point (x, y, z).
    static void project(double x, double y, double z, int& px, int& py) {
        GLdouble model[16], proj[16], wx, wy, wz;
        GLint view[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, view);
        gluProject(x, y, z, model, proj, view, &wx, &wy, &wz);
        px = int(std::lround(wx));
        py = int(std::lround(wy));
    }
    static std::optional<Rgba> flatAtPoint(double x, double y, double z) {
        int px, py;
        project(x, y, z, px, py);
        return flatAt(px, py);
    }
    static void clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

    BasicSet set;
    fs::path oldCwd;
};

// Writes the back buffer as a PNG (through a PPM and ImageMagick).
bool savePng(const fs::path& out) {
    const int w = GLWindow::width, h = GLWindow::height;
    const std::vector<std::uint8_t> p = GLWindow::readRegion(0, 0, w, h);
    const fs::path ppm = out.string() + ".ppm";
    FILE* f = std::fopen(ppm.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int row = h - 1; row >= 0; --row)
        for (int x = 0; x < w; ++x) std::fwrite(&p[(std::size_t(row) * w + x) * 4], 1, 3, f);
    std::fclose(f);
    const std::string command = "/usr/bin/convert '" + ppm.string() + "' '" + out.string() + "'";
    const bool ok = std::system(command.c_str()) == 0;
    fs::remove(ppm);
    return ok;
}

TEST_F(BasicSetGLTest, StartPositionStandsOnItsSquares) {
    const Game game;
    set.drawPieces(game);
    if (const char* dir = std::getenv("TARN_SHOT_DIR")) {
        EXPECT_TRUE(savePng(fs::path(dir) / "start-position.png"));
    }
    // A point inside each piece's body shows a piece of its colour (a piece further back can
    // hide behind a taller one in front, but only behind one of its own colour); the middle
    // of the board stays empty.
    clear();
    glDisable(GL_LIGHTING);
    set.drawPieces(game);
    for (int index = 0; index < 64; ++index) {
        const Square s(index);
        SCOPED_TRACE(s.text());
        const std::optional<Rgba> c = flatAtPoint(s.file + 0.5, 0.4, -(s.rank + 0.5));
        const int expected = s.rank <= 1 ? lightGrey : s.rank >= 6 ? darkGrey : 0;
        // Rank 3 is partly hidden by the pawns in front, and rank 6 shows the pawns behind.
        if (s.rank != 2 && s.rank != 5) {
            EXPECT_TRUE(isGrey(c, expected)) << text(c);
        }
    }
}

TEST_F(BasicSetGLTest, KingOfTheSideInCheckIsRed) {
    const struct {
        const char* name;
        Game game;
        Colour inCheck;
    } cases[] = {
        {"fool's mate", played({{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}), White},
        {"queen check on e8", played({{"e2", "e4"}, {"f7", "f5"}, {"d1", "h5"}}), Black},
    };
    glDisable(GL_LIGHTING);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.game.sideInCheck());
        clear();
        set.drawPieces(c.game);
        const std::optional<Rgba> white = flatAtPoint(4.5, 1.2, -0.5);
        const std::optional<Rgba> black = flatAtPoint(4.5, 1.2, -7.5);
        EXPECT_TRUE(c.inCheck == White ? isRed(white) : isGrey(white, lightGrey)) << text(white);
        EXPECT_TRUE(c.inCheck == Black ? isRed(black) : isGrey(black, darkGrey)) << text(black);
    }
    // Without check both kings are grey.
    clear();
    set.drawPieces(Game());
    EXPECT_TRUE(isGrey(flatAtPoint(4.5, 1.2, -0.5), lightGrey));
    EXPECT_TRUE(isGrey(flatAtPoint(4.5, 1.2, -7.5), darkGrey));
}

// The promotion choice over the scene: at two window sizes, for either side and along either
// edge, each of the four cells shows a clear area of its piece's own pixels that stand out
// from the plate behind them, and the cell under the pointer is lit.
TEST_F(BasicSetGLTest, PromotionChoicesShowEachPieceClearlyInItsOwnCell) {
    for (const auto& [w, h] : {std::pair{640, 480}, std::pair{800, 600}}) {
        for (const Colour side : {White, Black}) {
            for (const bool atTop : {false, true}) {
                SCOPED_TRACE(testing::Message() << w << "x" << h << (side == White ? " White" : " Black")
                                                << (atTop ? " top" : " bottom"));
                glViewport(0, 0, w, h);
                resizeGL(w, h);
                clear();
                PromotionPanel panel;
                panel.open(side, atTop);
                const auto cells = panel.layout(w, h);
                panel.hover(w, h, cells[2].x + 2, cells[2].y + 2);  // the bishop's cell
                EXPECT_EQ(panel.hovered(), Bishop);
                panel.draw(set);
                const std::vector<std::uint8_t> p = GLWindow::readRegion(0, 0, w, h);
                auto pixel = [&](int x, int yFromTop) { return &p[(std::size_t(h - 1 - yFromTop) * w + x) * 4]; };
                for (const auto& c : cells) {
                    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
                    ASSERT_GE(c.y, 0);
                    ASSERT_LE(c.y + c.size, h);
                    // The plate's colour is that of the cell's corner.
                    const std::uint8_t* plate = pixel(c.x + 1, c.y + 1);
                    int own = 0, contrast = 0;
                    for (int y = c.y; y < c.y + c.size; ++y) {
                        for (int x = c.x; x < c.x + c.size; ++x) {
                            const std::uint8_t* q = pixel(x, y);
                            const int d = std::abs(q[0] - plate[0]) + std::abs(q[1] - plate[1]) + std::abs(q[2] - plate[2]);
                            if (d > 45) ++own, contrast += d;
                        }
                    }
                    EXPECT_GT(own, c.size * c.size / 16) << "too few of its own pixels";
                    if (own > 0) {
                        EXPECT_GT(contrast / own, 90) << "too little contrast with the plate";
                    }
                    // Lit under the pointer: greener than its neighbours' plates.
                    if (c.kind == Bishop) {
                        EXPECT_GT(int(plate[1]) - int(plate[0]), 20);
                    } else {
                        EXPECT_LT(std::abs(int(plate[1]) - int(plate[0])), 15);
                    }
                }
                if (HasFailure()) {
                    // The picture that failed, where the person running the test asked for it.
                    if (const char* dir = std::getenv("TARN_SHOT_DIR"))
                        savePng(fs::path(dir) / "promotion-choice-failed.png");
                    return;
                }
            }
        }
    }
    resizeGL(GLWindow::width, GLWindow::height);
}

TEST_F(BasicSetGLTest, HeldPieceFloatsHalfTransparentAtThePointer) {
    const Game game;
    const double x = 4.5, z = -4.5;  // e5, empty at the start
    glDisable(GL_LIGHTING);
    set.select(Square('e', 2));
    set.setPointer(float(x), float(z));
    set.drawPieces(game);
    // Half of the pawn's grey over the black background, 0.2 above the pointer's point.
    EXPECT_TRUE(isGrey(flatAtPoint(x, 0.2 + 0.3, z), lightGrey / 2)) << text(flatAtPoint(x, 0.5, z));
    // The outline's lowest point is the front of the pawn's base.
    const Mesh& pawn = set.mesh(Pawn);
    double front = 0;
    for (int v = 0; v < pawn.vertexCount(); ++v) front = std::max(front, pawn.position(v).z);
    int px, py, bottom;
    project(x, 0.2, z + front * pawn.scale().z / 7, px, bottom);
    project(x, 0.5, z, px, py);
    const GLWindow::Box box = GLWindow::brightBox(px - 40, py - 80, 81, 160, 20);
    EXPECT_NEAR(box.y0, bottom, 2);
    GLboolean blend = GL_TRUE;
    glGetBooleanv(GL_BLEND, &blend);
    EXPECT_FALSE(blend);  // switched off again after the held piece

    // Not while the promotion choice is shown, and not once put down.
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step == 0 ? "promotion choice" : "deselected");
        clear();
        set.setPromotionChoice(step == 0);
        if (step == 1) set.deselect();
        set.drawPieces(game);
        EXPECT_TRUE(isGrey(flatAtPoint(x, 0.5, z), 0));
    }
}

// Top-down with flat colours, the knight's head half (above 0.55 of its height) lies to its
// own side's left, so that both players see the knights' profiles: toward the a-file (left
// in the picture) for White, toward the h-file for Black, and hardly at all along the ranks.
TEST_F(BasicSetGLTest, KnightsLookToTheirOwnLeft) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-0.6, 0.6, -0.45, 0.45, -20, 20);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(90, 1, 0, 0);  // looking straight down, -z up in the picture, +x to the right
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    const double headHeight = 0.55 * 1.21;
    const GLdouble above[4] = {0, 1, 0, -headHeight};
    glClipPlane(GL_CLIP_PLANE0, above);
    glEnable(GL_CLIP_PLANE0);
    for (Colour colour : {White, Black}) {
        SCOPED_TRACE(colour == White ? "White" : "Black");
        clear();
        set.drawPiece(Piece(colour, Knight), 1, false);
        const GLWindow::Box box =
            GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 20);
        ASSERT_FALSE(box.empty());
        const double alongRanks = (box.y0 + box.y1) / 2.0 - GLWindow::height / 2.0;
        const double alongFiles = (box.x0 + box.x1) / 2.0 - GLWindow::width / 2.0;
        // More than 0.02 board units off centre toward the side's left, hardly at all toward
        // either player.
        const double pixelsPerUnit = GLWindow::height / 0.9;
        if (colour == White)
            EXPECT_LT(alongFiles, -0.02 * pixelsPerUnit);
        else
            EXPECT_GT(alongFiles, 0.02 * pixelsPerUnit);
        EXPECT_LT(std::abs(alongRanks), 0.01 * pixelsPerUnit);
    }
    glDisable(GL_CLIP_PLANE0);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// A move slides from its square to its target in 0.4 s while the game already holds it: a
// castling rook slides too, and a taken piece stays until the mover arrives.
TEST_F(BasicSetGLTest, MovesSlideToTheirTargets) {
    struct Probe {
        double x, z;
        int grey;  // lightGrey, darkGrey, or 0 for nothing drawn
    };
    const struct {
        const char* name;
        Game before;
        const char* from;
        const char* to;
        int ms;
        std::vector<Probe> probes;
    } cases[] = {
        {"e2-e4 half way, on e3", Game(), "e2", "e4", 200, {{4.5, -2.5, lightGrey}, {4.5, -4.0, 0}}},
        {"e2-e4 arrived", Game(), "e2", "e4", 450, {{4.5, -3.5, lightGrey}}},
        {"exd5: the taken pawn stays on the way", played({{"e2", "e4"}, {"d7", "d5"}}), "e4", "d5", 100,
         {{3.5, -4.5, darkGrey}}},
        {"exd5 arrived", played({{"e2", "e4"}, {"d7", "d5"}}), "e4", "d5", 450, {{3.5, -4.5, lightGrey}}},
        {"O-O half way: rook on g1",
         played({{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"}, {"g8", "f6"}}), "e1", "g1",
         200, {{6.5, -0.5, lightGrey}, {7.5, -0.5, 0}}},
        {"O-O arrived: rook on f1",
         played({{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"}, {"g8", "f6"}}), "e1", "g1",
         450, {{5.5, -0.5, lightGrey}, {7.5, -0.5, 0}}},
    };
    glDisable(GL_LIGHTING);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game after = c.before;
        const Move m = move(after, c.from, c.to);
        after.makeMove(m);
        fakeNow = 1000;
        set.animateMove(c.before.board(), m);
        EXPECT_TRUE(set.sliding());
        fakeNow = 1000 + c.ms;
        clear();
        set.step(after);
        set.drawPieces(after);
        EXPECT_EQ(set.sliding(), c.ms < 400);
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.z);
            EXPECT_TRUE(isGrey(flatAtPoint(p.x, 0.4, p.z), p.grey)) << text(flatAtPoint(p.x, 0.4, p.z));
        }
    }

    // A slide whose move is no longer the game's last (a new game) ends at the next step.
    Game after;
    const Move m = move(after, "e2", "e4");
    after.makeMove(m);
    fakeNow = 1000;
    set.animateMove(Game().board(), m);
    fakeNow = 1100;
    clear();
    set.step(Game());
    set.drawPieces(Game());
    EXPECT_FALSE(set.sliding());
    EXPECT_TRUE(isGrey(flatAtPoint(4.5, 0.4, -1.5), lightGrey));  // e2 as the new game has it
}

TEST_F(BasicSetGLTest, SinkFollowsTheClockAndEveryPassDrawsItAlike) {
    const Game game;
    const Square e2('e', 2), d2('d', 2);
    set.hover(game, e2);
    set.hover(game, d2);
    // Logarithmic from 0.2 to 0.01 over 500 ms, stepped at several times, with up to three
    // passes per frame that leave it where the step put it.
    auto expected = [](int ms) {
        return 0.2 - 0.19 * std::log(1 + 10 * ms / 500.0) / std::log(11.0);
    };
    const struct {
        int ms, passes;
    } frames[] = {{0, 1}, {100, 3}, {250, 2}, {251, 1}, {400, 3}, {499, 1}};
    for (const auto& f : frames) {
        SCOPED_TRACE(testing::Message() << f.ms << " ms");
        fakeNow = 1000 + f.ms;
        set.step(game);
        for (int pass = 0; pass < f.passes; ++pass) {
            if (pass > 0) fakeNow += 3;  // a later pass of the same frame
            set.drawPieces(game);
            EXPECT_NEAR(set.liftHeight(e2), expected(f.ms), 1e-12);
            if (f.ms == 250) {
                EXPECT_NEAR(set.liftHeight(e2), 0.0577, 1e-3);  // halfway
            }
            EXPECT_EQ(set.liftHeight(d2), 0.2);
        }
    }
    fakeNow = 1500;
    set.step(game);
    set.drawPieces(game);
    EXPECT_EQ(set.liftHeight(e2), 0.01);
    EXPECT_FALSE(set.isSinking(e2));
    // d2's pawn is drawn raised: the top of its outline stands 0.2 higher than a2's. The
    // camera turns only about the x axis, so x does not move a point up or down the screen.
    clear();
    set.drawPieces(game);
    const auto topAt = [](double x) {
        int px, py, limitX, limitY;
        project(x, 1, -1.5, px, py);
        project(x, 0, -3.5, limitX, limitY);  // rank 4 is empty: search below it
        return GLWindow::brightBox(px, 0, 1, limitY, 20).y1;
    };
    int x, restTop, liftedTop;
    project(0.5, 1.0 + 0.01, -1.5, x, restTop);
    project(3.5, 1.0 + 0.2, -1.5, x, liftedTop);
    EXPECT_GT(liftedTop - restTop, 8);
    EXPECT_NEAR(topAt(3.5) - topAt(0.5), liftedTop - restTop, 2);
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// A model cut to half its length, and one missing: each is named on standard error with what
// is wrong, a plain turned shape of the kind's size stands in for it and is drawn on the
// kind's squares, and the models read correctly keep their own shapes and the common scale.
TEST_F(BasicSetGLTest, UnreadableModelsAreNamedAndDrawnAsStandIns) {
    const test::TempFolder folder;
    fs::create_directories(fs::path(folder.path()) / "models");
    fs::create_directories(fs::path(folder.path()) / "run");
    const fs::path models = fs::path(tarn::test::sourceDir()) / "models";
    for (const char* name : {"pawn.obj", "rook.obj", "bishop.obj", "king.obj"})
        fs::copy_file(models / name, fs::path(folder.path()) / "models" / name);
    std::ifstream knight(models / "knight.obj", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(knight)), std::istreambuf_iterator<char>());
    folder.write("models/knight.obj", whole.substr(0, whole.size() / 2));  // queen.obj missing

    fs::current_path(fs::path(folder.path()) / "run");
    BasicSet damaged;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(damaged.load());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("Failed to load model ../models/knight.obj: "), std::string::npos) << messages;
    EXPECT_NE(messages.find("Failed to load model queen.obj: "), std::string::npos) << messages;
    EXPECT_NE(messages.find(missingResourceMessage("models", "queen.obj") + "\n"), std::string::npos) << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 3) << messages;
    for (PieceKind k : {Pawn, Rook, Knight, Bishop, Queen, King}) {
        SCOPED_TRACE(testing::Message() << "kind " << k);
        EXPECT_EQ(damaged.isStandIn(k), k == Knight || k == Queen);
        EXPECT_TRUE(damaged.mesh(k).isLoaded());
        // The stand-ins at the kind's height, on the pawn's scale, like the real models.
        EXPECT_NEAR(damaged.mesh(k).scale().y, set.mesh(k).scale().y, 1e-9);
        double top = 0, realTop = 0;
        for (int v = 0; v < damaged.mesh(k).vertexCount(); ++v) top = std::max(top, damaged.mesh(k).position(v).y);
        for (int v = 0; v < set.mesh(k).vertexCount(); ++v) realTop = std::max(realTop, set.mesh(k).position(v).y);
        EXPECT_NEAR(top, realTop, 0.02);
        if (!damaged.isStandIn(k)) {
            EXPECT_EQ(damaged.mesh(k).faceCount(), set.mesh(k).faceCount());
        }
    }
    damaged.createGL();
    glDisable(GL_LIGHTING);
    clear();
    damaged.drawPieces(Game());
    // The knights and queens stand on their squares in their side's colour.
    for (const char* name : {"b1", "g1", "d1", "b8", "g8", "d8"}) {
        SCOPED_TRACE(name);
        const Square s(name[0], name[1] - '0');
        const double h = s.file == 3 ? 1.3 : 0.9;  // above the pawns in front
        EXPECT_TRUE(isGrey(flatAtPoint(s.file + 0.5, h, -(s.rank + 0.5)), s.rank == 0 ? lightGrey : darkGrey))
            << text(flatAtPoint(s.file + 0.5, h, -(s.rank + 0.5)));
    }
    damaged.destroyGL();
}

}  // namespace
}  // namespace tarn
