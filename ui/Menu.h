// One menu of the game: its items in the order they were added. The menu's name, under which
// MenuSystem keeps it, is also its heading. The menus only point at their items; the menu
// builder owns them for the whole run. Used on the main thread (and by the builder's first
// run on the load thread, before the main thread touches the menus).
#pragma once

#include <vector>

#include "ui/MenuItem.h"

namespace tarn {

struct Menu {
    std::vector<MenuItem*> items;
};

}  // namespace tarn
