// The main loop with the real application: a still picture gets a handful of frames in a
// second, not hundreds; a pointer motion is drawn in the very next turn; and every animation
// (a square's highlight fading, a piece sinking or sliding, the menu panel opening and
// closing) is drawn to its end, one frame per sixtieth of a second of its own clock, after
// which the loop falls still again, also when a change of video mode comes in the middle.
// While only the menus move over a still scene, or the pointer moves within a square, the
// scene is put back from its copy, and a change beneath them is drawn at once. Frames are counted by the loop's pacer; the animations'
// clock moves one sixtieth of a second with every frame drawn, so no test waits on the
// wall clock for an animation.
#include "app/ChessApp.h"

#include "app/MainLoop.h"
#include "app/Settings.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/RenderSwitches.h"
#include "render/MoveSlide.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/Tween.h"
#include "rules/AttackTables.h"
#include "tests/support/AppParts.h"
#include "tests/support/LoopFrame.h"
#include "tests/support/WatchedArt.h"
#include "tests/support/MenuEvents.h"
#include "tests/support/KeptGames.h"
#include "tests/support/WindowImage.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace tarn;

namespace {

// The window tests share an X server, and the pointer or window of another test can cross
// this one: of the pointer events, only those that a test sends itself reach the loop, at the
// places it names, and no focus or expose event does (every event handled draws a frame and
// the scene, and a motion elsewhere would make another menu entry current).
std::vector<std::pair<int, int>> placesSent;
int onlyPointerEventsSent(const SDL_Event* e) {
    const auto sent = [](int x, int y) {
        return std::find(placesSent.begin(), placesSent.end(), std::pair{x, y}) != placesSent.end();
    };
    switch (e->type) {
    case SDL_MOUSEMOTION: return sent(e->motion.x, e->motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return sent(e->button.x, e->button.y);
    case SDL_ACTIVEEVENT:
    case SDL_VIDEOEXPOSE: return 0;  // another window moving over this one
    default: return 1;
    }
}
// Sends a pointer event made at (x, y).
void send(SDL_Event e, int x, int y) {
    placesSent.emplace_back(x, y);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

std::uint32_t animationClock = 1000;
std::uint32_t readAnimationClock() { return animationClock; }

// The application, with the animations' clock stepped by every frame the loop draws.
class SteppedClient : public LoopClient {
public:
    explicit SteppedClient(ChessApp& app) : app_(app) {}
    bool handleEvent(const SDL_Event& e) override { return app_.handleEvent(e); }
    bool takePictureChanged() override { return app_.takePictureChanged(); }
    std::optional<PixelBox> prepareFrame(bool partAllowed) override {
        ++frames_;
        animationClock = start_ + std::uint32_t(std::lround(frames_ * 1000.0 / 60));
        return app_.prepareFrame(partAllowed);
    }
    void drawFrame() override { app_.drawFrame(); }
    Animation animation() const override { return app_.animation(); }
    // A change of video mode takes this long on the animations' clock, as a display's own
    // change of mode can take a second or more.
    void destroyGLObjects() override {
        app_.destroyGLObjects();
        start_ += modeChangeMs;
        animationClock += modeChangeMs;
    }
    void restoreGL(int w, int h) override { app_.restoreGL(w, h); }
    void selectResolutionChoice(const std::string& n) override { app_.selectResolutionChoice(n); }
    void setFullscreenChoice(bool on) override { app_.setFullscreenChoice(on); }

    std::uint32_t modeChangeMs = 0;

private:
    ChessApp& app_;
    std::uint32_t start_ = animationClock;
    long frames_ = 0;
};

class FramePacingGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::keepGamesInRunFolder();
        settings() = Settings{};
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        loop.rememberStartMode();
        placesSent.clear();
        SDL_SetEventFilter(onlyPointerEventsSent);
        setupGL();
        resizeGL(800, 600);
        buildAttackTables();
        Tween::setClock(readAnimationClock);
        // Two people: no think thread draws a "Thinking" caption.
        app = &test::newApp();
        app->attach(std::make_unique<Match>(makePlayer(2, 1), makePlayer(2, 1)), test::newWatchedBoard(),
                    test::newWatchedPieces());
        testing::internal::CaptureStderr();
        app->loadResources();  // the art is not found from here, which costs only a message
        testing::internal::GetCapturedStderr();
        test::drawLoopFrame(*app);
        client = std::make_unique<SteppedClient>(*app);
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        client.reset();
        ChessApp::destroyInstance();
        Tween::setClock(nullptr);
        SDL_SetEventFilter(nullptr);  // the tests of other fixtures in this program send events anywhere
        SDL_Quit();
    }
    // Turns until nothing moves and no frame is owed; false if that never happens.
    bool settle() {
        for (int i = 0; i < 600; ++i) {
            if (app->animation() == Animation::None && !loop.pacer().dirty()) return true;
            loop.turn(*client);
        }
        return false;
    }
    long frames() const { return loop.pacer().framesDrawn(); }
    // A frame as the loop draws it, read from the buffer it was drawn into.
    std::vector<unsigned char> frameNow() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        app->drawFrame();
        std::vector<unsigned char> pixels(800 * 600 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        SDL_GL_SwapBuffers();
        return pixels;
    }
    // The window shows what drawing the whole frame now shows.
    void expectWindowShowsAWholeFrame() {
        const std::vector<std::uint8_t> window = test::readWindowImage(800, 600);
        ASSERT_EQ(window.size(), 800u * 600 * 4);
        const auto whole = frameNow();
        long differing = 0;
        for (std::size_t i = 0; i < 800 * 600; ++i)
            differing += window[4 * i] != whole[3 * i] || window[4 * i + 1] != whole[3 * i + 1] ||
                         window[4 * i + 2] != whole[3 * i + 2];
        EXPECT_EQ(differing, 0) << "pixels of the window unlike the whole frame";
    }
    // A whole frame whose scene is drawn, not put back from its kept layer.
    std::vector<unsigned char> frameDrawnAnew() {
        renderSwitches().keptScene = false;
        const auto pixels = frameNow();
        renderSwitches().keptScene = true;
        return pixels;
    }
    // An event that is neither a motion nor taken by the menus.
    void touchScene() {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_F12;
        (void)app->handleEvent(e);
    }

    MainLoop loop;
    ChessApp* app = nullptr;
    std::unique_ptr<SteppedClient> client;
};

TEST_F(FramePacingGLTest, AStillPictureWaitsAndAPointerMotionIsDrawnAtOnce) {
    const long before = frames();
    const Uint32 start = SDL_GetTicks();
    int turns = 0;
    while (SDL_GetTicks() - start < 1000) {
        loop.turn(*client);
        ++turns;
    }
    EXPECT_LE(frames() - before, 3) << "frames drawn in one still second";
    EXPECT_GE(turns, 5) << "the loop must keep looking for events while it waits";

    // The motion comes when the cap of 60 frames a second lets a frame be drawn: on a shared
    // X server another program's window may just have made this one draw.
    for (int i = 0; i < 100 && (loop.pacer().dirty() || loop.pacer().untilNextFrame(Animation::Smooth) > 0); ++i)
        loop.turn(*client);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 450;
    send(motion, 400, 450);
    const long beforeMotion = frames();
    loop.turn(*client);
    EXPECT_EQ(frames(), beforeMotion + 1) << "the motion waits for a later turn";
}

struct AnimationCase {
    const char* name;
    double seconds;                        // its length on its own clock
    std::function<void(ChessApp&)> start;  // starts it
    std::function<bool(ChessApp&)> ended;  // its end is on the screen
};

const Square e2(4, 1), e4(4, 3);

GraniteTheme& board(ChessApp&) { return dynamic_cast<GraniteTheme&>(*test::watchedBoard()); }
BasicSet& pieces(ChessApp&) { return dynamic_cast<BasicSet&>(*test::watchedPieces()); }

const AnimationCase animationCases[] = {
    {"highlight fading", GraniteTheme::fadeSeconds,
     [](ChessApp& app) { board(app).hover(e4), board(app).hover(Square()); },
     [](ChessApp& app) { return board(app).highlightLevel(e4) == 0; }},
    {"piece sinking", BasicSet::sinkSeconds,
     [](ChessApp& app) {
         pieces(app).hover(app.turns().match()->game(), e2);
         pieces(app).hover(app.turns().match()->game(), Square());
     },
     [](ChessApp& app) { return pieces(app).liftHeight(e2) == BasicSet::restHeight && !pieces(app).isSinking(e2); }},
    {"piece sliding", MoveSlide::seconds,
     [](ChessApp& app) {
         // The slide shows the game's last move, so the move is played first (with no think
         // running, as the application plays it).
         app.turns().stopThinking();
         const Position board = app.turns().match()->game().board();
         const Move move(e2, e4, board.pieceAt(e2));
         ASSERT_TRUE(app.turns().match()->playMove(move));
         pieces(app).animateMove(board, move);
     },
     [](ChessApp& app) { return !pieces(app).sliding(); }},
    {"menu opening", 0.2,
     [](ChessApp&) { test::windowParts().menus.showMenus(); },
     [](ChessApp&) {
         const MenuItem* item = test::windowParts().menus.currentItem();
         return test::windowParts().menus.state() == MenuSystem::Shown && item && item->state() == MenuItem::Steady;
     }},
    {"menu closing", 0.2, [](ChessApp&) { test::windowParts().menus.closeMenus(); },
     [](ChessApp&) { return test::windowParts().menus.state() == MenuSystem::Hidden; }},
};

TEST_F(FramePacingGLTest, EveryAnimationIsDrawnToItsEndAtItsSpeed) {
    for (const AnimationCase& c : animationCases) {
        SCOPED_TRACE(c.name);
        c.start(*app);
        const long before = frames();
        for (int i = 0; i < 600 && !c.ended(*app); ++i) loop.turn(*client);
        ASSERT_TRUE(c.ended(*app)) << "the loop stopped drawing before the end";
        // One frame per sixtieth of a second of the animation, and one to show the end.
        const long wanted = std::lround(std::ceil(c.seconds * 60));
        EXPECT_GE(frames() - before, wanted);
        EXPECT_LE(frames() - before, wanted + 2);
        ASSERT_TRUE(settle()) << "the loop kept drawing after the end";
    }
}

// A move sliding in and a raised piece sinking, with the menu open or closed: once the event
// that began it has been drawn, every frame is drawn and shown only within the box that the
// pieces can change, up to the frame after the one that shows the end. Midway and at the end
// the window shows what drawing the whole frame at that moment shows.
TEST_F(FramePacingGLTest, PiecesMovingByThemselvesAreDrawnInPartsUnderTheMenuOrNot) {
    const struct {
        bool menu;
        Square raised, from, to;  // a piece of the side to move, and its move
    } cases[] = {{false, Square(3, 1), e2, e4}, {true, Square(3, 6), Square(4, 6), Square(4, 4)}};
    for (const auto& c : cases) {
        if (c.menu) test::windowParts().menus.showMenus();
        else test::windowParts().menus.closeMenus();
        ASSERT_TRUE(settle());
        ASSERT_EQ(test::windowParts().menus.isVisible(), c.menu);
        for (bool slide : {false, true}) {
            SCOPED_TRACE(std::string(slide ? "sliding" : "sinking") + (c.menu ? ", menu open" : ", menu closed"));
            if (slide) {
                app->turns().stopThinking();
                const Position board = app->turns().match()->game().board();
                const Move move(c.from, c.to, board.pieceAt(c.from));
                ASSERT_TRUE(app->turns().match()->playMove(move));
                pieces(*app).animateMove(board, move);
            } else {
                ASSERT_TRUE(app->turns().match()->game().canSelect(c.raised));
                pieces(*app).hover(app->turns().match()->game(), c.raised);
                pieces(*app).hover(app->turns().match()->game(), Square());
            }
            // As a move arrives: by an event, which the loop draws whole.
            SDL_Event e{};
            e.type = SDL_KEYUP;
            e.key.keysym.sym = SDLK_F12;
            ASSERT_EQ(SDL_PushEvent(&e), 0);
            const long parts = loop.partFrames(), before = frames();
            for (int i = 0; i < 600 && loop.partFrames() - parts < 8; ++i) loop.turn(*client);
            ASSERT_EQ(loop.partFrames() - parts, 8);
            ASSERT_TRUE(pieces(*app).animating());
            // The frame drawn whole at the same moment of the animations' clock.
            expectWindowShowsAWholeFrame();
            for (int i = 0; i < 600 && pieces(*app).animating(); ++i) loop.turn(*client);
            ASSERT_FALSE(pieces(*app).animating());
            ASSERT_TRUE(settle());
            const long drawn = frames() - before;
            EXPECT_GE(drawn, 20);
            // Only the event's frame is whole (the one after the end, which shows the end again,
            // is a part too); a window event of the shared X server may bring one more.
            EXPECT_GE(loop.partFrames() - parts, drawn - 2) << "of " << drawn << " frames";
            // The pieces at rest, as drawing the scene again shows them.
            touchScene();
            expectWindowShowsAWholeFrame();
        }
    }
}

// The window can change its size with no new mode (sdl12-compat makes a fullscreen window the
// screen's size some time after the mode is set): from then on a slide is drawn in whole
// frames, for a part copied beyond the window's edge is an X error, which ends the program.
TEST_F(FramePacingGLTest, AWindowResizedBehindTheLoopsBackGetsWholeFrames) {
    const Position board = app->turns().match()->game().board();
    const Move move(e2, e4, board.pieceAt(e2));
    ASSERT_TRUE(app->turns().match()->playMove(move));
    pieces(*app).animateMove(board, move);
    touchScene();
    loop.turn(*client);
    const long parts = loop.partFrames();
    for (int i = 0; i < 600 && loop.partFrames() - parts < 3; ++i) loop.turn(*client);
    ASSERT_EQ(loop.partFrames() - parts, 3) << "the slide is drawn in parts while the window keeps its size";

    // (sdl12-compat would pass the new size on as a resize, which sets a new mode.) The window
    // and the resizes are put back however the test ends.
    struct Restore {
        ~Restore() {
            test::resizeWindow(800, 600);
            SDL_PumpEvents();
            SDL_EventState(SDL_VIDEORESIZE, SDL_ENABLE);
        }
    } restore;
    SDL_EventState(SDL_VIDEORESIZE, SDL_IGNORE);
    test::resizeWindow(700, 500);
    const long before = frames(), partsBefore = loop.partFrames();
    for (int i = 0; i < 600 && pieces(*app).animating(); ++i) loop.turn(*client);
    ASSERT_FALSE(pieces(*app).animating());
    EXPECT_GE(frames() - before, 5);
    EXPECT_EQ(loop.partFrames(), partsBefore);
}

// "Apply resolution" pulses when it is chosen, and the change of mode it makes may take a
// second: the pulse is drawn after the change from where it stood, at its speed, and ends in
// its 0.4 s, after which the loop falls still. (The clock ran on through the change, so the
// first frame after it used to end the pulse, showing only its first, darkest picture.)
TEST_F(FramePacingGLTest, ThePulseOfApplyResolutionIsDrawnToItsEndAfterASlowModeChange) {
    test::windowParts().menus.showMenus();
    test::windowParts().menus.openMenu("Graphics");
    ASSERT_TRUE(settle());
    int x = 300, y = 0;
    const MenuItem* apply = nullptr;
    for (; y < 600 && !apply; y += 2) {
        const MenuItem* item = test::windowParts().menus.itemAt(x, y, 800, 600);
        if (item && item->label() == "Apply resolution") apply = item;
    }
    ASSERT_NE(apply, nullptr);
    y += 4;  // well inside the entry

    // The pointer comes onto the entry and its bar fades in.
    send(test::motion(x, y), x, y);
    loop.turn(*client);
    ASSERT_TRUE(settle());
    ASSERT_EQ(test::windowParts().menus.currentItem(), apply) << (test::windowParts().menus.currentItem() ? test::windowParts().menus.currentItem()->label() : "none") << " at y " << y;

    // A click: the pulse begins, and the same mode is set again, taking a second.
    client->modeChangeMs = 1000;
    send(test::click(x, y), x, y);
    const long before = frames();
    for (int i = 0; i < 600 && (loop.modeChanges() == 0 || apply->state() != MenuItem::Steady); ++i)
        loop.turn(*client);
    ASSERT_EQ(loop.modeChanges(), 1);
    ASSERT_EQ(apply->state(), MenuItem::Steady) << "the pulse never ended";
    const long wanted = std::lround(std::ceil(0.4 * 60));
    EXPECT_GE(frames() - before, wanted) << "frames of the pulse after the change";
    EXPECT_LE(frames() - before, wanted + 2);
    EXPECT_TRUE(apply->isHighlighted());
    ASSERT_TRUE(settle()) << "the loop kept drawing after the pulse";
}

// A change of video mode that takes a second, in the middle of the menus' fade in and of a
// slide between menus: the animations' clock stands still while the window is away, so each
// takes up where it stood (the first frame after the change shows what the last one before it
// showed) and is drawn for its whole 0.2 s, neither jumping to its end nor starting again.
TEST_F(FramePacingGLTest, AModeChangeHoldsTheMenusFadeAndSlideWhereTheyStood) {
    struct Case {
        const char* name;
        std::function<void(ChessApp&)> start;
        MenuSystem::State during;
    };
    const Case cases[] = {
        {"fading in", [](ChessApp&) { test::windowParts().menus.closeMenus(); }, MenuSystem::Opening},
        {"sliding", [](ChessApp&) { test::windowParts().menus.openMenu("Graphics"); }, MenuSystem::SlidingForward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.during == MenuSystem::Opening) {
            c.start(*app);
            ASSERT_TRUE(settle());
            test::windowParts().menus.showMenus();
        } else {
            test::windowParts().menus.showMenus();
            ASSERT_TRUE(settle());
            c.start(*app);
        }
        ASSERT_EQ(test::windowParts().menus.state(), c.during);
        const long before = frames();
        const int changesBefore = loop.modeChanges();
        for (int i = 0; i < 100 && frames() - before < 4; ++i) loop.turn(*client);
        ASSERT_EQ(test::windowParts().menus.state(), c.during);
        const double opacity = test::windowParts().menus.opacity();

        client->modeChangeMs = 1000;
        SDL_Event resize{};
        resize.type = SDL_VIDEORESIZE;
        resize.resize.w = 800;
        resize.resize.h = 600;
        ASSERT_EQ(SDL_PushEvent(&resize), 0);
        const long beforeChange = frames();
        for (int i = 0; i < 100 && frames() == beforeChange; ++i) loop.turn(*client);
        ASSERT_EQ(loop.modeChanges(), changesBefore + 1);
        ASSERT_EQ(test::windowParts().menus.state(), c.during) << "the change ended it";
        EXPECT_EQ(test::windowParts().menus.opacity(), opacity) << "the first frame after the change moved on";

        for (int i = 0; i < 600 && test::windowParts().menus.state() != MenuSystem::Shown; ++i) loop.turn(*client);
        ASSERT_EQ(test::windowParts().menus.state(), MenuSystem::Shown);
        // Its 12 frames, and the one after the change that shows where it stood.
        const long wanted = std::lround(std::ceil(0.2 * 60)) + 1;
        EXPECT_GE(frames() - before, wanted);
        EXPECT_LE(frames() - before, wanted + 2);
        client->modeChangeMs = 0;
        ASSERT_TRUE(settle());
    }
}

// The menus open, their bar following the pointer, over a scene that stays: the scene is
// drawn once and put back from its copy in every later frame, which shows the same picture
// as drawing it. A change of the scene chosen in the menus (Reflections off) is drawn at once,
// and put back from its new copy after that.
TEST_F(FramePacingGLTest, MenusMovingOverAStillSceneDrawItOnceAndAChangeBeneathThemAtOnce) {
    ASSERT_TRUE(settings().reflections);
    // The program opens with the menus shown: they close, an event comes, and they open again.
    test::windowParts().menus.closeMenus();
    ASSERT_TRUE(settle());
    ASSERT_FALSE(test::windowParts().menus.isVisible());
    touchScene();
    long scenes = test::windowParts().renderer.scenesDrawn();
    test::windowParts().menus.showMenus();
    const long before = frames();
    ASSERT_TRUE(settle());
    EXPECT_GE(frames() - before, 12) << "the panel's fade and slide";
    // Once at most (none where the scene kept from before is still the scene), or twice where
    // a window event of the shared X server comes between.
    EXPECT_LE(test::windowParts().renderer.scenesDrawn() - scenes, 2) << "scenes drawn while the panel came in";

    // The bar follows the pointer down the entries of the first menu.
    scenes = test::windowParts().renderer.scenesDrawn();
    const long beforeBar = frames();
    std::vector<const MenuItem*> lit;
    for (int y = 100; y < 500; y += 40) {
        send(test::motion(300, y), 300, y);
        loop.turn(*client);
        if (test::windowParts().menus.currentItem() && (lit.empty() || lit.back() != test::windowParts().menus.currentItem()))
            lit.push_back(test::windowParts().menus.currentItem());
    }
    ASSERT_TRUE(settle());
    EXPECT_GE(lit.size(), 3u) << "entries the bar went to";
    EXPECT_GE(frames() - beforeBar, 10);
    EXPECT_LE(test::windowParts().renderer.scenesDrawn() - scenes, 1) << "the scene was drawn again under the moving bar";

    // The scene put back shows what drawing it shows.
    scenes = test::windowParts().renderer.scenesDrawn();
    const auto drawn = frameDrawnAnew();
    const auto copied = frameNow();
    EXPECT_EQ(test::windowParts().renderer.scenesDrawn(), scenes + 1);
    EXPECT_TRUE(copied == drawn) << "the scene's copy differs from the scene";

    // Reflections off, chosen in the Graphics menu: the next frame draws the scene without
    // the mirror image, and the frames after it put that one back.
    test::windowParts().menus.openMenu("Graphics");
    ASSERT_TRUE(settle());
    int y = 0;
    const MenuItem* reflections = nullptr;
    for (; y < 600 && !reflections; y += 2) {
        const MenuItem* item = test::windowParts().menus.itemAt(300, y, 800, 600);
        if (item && item->label() == "Reflections") reflections = item;
    }
    ASSERT_NE(reflections, nullptr);
    y += 4;
    send(test::motion(300, y), 300, y);
    loop.turn(*client);
    ASSERT_TRUE(settle());
    const auto withMirror = frameNow();
    scenes = test::windowParts().renderer.scenesDrawn();
    send(test::click(300, y), 300, y);
    for (int i = 0; i < 100 && settings().reflections; ++i) loop.turn(*client);
    ASSERT_FALSE(settings().reflections);
    ASSERT_TRUE(settle());
    EXPECT_GE(test::windowParts().renderer.scenesDrawn() - scenes, 1);
    const auto fromCopy = frameNow();
    const auto withoutMirror = frameDrawnAnew();
    EXPECT_TRUE(fromCopy == withoutMirror) << "a scene from before the change was put back";
    EXPECT_FALSE(withoutMirror == withMirror) << "the mirror image is still drawn";
}

// The pointer moving within one square, nothing held: nothing on the screen changes, so no
// frame is drawn; the scene's copy is the same picture as drawing it. Onto the next square, it
// is drawn again (the square is lit).
TEST_F(FramePacingGLTest, APointerMovingWithinASquareTakesNoFrame) {
    test::windowParts().menus.closeMenus();
    ASSERT_TRUE(settle());
    // Where the middles of e5 and f5 show (empty squares, and no piece stands before them).
    double ex = 0, ey = 0, fx = 0, fy = 0;
    projectToWindow(test::windowParts().view, 4.5, 0, -4.5, ex, ey);
    projectToWindow(test::windowParts().view, 5.5, 0, -4.5, fx, fy);
    const auto moveTo = [this](int x, int y) {
        send(test::motion(x, y), x, y);
        loop.turn(*client);
        ASSERT_TRUE(settle());
    };
    moveTo(int(ex), int(ey));
    ASSERT_EQ(test::windowParts().view.hoveredSquare, Square(4, 4));
    const long scenes = test::windowParts().renderer.scenesDrawn();
    const long before = frames();
    for (int d = 1; d <= 6; ++d) moveTo(int(ex) + d, int(ey) + d / 2);
    EXPECT_EQ(test::windowParts().view.hoveredSquare, Square(4, 4));
    EXPECT_EQ(frames() - before, 0) << "a motion within e5 drew a frame";
    EXPECT_LE(test::windowParts().renderer.scenesDrawn() - scenes, 1) << "the scene was drawn again for motions within e5";
    // The window shows the frame drawn anew.
    expectWindowShowsAWholeFrame();

    // Onto f5: lit, so drawn.
    const long beforeF5 = test::windowParts().renderer.scenesDrawn();
    moveTo(int(fx), int(fy));
    EXPECT_EQ(test::windowParts().view.hoveredSquare, Square(5, 4));
    EXPECT_GT(test::windowParts().renderer.scenesDrawn(), beforeF5);

    // A white piece held (at e2's middle the pointer takes the piece drawn there): it follows
    // every motion, within a square too.
    double px = 0, py = 0;
    projectToWindow(test::windowParts().view, 4.5, 0, -1.5, px, py);
    moveTo(int(px), int(py));
    const Square under = test::windowParts().view.hoveredSquare;
    ASSERT_LE(under.rank, 1);
    send(test::click(int(px), int(py)), int(px), int(py));
    loop.turn(*client);
    ASSERT_TRUE(settle());
    ASSERT_EQ(test::windowParts().input.held(), under);
    moveTo(int(ex), int(ey));
    for (int d = 1; d <= 3; ++d) {
        const long held = test::windowParts().renderer.scenesDrawn();
        moveTo(int(ex) + d, int(ey));
        EXPECT_GT(test::windowParts().renderer.scenesDrawn(), held) << "the held piece did not follow motion " << d;
    }
}

}  // namespace
