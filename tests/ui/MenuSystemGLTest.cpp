// The menus drawn into a real window with the game's font and panel picture, under a clock
// the tests move by hand: the panel and its heading, the highlight bar and its pulse, and the
// flows that need the shown panel (arrow keys, Escape, pointer, the MenuBack events after a
// new game). The window's OpenGL state is the game's (setupGL), back-face culling included.
#include "ui/MenuSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/Camera.h"
#include "render/Texture.h"
#include "tests/support/GameFont.h"
#include "tests/support/GLWindow.h"
#include "tests/support/MenuEvents.h"
#include "ui/Confirmation.h"
#include "ui/FontRegistry.h"
#include "ui/MenuBuilder.h"
#include "ui/UserEvent.h"
#include "tests/support/SourceDir.h"

namespace tarn {
namespace {

using test::GLWindow;
using test::MenuEvents;
using test::Rgba;

std::uint32_t now = 100000;
std::uint32_t testClock() { return now; }

int brightness(Rgba c) { return c.r + c.g + c.b; }

// FNV-1a of the bytes: frames compared across runs without keeping every picture.
std::uint64_t hashed(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

class MenuSystemGLTest : public test::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_TRUE(MenuEvents::open());
        static const bool fontReady = test::addGameFont();
        ASSERT_TRUE(fontReady);
        ASSERT_TRUE(panel.load(tarn::test::sourceDir() + "/art/menu.jpg"));
        panel.upload();
        setupGL();
        resizeGL(GLWindow::width, GLWindow::height);
        Tween::setClock(testClock);
        ASSERT_TRUE(builder.build(menus, {}));
        MenuEvents::userCodes();
        MenuEvents::cues().clear();
        menus.showMenus();
        settle();
        ASSERT_EQ(menus.state(), MenuSystem::Shown);
    }
    void TearDown() override {
        Tween::setClock(nullptr);
        setCueHook(nullptr);
        panel.destroyGL();
        GLTest::TearDown();
    }

    void frame() {
        menus.step();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        menus.drawMenus(panel, {GLWindow::width, GLWindow::height});
    }
    // Lets every fade and slide run to its end, drawing as the frame cycle would.
    void settle() {
        frame();
        now += 1000;
        frame();
        frame();
    }
    // Hands the event to the menus as the application would; true if they took it.
    bool send(const SDL_Event& e) { return menus.handleEvent(e); }
    // Hands every queued MenuBack to the menus, as the main loop does before the next frame.
    int deliverMenuBacks() {
        int n = 0;
        for (int code : MenuEvents::userCodes()) {
            if (code == MenuBack && send(test::userEvent(code))) ++n;
        }
        return n;
    }
    // From the start of a fade or a slide, a click at (x, y) lands only once a frame has shown
    // the entries with ink: not before the first frame, nor after it (the fade's first instant),
    // but after the second, 16 ms in, as a frame shows the fade as its update before it left it.
    void clickLandsFromTheFirstFrameWithInk(int x, int y, MenuSystem::State during) {
        EXPECT_FALSE(send(test::click(x, y)));
        frame();
        EXPECT_FALSE(send(test::click(x, y))) << "drawn without ink";
        now += 16;
        frame();
        frame();
        ASSERT_EQ(menus.state(), during);
        EXPECT_TRUE(send(test::click(x, y)));
    }
    std::string current() const { return menus.currentItem() ? menus.currentItem()->label() : "(none)"; }
    // Window pixel of overlay point (px, py), y from the top as SDL gives it.
    static int windowX(double px) { return int(px * GLWindow::width + 0.5); }
    static int windowY(double py) { return int((1 - py) * GLWindow::height + 0.5); }
    static Rgba pixelAt(double px, double py) {
        return GLWindow::readPixel(int(px * GLWindow::width), int(py * GLWindow::height));
    }
    // The darkest pixel's brightness in the overlay's box from (x0, y0) to (x1, y1).
    static int darkest(double x0, double y0, double x1, double y1) {
        const int w = int((x1 - x0) * GLWindow::width), h = int((y1 - y0) * GLWindow::height);
        const auto p = GLWindow::readRegion(int(x0 * GLWindow::width), int(y0 * GLWindow::height), w, h);
        int least = 3 * 255;
        for (std::size_t i = 0; i < p.size(); i += 4) least = std::min(least, p[i] + p[i + 1] + p[i + 2]);
        return least;
    }

    Texture panel;
    MenuSystem menus;
    MenuBuilder builder;
};

TEST_F(MenuSystemGLTest, MainMenuShowsPanelHeadingLabelsAndTheBarOverABlackFrame) {
    frame();
    // Outside the panel the frame stays black; inside, the parchment shows at 0.75 opacity.
    EXPECT_EQ(brightness(pixelAt(0.05, 0.5)), 0);
    EXPECT_EQ(brightness(pixelAt(0.95, 0.95)), 0);
    const int parchment = brightness(pixelAt(0.85, 0.3));
    EXPECT_GT(parchment, 300);
    // The heading and the labels are dark ink on it, where the text stands and not beside it.
    EXPECT_LT(darkest(0.13, 0.83, 0.40, 0.88), parchment / 3) << "heading";
    EXPECT_LT(darkest(0.205, 0.67, 0.35, 0.70), parchment * 6 / 10) << "Game Options, at half strength";
    EXPECT_GT(darkest(0.50, 0.60, 0.80, 0.64), parchment * 9 / 10) << "nothing right of the labels";
    // The bar behind the current item (New Game) darkens towards its right end.
    const int barRight = brightness(pixelAt(0.83, 0.76));
    const int barLeft = brightness(pixelAt(0.45, 0.76));
    const int noBar = brightness(pixelAt(0.83, 0.68));
    EXPECT_LT(barRight, noBar * 6 / 10);
    EXPECT_LT(barRight, barLeft);
    EXPECT_GT(noBar, parchment * 9 / 10);
}

TEST_F(MenuSystemGLTest, ArrowKeysWrapAndStepOverSeparatorsAndHiddenItems) {
    EXPECT_TRUE(send(test::keyDown(SDLK_UP)));
    EXPECT_EQ(current(), "Quit") << "up from the first goes to the last, over the gap";
    EXPECT_TRUE(send(test::keyDown(SDLK_DOWN)));
    EXPECT_EQ(current(), "New Game") << "down from the last goes to the first, over the gap";
    EXPECT_FALSE(send(test::keyDown(SDLK_LEFT)));

    builder.addBackToGame(menus);
    send(test::keyDown(SDLK_UP));
    EXPECT_EQ(current(), "Back To Game");
    send(test::keyDown(SDLK_UP));
    EXPECT_EQ(current(), "Quit");

    // Return on "New Game" opens it; a hidden entry is stepped over both ways, so Return can
    // never change it unseen.
    send(test::keyDown(SDLK_DOWN));
    send(test::keyDown(SDLK_DOWN));
    EXPECT_EQ(current(), "New Game");
    EXPECT_TRUE(send(test::keyDown(SDLK_RETURN)));
    settle();
    builder.choices().whiteDifficulty->setHidden(true);
    send(test::keyDown(SDLK_DOWN));
    EXPECT_EQ(menus.currentItem(), builder.choices().blackPlayer);
    send(test::keyDown(SDLK_UP));
    EXPECT_EQ(menus.currentItem(), builder.choices().whitePlayer);
    builder.choices().whiteDifficulty->setHidden(false);
    send(test::keyDown(SDLK_DOWN));
    EXPECT_EQ(menus.currentItem(), builder.choices().whiteDifficulty);
    send(test::keyDown(SDLK_RETURN));
    EXPECT_EQ(builder.choices().whiteDifficulty->currentChoice(), "Expert");
    EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{SetWhiteDifficulty});
}

TEST_F(MenuSystemGLTest, EscapeGoesBackFromASubmenuAndIsLeftToTheAppInTheMainMenu) {
    EXPECT_FALSE(send(test::keyDown(SDLK_ESCAPE)));
    EXPECT_TRUE(MenuEvents::userCodes().empty());

    menus.openMenu("Graphics");
    EXPECT_EQ(menus.state(), MenuSystem::SlidingForward);
    frame();
    now += 199;
    frame();
    EXPECT_EQ(menus.state(), MenuSystem::SlidingForward);
    EXPECT_FALSE(send(test::keyDown(SDLK_ESCAPE))) << "keys wait for the slide to end";
    now += 1;
    frame();
    EXPECT_EQ(menus.state(), MenuSystem::Shown) << "a slide takes 0.2 s";
    EXPECT_TRUE(send(test::keyDown(SDLK_ESCAPE)));
    EXPECT_EQ(menus.history().size(), 2u) << "the menu goes back only when the event arrives";
    EXPECT_EQ(deliverMenuBacks(), 1);
    EXPECT_EQ(menus.state(), MenuSystem::SlidingBack);
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
    EXPECT_EQ(current(), "New Game");
    settle();
    EXPECT_EQ(menus.state(), MenuSystem::Shown);
}

TEST_F(MenuSystemGLTest, ThreeMenuBacksAfterANewGameCloseThePanelFromEitherPlace) {
    auto startNewGame = [&] {
        // The application's part: on StartNewGame, "Back To Game" once and three MenuBack.
        EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{StartNewGame});
        builder.addBackToGame(menus);
        for (int i = 0; i < 3; ++i) postUserEvent(MenuBack);
        EXPECT_EQ(deliverMenuBacks(), 3);
        EXPECT_EQ(menus.state(), MenuSystem::Closing);
        settle();
        EXPECT_EQ(menus.state(), MenuSystem::Hidden);
        EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
    };
    // 1. Main menu, "New Game", "Start New Game".
    send(test::keyDown(SDLK_RETURN));
    settle();
    ASSERT_EQ(menus.history().back(), "New Game");
    for (int i = 0; i < 4; ++i) send(test::keyDown(SDLK_DOWN));
    ASSERT_EQ(current(), "Start New Game");
    send(test::keyDown(SDLK_RETURN));
    startNewGame();

    // 2. "Game Over" (opened while hidden), its "New Game", "Start New Game".
    menus.openMenu("Game Over");
    menus.setTitle("Stalemate");
    menus.showMenus();
    settle();
    ASSERT_EQ(current(), "New Game");
    send(test::keyDown(SDLK_RETURN));
    settle();
    ASSERT_EQ(menus.history(), (std::deque<std::string>{"Tarn Chess", "Game Over", "New Game"}));
    for (int i = 0; i < 4; ++i) send(test::keyDown(SDLK_DOWN));
    send(test::keyDown(SDLK_RETURN));
    startNewGame();
    EXPECT_EQ(menus.menu("Tarn Chess")->items.size(), 7u) << "Back To Game only once";
}

TEST_F(MenuSystemGLTest, AMenuShownAgainHasOnlyItsFirstItemHighlighted) {
    // The main menu's current item keeps its bar while "Game Over" is opened behind the closed
    // panel; going back starts the main menu at its first item, and the old bar fades out.
    send(test::motion(windowX(0.5), windowY(0.68)));
    MenuItem* options = menus.currentItem();
    ASSERT_EQ(options->label(), "Game Options");
    menus.closeMenus();
    settle();
    menus.openMenu("Game Over");
    EXPECT_TRUE(options->isHighlighted());
    menus.showMenus();
    settle();
    ASSERT_TRUE(send(test::userEvent(MenuBack)));  // "Main Menu"
    settle();
    EXPECT_EQ(current(), "New Game");
    EXPECT_FALSE(options->isHighlighted());
    int bars = 0;
    for (const MenuItem* item : menus.menu("Tarn Chess")->items) bars += item->isHighlighted();
    EXPECT_EQ(bars, 1);
}

TEST_F(MenuSystemGLTest, PointerMakesTheItemUnderItCurrentAndTheLeftButtonChoosesIt) {
    const int x = windowX(0.5);
    EXPECT_TRUE(send(test::motion(x, windowY(0.68))));
    EXPECT_EQ(current(), "Game Options");
    MenuItem* options = menus.currentItem();
    EXPECT_TRUE(send(test::motion(x, windowY(0.60))));
    EXPECT_EQ(current(), "Graphics");
    EXPECT_EQ(options->state(), MenuItem::FadingOut);
    // Outside every item: taken, and nothing changes or is chosen.
    EXPECT_TRUE(send(test::motion(windowX(0.95), windowY(0.6))));
    EXPECT_TRUE(send(test::click(windowX(0.95), windowY(0.6))));
    EXPECT_EQ(current(), "Graphics");
    EXPECT_EQ(menus.history().size(), 1u);
    // A drag and the other buttons belong to the board.
    EXPECT_FALSE(send(test::motion(x, windowY(0.68), SDL_BUTTON(SDL_BUTTON_RIGHT))));
    EXPECT_FALSE(send(test::click(x, windowY(0.6), SDL_BUTTON_RIGHT)));
    EXPECT_EQ(current(), "Graphics");
    EXPECT_TRUE(send(test::click(x, windowY(0.6))));
    EXPECT_EQ(menus.history().back(), "Graphics");
    settle();
    // In Graphics a click on "Shadows" flips it with its code.
    send(test::motion(x, windowY(0.68)));
    send(test::click(x, windowY(0.68)));
    EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{ToggleShadows});
    EXPECT_EQ(MenuEvents::cues(), std::vector<std::string>{"click"});
}

TEST_F(MenuSystemGLTest, AClickChoosesTheItemUnderItWhenItsMotionCameDuringTheSlide) {
    // "New Game" opens; the pointer reaches "Start New Game" while the menu still slides in,
    // so the motion goes to the application and "White Player" stays current.
    send(test::keyDown(SDLK_RETURN));
    ASSERT_EQ(menus.state(), MenuSystem::SlidingForward);
    const int x = windowX(0.5), y = windowY(0.45);
    EXPECT_FALSE(send(test::motion(x, y)));
    settle();
    ASSERT_EQ(current(), "White Player");
    MenuItem* white = menus.currentItem();
    EXPECT_TRUE(send(test::click(x, y)));
    EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{StartNewGame});
    EXPECT_EQ(current(), "Start New Game");
    EXPECT_EQ(white->state(), MenuItem::FadingOut);
}

TEST_F(MenuSystemGLTest, BarFadesInWithinAFifthOfASecondAndOutWithinThreeTenths) {
    MenuItem& quit = *menus.menu("Tarn Chess")->items[4];
    quit.highlight();
    frame();
    now += 100;
    frame();
    EXPECT_EQ(quit.state(), MenuItem::FadingIn);
    now += 100;
    frame();
    EXPECT_EQ(quit.state(), MenuItem::Steady);
    quit.unhighlight();
    now += 299;
    frame();
    EXPECT_TRUE(quit.isHighlighted());
    now += 1;
    frame();
    EXPECT_FALSE(quit.isHighlighted());
    EXPECT_EQ(quit.state(), MenuItem::Steady);
}

TEST_F(MenuSystemGLTest, PulseSwellsACopyOfTheBarAndEndsSteady) {
    MenuItem& newGame = *menus.currentItem();
    frame();
    const int before = brightness(pixelAt(0.896, 0.76));  // right of the steady bar's end (0.89)
    newGame.MenuItem::activate();  // the base pulse alone, without opening the menu
    frame();
    // A frame shows the values of the update before it: here those of 0.15 s into the pulse,
    // a copy 1.33 times the bar's size at a third of its strength.
    now += 150;
    frame();
    now += 50;
    frame();
    EXPECT_EQ(newGame.state(), MenuItem::Pulsing);
    const int during = brightness(pixelAt(0.896, 0.76));
    EXPECT_LT(during, before * 9 / 10) << "the swelling copy reaches past the bar";
    now += 200;
    frame();
    EXPECT_EQ(newGame.state(), MenuItem::Steady);
    EXPECT_TRUE(newGame.isHighlighted());
    frame();
    EXPECT_EQ(brightness(pixelAt(0.896, 0.76)), before);
}

// Drawing changes nothing: a frame's menu pass drawn a second time, a few milliseconds of the
// clock later but with no step between, shows the same pixels, and the frames after it are
// those of a run that drew each pass once. The run closes and opens the panel, moves the bar
// to "Graphics" and chooses it (its pulse, and the slide into that menu), each frame 16 ms on.
TEST_F(MenuSystemGLTest, AMenuPassDrawnTwiceShowsTheSameAndChangesNoLaterFrame) {
    const int x = windowX(0.5), graphics = windowY(0.60);
    const auto run = [&](bool twice) {
        now = 500000;
        MenuSystem system;
        MenuBuilder items;
        EXPECT_TRUE(items.build(system, {}));
        system.showMenus();
        std::vector<std::uint64_t> frames;  // each frame's pixels, hashed
        for (int k = 0; k < 90; ++k) {
            now = 500000 + 16 * std::uint32_t(k) - 8;  // the events, between two frames
            if (k == 20) system.closeMenus();
            if (k == 40) system.showMenus();
            if (k == 60) {
                EXPECT_TRUE(system.handleEvent(test::motion(x, graphics)));
            }
            if (k == 70) {
                EXPECT_TRUE(system.handleEvent(test::click(x, graphics)));
            }
            now = 500000 + 16 * std::uint32_t(k);
            system.step();
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (system.isVisible()) system.drawMenus(panel, {GLWindow::width, GLWindow::height});
            const std::vector<std::uint8_t> drawn = GLWindow::readRegion(0, 0, GLWindow::width, GLWindow::height);
            frames.push_back(hashed(drawn));
            if (!twice) continue;
            now += 7;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            if (system.isVisible()) system.drawMenus(panel, {GLWindow::width, GLWindow::height});
            EXPECT_TRUE(GLWindow::readRegion(0, 0, GLWindow::width, GLWindow::height) == drawn)
                << "frame " << k << " differs when drawn again";
        }
        EXPECT_EQ(system.history().back(), "Graphics");
        return frames;
    };
    const auto once = run(false);
    const auto twice = run(true);
    ASSERT_EQ(once.size(), twice.size());
    int moving = 0;
    for (std::size_t k = 0; k < once.size(); ++k) {
        EXPECT_TRUE(once[k] == twice[k]) << "frame " << k << " differs after the passes drawn twice";
        if (k > 0 && once[k] != once[k - 1]) ++moving;
    }
    EXPECT_GT(moving, 30) << "the run shows too little movement to tell";
}

// Every line of Help, of its pages of controls and of the questions, drawn as an entry is,
// ends left of the bar's end (0.89), within the panel (0.9); each heading too. The overlay
// scales with the window, so what fits here fits at every size, 640 x 480 included.
TEST_F(MenuSystemGLTest, HelpTextStaysInsideThePanel) {
    Confirmation confirmation;
    confirmation.build(menus);
    auto rightEnd = [](const std::string& text, double x, double scale) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beginOverlay();
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glColor4d(1, 1, 1, 1);
        glTranslated(x, 0.5, 0);
        glScaled(scale, scale, scale);
        printText(0, 0, "%s", text.c_str());
        endOverlay();
        const auto box = GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 60);
        return box.empty() ? 0.0 : double(box.x1 + 1) / GLWindow::width;
    };
    ASSERT_GT(rightEnd("competitive", 0.205, 0.001), 0.3) << "the font draws";
    for (const char* name : {"Help", "Using the Mouse", "Using the Keys", Confirmation::quitHeading,
                             Confirmation::resignHeading}) {
        SCOPED_TRACE(name);
        const Menu* menu = menus.menu(name);
        ASSERT_NE(menu, nullptr);
        EXPECT_LT(rightEnd(name, MenuSystem::left, 0.00125), 0.89) << "the heading";
        for (const MenuItem* item : menu->items) {
            // Text lines are drawn at 0.8 of an entry's size.
            const double scale = dynamic_cast<const TextItem*>(item) ? 0.001 * TextItem::textScale : 0.001;
            EXPECT_LT(rightEnd(item->label(), MenuSystem::left + MenuSystem::indent, scale), 0.89) << item->label();
        }
    }
}

// A click in the first moments of a menu (the panel fading in after Escape, a submenu sliding
// in) chooses the entry under it from the first frame that shows the entries; before that
// frame it is the application's, as a key is until the panel rests. Lost, it made the player
// click next where the menu asked for shows "Apply resolution" and the main menu "Quit".
TEST_F(MenuSystemGLTest, ClicksCountFromTheFirstFrameThatShowsTheEntries) {
    const int x = windowX(0.5);
    const int graphics = windowY(0.60), apply = windowY(0.44);  // "Quit" in the main menu
    menus.closeMenus();
    settle();
    ASSERT_EQ(menus.state(), MenuSystem::Hidden);

    // 1. Opening: nothing shown, then a frame at the fade's first instant (no ink), then one
    // that shows the entries faintly.
    menus.showMenus();
    ASSERT_NO_FATAL_FAILURE(clickLandsFromTheFirstFrameWithInk(x, graphics, MenuSystem::Opening));
    EXPECT_EQ(menus.history().back(), "Graphics");
    // The switch made while the panel fades in is instant; its entries too count from the
    // frame that shows them, so the click lands on "Apply resolution", never on "Quit".
    EXPECT_FALSE(send(test::click(x, apply)));
    now += 16;
    frame();
    ASSERT_EQ(menus.state(), MenuSystem::Opening);
    EXPECT_TRUE(send(test::motion(x, apply)));
    EXPECT_EQ(current(), "Apply resolution");
    EXPECT_TRUE(send(test::click(x, apply)));
    EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{ApplyResolution});
    EXPECT_FALSE(send(test::keyDown(SDLK_DOWN))) << "keys wait for the panel to rest";

    // 2. A slide back to the main menu: the same from its first frame with ink.
    settle();
    ASSERT_TRUE(send(test::userEvent(MenuBack)));
    ASSERT_EQ(menus.state(), MenuSystem::SlidingBack);
    ASSERT_NO_FATAL_FAILURE(clickLandsFromTheFirstFrameWithInk(x, apply, MenuSystem::SlidingBack));
    EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{QuitGame});

    // 3. Closing: the entries are going, and clicks are the application's again.
    settle();
    menus.closeMenus();
    now += 16;
    frame();
    EXPECT_FALSE(send(test::click(x, graphics)));
    EXPECT_TRUE(MenuEvents::userCodes().empty());
}

// The question before "Quit" or "Resign" loses a game: its action is current as it opens (so
// Return confirms), a click on it confirms, Escape goes back to the menu it was asked from,
// and the row of the entry that asked answers nothing (a second click there must not quit).
TEST_F(MenuSystemGLTest, AQuestionConfirmsByReturnOrAClickAndEscapeGoesBack) {
    Confirmation confirmation;
    confirmation.build(menus);
    confirmation.build(menus);  // once
    EXPECT_EQ(menus.menu(Confirmation::quitHeading)->items.size(), 5u);
    const int x = windowX(0.5);

    confirmation.ask(menus, Confirmation::QuitQuestion);
    EXPECT_EQ(menus.title(), Confirmation::quitHeading);
    EXPECT_EQ(current(), "Quit");
    confirmation.ask(menus, Confirmation::QuitQuestion);
    EXPECT_EQ(menus.history(), (std::deque<std::string>{"Tarn Chess", Confirmation::quitHeading})) << "asked once";
    settle();
    EXPECT_TRUE(send(test::keyDown(SDLK_RETURN)));
    EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{QuitConfirmed});
    confirmation.answered(menus);
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
    EXPECT_FALSE(confirmation.asking(menus));

    settle();
    confirmation.ask(menus, Confirmation::ResignQuestion);
    settle();
    EXPECT_TRUE(send(test::click(x, windowY(0.44))));  // where the main menu has "Quit"
    EXPECT_TRUE(send(test::click(x, windowY(0.36))));  // and "Back To Game"
    EXPECT_TRUE(MenuEvents::userCodes().empty());
    EXPECT_TRUE(send(test::keyDown(SDLK_ESCAPE)));
    EXPECT_EQ(deliverMenuBacks(), 1);
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
    EXPECT_TRUE(MenuEvents::userCodes().empty());

    // Asked with the panel closed: it opens on the question; a click on the action answers.
    settle();
    menus.closeMenus();
    settle();
    confirmation.ask(menus, Confirmation::ResignQuestion);
    EXPECT_EQ(menus.state(), MenuSystem::Opening);
    settle();
    EXPECT_TRUE(send(test::click(x, windowY(0.76))));
    EXPECT_EQ(MenuEvents::userCodes(), std::vector<int>{ResignConfirmed});
    confirmation.withdraw(menus);
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
    confirmation.withdraw(menus);  // no question: nothing
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
}

// Entries shown after the usual ones (the main menu during a game: "Back To Game", "Take Back
// Move", "Resign", "Hint") reach below the usual panel: it grows down to hold them, and the
// other menus keep the usual panel, reached by a slide whose edge moves with it.
TEST_F(MenuSystemGLTest, ThePanelHoldsEveryEntryOfAMenuThatGrows) {
    const int parchment = brightness(pixelAt(0.85, 0.3));
    frame();
    EXPECT_EQ(brightness(pixelAt(0.5, 0.15)), 0) << "below the usual panel";
    for (const char* label : {"Back To Game", "Take Back Move", "Resign", "Hint"}) {
        ASSERT_NE(builder.addAction(menus, "Tarn Chess", label, MenuBack), nullptr);
    }
    frame();
    // The last row's baseline stands at 0.10: parchment under its label and right of it, black
    // below the panel's new edge.
    EXPECT_GT(brightness(pixelAt(0.85, 0.11)), parchment * 9 / 10);
    EXPECT_GT(brightness(pixelAt(0.5, 0.05)), parchment * 9 / 10);
    EXPECT_EQ(brightness(pixelAt(0.5, 0.01)), 0);
    EXPECT_LT(darkest(0.205, 0.10, 0.30, 0.14), parchment * 6 / 10) << "\"Hint\" in ink on the parchment";
    // A submenu has the usual panel again once the slide has ended; the slide starts from
    // the grown panel.
    menus.openMenu("Graphics");
    frame();
    const Rgba atStart = pixelAt(0.5, 0.1);
    settle();
    frame();
    EXPECT_EQ(brightness(pixelAt(0.5, 0.15)), 0) << "below the usual panel";
    EXPECT_GT(brightness(pixelAt(0.85, 0.3)), parchment * 9 / 10);
    EXPECT_GT(brightness(atStart), parchment * 9 / 10) << "the edge jumped at the start of the slide";
}

// With every entry of a game shown ("Offer Draw" and more after the four above), the rows stand
// closer rather than run off the window: the panel's edge stays inside it, every entry can be
// pointed at within it, and the rows keep their order.
TEST_F(MenuSystemGLTest, RowsStandCloserWhereTheyWouldRunOffTheWindow) {
    std::vector<const MenuItem*> added;
    for (const char* label : {"Back To Game", "Take Back Move", "Resign", "Hint", "Offer Draw", "Pause"})
        added.push_back(builder.addAction(menus, "Tarn Chess", label, MenuBack));
    ASSERT_EQ(std::count(added.begin(), added.end(), nullptr), 0);
    frame();
    const int parchment = brightness(pixelAt(0.85, 0.5));
    EXPECT_EQ(brightness(pixelAt(0.5, 0.01)), 0) << "the panel's edge is inside the window";
    EXPECT_GT(brightness(pixelAt(0.5, 0.05)), parchment * 9 / 10);
    // Each entry under the pointer somewhere in the window, the lower ones further down.
    int lastRow = -1;
    for (const MenuItem* item : menus.menu("Tarn Chess")->items) {
        if (item->label().empty()) continue;  // a separator
        int row = -1;
        for (int y = 0; y < GLWindow::height && row < 0; ++y)
            if (menus.itemAt(windowX(0.3), y, GLWindow::width, GLWindow::height) == item) row = y;
        EXPECT_GT(row, lastRow) << item->label() << " cannot be pointed at below the one before";
        if (row >= 0) lastRow = row;
    }
    EXPECT_LT(darkest(0.205, 0.06, 0.40, 0.12), parchment * 6 / 10) << "\"Pause\" in ink on the parchment";
}

TEST_F(MenuSystemGLTest, LabelsArePrintedAsTextNotAsFormats) {
    ActionItem odd("%s%s%n 100%", 0);
    beginOverlay();
    glTranslated(0.2, 0.5, 0);
    glColor4d(1, 1, 1, 1);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    odd.draw(1);
    endOverlay();
    const auto box = GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 60);
    ASSERT_FALSE(box.empty());
    // Eleven characters of about 20 pixels each at 0.001 per font pixel of an 800 pixel window.
    EXPECT_GT(box.x1 - box.x0, 120);
}

// A label or value wider than its room (a long word of a translation) is drawn smaller to end
// inside it: an entry's label at the panel's edge, a choice's label before its value, the
// value at the panel's edge; one that fits keeps its size.
TEST_F(MenuSystemGLTest, TextsWiderThanTheirRoomEndInsideIt) {
    const std::string longText = "Fortgeschrittenere Spielstaerkeneinstellung";
    ASSERT_GT(0.001 * textWidth(longText), MenuItem::labelRoom) << "the text must be too wide";
    constexpr double origin = 0.2;
    // The brightest ink's box, in overlay units, of the item drawn white at (origin, 0.5).
    auto inkOf = [&](const MenuItem& item) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        beginOverlay();
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glColor4d(1, 1, 1, 1);
        glTranslated(origin, 0.5, 0);
        item.draw(1);
        endOverlay();
        return GLWindow::brightBox(0, 0, GLWindow::width, GLWindow::height, 60);
    };
    const double pixel = 1.0 / GLWindow::width;
    auto right = [&](const GLWindow::Box& box) { return double(box.x1 + 1) / GLWindow::width; };

    ActionItem fits("Back", 0), wide(longText, 0);
    const GLWindow::Box back = inkOf(fits);
    ASSERT_FALSE(back.empty());
    EXPECT_NEAR(right(back) - origin, 0.001 * textWidth("Back"), 3 * pixel) << "a text that fits keeps its size";
    const GLWindow::Box entry = inkOf(wide);
    ASSERT_FALSE(entry.empty());
    EXPECT_LE(right(entry), origin + MenuItem::labelRoom + pixel);
    EXPECT_GT(right(entry), origin + MenuItem::labelRoom - 0.03) << "it still reaches across its room";

    ChoicesItem value("A");
    value.addChoice(longText, 0);
    const GLWindow::Box choice = inkOf(value);
    EXPECT_LE(right(choice), origin + MenuItem::labelRoom + pixel);

    // A long label and a one-letter value: nothing in the gap before the value's column.
    ChoicesItem label(longText);
    label.addChoice("B", 0);
    (void)inkOf(label);
    const GLWindow::Box gap = GLWindow::brightBox(int((origin + MenuItem::valueColumn - 0.009) * GLWindow::width), 0, 6,
                                                  GLWindow::height, 60);
    EXPECT_TRUE(gap.empty()) << "the label runs into the value at x " << gap.x0;
}

}  // namespace
}  // namespace tarn
