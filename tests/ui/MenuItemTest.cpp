// What choosing each kind of menu item does, read back from SDL's event queue and the cue
// record: codes posted, values stepped or flipped, menus opened. Drawing is in the GL tests.
#include "ui/MenuItem.h"

#include <gtest/gtest.h>

#include "tests/support/MenuEvents.h"
#include "ui/MenuSystem.h"
#include "ui/UserEvent.h"

namespace tarn {
namespace {

using test::MenuEvents;
using Codes = std::vector<int>;
using Cues = std::vector<std::string>;

// Each test builds items on the stack, calls them directly and compares what they leave behind,
// with no window and no frame drawn. Two records carry the results: userCodes() empties the event
// queue as it reads, so each check covers only what was posted since the last one, while cues()
// keeps growing through a test. The fixture opens both before a test and unhooks the cues after
// it.
class MenuItemTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test reads a queue that failed to
    // open.
    void SetUp() override { ASSERT_TRUE(MenuEvents::open()) << SDL_GetError(); }
    // The hook is set through a free function and would outlive the fixture. gtest calls TearDown
    // after a failed test too.
    void TearDown() override { setCueHook(nullptr); }
};

TEST_F(MenuItemTest, ChoicesCycleAndPostTheCodeOfTheNewChoice) {
    ChoicesItem item("Letter");
    item.addChoice("A", 31);
    item.addChoice("B", 32);
    item.addChoice("C", 33);
    EXPECT_EQ(item.currentChoice(), "A");
    EXPECT_TRUE(MenuEvents::userCodes().empty()) << "adding choices posts nothing";
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        item.activate();
        shown.push_back(item.currentChoice());
    }
    // Three steps from index 0 give 1, 2 and then 0 again: the last choice wraps to the first.
    EXPECT_EQ(shown, (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(MenuEvents::userCodes(), (Codes{32, 33, 31}));
    EXPECT_EQ(MenuEvents::cues(), (Cues{"click", "click", "click"}));
    // Only drawing moves a pulse on to its end, so without a frame the state stays as activate()
    // left it.
    EXPECT_EQ(item.state(), MenuItem::Pulsing);
}

TEST_F(MenuItemTest, SetCurrentChoiceFiresLikeAUserChoiceButOnlyOnAMatch) {
    ChoicesItem item("Resolution");
    item.addChoice("640x480", 13);
    item.addChoice("800x600", 14);
    item.addChoice("800x600", 99);  // only the first equal text counts
    EXPECT_FALSE(item.setCurrentChoice("1024x768"));
    EXPECT_EQ(item.currentChoice(), "640x480");
    EXPECT_TRUE(MenuEvents::userCodes().empty());
    EXPECT_TRUE(MenuEvents::cues().empty());

    EXPECT_TRUE(item.setCurrentChoice("800x600"));
    EXPECT_TRUE(item.setCurrentChoice("800x600"));  // already current: fires again
    // Index 1 and code 14, not 99, show that the search stops at the first equal text.
    EXPECT_EQ(item.currentIndex(), 1u);
    EXPECT_EQ(MenuEvents::userCodes(), (Codes{14, 14}));
    EXPECT_EQ(MenuEvents::cues().size(), 2u);
    // Adding a choice later returns to the first, as the list is being filled.
    item.addChoice("1920x1080", 20);
    EXPECT_EQ(item.currentChoice(), "640x480");
}

TEST_F(MenuItemTest, ToggleFlipsAndPostsOnceButSetOnIsSilent) {
    ToggleItem item("Shadows", ToggleShadows, true);
    item.activate();
    EXPECT_FALSE(item.isOn());
    EXPECT_EQ(MenuEvents::userCodes(), (Codes{ToggleShadows}));
    item.setOn(true);
    EXPECT_TRUE(item.isOn());
    // The read above took the toggle's own event, so an empty queue here speaks for setOn() alone.
    EXPECT_TRUE(MenuEvents::userCodes().empty());
    // Cues are not emptied by reading: the single click is from activate(), and setOn() added
    // none.
    EXPECT_EQ(MenuEvents::cues(), (Cues{"click"}));
}

TEST_F(MenuItemTest, ActionItemPostsItsCodeWithTheClick) {
    ActionItem item("Quit", QuitGame);
    item.activate();
    EXPECT_EQ(MenuEvents::userCodes(), (Codes{QuitGame}));
    EXPECT_EQ(MenuEvents::cues(), (Cues{"click"}));
}

TEST_F(MenuItemTest, WithCuesOffTheEventIsPostedInSilence) {
    setCuesEnabled(false);
    ActionItem item("Back", MenuBack);
    item.activate();
    EXPECT_EQ(MenuEvents::userCodes(), (Codes{MenuBack}));
    EXPECT_TRUE(MenuEvents::cues().empty());
}

TEST_F(MenuItemTest, TextItemNeverHighlightsAndChoosingItDoesNothing) {
    TextItem item("Chess is a recreational and competitive");
    item.highlight();
    EXPECT_FALSE(item.isHighlighted());
    item.activate();
    // Other items go to Pulsing when chosen; this one must not even start the animation.
    EXPECT_EQ(item.state(), MenuItem::Steady);
    EXPECT_TRUE(MenuEvents::userCodes().empty());
    EXPECT_TRUE(MenuEvents::cues().empty());
}

TEST_F(MenuItemTest, ChangeMenuItemOpensItsTargetSilently) {
    MenuSystem menus;
    ChangeMenuItem open("Help", "Help");
    TextItem line("a line");
    menus.addItem("Tarn Chess", &open);
    menus.addItem("Help", &line);
    // addItem() ties the item to its menu system, which activate() below needs to open the target.
    EXPECT_EQ(open.menuSystem(), &menus);
    menus.openMenu("Tarn Chess");
    open.activate();
    // The open menu is the last entry, and the ones before it are the way back.
    EXPECT_EQ(menus.history(), (std::deque<std::string>{"Tarn Chess", "Help"}));
    EXPECT_EQ(menus.title(), "Help");
    EXPECT_TRUE(MenuEvents::userCodes().empty());
    EXPECT_TRUE(MenuEvents::cues().empty());
}

TEST_F(MenuItemTest, BarTransitionsSetTheirStates) {
    ActionItem item("Quit", QuitGame);
    EXPECT_EQ(item.state(), MenuItem::Steady);
    EXPECT_FALSE(item.isHighlighted());
    item.highlight();
    EXPECT_EQ(item.state(), MenuItem::FadingIn);
    EXPECT_TRUE(item.isHighlighted());
    item.unhighlight();
    EXPECT_EQ(item.state(), MenuItem::FadingOut);
    // No frame has run since unhighlight(), so FadingOut still counts as highlighted.
    EXPECT_TRUE(item.isHighlighted()) << "the bar stays until its fade-out has been drawn";
    SeparatorItem gap;
    EXPECT_FLOAT_EQ(gap.hitHeight(), 0.01f);
    EXPECT_FLOAT_EQ(gap.rowStep(), 0.01f);
    // The hit height exceeds the row step, so the hit areas of neighbouring items overlap by 0.02.
    EXPECT_FLOAT_EQ(item.hitHeight(), 0.1f);
    EXPECT_FLOAT_EQ(item.rowStep(), 0.08f);
}

}  // namespace
}  // namespace tarn
