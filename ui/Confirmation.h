// The question asked before "Quit" or "Resign" ends a game in which something would be lost,
// and the one a person answers when the other offers a draw: a menu of its own in the panel,
// opened over the menu the entry was chosen from. Its first entry (current when it opens, so
// Return chooses it; or a click) does it and posts the confirmed code; "Back" and Escape go
// back to the menu below, and nothing happens ("Decline" posts its own code, so that the
// refusal can be told).
// Call order, main thread only: build once the menus are built; ask where the entry's code is
// handled; answered when the confirmed code arrives, before acting on it; withdraw when the
// game ends by itself while a question shows.
#pragma once

#include "platform/Translation.h"

#include <memory>
#include <string>
#include <vector>

#include "rules/GameRecord.h"
#include "ui/MenuItem.h"
#include "ui/MenuSystem.h"

namespace tarn {

class Confirmation {
public:
    enum Question { QuitQuestion, ResignQuestion, DrawQuestion };

    // The headings of the two questions, which are also their menus' names.
    static constexpr const char* quitHeading = N_("Quit This Game?");
    static constexpr const char* resignHeading = N_("Resign This Game?");
    static constexpr const char* drawHeading = N_("Accept A Draw?");

    // Whether leaving the game would lose anything: it goes on and a move has been made. A game
    // that has ended is filed already, and one with no move holds nothing to lose.
    static bool worthAsking(const GameRecord& record) { return !record.isOver() && !record.moves().empty(); }

    // Adds the three question menus to the menu system (once; later calls do nothing).
    void build(MenuSystem& menus);
    // Opens the question's menu, showing the panel if it was closed or closing.
    void ask(MenuSystem& menus, Question question);
    // The confirmed code has come: the question leaves the menu history, so that a menu opened
    // next ("Game Over" after "Resign") goes back to the menu the question was asked from.
    void answered(MenuSystem& menus) { withdraw(menus); }
    // Takes a question off the panel if one is current (the game ended meanwhile).
    void withdraw(MenuSystem& menus);
    // A question's menu is the current one.
    bool asking(const MenuSystem& menus) const;

private:
    std::vector<std::unique_ptr<MenuItem>> items_;
};

}  // namespace tarn
