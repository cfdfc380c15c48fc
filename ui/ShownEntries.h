// Menu entries that show only while they apply ("Take Back Move" while there is a move to
// take back, "Resign" while a person is to move against the computer). The application
// lists each entry once with its test, after the menus are built, and calls refresh on the
// main thread before each frame is drawn; a hidden entry is passed over by the pointer and
// the arrow keys, so it can never be chosen unseen. Main thread only after the listing.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "ui/MenuItem.h"

namespace tarn {

class ShownEntries {
public:
    // The entry shows while `applies` returns true; a null item is ignored.
    void add(MenuItem* item, std::function<bool()> applies) {
        if (item) entries_.emplace_back(item, std::move(applies));
    }
    // Shows the entries whose test holds and hides the others; true if one changed.
    bool refresh() const {
        bool changed = false;
        for (const auto& [item, applies] : entries_) {
            const bool hidden = !applies();
            changed = changed || item->isHidden() != hidden;
            item->setHidden(hidden);
        }
        return changed;
    }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<MenuItem*, std::function<bool()>>> entries_;
};

}  // namespace tarn
