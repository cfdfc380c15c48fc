// The game's menus wired to the turns and the settings: builds them from what is stored and
// playing, adds the entries that show only while they apply, asks before "Quit" and "Resign"
// lose a game, keeps the note under "Apply resolution" true to the screen, and acts on the
// codes the menus post (strengths, kinds, toggles, the clock of new games, new game, take
// back, resign, draw offers, quit, hint, pausing two computers' game).
// The menu system itself belongs to the application, which draws it and hands it events.
//
// Main thread only, except build, which the load thread runs first at the end of loading.
#pragma once

#include "app/ScreenFit.h"
#include "app/TurnController.h"
#include "ui/Confirmation.h"
#include "ui/MenuBuilder.h"
#include "ui/MenuSystem.h"
#include "ui/ShownEntries.h"

#include <string>

namespace tarn {

class GameMenus {
public:
    GameMenus(MenuSystem& menus, TurnController& turns) : menus_(menus), turns_(turns) {}

    // Builds the menus on the first call, their entries starting from the stored choices;
    // later calls do nothing.
    void build();
    bool built() const { return builder_.built(); }
    // The entries the menus' codes are read from; all null until the menus are built.
    const MenuChoices& choices() const { return builder_.choices(); }
    // Shows the entries that apply now and hides the others (before each frame).
    // True when an entry was shown or hidden.
    bool refreshEntries() const { return shownEntries_.refresh(); }

    // The clock given for the run (--time) stands: the stored "Time" applies only once
    // another is chosen. Before build.
    void keepTimeControl() { keepTimeControl_ = true; }

    // Acts on a code the menus posted; false for one that is not theirs.
    bool handle(int code);

    // The "Game Over" menu with the result as its heading; `show` opens the panel too. A
    // question asked meanwhile is moot: the game has ended.
    void openGameOver(const std::string& heading, bool show);
    // From "Game Over" (or any menu) back to the board: the panel closes from the main menu.
    void backToBoard();
    // Whether "Game Over" is the menu on top.
    bool onGameOver() const;

    // The screen the sizes of "Graphics" are measured against; the note under "Apply
    // resolution" says when the chosen size does not fit it. Every size fits until it is set.
    void setScreen(const ScreenModes& screen);
    // After a fall-back of the video mode the entries show the mode that is set again.
    void selectResolution(const std::string& name);
    void setFullscreen(bool on);

private:
    void addGameEntries();
    void showResolutionNote();
    void startNewGame(bool repeat);
    void chooseTime();

    MenuSystem& menus_;
    TurnController& turns_;
    // Owns the menu items, which the menu system refers to: made before it, it outlives it.
    MenuBuilder builder_;
    ShownEntries shownEntries_;  // "Take Back Move", "Resign", "Hint", "Offer Draw", "Pause", "Resume"
    Confirmation confirmation_;  // before "Quit" or "Resign" loses a game; a draw offered to a person
    bool keepTimeControl_ = false;
    ScreenModes screen_;
};

}  // namespace tarn
