// Fills the menu system with the game's menus, once per run: "Tarn Chess" (the main menu),
// "New Game", "Game Options", "Graphics", "Game Over" and "Help", with Help's two pages of
// controls ("Using the Mouse", "Using the Keys"), each item with its label, choices and
// action code. build runs first on the load thread at the end of loading
// and again (doing nothing) before the game-over menu and on Escape; after it the menu
// history holds "Tarn Chess" alone. Setting each choice item's default posts its code with
// the click cue, so building posts SetWhitePlayer, SetWhiteDifficulty, SetBlackPlayer,
// SetBlackDifficulty, SetTimeControl and SelectResolution 14, in that order, for the
// application to act on.
// The builder owns every item; keep it alive as long as the menu system.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/MenuItem.h"
#include "ui/MenuSystem.h"

namespace tarn {

// The entries whose values the application reads and sets.
struct MenuChoices {
    ChoicesItem* whitePlayer = nullptr;
    ChoicesItem* whiteDifficulty = nullptr;
    ChoicesItem* blackPlayer = nullptr;
    ChoicesItem* blackDifficulty = nullptr;
    ChoicesItem* resolution = nullptr;
    // "Time" in "New Game": the clock of the games started from it, "None" first.
    ChoicesItem* time = nullptr;
    ToggleItem* fullscreen = nullptr;
    // Last in "Graphics", hidden unless the chosen size does not fit the screen: why.
    TextItem* resolutionNote = nullptr;
};

class MenuBuilder {
public:
    // What the entries start from: the on/off entries from the stored settings, the choice
    // entries from the choice texts. The application passes the stored strengths, resolution
    // and player kinds, so that building (which posts each choice's code) confirms the stored
    // values instead of overwriting them with the defaults below.
    struct Options {
        bool historyArrows = true;
        bool sounds = true;
        bool reflections = true;
        bool shadows = true;
        bool fullscreen = false;
        bool moveHints = true;  // kept apart from the settings record (app/Options.h)
        bool moveList = true;
        bool coordinates = true;
        bool engine = false;  // an engine was found: "Engine" is offered beside "Computer" and "Human"
        std::string whitePlayer = "Human";
        std::string whiteDifficulty = "Advanced";
        std::string blackPlayer = "Computer";
        std::string blackDifficulty = "Advanced";
        std::string resolution = "800x600";
        std::size_t time = 0;  // the index of the "Time" choice, 0 "None"
    };

    // Builds every menu and opens "Tarn Chess". False, doing nothing, after the first call.
    bool build(MenuSystem& menus, const Options& options);
    // Puts "Back To Game" (posting MenuBack) into "Tarn Chess" just after its gap, before any
    // entry added there later; false, doing nothing, if it is there already or the menus are
    // not built.
    bool addBackToGame(MenuSystem& menus);
    // Entries beyond the described ones, appended to a built menu; null before building.
    ActionItem* addAction(MenuSystem& menus, const std::string& menu, const std::string& label, int code);
    SeparatorItem* addSeparator(MenuSystem& menus, const std::string& menu);

    bool built() const { return built_; }
    bool backToGameAdded() const { return backToGameAdded_; }
    const MenuChoices& choices() const { return choices_; }

private:
    template <class Item, class... Args>
    Item* make(Args&&... args);

    std::vector<std::unique_ptr<MenuItem>> items_;
    MenuChoices choices_;
    bool built_ = false;
    bool backToGameAdded_ = false;
};

}  // namespace tarn
