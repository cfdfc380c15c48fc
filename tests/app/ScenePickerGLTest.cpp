// The scene picker's answers against a picking render of each pixel alone (pickPointer and
// pickTarget), over the game's own piece models, for several views, positions, held and lit
// pieces; and the picking renders it saves.
#include "app/ScenePicker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "app/Settings.h"
#include "players/HumanPlayer.h"
#include "render/BasicSet.h"
#include "render/Picking.h"
#include "render/Tween.h"
#include "rules/AttackTables.h"
#include "rules/MoveTargets.h"
#include "rules/Notation.h"
#include <GL/gl.h>
#include "tests/support/SourceDir.h"

namespace fs = std::filesystem;

namespace tarn {
namespace {

std::string name(Square s) { return s.onBoard() ? s.text() : "(" + std::to_string(s.file) + ", " + std::to_string(s.rank) + ")"; }

std::uint32_t fakeNow = 0;
std::uint32_t fakeClock() { return fakeNow; }

class ScenePickerGLTest : public ::testing::Test {
protected:
    static constexpr int w = 800, h = 600;
    static void SetUpTestSuite() { buildAttackTables(); }
    // A window of the game's own (800x600 by the default Settings), as the other tests of
    // this program open one.
    void SetUp() override {
        settings() = Settings{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        setupGL();
        resizeGL(w, h);
        oldCwd = fs::current_path();
        fs::current_path(fs::path(test::sourceDir()) / "tests");  // "../models" from here
        auto set = std::make_unique<BasicSet>();
        ASSERT_TRUE(set->load());
        set->createGL();
        pieces = std::move(set);
        match = std::make_unique<Match>(std::make_unique<HumanPlayer>(), std::make_unique<HumanPlayer>());
        shownMatch = match.get();
        fakeNow = 1000;
        Tween::setClock(fakeClock);
    }
    void TearDown() override {
        Tween::setClock(nullptr);
        if (pieces) pieces->destroyGL();
        pieces.reset();
        if (!oldCwd.empty()) fs::current_path(oldCwd);
        SDL_Quit();
    }
    void play(const std::string& moves) {
        std::istringstream in(moves);
        for (std::string text; in >> text;) {
            const Game& game = match->game();
            const MoveReading reading = readMove(game.position(), game.sideToMove(), text);
            ASSERT_TRUE(reading.ok()) << text;
            ASSERT_TRUE(match->playMove(reading.move)) << text;
        }
    }
    // The piece on `s` lit, its lift run to the end as the frames would step it.
    void lightUp(Square s) {
        pieces->hover(match->game(), s);
        for (int i = 0; i < 100 && pieces->animating(); ++i) {
            fakeNow += 50;
            pieces->step(match->game());
        }
        ASSERT_FALSE(pieces->animating());
    }

    MainLoop loop;
    View view;
    std::unique_ptr<PieceSet> pieces;
    std::unique_ptr<Match> match;
    Match* shownMatch = nullptr;  // the picker reads the match through a pointer, as the game's does
    fs::path oldCwd;
};

TEST_F(ScenePickerGLTest, AnswersEveryPixelAsItsOwnPickingRenderDoes) {
    struct Case {
        const char* name;
        double yaw, pitch;
        const char* moves;
        Square held, lit;
    };
    const Case cases[] = {
        {"White's view, start, nothing held", 0, 0, "", Square(), Square()},
        {"White's view, e2 lit", 0, 0, "", Square(), Square(4, 1)},
        {"White's view, d2 held", 0, 0, "", Square(3, 1), Square(3, 1)},
        {"Black's view after e4, e7 held", 180, 0, "e4", Square(4, 6), Square(4, 6)},
        {"turned and tilted, middlegame, f3 knight held", 37, 25, "e4 e5 Nf3 Nc6 Bc4 Bc5", Square(5, 2), Square()},
        {"low view, nothing held", 300, -20, "d4 d5 c4", Square(), Square(3, 4)},
    };
    // A grid over the window with its edges, then every pixel of a patch by the middle of the
    // board, where the pieces' outlines are.
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < h; y += 29)
        for (int x = 0; x < w; x += 31) pixels.emplace_back(x, y);
    for (int x : {0, w - 1})
        for (int y : {0, 1, h - 1}) pixels.emplace_back(x, y);
    const std::size_t patchFrom = pixels.size();
    for (int y = 310; y < 326; ++y)
        for (int x = 360; x < 392; ++x) pixels.emplace_back(x, y);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->newGame();
        play(c.moves);
        view.yaw = c.yaw;
        view.pitch = c.pitch;
        pieces->deselect();
        if (c.held.onBoard()) pieces->select(c.held);
        lightUp(c.lit);
        const Game game = match->game();
        const PickShapes shapes = [&](const std::function<void(Square)>& mark) { pieces->drawPickShapes(game, mark); };
        const MoveTargets targets = legalTargets(game.board(), game.sideToMove(), c.held);
        const auto isTarget = [&](Square s) {
            return s == c.held || (s.onBoard() && hasSquare(targets.quiet | targets.captures, s));
        };
        ScenePicker picker(view, pieces, shownMatch);
        int differences = 0;
        long patchRenders = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const auto [x, y] = pixels[i];
            if (i == patchFrom) patchRenders = -picker.renders();
            View alone = view;
            alone.pointerX = x;
            alone.pointerY = y;
            const PointerHit got = c.held.onBoard() ? picker.aimAt(x, y, c.held, isTarget) : picker.pointAt(x, y);
            if (c.held.onBoard()) pickTarget(alone, shapes, c.held, isTarget);
            else pickPointer(alone, shapes);
            const PointerHit want{alone.hoveredSquare, alone.boardPointX, alone.boardPointZ};
            if (got != want && ++differences <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << name(got.square) << " at ("
                              << got.boardX << ", " << got.boardZ << "), alone " << name(want.square) << " at ("
                              << want.boardX << ", " << want.boardZ << ")";
        }
        EXPECT_EQ(differences, 0);
        // The patch lies within two boxes.
        EXPECT_LE(patchRenders + picker.renders(), 2);
    }
}

// A render is made again when the pointer leaves its box or the picture under it changes: the
// view, a move, the lit piece, a lift under way; and not for a pointer moving within the box.
TEST_F(ScenePickerGLTest, ReadsAgainOnlyWhenThePointerLeavesItsBoxOrThePictureChanges) {
    ScenePicker picker(view, pieces, shownMatch);
    const int x = 400, y = 330;
    (void)picker.pointAt(x, y);
    ASSERT_EQ(picker.renders(), 1);
    for (int d = -ScenePicker::reach; d <= ScenePicker::reach; d += 4) (void)picker.pointAt(x + d, y - d);
    EXPECT_EQ(picker.renders(), 1) << "within the box";
    (void)picker.pointAt(x + ScenePicker::reach + 1, y);
    EXPECT_EQ(picker.renders(), 2) << "out of the box";

    const auto readsAgain = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        (void)picker.pointAt(x, y);
        const long before = picker.renders();
        (void)picker.pointAt(x, y);
        ASSERT_EQ(picker.renders(), before);
        change();
        (void)picker.pointAt(x, y);
        EXPECT_EQ(picker.renders(), before + 1);
    };
    readsAgain("the board turned", [&] { view.yaw += 1; });
    readsAgain("the board tilted", [&] { view.pitch += 1; });
    readsAgain("a move played", [&] { play("e4"); });
    readsAgain("another window size", [&] { glViewport(0, 0, 640, 480); });
    glViewport(0, 0, w, h);
    readsAgain("a piece lit", [&] { lightUp(Square(3, 6)); });
    readsAgain("a piece held", [&] { pieces->select(Square(3, 6)); });
    // While a lift runs, every answer is read afresh.
    pieces->deselect();
    pieces->hover(match->game(), Square(4, 6));
    ASSERT_TRUE(pieces->animating());
    const long lifting = picker.renders();
    (void)picker.pointAt(x, y);
    (void)picker.pointAt(x, y);
    EXPECT_EQ(picker.renders(), lifting + 2);
}

}  // namespace
}  // namespace tarn
