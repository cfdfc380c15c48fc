// The background drawn from its copy gives the same frame as drawing the far quad itself,
// pixel for pixel, with the real board, pieces and pictures, the mirror image and the
// shadows, the "Thinking" caption and the main menu open or closed; at another camera angle,
// and after a change of video mode, whose new size the copy follows. So does a frame that
// puts back the copy of the last scene and draws only the caption and the menu over it, and
// one drawn and shown only within the caption's box.
#include "render/BackgroundCache.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/MotionArea.h"
#include "render/PartialPresent.h"
#include "render/PictureCopy.h"
#include "render/RenderSwitches.h"
#include "render/Scene.h"
#include "render/SceneCopy.h"
#include "render/StillLayers.h"
#include "render/Texture.h"
#include "render/WindowCopy.h"
#include "render/Tween.h"
#include "platform/SoundCue.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Game.h"
#include "rules/Notation.h"
#include "tests/support/GameFont.h"
#include "tests/support/GLWindow.h"
#include "tests/support/WindowImage.h"
#include "ui/FrameRenderer.h"
#include "ui/FontRegistry.h"
#include "ui/MenuBuilder.h"
#include "ui/MenuSystem.h"
#include "ui/SceneCaption.h"
#include "tests/support/SourceDir.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace tarn {
namespace {

using Image = std::vector<std::uint8_t>;

std::uint32_t fakeNow = 100000;
std::uint32_t fakeClock() { return fakeNow; }

class DrawingPathGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        buildAttackTables();
        setupGL();
        resizeGL(width_, height_);
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        ASSERT_EQ(chdir(tarn::test::sourceDir().c_str()), 0);  // the pieces and the board read ../ or art/
        const bool loaded = pieces_.load() && board_.load();
        ASSERT_EQ(chdir(cwd), 0);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(background_.load(tarn::test::sourceDir() + "/art/back.jpg"));
        ASSERT_TRUE(panel_.load(tarn::test::sourceDir() + "/art/menu.jpg"));
        ASSERT_TRUE(test::addGameFont());
        pieces_.createGL();
        board_.createGL();
        background_.upload();
        panel_.upload();
        // The main menu, opened and settled: its fades run on a clock of our own.
        Tween::setClock(fakeClock);
        setCuesEnabled(false);
        ASSERT_TRUE(builder_.build(menus_, {}));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        menus_.showMenus();
        fakeNow += 1000;
        // The first frames settle what a frame leaves for the next (the menu's fades end,
        // the last picture stays bound), as they do in the game before anyone looks.
        for (int i = 0; i < 2; ++i) (void)frame(false, true);
    }
    void TearDown() override {
        renderSwitches() = {};
        menus_.destroyGL();
        renderer_.destroyGL();
        pieces_.destroyGL();
        board_.destroyGL();
        background_.destroyGL();
        panel_.destroyGL();
        Tween::setClock(nullptr);
        GLTest::TearDown();
    }

    // The drawing paths that give the same frame in less time, and the frame before them.
    struct Paths {
        bool batchedBoard, maskedOutline, panelCopy;
        bool squaresCopy;
        bool stillLayers;
        bool underlay = false;  // the background in the mirror image's copy (with stillLayers)
        bool blit = false;      // colour copies put back by a blit rather than a quad
    };
    static constexpr Paths fastest{false, true, true, true, true, true, true};
    static constexpr Paths before{false, false, false, false, false, false, false};
    static void setPaths(const Paths& p) {
        renderSwitches().squaresCopy = p.squaresCopy;
        renderSwitches().batchedBoard = p.batchedBoard;
        renderSwitches().mirrorOutlineMasked = p.maskedOutline;
        renderSwitches().panelCopy = p.panelCopy;
        renderSwitches().stillLayers = p.stillLayers;
        renderSwitches().underlay = p.underlay;
        renderSwitches().blit = p.blit;
    }

    // Each faster path alone and all together against the frame before them, menu closed
    // and open; three times, since copies are made in the first or second frame.
    void expectFasterPathsSame() {
        Paths squares = before, layers = before;
        squares.squaresCopy = true;
        layers.stillLayers = true;
        Paths underlay = layers;
        underlay.underlay = true;
        Paths quads = fastest;
        quads.blit = false;
        const struct {
            const char* name;
            Paths paths;
        } cases[] = {{"outline masked", {false, true, false, false, false}},
                     {"panel copy", {false, false, true, false, false}},
                     {"squares from their copy", squares},
                     {"mirror image and shadows' outline from their copies", layers},
                     {"the background in the mirror image's copy", underlay},
                     {"all kept, copies put back as quads", quads},
                     {"all kept", fastest}};
        for (bool menu : {false, true}) {
            setPaths(before);
            menus_.destroyGL();
            const Image straight = frame(true, menu);
            for (const auto& c : cases) {
                setPaths(c.paths);
                for (int round = 0; round < 3; ++round) {
                    SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(round + 1) + ", " +
                                 (menu ? "menu open" : "menu closed"));
                    expectSame(straight, frame(true, menu));
                    // The squares' copy is made by the second frame with the camera still
                    // at the latest (at once when the camera was already still).
                    if (round == 2 || !c.paths.squaresCopy) {
                        EXPECT_EQ(board_.drewFromCopy(), c.paths.squaresCopy);
                    }
                    // The layers are copied in the second frame and put back from the third.
                    if (round == 2 || !c.paths.stillLayers) {
                        EXPECT_EQ(renderer_.stillLayers().mirrorFromCopy(), c.paths.stillLayers);
                        EXPECT_EQ(renderer_.stillLayers().shadowsFromCopy(), c.paths.stillLayers);
                    }
                    // The background comes with the mirror image from the frame that copies it.
                    if (round > 0 || !c.paths.underlay) {
                        EXPECT_EQ(renderer_.stillLayers().backgroundDrawn(), c.paths.underlay);
                        EXPECT_EQ(renderer_.stillLayers().baseDrawn(), c.paths.underlay && !c.paths.batchedBoard);
                        EXPECT_EQ(renderer_.stillLayers().shadowsDrawn(), c.paths.underlay && !c.paths.batchedBoard);
                        // A few pixels at the board's far edge, not the mirror image's thousands.
                        if (c.paths.underlay) {
                            EXPECT_LT(renderer_.stillLayers().coverBeyondBoard(), 100u);
                        }
                    }
                }
                // The next case makes its own copies.
                menus_.destroyGL();
                renderer_.destroyGL();
            }
        }
        setPaths(fastest);
    }

    void expectSame(const Image& straight, const Image& faster) {
        ASSERT_EQ(faster.size(), straight.size());
        long differing = 0;
        for (std::size_t i = 0; i < straight.size(); i += 4) {
            const bool d = straight[i] != faster[i] || straight[i + 1] != faster[i + 1] || straight[i + 2] != faster[i + 2];
            if (d && differing < 3) {
                ADD_FAILURE() << "pixel " << i / 4 % width_ << ", " << i / 4 / width_ << ": before "
                              << int(straight[i]) << " " << int(straight[i + 1]) << " " << int(straight[i + 2])
                              << ", faster " << int(faster[i]) << " " << int(faster[i + 1]) << " " << int(faster[i + 2]);
            }
            differing += d;
        }
        EXPECT_EQ(differing, 0) << "pixels that differ from the frame drawn before";
    }

    // One game frame as the application draws it, with Reflections, Shadows and the
    // coordinates on, the caption at a fixed strength and the menu when asked for, read from the window.
    // With `fromCopy` the scene is put back from the renderer's copy when it holds one; every scene
    // drawn is saved there.
    Image frame(bool copy, bool menu, bool fromCopy = false) {
        renderSwitches().backgroundCopy = copy;
        pieces_.step(game_);
        board_.step();
        menus_.step();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        FrameSnapshot f;
        f.view = view_;
        f.game = game_;
        f.options.moveHints = false;
        f.sceneStill = true;  // every scene drawn is kept
        f.sceneChanged = !fromCopy;
        f.thinking = caption_;
        f.menus = menu;
        renderer_.draw(f, {&board_, &pieces_, &background_, &panel_, &menus_, nullptr, nullptr});
        restored_ = renderer_.sceneRestored();
        if (!restored_) camera_ = *renderer_.sceneCamera();
        return test::GLWindow::readRegion(0, 0, width_, height_);
    }

    // The copy against the far quad, menu closed and open; twice, since the first frame with
    // the copy makes it.
    void expectSameFrames() {
        ASSERT_EQ(menus_.state(), MenuSystem::Shown);
        for (bool menu : {false, true}) {
            const Image straight = frame(false, menu);
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(std::string(round == 0 ? "copy made, " : "copy kept, ") + (menu ? "menu open" : "menu closed"));
                const Image faster = frame(true, menu);
                ASSERT_EQ(faster.size(), straight.size());
                long differing = 0;
                for (std::size_t i = 0; i < straight.size(); i += 4) {
                    const bool d = straight[i] != faster[i] || straight[i + 1] != faster[i + 1] ||
                                   straight[i + 2] != faster[i + 2];
                    if (d && differing < 3) {
                        ADD_FAILURE() << "pixel " << i / 4 % width_ << ", " << i / 4 / width_ << ": straight "
                                      << int(straight[i]) << " " << int(straight[i + 1]) << " " << int(straight[i + 2])
                                      << ", faster " << int(faster[i]) << " " << int(faster[i + 1]) << " "
                                      << int(faster[i + 2]);
                    }
                    differing += d;
                }
                EXPECT_EQ(differing, 0) << "pixels that differ from drawing straight into the window";
            }
        }
    }

    int width_ = test::GLWindow::width, height_ = test::GLWindow::height;
    float caption_ = 0.6f;  // the "Thinking" caption's pulse: its alpha, and one less its green and blue
    BasicSet pieces_;
    GraniteTheme board_;
    Texture background_, panel_;
    MenuBuilder builder_;
    MenuSystem menus_;
    Game game_;
    View view_;
    FrameRenderer renderer_;
    bool restored_ = false;  // the last frame's scene came from the renderer's copy
    SceneCamera camera_;     // what the last scene drawn was seen through
};

TEST_F(DrawingPathGLTest, TheCopiedBackgroundDrawsTheSameFrame) {
    // The frame is not a black one: a fault that drew nothing would pass otherwise.
    const Image straight = frame(false, true);
    long lit = 0;
    for (std::size_t i = 0; i < straight.size(); i += 4) lit += straight[i] + straight[i + 1] + straight[i + 2] > 0;
    EXPECT_GT(lit, long(straight.size() / 4 / 2));
    expectSameFrames();
    // The board turned and tilted: the background shows elsewhere.
    view_.yaw = 37;
    view_.pitch = -25;
    expectSameFrames();
}

// While only "Thinking" pulses, the game puts the last scene back and draws the caption and
// the menus over it.
TEST_F(DrawingPathGLTest, TheSceneCopyUnderTheCaptionAndMenuDrawsTheSameFrame) {
    view_.yaw = -15;
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    const bool drawingIntoFramebuffer = framebuffer != 0;
    for (bool blit : {true, false}) {
        renderSwitches().blit = blit;
        for (bool menu : {false, true}) {
            SCOPED_TRACE(std::string(menu ? "menu open" : "menu closed") + (blit ? ", blitted" : ", as a quad"));
            const Image drawn = frame(true, menu);
            ASSERT_TRUE(renderer_.sceneCopy().saved());
            for (int i = 0; i < 2; ++i) {  // the copy is kept
                EXPECT_TRUE(frame(true, menu, true) == drawn);
                EXPECT_TRUE(restored_);
                // Blitted into sdl12-compat's framebuffer object, drawn as a quad into the
                // window's own buffer (classic SDL).
                EXPECT_EQ(renderer_.sceneCopy().blitted(), blit && drawingIntoFramebuffer);
            }
        }
    }
    EXPECT_TRUE(renderer_.sceneCopy().blits()) << "Mesa offers framebuffer objects on both providers";
    renderSwitches().blit = true;
    // A copy of another size is not put back.
    renderer_.sceneCopy().save();
    glViewport(0, 0, 640, 480);
    EXPECT_FALSE(renderer_.sceneCopy().restore());
    glViewport(0, 0, width_, height_);
}

// While only "Thinking" pulses, the main loop draws the frame within the caption's box and
// shows only the box (PartialPresent): the window then shows what a whole frame would, with the
// menu open or closed.
TEST_F(DrawingPathGLTest, TheCaptionsBoxShownAloneGivesTheWindowOfAWholeFrame) {
    PartialPresent present;
    present.refresh(width_, height_);
    ASSERT_TRUE(present.available()) << "Xvfb's GLX offers GLX_MESA_copy_sub_buffer on both providers";
    view_.yaw = -15;
    for (bool menu : {false, true}) {
        SCOPED_TRACE(menu ? "menu open" : "menu closed");
        caption_ = 0.3f;
        (void)frame(true, menu, true);
        SDL_GL_SwapBuffers();
        const Image earlier = test::readWindowImage(width_, height_);
        caption_ = 0.9f;
        const PixelBox box = sceneCaptionArea("Thinking");
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
        (void)frame(true, menu, true);
        glDisable(GL_SCISSOR_TEST);
        EXPECT_TRUE(restored_);
        EXPECT_TRUE(present.show(box));
        const Image part = test::readWindowImage(width_, height_);
        (void)frame(true, menu, true);
        SDL_GL_SwapBuffers();
        const Image whole = test::readWindowImage(width_, height_);
        ASSERT_EQ(whole.size(), std::size_t(width_) * height_ * 4);
        expectSame(whole, part);
        // The pulse changed the caption, and nothing outside its box.
        long changed = 0, outside = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t i = (std::size_t(y) * width_ + x) * 4;
                if (earlier[i] == whole[i] && earlier[i + 1] == whole[i + 1] && earlier[i + 2] == whole[i + 2]) continue;
                ++changed;
                outside += x < box.x || x >= box.x + box.width || y < box.y || y >= box.y + box.height;
            }
        }
        EXPECT_GT(changed, 500);
        EXPECT_EQ(outside, 0);
    }
}

// While pieces slide or sink by themselves, the main loop draws and shows only the box that
// they, their mirror image and their shadows can change (MotionArea.h). Every pixel that
// changes lies in that box, and the window then shows what a whole frame would, with the
// menu open or closed. Two parts drawn at one moment of the clock (a trace like the one
// before, when the layers would be copied) leave the copies to the whole frames.
TEST_F(DrawingPathGLTest, PiecesMovingByThemselvesChangeOnlyTheirBoxAndItShowsAWholeFrame) {
    PartialPresent present;
    present.refresh(width_, height_);
    ASSERT_TRUE(present.available()) << "Xvfb's GLX offers GLX_MESA_copy_sub_buffer on both providers";
    const struct {
        const char* name;
        const char* fen;
        const char* move;  // played and slid; empty: the piece raised sinks instead
        Square raised;     // raised under the pointer first (the mover starts from its height)
        double yaw, pitch;
    } cases[] = {
        {"a knight's move", startFen.data(), "Nf3", Square(), 0, 0},
        {"a raised knight's move", startFen.data(), "Nc3", Square(1, 0), 180, -22},
        {"castling", "r3k2r/pppq1ppp/2npbn2/4p3/2B1P3/2NP1N2/PPPQ1PPP/R3K2R w KQkq - 0 1", "O-O-O", Square(), -30, 10},
        {"a pawn taken in passing", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "exd6", Square(), 20, -15},
        {"a promotion that takes", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "axb8=Q", Square(), 0, 30},
        {"a long diagonal", "4k3/8/8/8/8/8/8/B3K3 w - - 0 1", "Bh8", Square(), 45, 0},
        {"a raised pawn sinking", startFen.data(), "", Square(4, 1), 0, 0},
    };
    for (const auto& c : cases) {
        const FenResult set = readFen(c.fen);
        ASSERT_TRUE(set.ok()) << c.name;
        game_.setUp(set.position, set.toMove, 0, 1);
        view_.yaw = c.yaw;
        view_.pitch = c.pitch;
        for (bool menu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (menu ? ", menu open" : ", menu closed"));
            // What the event before the animation shows: a whole frame.
            fakeNow += 1000;
            pieces_.hover(game_, Square(-1, -1));
            (void)frame(true, menu);
            if (c.raised.onBoard()) pieces_.hover(game_, c.raised);  // raised at once
            if (c.move[0]) {
                const MoveReading read = readMove(game_.board(), game_.sideToMove(), c.move);
                ASSERT_TRUE(read.error.empty()) << read.error;
                const Position earlier = game_.board();
                game_.makeMove(read.move);
                pieces_.animateMove(earlier, read.move);
            } else {
                pieces_.hover(game_, Square(7, 4));  // sinking from now
            }
            ASSERT_TRUE(pieces_.animating());
            (void)frame(true, menu);
            SDL_GL_SwapBuffers();
            const Image first = test::readWindowImage(width_, height_);
            int steps = 0;
            long changedInAll = 0;
            while (pieces_.animating()) {
                ASSERT_LT(++steps, 30) << "the animation ends";
                const std::optional<BoardBox> area = pieces_.movingArea(game_);
                ASSERT_TRUE(area.has_value());
                const std::optional<PixelBox> box = windowBoxOf(*area, camera_, true, true);
                ASSERT_TRUE(box.has_value());
                fakeNow += 45;
                for (int twice = 0; twice < 2; ++twice) {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(box->x, box->y, box->width, box->height);
                    (void)frame(true, menu);
                    glDisable(GL_SCISSOR_TEST);
                    EXPECT_TRUE(present.show(*box));
                }
                const Image part = test::readWindowImage(width_, height_);
                (void)frame(true, menu);
                SDL_GL_SwapBuffers();
                const Image whole = test::readWindowImage(width_, height_);
                ASSERT_EQ(whole.size(), std::size_t(width_) * height_ * 4);
                expectSame(whole, part);
                long outside = 0;
                for (int y = 0; y < height_; ++y) {
                    for (int x = 0; x < width_; ++x) {
                        const std::size_t i = (std::size_t(y) * width_ + x) * 4;
                        if (first[i] == whole[i] && first[i + 1] == whole[i + 1] && first[i + 2] == whole[i + 2]) continue;
                        ++changedInAll;
                        const bool out = x < box->x || x >= box->x + box->width || y < box->y || y >= box->y + box->height;
                        if (out && outside++ < 3) ADD_FAILURE() << "pixel " << x << ", " << y << " changed outside the box";
                    }
                }
                EXPECT_EQ(outside, 0);
                // A small part of the window for a short move; a whole-board move may take most of it.
                if (c.move[0] == 'N' || !c.move[0]) {
                    EXPECT_LT(std::int64_t(box->width) * box->height, std::int64_t(width_) * height_ / 4);
                }
            }
            EXPECT_GT(steps, 3);
            EXPECT_GT(changedInAll, 1000) << "the pieces moved";
            game_.setUp(set.position, set.toMove, 0, 1);  // the same move again with the menu open
        }
    }
}

// The mirror's outline marked with the colour masked, and the menu panel, the board's squares
// and the still layers from their copies give the frame drawn before them, with a highlighted
// square, at two camera angles.
TEST_F(DrawingPathGLTest, TheFasterDrawingPathsDrawTheSameFrame) {
    board_.hover(Square(4, 1));
    board_.hover(Square(3, 2));  // e2 fades (on a clock that stands still), d3 is lit
    ASSERT_NE(board_.highlightLevel(Square(4, 1)), 0);
    expectFasterPathsSame();
    view_.yaw = 37;
    view_.pitch = -25;
    expectFasterPathsSame();
}

// While the panel fades in, its copy blended by the panel's opacity as a constant gives, at
// every step, the frame that modulating and blending by each fragment's alpha gives, and the
// frame the picture itself gives.
TEST_F(DrawingPathGLTest, ThePanelFadingInDrawsTheSameFramesFromItsCopy) {
    setPaths(fastest);
    menus_.closeMenus();
    fakeNow += 1000;
    for (int i = 0; i < 2; ++i) (void)frame(true, menus_.isVisible());
    ASSERT_FALSE(menus_.isVisible());
    const Image closed = frame(true, false);
    menus_.showMenus();
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("40 ms steps into the fade: " + std::to_string(step + 1));
        fakeNow += 40;
        (void)frame(true, true);  // the fade's value for this moment, drawn by the frames below
        ASSERT_EQ(menus_.state(), MenuSystem::Opening);
        renderSwitches().panelCopy = false;
        const Image straight = frame(true, true);
        renderSwitches().panelCopy = true;
        renderSwitches().constantBlend = false;
        const Image modulated = frame(true, true);
        EXPECT_FALSE(menus_.panelBlendedAsConstant());
        renderSwitches().constantBlend = true;
        const Image constant = frame(true, true);
        EXPECT_TRUE(menus_.panelBlendedAsConstant()) << "OpenGL 1.4 has glBlendColor, and the copy is opaque";
        expectSame(straight, constant);
        expectSame(modulated, constant);
        EXPECT_FALSE(constant == closed);
    }
}

// The copied layers are put back only while the pieces, the camera and the light are as they
// were: a move, a piece held at the pointer, a lifted piece and a turned board each give the
// frame drawn straight, and the copies are made again once the change has held for a frame.
TEST_F(DrawingPathGLTest, TheCopiedLayersFollowEveryChangeOfThePiecesAndTheCamera) {
    setPaths(fastest);
    const auto straightFrame = [this] {
        renderSwitches().stillLayers = false;
        const Image image = frame(true, false);
        renderSwitches().stillLayers = true;
        return image;
    };
    const auto expectFollows = [&](const char* change) {
        SCOPED_TRACE(change);
        const Image straight = straightFrame();
        const Image first = frame(true, false);
        EXPECT_FALSE(renderer_.stillLayers().mirrorFromCopy());
        EXPECT_FALSE(renderer_.stillLayers().shadowsFromCopy());
        expectSame(straight, first);
        (void)frame(true, false);  // held for a frame: copied again
        const Image kept = frame(true, false);
        EXPECT_TRUE(renderer_.stillLayers().mirrorFromCopy());
        EXPECT_TRUE(renderer_.stillLayers().shadowsFromCopy());
        expectSame(straight, kept);
    };
    for (int i = 0; i < 3; ++i) (void)frame(true, false);
    ASSERT_TRUE(renderer_.stillLayers().mirrorFromCopy());
    const Image start = frame(true, false);

    // 1. e4: the pawn stands elsewhere, its mirror image and shadow with it.
    const Square e2(4, 1), e4(4, 3);
    game_.makeMove(Move(e2, e4, game_.board().pieceAt(e2)));
    expectFollows("after e4");
    EXPECT_FALSE(frame(true, false) == start);
    // 2. A black knight held at the pointer, half-clear above the board.
    pieces_.select(Square(6, 7));
    pieces_.setPointer(5.5f, -5.5f);
    expectFollows("knight held");
    pieces_.deselect();
    // 3. A black pawn raised under the pointer (the lift is at once, with no fade).
    pieces_.hover(game_, Square(3, 6));
    ASSERT_EQ(pieces_.lifted(), Square(3, 6));
    expectFollows("pawn raised");
    // 4. The board turned a little: camera and light move.
    view_.yaw += 3;
    expectFollows("board turned");
}

TEST_F(DrawingPathGLTest, AfterAChangeOfVideoModeTheCopyFollowsTheNewSize) {
    (void)frame(true, true);  // the copies made at 800 x 600
    ASSERT_TRUE(renderer_.backgroundCache().ready());
    // The objects deleted and made again around the change, as the application does; at
    // 1024 x 768 the panel's edges fall inside pixels.
    menus_.destroyGL();
    renderer_.destroyGL();
    pieces_.destroyGL();
    board_.destroyGL();
    ASSERT_NE(SDL_SetVideoMode(1024, 768, 16, SDL_OPENGL), nullptr);
    width_ = 1024, height_ = 768;
    resizeGL(width_, height_);
    setupGL();
    pieces_.createGL();
    board_.createGL();
    (void)frame(false, true);
    expectSameFrames();
    expectFasterPathsSame();
    ASSERT_NE(SDL_SetVideoMode(test::GLWindow::width, test::GLWindow::height, 16, SDL_OPENGL), nullptr);
    glViewport(0, 0, test::GLWindow::width, test::GLWindow::height);
}

}  // namespace
}  // namespace tarn
