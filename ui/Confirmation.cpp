// The questions' menus: the action first, where Return finds it and away from the row of
// the entry that asked (a second click there must not answer), then "Back", then what is lost.
#include "ui/Confirmation.h"

#include <initializer_list>

#include "ui/UserEvent.h"

namespace tarn {

void Confirmation::build(MenuSystem& menus) {
    if (!items_.empty()) return;
    struct Page {
        const char* heading;
        const char* action;
        int code;
        std::initializer_list<const char*> lines;
        const char* back = N_("Back");
        int backCode = MenuBack;
    };
    const Page pages[] = {
        {quitHeading, N_("Quit"), QuitConfirmed, {N_("The game in progress is kept and"), N_("comes back at the next start.")}},
        {resignHeading, N_("Resign"), ResignConfirmed, {N_("The game ends here as a loss, and"), N_("is filed with the games played.")}},
        {drawHeading, N_("Accept Draw"), DrawAccepted, {N_("The player to move offers a draw:"), N_("the game ends drawn if accepted.")},
         N_("Decline Draw"), DrawDeclined},
    };
    auto add = [&](const char* menu, std::unique_ptr<MenuItem> item) {
        menus.addItem(menu, item.get());
        items_.push_back(std::move(item));
    };
    for (const Page& page : pages) {
        add(page.heading, std::make_unique<ActionItem>(page.action, page.code));
        add(page.heading, std::make_unique<ActionItem>(page.back, page.backCode));
        add(page.heading, std::make_unique<SeparatorItem>());
        for (const char* line : page.lines) add(page.heading, std::make_unique<TextItem>(line));
    }
}

void Confirmation::ask(MenuSystem& menus, Question question) {
    if (asking(menus)) return;  // asked once: a second "Quit" cannot come from the question
    menus.openMenu(question == QuitQuestion ? quitHeading : question == ResignQuestion ? resignHeading : drawHeading);
    if (menus.state() == MenuSystem::Hidden || menus.state() == MenuSystem::Closing) menus.showMenus();
}

bool Confirmation::asking(const MenuSystem& menus) const {
    if (menus.history().empty()) return false;
    const std::string& shown = menus.history().back();
    return shown == quitHeading || shown == resignHeading || shown == drawHeading;
}

void Confirmation::withdraw(MenuSystem& menus) {
    if (asking(menus)) menus.goBack();
}

}  // namespace tarn
