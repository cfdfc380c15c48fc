// Every frame the renderer draws in less than a whole plain frame gives the window the pixels
// of the whole plain frame: one table of states (menu closed and open, lit and fading squares,
// a piece lifting and sinking, a slide, a held piece, the promotion row, the captions) at each
// camera angle, each drawn as the game draws it (the frame before drawn, then this one within
// the box FrameRenderer::changedArea gives, or whole over the kept layers) against the frame
// drawn whole with nothing kept. The clipped frame is drawn over the frame before in the same
// back buffer, which is what the window shows once the box is copied to it; so equal whole
// windows also prove that nothing changed outside the box.
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/PromotionPanel.h"
#include "render/RenderSwitches.h"
#include "render/Texture.h"
#include "render/Tween.h"
#include "platform/SoundCue.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Game.h"
#include "rules/MoveTargets.h"
#include "rules/Notation.h"
#include "tests/support/GameFont.h"
#include "tests/support/GLWindow.h"
#include "tests/support/SourceDir.h"
#include "ui/FrameRenderer.h"
#include "ui/MenuBuilder.h"
#include "ui/MenuSystem.h"
#include "ui/MoveListPanel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarn {
namespace {

using Image = std::vector<std::uint8_t>;

std::uint32_t fakeNow = 100000;
std::uint32_t fakeClock() { return fakeNow; }

class FramePixelsGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        buildAttackTables();
        setupGL();
        resizeGL(width_, height_);
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        ASSERT_EQ(chdir(test::sourceDir().c_str()), 0);  // the pieces and the board read ../ or art/
        const bool loaded = pieces_.load() && board_.load();
        ASSERT_EQ(chdir(cwd), 0);
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(background_.load(test::sourceDir() + "/art/back.jpg"));
        ASSERT_TRUE(panel_.load(test::sourceDir() + "/art/menu.jpg"));
        ASSERT_TRUE(test::addGameFont());
        pieces_.createGL();
        board_.createGL();
        background_.upload();
        panel_.upload();
        Tween::setClock(fakeClock);
        setCuesEnabled(false);
        ASSERT_TRUE(builder_.build(menus_, {}));
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const char* moves[] = {"e4", "e5", "Nf3", "Nc6"};
        for (int i = 0; i < 4; ++i) moveList_.add({i / 2 + 1, i % 2 ? Black : White, moves[i]});
    }
    void TearDown() override {
        renderSwitches() = {};
        menus_.destroyGL();
        kept_.destroyGL();
        plain_.destroyGL();
        pieces_.destroyGL();
        board_.destroyGL();
        background_.destroyGL();
        panel_.destroyGL();
        Tween::setClock(nullptr);
        GLTest::TearDown();
    }

    // The frame as the game fills one from what the objects show now.
    FrameSnapshot snapshot() {
        pieces_.step(game_);
        board_.step();
        menus_.step();
        FrameSnapshot f;
        f.width = width_;
        f.height = height_;
        f.view = view_;
        f.game = game_;
        f.pieces = pieces_.poses(game_);
        f.marks = board_.marks();
        f.sceneStill = !pieces_.animating() && !board_.animating();
        f.thinking = thinking_;
        f.caption = caption_;
        f.moveList = true;
        f.menuOpacity = menus_.opacity();
        f.menus = menus_.isVisible();
        f.menusMoved = menusMoved_ || menus_.animating();
        f.promotionRow = promotion_.isOpen();
        if (pieces_.selected().onBoard()) f.moveHints = legalTargets(game_.board(), game_.sideToMove(), pieces_.selected());
        return f;
    }
    FrameParts parts() { return {&board_, &pieces_, &background_, &panel_, &menus_, &moveList_, &promotion_}; }

    // One frame on the back buffer, within `part` if given (over what the buffer held), read
    // back whole.
    Image draw(FrameRenderer& renderer, const FrameSnapshot& f, const std::optional<PixelBox>& part = std::nullopt) {
        if (part) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(part->x, part->y, part->width, part->height);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        renderer.draw(f, parts(), part);
        glDisable(GL_SCISSOR_TEST);
        return test::GLWindow::readRegion(0, 0, width_, height_);
    }

    long differing(const Image& a, const Image& b) {
        long n = 0;
        for (std::size_t i = 0; i < a.size(); i += 4) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }
    void expectSame(const Image& plain, const Image& drawn) {
        ASSERT_EQ(drawn.size(), plain.size());
        long shown = 0, n = 0;
        for (std::size_t i = 0; i < plain.size(); i += 4) {
            const bool d = plain[i] != drawn[i] || plain[i + 1] != drawn[i + 1] || plain[i + 2] != drawn[i + 2];
            if (d && shown++ < 3) {
                ADD_FAILURE() << "pixel " << i / 4 % width_ << ", " << i / 4 / width_ << ": whole " << int(plain[i])
                              << " " << int(plain[i + 1]) << " " << int(plain[i + 2]) << ", drawn "
                              << int(drawn[i]) << " " << int(drawn[i + 1]) << " " << int(drawn[i + 2]);
            }
            n += d;
        }
        EXPECT_EQ(n, 0) << "pixels that differ from the whole frame";
    }

    // How the frame after `before` was drawn.
    enum class Drawn { InPart, WholeOverKeptScene, Whole };
    struct Case {
        const char* name;
        std::function<void()> before, after;
        Drawn drawn;
    };

    // The case's frame before, drawn as the game would (whole), then its frame after drawn as
    // the game draws it, against the frame after drawn whole with nothing kept.
    void check(const Case& c) {
        SCOPED_TRACE(c.name);
        resetObjects();
        c.before();
        const FrameSnapshot before = snapshot();
        kept_.destroyGL();  // what the frame before was drawn over is its own business
        (void)draw(kept_, before);
        (void)draw(kept_, before);  // now kept where it can be
        const Image shownBefore = draw(kept_, before);
        c.after();
        const FrameSnapshot after = snapshot();
        const std::optional<PixelBox> box = kept_.changedArea(after, parts());
        const Image drawn = box && box->width > 0 ? draw(kept_, after, box) : box ? shownBefore : draw(kept_, after);
        renderSwitches().keptBackground = renderSwitches().keptScene = renderSwitches().keptSquares = false;
        plain_.destroyGL();
        const Image plain = draw(plain_, after);
        renderSwitches() = {};
        expectSame(plain, drawn);
        EXPECT_GT(differing(shownBefore, plain), 50) << "the frame after shows a change";
        switch (c.drawn) {
        case Drawn::InPart:
            ASSERT_TRUE(box.has_value());
            EXPECT_GT(box->width, 0);
            EXPECT_LT(std::int64_t(box->width) * box->height, std::int64_t(width_) * height_ / 2) << "a part of the window";
            break;
        case Drawn::WholeOverKeptScene:
            EXPECT_FALSE(box.has_value());
            EXPECT_TRUE(kept_.sceneRestored());
            break;
        case Drawn::Whole: EXPECT_FALSE(box.has_value()); break;
        }
    }

    void resetObjects() {
        fakeNow += 10000;
        game_.newGame();
        pieces_.stopSlide();
        pieces_.deselect();
        pieces_.setPromotionChoice(false);
        pieces_.hover(game_, Square());
        board_.hover(Square());
        promotion_.close();
        thinking_.reset();
        caption_.reset();
        menusMoved_ = false;
        menus_.closeMenus();
        fakeNow += 10000;
        (void)snapshot();  // every fade and sink has ended
    }
    void openMenu() {
        menus_.showMenus();
        fakeNow += 2000;
        (void)snapshot();
    }
    void play(const char* san) {
        const MoveReading read = readMove(game_.board(), game_.sideToMove(), san);
        ASSERT_TRUE(read.error.empty()) << read.error;
        const Position earlier = game_.board();
        game_.makeMove(read.move);
        pieces_.animateMove(earlier, read.move);
    }

    std::vector<Case> cases() {
        const Square e2('e', 2), e4('e', 4), d3('d', 3), g1('g', 1), b1('b', 1);
        return {
            {"a square lit", [] {}, [this, e4] { board_.hover(e4); }, Drawn::InPart},
            {"a lit square fading as another lights",
             [this, d3] { board_.hover(d3); },
             [this, e4] {
                 board_.hover(e4);
                 fakeNow += 80;
             },
             Drawn::InPart},
            {"a piece lifting as the pointer reaches it",
             [] {},
             [this, e2] {
                 board_.hover(e2);
                 pieces_.hover(game_, e2);
             },
             Drawn::InPart},
            {"a piece sinking as another lifts",
             [this, e2] { pieces_.hover(game_, e2); },
             [this] {
                 pieces_.hover(game_, Square('d', 2));
                 fakeNow += 120;
             },
             Drawn::InPart},
            {"a slide mid-way",
             [this] {
                 play("Nf3");
                 fakeNow += 100;
             },
             [] { fakeNow += 120; },
             Drawn::InPart},
            {"a castling slide ending",
             [this] {
                 for (const char* m : {"e4", "e5", "Nf3", "Nc6", "Bc4", "Bc5"}) play(m);
                 fakeNow += 1000;
                 (void)snapshot();
                 play("O-O");
                 fakeNow += 300;
             },
             [] { fakeNow += 300; },
             Drawn::InPart},
            {"a held piece following the pointer",
             [this, g1] {
                 pieces_.select(g1);
                 pieces_.setPointer(5.5f, -5.5f);
             },
             [this] { pieces_.setPointer(4.2f, -3.1f); },
             Drawn::InPart},
            {"a piece picked up, its targets glowing",
             [] {},
             [this, b1] {
                 pieces_.select(b1);
                 pieces_.setPointer(1.5f, -1.5f);
             },
             Drawn::Whole},
            {"the promotion row", [] {}, [this] { promotion_.open(White, true); }, Drawn::Whole},
            {"\"Thinking\" pulsing",
             [this] { thinking_ = 0.3f; },
             [this] { thinking_ = 0.9f; },
             Drawn::InPart},
            {"a caption shown",
             [] {},
             [this] { caption_ = FrameSnapshot::Caption{"White to move", 1, 0.97f, 0.9f, 0.92f}; },
             Drawn::Whole},
            {"the result replacing \"Thinking\"",
             [this] { thinking_ = 0.5f; },
             [this] {
                 thinking_.reset();
                 caption_ = FrameSnapshot::Caption{"White wins", 1, 0.85f, 0.55f, 0.95f, true};
             },
             Drawn::WholeOverKeptScene},
            {"the main menu opened", [] {}, [this] { openMenu(); }, Drawn::Whole},
            {"the main menu fading in",
             [this] {
                 menus_.showMenus();
                 fakeNow += 40;
             },
             [] { fakeNow += 60; },
             Drawn::WholeOverKeptScene},
            {"the menu's bar moved",
             [this] { openMenu(); },
             [this] {
                 SDL_Event key{};
                 key.type = SDL_KEYDOWN;
                 key.key.keysym.sym = SDLK_DOWN;
                 EXPECT_TRUE(menus_.handleEvent(key));
                 menusMoved_ = true;
                 fakeNow += 60;
             },
             Drawn::WholeOverKeptScene},
            {"\"Thinking\" pulsing under the open menu",
             [this] {
                 openMenu();
                 thinking_ = 0.3f;
             },
             [this] { thinking_ = 0.9f; },
             Drawn::InPart},
            {"a slide under the open menu",
             [this] {
                 openMenu();
                 play("e4");
                 fakeNow += 150;
             },
             [] { fakeNow += 100; },
             Drawn::InPart},
        };
    }

    int width_ = test::GLWindow::width, height_ = test::GLWindow::height;
    BasicSet pieces_;
    GraniteTheme board_;
    Texture background_, panel_;
    MenuBuilder builder_;
    MenuSystem menus_;
    MoveListPanel moveList_;
    PromotionPanel promotion_;
    Game game_;
    View view_;
    std::optional<float> thinking_;
    std::optional<FrameSnapshot::Caption> caption_;
    bool menusMoved_ = false;
    FrameRenderer kept_;   // draws as the game does: boxes and kept layers
    FrameRenderer plain_;  // every frame whole, nothing kept
};

TEST_F(FramePixelsGLTest, EveryFrameDrawnInPartOrOverKeptLayersIsTheWholeFrame) {
    const struct {
        const char* name;
        double yaw, pitch;
    } cameras[] = {{"White's view", 0, 0}, {"Black's view", 180, 0}, {"turned", 37, 10}, {"tilted", -20, minPitch}};
    for (const auto& camera : cameras) {
        SCOPED_TRACE(camera.name);
        view_.yaw = camera.yaw;
        view_.pitch = camera.pitch;
        for (const Case& c : cases()) check(c);
    }
}

// The board's squares are kept once the camera rests and coloured from their layer while it
// stays: a lift over them gives the filtered squares' pixels; a turned camera draws them
// filtered again, and the first box over the board after the turn is drawn whole, keeping them
// for the new camera.
TEST_F(FramePixelsGLTest, TheSquaresFromTheirLayerGiveTheFilteredSquaresAndFollowTheCamera) {
    const auto plain = [this](const FrameSnapshot& f) {
        renderSwitches().keptBackground = renderSwitches().keptScene = renderSwitches().keptSquares = false;
        plain_.destroyGL();
        const Image image = draw(plain_, f);
        renderSwitches() = {};
        return image;
    };
    const auto asTheGameDraws = [this](const FrameSnapshot& f) {
        const std::optional<PixelBox> box = kept_.changedArea(f, parts());
        return std::pair{box, draw(kept_, f, box)};
    };
    resetObjects();
    kept_.destroyGL();
    (void)draw(kept_, snapshot());
    EXPECT_FALSE(kept_.squaresRestored()) << "no frame before with the same camera";
    (void)draw(kept_, snapshot());
    EXPECT_TRUE(kept_.squaresRestored()) << "the camera rested for a frame";

    const struct {
        const char* name;
        double yawBy;
        Square lifted;
        bool inPart, fromLayer;
    } steps[] = {
        {"a pawn lifting over the kept squares", 0, Square('e', 2), true, true},
        {"the board turned", 25, Square('e', 2), false, false},
        {"the first lift after the turn, drawn whole", 0, Square('d', 2), false, true},
        {"the next lift, in part again", 0, Square('c', 2), true, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        view_.yaw += step.yawBy;
        pieces_.hover(game_, step.lifted);
        board_.hover(step.lifted);
        fakeNow += 60;
        const FrameSnapshot f = snapshot();
        const auto [box, drawn] = asTheGameDraws(f);
        EXPECT_EQ(box.has_value(), step.inPart);
        EXPECT_EQ(kept_.squaresRestored(), step.fromLayer);
        expectSame(plain(f), drawn);
    }
}

// After a change of video mode the layers are kept at the new size: at 1024 x 768 (where the
// panel's edges fall inside pixels) the frames of the table give the whole frame still.
TEST_F(FramePixelsGLTest, AtAnotherWindowSizeTheFramesAreTheWholeFrameStill) {
    menus_.destroyGL();
    kept_.destroyGL();
    plain_.destroyGL();
    pieces_.destroyGL();
    board_.destroyGL();
    ASSERT_NE(SDL_SetVideoMode(1024, 768, 16, SDL_OPENGL), nullptr);
    struct Restore {
        ~Restore() {
            SDL_SetVideoMode(test::GLWindow::width, test::GLWindow::height, 16, SDL_OPENGL);
            glViewport(0, 0, test::GLWindow::width, test::GLWindow::height);
        }
    } restore;
    width_ = 1024, height_ = 768;
    resizeGL(width_, height_);
    setupGL();
    pieces_.createGL();
    board_.createGL();
    view_.yaw = -15;
    // Under Xvfb the window keeps its first size, and only its 800 x 600 pixels are kept: the
    // captions at the top lie beyond them.
    for (const Case& c : cases())
        if (std::string(c.name).find("Thinking") == std::string::npos && std::string(c.name) != "a caption shown") check(c);
}

// While the panel fades in, its copy blended by the panel's opacity as a constant gives, at
// every step, the frame that modulating and blending by each fragment's alpha gives, and the
// frame the picture itself gives.
TEST_F(FramePixelsGLTest, ThePanelFadingInDrawsTheSameFramesFromItsCopy) {
    resetObjects();
    (void)draw(kept_, snapshot());
    const Image closed = draw(kept_, snapshot());
    menus_.showMenus();
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE("40 ms steps into the fade: " + std::to_string(step + 1));
        fakeNow += 40;
        const FrameSnapshot f = snapshot();
        ASSERT_EQ(menus_.state(), MenuSystem::Opening);
        renderSwitches().panelCopy = false;
        const Image straight = draw(kept_, f);
        renderSwitches().panelCopy = true;
        renderSwitches().constantBlend = false;
        const Image modulated = draw(kept_, f);
        EXPECT_FALSE(menus_.panelBlendedAsConstant());
        renderSwitches().constantBlend = true;
        const Image constant = draw(kept_, f);
        EXPECT_TRUE(menus_.panelBlendedAsConstant()) << "OpenGL 1.4 has glBlendColor, and the copy is opaque";
        expectSame(straight, constant);
        expectSame(modulated, constant);
        EXPECT_FALSE(constant == closed);
    }
}

// The panel's picture is kept only in a whole frame: a frame drawn within a box (here, once a
// mode change has dropped the layers) filters the picture, and the whole frame after it keeps
// and draws it from its layer, the same pixels.
TEST_F(FramePixelsGLTest, ThePanelsPictureIsKeptOnlyInAWholeFrame) {
    resetObjects();
    openMenu();
    thinking_ = 0.3f;
    (void)draw(kept_, snapshot());
    (void)draw(kept_, snapshot());
    menus_.destroyGL();
    for (const float level : {0.9f, 0.5f}) {
        thinking_ = level;
        const FrameSnapshot f = snapshot();
        const std::optional<PixelBox> box = kept_.changedArea(f, parts());
        ASSERT_TRUE(box.has_value());
        (void)draw(kept_, f, box);
    }
    menusMoved_ = true;
    const FrameSnapshot f = snapshot();
    EXPECT_FALSE(kept_.changedArea(f, parts()).has_value());
    const Image drawn = draw(kept_, f);
    EXPECT_TRUE(menus_.panelBlendedAsConstant()) << "the panel drawn from its layer";
    renderSwitches().keptBackground = renderSwitches().keptScene = renderSwitches().keptSquares = false;
    renderSwitches().panelCopy = false;
    expectSame(draw(plain_, f), drawn);
}

// A frame that changes nothing draws nothing, and the kept scene is put back only while the
// scene is the same: a lifted piece under the open menu brings it back drawn.
TEST_F(FramePixelsGLTest, NothingChangedDrawsNothingAndAChangedSceneIsDrawnAgain) {
    resetObjects();
    openMenu();
    FrameSnapshot f = snapshot();
    (void)draw(kept_, f);
    (void)draw(kept_, f);
    const std::optional<PixelBox> none = kept_.changedArea(snapshot(), parts());
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->width * none->height, 0);
    menusMoved_ = true;
    f = snapshot();
    (void)draw(kept_, f);
    EXPECT_TRUE(kept_.sceneRestored());
    pieces_.hover(game_, Square('e', 2));
    f = snapshot();
    const Image lifted = draw(kept_, f);
    EXPECT_FALSE(kept_.sceneRestored());
    renderSwitches().keptBackground = renderSwitches().keptScene = renderSwitches().keptSquares = false;
    expectSame(draw(plain_, f), lifted);
}

}  // namespace
}  // namespace tarn
