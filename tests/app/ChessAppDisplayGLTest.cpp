// What the application shows of a game besides the pieces, drawn by its real frame with the
// game's art: the move list and the coordinates, there when their options are on and gone
// when off; each move sliding while the next player already thinks, computers paced to one
// move a second; the turn caption for two people; and no slide or move left over from a game
// replaced during a slide or across a mode change in the middle of one.
#include "app/ChessApp.h"

#include "app/MainLoop.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "rules/AttackTables.h"
#include "tests/support/AppParts.h"
#include "tests/support/WatchedArt.h"
#include "tests/support/GameFont.h"
#include "tests/support/GLWindow.h"
#include "tests/support/KeptGames.h"
#include "ui/BoardCoordinates.h"
#include "ui/FontRegistry.h"
#include "ui/SceneCaption.h"
#include "ui/UserEvent.h"
#include "tests/support/SourceDir.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

using namespace tarn;
namespace fs = std::filesystem;

namespace {

constexpr int width = 800, height = 600;

class ChessAppDisplayGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::keepGamesInRunFolder();
        settings() = Settings{};
        settings().whiteStrength = settings().blackStrength = 1;
        options() = Options{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        loop.rememberStartMode();
        setupGL();
        resizeGL(width, height);
        buildAttackTables();
        // The art is found as "../models", "../art" and "../fonts" from the tests folder.
        oldCwd = fs::current_path();
        fs::current_path(fs::path(tarn::test::sourceDir()) / "tests");
    }
    void TearDown() override {
        ChessApp::destroyInstance();
        SDL_Quit();
        fs::current_path(oldCwd);
        options() = Options{};
    }
    // The real board and pieces, loaded on this thread; the first frame starts the first turn
    // and the menus are closed, so that the board is in full view.
    ChessApp& start(int whiteKind, int blackKind) {
        ChessApp& app = test::newApp();
        app.attach(std::make_unique<Match>(makePlayer(whiteKind, 1), makePlayer(blackKind, 1)),
                   test::newWatchedBoard(), test::newWatchedPieces());
        app.loadResources();
        frame(app);
        // A "sans" registered by an earlier test of this program was made in a window that is
        // gone, perhaps from a path relative to another folder: register the game's font anew.
        EXPECT_TRUE(test::addGameFont());
        test::windowParts().menus.closeMenus();
        EXPECT_TRUE(pump(app, [&] { return !test::windowParts().menus.isVisible(); }, 10));
        return app;
    }
    // One frame as the main loop draws it, read back before any swap.
    static std::vector<std::uint8_t> frame(ChessApp& app) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        app.drawFrame();
        return test::GLWindow::readRegion(0, 0, width, height);
    }
    // Hands queued events to the application and draws frames until `done` holds, which is
    // asked after every event, so that it is seen as soon as it holds; takenAt is when the
    // last event handled was taken from the queue.
    template <class F>
    bool pump(ChessApp& app, F done, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                takenAt = SDL_GetTicks();
                app.handleEvent(e);
                if (done()) return true;
            }
            frame(app);
        }
        return true;
    }
    // Gives the person to move `from`-`to` until the move is played (the think thread may not
    // be waiting yet the first time, and then forgets it).
    bool play(ChessApp& app, const char* from, const char* to) {
        const Square f(from[0], from[1] - '0'), t(to[0], to[1] - '0');
        const std::size_t before = test::windowParts().moveList.entries().size();
        const auto played = [&] { return test::windowParts().moveList.entries().size() > before; };
        for (int i = 0; i < 500 && !played(); ++i) {
            app.turns().match()->currentPlayer().setMove(Move(f, t, app.turns().match()->game().board().pieceAt(f)));
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            (void)pump(app, [&] { return played() || std::chrono::steady_clock::now() > end; }, 1);
        }
        return played();
    }
    // A frame of the game at rest: no slide, no fade, two frames alike.
    std::vector<std::uint8_t> restingFrame(ChessApp& app) {
        EXPECT_TRUE(pump(app, [&] { return !test::watchedPieces()->sliding(); }, 5));
        std::vector<std::uint8_t> previous = frame(app), current;
        for (int i = 0; i < 50; ++i) {
            current = frame(app);
            if (current == previous) return current;
            previous = current;
        }
        ADD_FAILURE() << "the frame never came to rest";
        return current;
    }

    MainLoop loop;
    fs::path oldCwd;
    Uint32 takenAt = 0;  // see pump
};

struct Box {
    int x0, y0, x1, y1;  // inclusive, window pixels from the bottom left
    bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The pixels where two frames differ.
std::vector<std::pair<int, int>> differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (std::size_t(y) * width + x) * 4;
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) out.emplace_back(x, y);
        }
    return out;
}

TEST_F(ChessAppDisplayGLTest, MoveListAndCoordinatesShowAndGoWithTheirOptions) {
    ChessApp& app = start(2, 2);
    ASSERT_TRUE(play(app, "e2", "e4"));
    ASSERT_TRUE(play(app, "e7", "e5"));
    const std::vector<std::uint8_t> all = restingFrame(app);

    // Without the move list only its panel changes, and much of it.
    options().moveList = false;
    const std::vector<std::uint8_t> noList = restingFrame(app);
    options().moveList = true;
    const MoveListLayout l = MoveListPanel::layout(width, height);
    const Box panel{l.x, l.y, l.x + l.width - 1, l.y + l.height - 1};
    const auto listPixels = differences(all, noList);
    EXPECT_GT(listPixels.size(), std::size_t(l.width * l.height / 2)) << "the panel's ground";
    for (const auto& [x, y] : listPixels) ASSERT_TRUE(panel.holds(x, y)) << x << ", " << y;
    int text = 0;  // light letters on the dark ground
    for (const auto& [x, y] : listPixels) text += all[(std::size_t(y) * width + x) * 4] > 110;
    EXPECT_GT(text, 40) << "the moves' text: \"1. e4 e5\"";

    // Without the coordinates only the places of the labels on the frame change.
    options().coordinates = false;
    const std::vector<std::uint8_t> noCoordinates = restingFrame(app);
    options().coordinates = true;
    applyCamera(test::windowParts().view);
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<Box> labels;
    for (int i = 0; i < 8; ++i)
        for (bool nearSide : {true, false})
            for (const LabelPlace p : {fileLabelPlace(i, nearSide), rankLabelPlace(i, nearSide)}) {
                GLdouble wx, wy, wz;
                gluProject(p.x, 0, p.z, model, projection, viewport, &wx, &wy, &wz);
                const int x = int(std::lround(wx)), y = int(std::lround(wy));
                labels.push_back({x - 16, y - 16, x + 16, y + 16});
            }
    const auto labelPixels = differences(all, noCoordinates);
    std::vector<int> perLabel(labels.size(), 0);
    for (const auto& [x, y] : labelPixels) {
        bool placed = false;
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i].holds(x, y)) placed = true, ++perLabel[i];
        ASSERT_TRUE(placed) << "a change away from every label: " << x << ", " << y;
    }
    // Three edges are marked (not the farthest, behind the pieces): each of the 24 labels there
    // shows some dozens of pixels, also those behind a tall piece of the rank in front (the
    // rook on a1 before the "2").
    int shown = 0;
    for (int n : perLabel) shown += n >= 12;
    EXPECT_EQ(shown, 24) << "labels drawn";
}

// In a 4:3 window the list stands in the corner, where the open menu's panel and heading lie:
// it gives way while the menus show, and comes back when they close.
TEST_F(ChessAppDisplayGLTest, InTheCornerTheMoveListGivesWayToTheOpenMenu) {
    ChessApp& app = start(2, 2);
    ASSERT_TRUE(play(app, "e2", "e4"));
    ASSERT_FALSE(MoveListPanel::layout(width, height).beside);
    test::windowParts().menus.showMenus();
    ASSERT_TRUE(pump(app, [&] { return test::windowParts().menus.state() == MenuSystem::Shown; }, 5));
    const std::vector<std::uint8_t> listUnderMenu = restingFrame(app);
    options().moveList = false;
    const std::vector<std::uint8_t> noListUnderMenu = restingFrame(app);
    options().moveList = true;
    EXPECT_TRUE(differences(listUnderMenu, noListUnderMenu).empty()) << "the list shows under the open menu";
    test::windowParts().menus.closeMenus();
    ASSERT_TRUE(pump(app, [&] { return !test::windowParts().menus.isVisible(); }, 5));
    const std::vector<std::uint8_t> list = restingFrame(app);
    options().moveList = false;
    const std::vector<std::uint8_t> noList = restingFrame(app);
    options().moveList = true;
    EXPECT_FALSE(differences(list, noList).empty()) << "the list did not come back";
}

TEST_F(ChessAppDisplayGLTest, ComputerMovesSlideWhileTheNextSearchRunsOneMoveASecond) {
    ChessApp& app = start(0, 0);
    // Moves are timed from the first that this loop sees played (start's frames may have
    // played one already, and seen it late), each by when its MoveReady was taken from the
    // queue: the next search's one second starts after that, while the move is handled, and
    // its MoveReady is posted no sooner. (The time after handling it is no measure: on a busy
    // machine the main thread may wait for a processor once the new search thread is made.)
    std::vector<Uint32> played;
    std::size_t seen = test::windowParts().moveList.entries().size();
    while (played.size() < 4) {
        ASSERT_TRUE(pump(app, [&] { return test::windowParts().moveList.entries().size() > seen; }, 30));
        seen = test::windowParts().moveList.entries().size();
        played.push_back(takenAt);
        SCOPED_TRACE(played.size());
        // The move is under way on the board while the next side already searches.
        EXPECT_TRUE(test::watchedPieces()->sliding());
        EXPECT_TRUE(app.turns().thinking());
        EXPECT_EQ(test::windowParts().moveList.entries().size(), std::size_t(app.turns().match()->game().fullMoveNumber() * 2 -
                                                              (app.turns().match()->game().whiteToMove() ? 2 : 1)));
    }
    // Each move is seen as its MoveReady is handled; unpaced, two moves at depth 1 come within
    // a few milliseconds of each other.
    for (std::size_t i = 1; i < played.size(); ++i) EXPECT_GE(played[i] - played[i - 1], 1000u) << i;
    // The slide ends by itself.
    ASSERT_TRUE(pump(app, [&] { return !test::watchedPieces()->sliding(); }, 5));
    app.turns().stopThinking();
}

// "White to move" shows at the top between two people; against the computer the same board,
// White to move, shows no caption ("Thinking" only while the computer thinks).
TEST_F(ChessAppDisplayGLTest, TheTurnCaptionIsForTwoPeopleOnly) {
    const std::vector<std::uint8_t> twoPeople = restingFrame(start(2, 2));
    ChessApp::destroyInstance();
    const std::vector<std::uint8_t> againstComputer = restingFrame(start(2, 0));
    // Only the caption's box is looked at: a square lit under the pointer may differ elsewhere.
    const PixelBox caption = sceneCaptionArea("White to move");
    std::size_t inCaption = 0;
    for (const auto& [x, y] : differences(twoPeople, againstComputer))
        if (x >= caption.x && x < caption.x + caption.width && y >= caption.y && y < caption.y + caption.height)
            ++inCaption;
    EXPECT_GT(inCaption, 100u) << "the caption's letters";
}

TEST_F(ChessAppDisplayGLTest, ANewGameOrAModeChangeDuringASlideLeavesNothingStale) {
    settings().whitePlayer = settings().blackPlayer = 2;  // the new game's kinds: two people
    ChessApp& app = start(2, 2);
    const std::vector<std::uint8_t> fresh = restingFrame(app);

    // A new game while e4 slides: the new game's board, list and caption, nothing else.
    ASSERT_TRUE(play(app, "e2", "e4"));
    ASSERT_TRUE(test::watchedPieces()->sliding());
    ASSERT_TRUE(postUserEvent(StartNewGame));  // as "Start New Game" posts it, its menus' events after it
    SDL_Event e;
    while (SDL_PollEvent(&e)) app.handleEvent(e);
    EXPECT_FALSE(test::watchedPieces()->sliding());
    EXPECT_TRUE(test::windowParts().moveList.entries().empty());
    const auto changed = differences(fresh, restingFrame(app));
    EXPECT_TRUE(changed.empty()) << changed.size() << " pixels differ from a fresh game's frame";

    // A change of video mode while d4 slides: the slide runs on to its end.
    ASSERT_TRUE(play(app, "d2", "d4"));
    ASSERT_TRUE(test::watchedPieces()->sliding());
    postUserEvent(selectResolutionCode(1));
    postUserEvent(ApplyResolution);
    loop.turn(app);
    EXPECT_EQ(loop.modeChanges(), 1);
    ASSERT_TRUE(pump(app, [&] { return !test::watchedPieces()->sliding(); }, 5));
    ASSERT_EQ(test::windowParts().moveList.entries().size(), 1u);
    EXPECT_EQ(test::windowParts().moveList.entries()[0].san, "d4");
}

}  // namespace
