// Menus, their history and their panel. A switch of menus while the panel is shown slides:
// the old items move 0.02 to the left and fade out while the new ones come in from 0.02 to
// the right (the mirror image when going back); in every other state the switch is instant.
#include "ui/MenuSystem.h"

#include <GL/gl.h>

#include <algorithm>

#include "render/Camera.h"
#include "platform/Translation.h"
#include "ui/FontRegistry.h"
#include "ui/UserEvent.h"

namespace tarn {
namespace {

bool isSeparator(const MenuItem* item) { return dynamic_cast<const SeparatorItem*>(item) != nullptr; }

}  // namespace

void MenuSystem::addItem(const std::string& menu, MenuItem* item) {
    if (!item) return;
    menus_[menu].items.push_back(item);
    item->setMenuSystem(this);
}

void MenuSystem::insertItem(const std::string& menu, std::size_t index, MenuItem* item) {
    if (!item) return;
    Menu& m = menus_[menu];
    if (index > m.items.size()) index = m.items.size();
    m.items.insert(m.items.begin() + static_cast<std::ptrdiff_t>(index), item);
    item->setMenuSystem(this);
    // The current item stays the same item.
    if (&m == currentMenu_ && currentItem_ != noItem && currentItem_ >= index) ++currentItem_;
}

const Menu* MenuSystem::menu(const std::string& name) const {
    auto found = menus_.find(name);
    return found == menus_.end() ? nullptr : &found->second;
}

MenuItem* MenuSystem::currentItem() const {
    if (!currentMenu_ || currentItem_ >= currentMenu_->items.size()) return nullptr;
    return currentMenu_->items[currentItem_];
}

void MenuSystem::select(const std::string& name) {
    currentMenu_ = &menus_.at(name);
    currentItem_ = currentMenu_->items.empty() ? noItem : 0;
    // A switch made while the panel was not shown left that menu's current item with its bar
    // on; the menu now starts at its first item, so that bar fades out instead of staying.
    for (std::size_t i = 1; i < currentMenu_->items.size(); ++i) {
        MenuItem* stale = currentMenu_->items[i];
        if (stale->isHighlighted() && stale->state() != MenuItem::FadingOut) stale->unhighlight();
    }
    if (MenuItem* item = currentItem()) item->highlight();
    title_ = name;
    entriesShown_ = false;
}

void MenuSystem::startSlide(State direction) {
    state_ = direction;
    restartTween(fade_, Tween::Logarithmic, 0, 1, 0.2);
    restartTween(slide_, Tween::Logarithmic, 0, slideDistance, 0.2);
}

void MenuSystem::openMenu(const std::string& name) {
    if (!menus_.count(name)) return;
    previousMenu_ = currentMenu_;
    if (state_ == Shown) {
        // Outside Shown the old menu's item keeps its bar, to show it when the menu returns.
        if (MenuItem* item = currentItem()) item->unhighlight();
        startSlide(SlidingForward);
    }
    select(name);
    history_.push_back(name);
}

void MenuSystem::goBack() {
    if (history_.size() < 2) return;
    previousMenu_ = currentMenu_;
    if (MenuItem* item = currentItem()) item->unhighlight();
    if (state_ == Shown) startSlide(SlidingBack);
    history_.pop_back();
    select(history_.back());
}

void MenuSystem::showMenus() {
    if (state_ == Hidden) entriesShown_ = false;
    state_ = Opening;
    restartTween(fade_, Tween::Logarithmic, 0, 1, 0.2);
}

void MenuSystem::closeMenus() {
    state_ = Closing;
    restartTween(fade_, Tween::Logarithmic, 1, 0, 0.2);
}

// ---- Drawing ----

bool MenuSystem::animating() const {
    if (state_ == Hidden) return false;
    if (state_ != Shown) return true;
    if (!currentMenu_) return false;
    for (const MenuItem* item : currentMenu_->items) {
        if (!item->isHidden() && item->animating()) return true;
    }
    return false;
}

void MenuSystem::step() {
    if (state_ == Hidden) return;
    // 1. The bars of the items on the screen: the current menu's, and the previous one's
    // while it slides away.
    const bool sliding = state_ == SlidingForward || state_ == SlidingBack;
    for (const Menu* menu : {currentMenu_, sliding ? previousMenu_ : nullptr}) {
        if (!menu) continue;
        for (MenuItem* item : menu->items) {
            if (!item->isHidden()) item->step();
        }
    }
    // 2. The panel's fade, or the slide between menus.
    if (state_ == Opening || state_ == Closing) {
        fade_.update();
        if (fade_.isFinished()) state_ = state_ == Opening ? Shown : Hidden;
    } else if (sliding && currentMenu_) {
        slide_.update();
        fade_.update();
        if (fade_.isFinished()) state_ = Shown;
    }
    // 3. The frame about to be drawn shows the entries: from now on the pointer may take them.
    if (entriesInked()) entriesShown_ = true;
}

bool MenuSystem::entriesInked() const {
    if (!currentMenu_) return false;
    switch (state_) {
    case Hidden:
    case Closing: return false;
    case Opening:  // the panel's fade, or the new menu's share of the cross-fade
    case SlidingForward:
    case SlidingBack: return fade_.value() > 0;
    case Shown: return true;
    }
    return false;
}

void MenuSystem::drawMenus(const Texture& panel, const OverlayWindow& window) const {
    beginOverlay();
    glDisable(GL_LIGHTING);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    if (state_ == Opening || state_ == Closing) {
        drawPanel(panel, fade_.value(), window);
    } else {
        drawPanel(panel, 1, window);
    }
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    endOverlay();
}

void MenuSystem::destroyGL() { panelCopy_.destroyGL(); }

double MenuSystem::rowScale(const Menu* menu) {
    if (!menu) return 1;
    double drop = 0, lastDrop = 0;
    for (const MenuItem* item : menu->items) {
        if (item->isHidden()) continue;
        drop += item->rowStep();
        if (!isSeparator(item)) lastDrop = drop;
    }
    // The last row's baseline no lower than this, so that the panel's edge, 0.07 below it,
    // stays inside the window (the main menu with four entries of a game reaches it exactly).
    constexpr double lowestBaseline = 0.10;
    constexpr double room = top - lowestBaseline;
    return lastDrop > room + 1e-4 ? room / lastDrop : 1;
}

double MenuSystem::panelBottom(const Menu* menu) {
    if (!menu) return usualPanelBottom;
    // The rows stand as drawItems puts them: each visible item one row step below the last.
    const double scale = rowScale(menu);
    double baseline = top, lowest = top;
    for (const MenuItem* item : menu->items) {
        if (item->isHidden()) continue;
        baseline -= item->rowStep() * scale;
        if (!isSeparator(item)) lowest = baseline;
    }
    return std::min<double>(usualPanelBottom, lowest - 0.07);
}

void MenuSystem::drawPanel(const Texture& panel, double a, const OverlayWindow& window) const {
    // 1. The parchment, upright, at three quarters of the panel's opacity, reaching down to
    // hold every row; during a slide between menus of different lengths its edge moves with
    // the slide.
    double bottom = panelBottom(currentMenu_);
    if ((state_ == SlidingForward || state_ == SlidingBack) && previousMenu_) {
        bottom += (panelBottom(previousMenu_) - bottom) * (1 - fade_.value());
    }
    glColor4d(1, 1, 1, 0.75 * a);
    panelCopy_.draw(panel, 0.1, bottom, 0.9, 0.9, 0.75 * a, window);

    // 2. Everything else hangs from the heading's origin.
    glTranslated(left, top, 0);
    if ((state_ == SlidingForward || state_ == SlidingBack) && currentMenu_) {
        // 3. Cross-fade: both headings show the new title; the two menus move in step.
        const double r = fade_.value();
        const double v = slide_.value();
        drawHeading(1 - r * a);
        drawHeading(r * a);
        const double oldShift = state_ == SlidingForward ? -v : v;
        const double newShift = state_ == SlidingForward ? slideDistance - v : -(slideDistance - v);
        if (previousMenu_) {
            glTranslated(oldShift, 0, 0);
            drawItems(*previousMenu_, 1 - r * a);
            glTranslated(-oldShift, 0, 0);
        }
        glTranslated(newShift, 0, 0);
        drawItems(*currentMenu_, r * a);
        glTranslated(-newShift, 0, 0);
    } else {
        // 4. At rest (or fading as a whole).
        drawHeading(a);
        if (currentMenu_) drawItems(*currentMenu_, a);
    }
}

void MenuSystem::drawHeading(double opacity) const {
    glColor4d(0, 0, 0, 0.75 * opacity);
    // A menu's name or the result, both English keys, shown translated; a heading longer than
    // the panel (a result in a wordy language) is drawn smaller to end where the labels do.
    const char* shown = tr(title_.c_str());
    constexpr double room = indent + MenuItem::labelRoom;
    const double wide = 0.00125 * textWidth(shown);
    const double scale = wide > room ? 0.00125 * room / wide : 0.00125;
    glPushMatrix();
    glScaled(scale, scale, scale);
    printText(0, 0, "%s", shown);
    glPopMatrix();
}

void MenuSystem::drawItems(const Menu& menu, double opacity) {
    glPushMatrix();
    glTranslated(indent, 0, 0);
    const double scale = rowScale(&menu);
    for (MenuItem* item : menu.items) {
        if (item->isHidden()) continue;
        // Each row is 0.08 below the one before; a separator takes most of it back itself, 0.07
        // whatever the scale, so here it is given back the part the scale leaves it.
        glTranslated(0, -0.08 * scale, 0);
        if (scale != 1 && isSeparator(item)) glTranslated(0, -0.07 * (1 - scale), 0);
        glColor4d(0, 0, 0, 0.5 * opacity);
        item->draw(opacity);
    }
    glPopMatrix();
}

// ---- Pointer and keys ----

MenuItem* MenuSystem::itemAt(int x, int y) const {
    float w = viewportWidth_, h = viewportHeight_;
    if (w <= 0 || h <= 0) {
        GLfloat viewport[4] = {0, 0, 0, 0};
        glGetFloatv(GL_VIEWPORT, viewport);
        w = viewport[2], h = viewport[3];
    }
    return itemAt(x, y, w, h);
}

MenuItem* MenuSystem::itemAt(int x, int y, float viewportWidth, float viewportHeight) const {
    if (!currentMenu_ || viewportWidth <= 0 || viewportHeight <= 0) return nullptr;
    const float px = x / viewportWidth;
    const float py = 1 - y / viewportHeight;
    if (px < left + indent || px > left + width + indent) return nullptr;
    // Walk down the rows as drawMenus lays them out: each band runs from 0.03 below an item's
    // baseline to 0.07 above it, so neighbouring bands overlap by 0.02 and the first (upper)
    // match wins.
    const float scale = static_cast<float>(rowScale(currentMenu_));
    float acc = 1 - (top - 0.03f);
    for (MenuItem* item : currentMenu_->items) {
        if (item->isHidden()) continue;
        acc += item->rowStep() * scale;
        const float c = 1 - acc;
        if (c < py && py < c + item->hitHeight() * scale && !isSeparator(item)) return item;
    }
    return nullptr;
}

void MenuSystem::step(int direction) {
    const std::size_t n = currentMenu_ ? currentMenu_->items.size() : 0;
    if (n == 0 || currentItem_ == noItem) return;
    currentMenu_->items[currentItem_]->unhighlight();
    // Separators and hidden entries are stepped over: an entry that cannot be seen must not
    // become current, or Return would change it unseen (a hidden "  Difficulty" would change
    // the strength of a side played by a person). A menu has at least one visible entry.
    auto next = [&] { currentItem_ = (currentItem_ + n + static_cast<std::size_t>(direction)) % n; };
    for (std::size_t tries = 0; tries < n; ++tries) {
        next();
        const MenuItem* item = currentMenu_->items[currentItem_];
        if (!isSeparator(item) && !item->isHidden()) break;
    }
    currentMenu_->items[currentItem_]->highlight();
}

void MenuSystem::makeCurrent(MenuItem* found) {
    if (found == currentItem()) return;
    if (MenuItem* item = currentItem()) item->unhighlight();
    for (std::size_t i = 0; i < currentMenu_->items.size(); ++i) {
        if (currentMenu_->items[i] == found) currentItem_ = i;
    }
    found->highlight();
}

bool MenuSystem::handleEvent(const SDL_Event& event) {
    // 1. MenuBack goes back a menu, or closes the panel from the first one.
    if (state_ != Hidden && event.type == SDL_USEREVENT && event.user.code == MenuBack) {
        if (history_.size() == 1) closeMenus(); else goBack();
        return true;
    }
    // 2. While the panel fades or slides, keys belong to the application, and so does the
    // pointer until a frame has shown the entries under it. From that frame on a click means
    // the entry the player sees: passed on, it was lost, and the player, taking the menu asked
    // for to be open, clicked next at what was another entry of the menu still shown (the
    // place of "Apply resolution" is that of "Quit" in the main menu).
    if (state_ != Shown) {
        const bool arriving = state_ == Opening || state_ == SlidingForward || state_ == SlidingBack;
        const bool pointer = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN;
        if (!arriving || !pointer || !entriesShown_) return false;
    }
    switch (event.type) {
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
            // From the first menu the application closes the panel itself; from a submenu
            // the event comes back through the queue and goes back one menu.
            if (history_.size() == 1) return false;
            (void)postUserEvent(MenuBack);
            return true;
        case SDLK_RETURN:
            if (MenuItem* item = currentItem()) item->activate();
            return true;
        case SDLK_DOWN: step(+1); return true;
        case SDLK_UP: step(-1); return true;
        default: return false;
        }
    case SDL_MOUSEMOTION: {
        if (event.motion.state != 0) return false;  // a drag turns the board
        if (MenuItem* found = itemAt(event.motion.x, event.motion.y)) makeCurrent(found);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN: {
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        // The item under the click is chosen, even when no motion made it current: a motion
        // that came while the menu slid in went to the application, and the current item is
        // then still the menu's first (a click on "Start New Game" would change "White Player").
        if (MenuItem* found = itemAt(event.button.x, event.button.y)) {
            makeCurrent(found);
            found->activate();
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace tarn
