// The game's menus as the builder makes them, and the menu system's logic that needs no
// drawing: the history, the pointer's bands, MenuBack and keys while the panel is not shown.
// The flows that need the shown panel (arrows, Escape, clicks) are in MenuSystemGLTest.
#include "ui/MenuBuilder.h"
#include "ui/Utf8.h"

#include <gtest/gtest.h>

#include "tests/support/MenuEvents.h"
#include "ui/UserEvent.h"

namespace tarn {
namespace {

using test::MenuEvents;
using Codes = std::vector<int>;
using Labels = std::vector<std::string>;

// Includes the empty labels of the gaps. A null menu gives an empty list, so a menu that does not
// exist fails the comparison instead of crashing the test.
Labels labelsOf(const Menu* menu) {
    Labels labels;
    if (menu) {
        for (const MenuItem* item : menu->items) labels.push_back(item->label());
    }
    return labels;
}

// Gives each test a freshly built set of menus. The five events and five cues that build() causes
// are still waiting when the test body starts, so a test that compares event codes has to empty
// the queue first.
class MenuBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before build(): it empties the queue and installs the cue recorder, so what
        // build() posts and plays is caught from a clean start.
        ASSERT_TRUE(MenuEvents::open()) << SDL_GetError();
        ASSERT_TRUE(builder.build(menus, options));
        menus.useViewport(800, 600);
    }
    // The cue hook is global and would otherwise stay installed after the fixture is gone.
    void TearDown() override { setCueHook(nullptr); }

    // The window pixel at overlay point (px, py).
    MenuItem* itemAtOverlay(double px, double py) const {
        // Overlay y runs up from the bottom and window y down from the top, hence 1 - py; adding
        // 0.5 rounds to the nearest pixel. Overlay (0.5, 0.75) becomes pixel (400, 150). The
        // factors must match the viewport set in SetUp.
        return menus.itemAt(int(px * 800 + 0.5), int((1 - py) * 600 + 0.5));
    }

    // Gives on and off values in turn, so the toggle test can tell an option that was passed on
    // from a fixed default. The players and strengths are not set here, and the first test checks
    // their defaults.
    MenuBuilder::Options options{true, false, true, false, true, false, true};
    MenuSystem menus;
    MenuBuilder builder;
};

TEST_F(MenuBuilderTest, BuildingPostsTheSixDefaultsOnceAndOpensTheMainMenu) {
    EXPECT_EQ(MenuEvents::userCodes(),
              (Codes{SetWhitePlayer, SetWhiteDifficulty, SetBlackPlayer, SetBlackDifficulty, SetTimeControl, 14}));
    EXPECT_EQ(MenuEvents::cues(), std::vector<std::string>(6, "click"));
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
    EXPECT_EQ(menus.title(), "Tarn Chess");
    ASSERT_NE(menus.currentItem(), nullptr);
    EXPECT_EQ(menus.currentItem()->label(), "New Game");
    EXPECT_TRUE(menus.currentItem()->isHighlighted());
    EXPECT_FALSE(menus.isVisible()) << "showing the panel is the application's step";

    const MenuChoices& c = builder.choices();
    EXPECT_EQ(c.whitePlayer->currentChoice(), "Human");
    EXPECT_EQ(c.whiteDifficulty->currentChoice(), "Advanced");
    EXPECT_EQ(c.blackPlayer->currentChoice(), "Computer");
    EXPECT_EQ(c.blackDifficulty->currentChoice(), "Advanced");
    EXPECT_EQ(c.resolution->currentChoice(), "800x600");
    EXPECT_EQ(c.time->currentChoice(), "None");
    EXPECT_TRUE(c.fullscreen->isOn());

    EXPECT_FALSE(builder.build(menus, options));
    EXPECT_TRUE(MenuEvents::userCodes().empty());
    EXPECT_TRUE(MenuEvents::cues().size() == 6);
    EXPECT_EQ(labelsOf(menus.menu("Tarn Chess")).size(), 6u);
    EXPECT_EQ(menus.history().size(), 1u);
}

TEST_F(MenuBuilderTest, EveryMenuHoldsItsEntriesInOrder) {
    struct Case {
        const char* menu;
        Labels labels;
    };
    const Case cases[] = {
        {"Tarn Chess", {"New Game", "Game Options", "Graphics", "Help", "Quit", ""}},
        {"New Game", {"White Player", "  Difficulty", "Black Player", "  Difficulty", "Start New Game", "", "Back", "", "Time"}},
        {"Game Options", {"History Arrows", "Sounds", "Move Hints", "Move List", "Coordinates", "", "Back"}},
        {"Graphics",
         {"Reflections", "Shadows", "", "Resolution", "Fullscreen", "Apply resolution", "", "Back", ""}},
        {"Game Over", {"New Game", "Repeat Game", "", "Main Menu", "Quit"}},
        {"Help",
         {"Chess is a recreational and competitive", "game played between two players. The",
          "object of the game is to checkmate", "the opponent\u2019s king.", "Click once to pick up the piece and",
          "then click second time to put it down.", "Back", "", "Using the Mouse", "Using the Keys"}},
        {"Using the Mouse",
         {"Click a piece to pick it up, then", "click the square, or drag it there.", "Its square, the right button or",
          "Escape puts it back. A pawn on the", "last rank: click the piece it becomes.",
          "Drag with the right button to turn", "the board; double-click the right",
          "button to turn it back to your side.", "Back"}},
        {"Using the Keys",
         {"Type a move (e4, Nf3, O-O, e2e4),", "then Return. Backspace mends it, or",
          "takes back a move if none is typed.", "Arrows move a square cursor: Return",
          "or space picks up and puts down;", "Q, R, B, N choose a promotion piece.",
          "? shows a hint, Home the view from", "your side, Escape opens the menus.", "Back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(labelsOf(menus.menu(c.menu)), c.labels);
    }
    // The last line of "Graphics" is a note shown only when a chosen size does not fit.
    EXPECT_EQ(menus.menu("Graphics")->items.back(), builder.choices().resolutionNote);
    EXPECT_TRUE(builder.choices().resolutionNote->isHidden());
    // Every label is well-formed UTF-8, so the font draws no replacement mark in it.
    for (const Case& c : cases) {
        for (const std::string& label : c.labels) {
            for (char32_t ch : decodeUtf8(label)) EXPECT_NE(ch, replacementCharacter) << label;
        }
    }
}

// Help's text comes first as it always was; after its "Back" come the two pages of controls,
// each opened from Help, each with a "Back", and each no taller than the main menu in a game
// (nine rows), so that it fits the window at every size.
TEST_F(MenuBuilderTest, HelpLeadsToTwoPagesOfControls) {
    const Menu* help = menus.menu("Help");
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->items.size(), 10u);
    for (std::size_t i : {8u, 9u}) {
        menus.openMenu("Help");
        help->items[i]->activate();
        SCOPED_TRACE(help->items[i]->label());
        EXPECT_EQ(menus.history().back(), help->items[i]->label());
        const Menu* page = menus.menu(menus.history().back());
        ASSERT_NE(page, nullptr);
        EXPECT_LE(page->items.size(), 9u);
        MenuEvents::userCodes();
        page->items.back()->activate();
        EXPECT_EQ(MenuEvents::userCodes(), Codes{MenuBack});
        menus.goBack();
        menus.goBack();
    }
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
}

TEST_F(MenuBuilderTest, EntriesPostTheirCodesAndTogglesStartFromTheOptions) {
    MenuEvents::userCodes();
    struct Case {
        const char* menu;
        std::size_t index;
        int code;
    };
    const Case cases[] = {
        {"Tarn Chess", 4, QuitGame},          {"New Game", 4, StartNewGame},
        {"New Game", 6, MenuBack},            {"Game Options", 0, ToggleHistoryArrows},
        {"Game Options", 1, ToggleSounds},    {"Game Options", 2, ToggleMoveHints},
        {"Game Options", 3, ToggleMoveList},  {"Game Options", 4, ToggleCoordinates},
        {"Game Options", 6, MenuBack},
        {"Graphics", 0, ToggleReflections},   {"Graphics", 1, ToggleShadows},
        {"Graphics", 4, ToggleFullscreen},    {"Graphics", 5, ApplyResolution},
        {"Graphics", 7, MenuBack},            {"Game Over", 1, RepeatGame},
        {"Game Over", 3, MenuBack},           {"Game Over", 4, QuitGame},
        {"Help", 6, MenuBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + menus.menu(c.menu)->items[c.index]->label());
        menus.menu(c.menu)->items[c.index]->activate();
        EXPECT_EQ(MenuEvents::userCodes(), Codes{c.code});
    }
    // The toggles flipped above started from the options (true, false, true, false, true,
    // false, true).
    auto on = [&](const char* menu, std::size_t i) {
        return dynamic_cast<const ToggleItem*>(menus.menu(menu)->items[i])->isOn();
    };
    EXPECT_FALSE(on("Game Options", 0));
    EXPECT_TRUE(on("Game Options", 1));
    EXPECT_TRUE(on("Game Options", 2));
    EXPECT_FALSE(on("Game Options", 3));
    EXPECT_FALSE(on("Graphics", 0));
    EXPECT_TRUE(on("Graphics", 1));
    EXPECT_FALSE(on("Graphics", 4));
}

TEST_F(MenuBuilderTest, ChoicesStepThroughTheirTextsAndCodes) {
    MenuEvents::userCodes();
    ChoicesItem& resolution = *builder.choices().resolution;
    std::vector<std::string> shown;
    // Eight steps make one full round of the eight resolutions. From 800x600 (14) they climb to
    // 1920x1080 (20), wrap to 640x480 (13) and end at 14 again, so texts and codes are shown to
    // stay paired across the wrap.
    for (int i = 0; i < 8; ++i) {
        resolution.activate();
        shown.push_back(resolution.currentChoice());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"1024x768", "1280x800", "1280x1024", "1400x1050", "1600x1200",
                                               "1920x1080", "640x480", "800x600"}));
    EXPECT_EQ(MenuEvents::userCodes(), (Codes{15, 16, 17, 18, 19, 20, 13, 14}));

    ChoicesItem& black = *builder.choices().blackPlayer;
    black.activate();
    EXPECT_EQ(black.currentChoice(), "Human");
    black.activate();
    EXPECT_EQ(black.currentChoice(), "Computer");
    // Starts at Advanced, so one step gives Expert and two more wrap round to Beginner.
    ChoicesItem& strength = *builder.choices().whiteDifficulty;
    strength.activate();
    EXPECT_EQ(strength.currentChoice(), "Expert");
    strength.activate();
    strength.activate();
    EXPECT_EQ(strength.currentChoice(), "Beginner");
    // Unlike a resolution, a player or strength posts the same code whichever text is picked, so
    // the code alone does not tell the new value; that has to be read from the entry.
    EXPECT_EQ(MenuEvents::userCodes(), (Codes{SetBlackPlayer, SetBlackPlayer, SetWhiteDifficulty,
                                              SetWhiteDifficulty, SetWhiteDifficulty}));
}

TEST_F(MenuBuilderTest, EngineIsAThirdKindOnlyWhenOneWasFound) {
    // Steps before it reads, so the starting kind is not listed first. Three steps bring a list of
    // three back to its start, while a list of two shows its first result again.
    auto kindsOf = [](ChoicesItem& item) {
        Labels kinds;
        for (int i = 0; i < 3; ++i) {
            item.activate();
            kinds.push_back(item.currentChoice());
        }
        return kinds;
    };
    // White starts as Human, and with two kinds the steps alternate: Computer, Human, Computer.
    EXPECT_EQ(kindsOf(*builder.choices().whitePlayer), (Labels{"Computer", "Human", "Computer"}));

    // A separate pair is needed because the fixture's builder has already built and refuses to do
    // so again.
    MenuSystem withEngine;
    MenuBuilder engineBuilder;
    MenuBuilder::Options engineOptions;
    engineOptions.engine = true;
    engineOptions.whitePlayer = "Engine";
    ASSERT_TRUE(engineBuilder.build(withEngine, engineOptions));
    EXPECT_EQ(engineBuilder.choices().whitePlayer->currentChoice(), "Engine");
    EXPECT_EQ(kindsOf(*engineBuilder.choices().whitePlayer), (Labels{"Computer", "Human", "Engine"}));
    // Black starts as Computer, so the same round of kinds is entered at another point and ends on
    // Computer.
    EXPECT_EQ(kindsOf(*engineBuilder.choices().blackPlayer), (Labels{"Human", "Engine", "Computer"}));
}

TEST_F(MenuBuilderTest, BackToGameIsAppendedOnceAfterTheGap) {
    // A builder that has not built yet must refuse, and must not create the main menu as a side
    // effect.
    MenuBuilder unbuilt;
    MenuSystem empty;
    EXPECT_FALSE(unbuilt.addBackToGame(empty));
    EXPECT_EQ(empty.menu("Tarn Chess"), nullptr);

    EXPECT_TRUE(builder.addBackToGame(menus));
    EXPECT_FALSE(builder.addBackToGame(menus));
    const Labels labels = labelsOf(menus.menu("Tarn Chess"));
    EXPECT_EQ(labels, (Labels{"New Game", "Game Options", "Graphics", "Help", "Quit", "", "Back To Game"}));
    MenuEvents::userCodes();
    // The entry posts plain MenuBack. With only the main menu in the history, that closes the
    // panel, as the last test shows.
    menus.menu("Tarn Chess")->items.back()->activate();
    EXPECT_EQ(MenuEvents::userCodes(), Codes{MenuBack});
}

TEST_F(MenuBuilderTest, PointerBandsOverlapToTheUpperItem) {
    // Adds an entry below the gap, so that the bands on both sides of a gap can be tested.
    builder.addBackToGame(menus);
    // Main menu baselines: 0.75, 0.67, 0.59, 0.51, 0.43, then the gap and 0.34. Each band runs
    // from 0.03 below a baseline to 0.07 above it.
    struct Case {
        double px, py;
        const char* label;  // nullptr: none
    };
    // Rows are 0.08 apart but bands are 0.10 high, so neighbours share 0.02. New Game covers 0.72
    // to 0.82 and Game Options 0.64 to 0.74; 0.73 lies in both and goes to New Game. Quit reaches
    // down to 0.40 and Back To Game up to 0.41, so 0.405 goes to Quit.
    const Case cases[] = {
        {0.5, 0.83, nullptr},        // above the first band
        {0.5, 0.80, "New Game"},     {0.5, 0.73, "New Game"},  // in the overlap with Game Options
        {0.5, 0.71, "Game Options"}, {0.5, 0.65, "Game Options"},
        {0.5, 0.405, "Quit"},        // Quit's band overlaps Back To Game's by 0.01 after the gap
        {0.5, 0.38, "Back To Game"}, {0.5, 0.32, "Back To Game"},
        {0.5, 0.30, nullptr},        // below the last band
        {0.20, 0.75, nullptr},       // left of the items (they start at 0.205)
        {0.21, 0.75, "New Game"},    {0.80, 0.75, "New Game"},
        {0.81, 0.75, nullptr},       // right of the search area (0.805)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        const MenuItem* found = itemAtOverlay(c.px, c.py);
        if (!c.label) {
            // The message is evaluated only when the check fails, and then found is not null.
            EXPECT_EQ(found, nullptr) << found->label();
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->label(), c.label);
        }
    }
    // Overlay point (0.5, 0.7) in a larger window: the same item as in the smaller one.
    EXPECT_EQ(menus.itemAt(640, 307, 1280, 1024)->label(), "Game Options");
}

TEST_F(MenuBuilderTest, HiddenEntriesGiveTheirRowsToTheNext) {
    // The pointer search looks at the current menu, so New Game has to be open first.
    menus.openMenu("New Game");
    // A hidden entry takes no row, so the entries after it move up by one: Black Player goes from
    // baseline 0.59 to 0.67.
    builder.choices().whiteDifficulty->setHidden(true);
    // Row 2 (baseline 0.67) now holds Black Player, and row 3 the black difficulty.
    EXPECT_EQ(itemAtOverlay(0.5, 0.67), builder.choices().blackPlayer);
    EXPECT_EQ(itemAtOverlay(0.5, 0.59), builder.choices().blackDifficulty);
    // Showing the entry again gives it back its old row.
    builder.choices().whiteDifficulty->setHidden(false);
    EXPECT_EQ(itemAtOverlay(0.5, 0.67), builder.choices().whiteDifficulty);
}

TEST_F(MenuBuilderTest, WhileHiddenOrFadingOnlyMenuBackIsTaken) {
    // Hidden: nothing is consumed, MenuBack included.
    EXPECT_FALSE(menus.handleEvent(test::userEvent(MenuBack)));
    EXPECT_FALSE(menus.handleEvent(test::keyDown(SDLK_DOWN)));
    EXPECT_EQ(menus.state(), MenuSystem::Hidden);

    // "Game Over" opened while hidden: no slide, appended to the history.
    menus.openMenu("Game Over");
    EXPECT_EQ(menus.state(), MenuSystem::Hidden);
    EXPECT_EQ(menus.history(), (std::deque<std::string>{"Tarn Chess", "Game Over"}));
    menus.setTitle("Checkmate - White Wins");
    EXPECT_EQ(menus.title(), "Checkmate - White Wins");
    menus.showMenus();
    EXPECT_EQ(menus.state(), MenuSystem::Opening);

    // Opening: keys and pointer go to the application, MenuBack is still taken.
    EXPECT_FALSE(menus.handleEvent(test::keyDown(SDLK_RETURN)));
    EXPECT_FALSE(menus.handleEvent(test::motion(400, 100)));
    EXPECT_FALSE(menus.handleEvent(test::click(400, 100)));
    EXPECT_FALSE(menus.handleEvent(test::keyDown(SDLK_ESCAPE)));
    EXPECT_TRUE(MenuEvents::userCodes().size() == 6) << "only the builder's six events";
    MenuItem* newGame = menus.currentItem();
    EXPECT_TRUE(menus.handleEvent(test::userEvent(MenuBack)));  // "Main Menu"
    EXPECT_EQ(menus.history(), std::deque<std::string>{"Tarn Chess"});
    EXPECT_EQ(menus.title(), "Tarn Chess");
    EXPECT_EQ(menus.state(), MenuSystem::Opening) << "no slide outside Shown";
    EXPECT_EQ(newGame->state(), MenuItem::FadingOut);
    EXPECT_TRUE(menus.handleEvent(test::userEvent(MenuBack)));  // from the first menu: close
    EXPECT_EQ(menus.state(), MenuSystem::Closing);
    EXPECT_TRUE(menus.isVisible());
    EXPECT_FALSE(menus.handleEvent(test::userEvent(ToggleSounds)));
}

}  // namespace
}  // namespace tarn
