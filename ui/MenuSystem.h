// The menu panel drawn over the finished frame: every menu by name, the history of opened
// menus, the current item, and the fades and slides between them. Call order, all on the main
// thread once loading has ended (the menu builder fills it first, on the load thread):
//   addItem... and openMenu (the builder); showMenus / closeMenus / setTitle (the application);
//   handleEvent(e) for every SDL event before anyone else sees it;
//   step() once in each frame before anything is drawn - the only place anything moves on;
//   drawMenus(panel, window) last in each frame while isVisible(): it changes nothing, so a
//   frame's menus may be drawn again, or in part, and show the same;
//   destroyGL before the context or the video mode goes (the panel's copy is made again).
// The overlay spans the window as 0..1 in x and in y, y upwards, whatever the aspect ratio.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "render/PictureCopy.h"
#include "render/Texture.h"
#include "render/Tween.h"
#include "ui/Menu.h"

namespace tarn {

class MenuSystem {
public:
    enum State : std::int32_t {
        Hidden = 0, Shown = 1, Opening = 2, Closing = 3, SlidingForward = 4, SlidingBack = 5
    };
    static constexpr std::size_t noItem = static_cast<std::size_t>(-1);

    // Appends the item to the named menu (made on first use) and tells the item its system.
    void addItem(const std::string& menu, MenuItem* item);
    // Puts the item at that place of the named menu (at its end if the place is past it).
    void insertItem(const std::string& menu, std::size_t index, MenuItem* item);
    // Switches to the named menu, sliding when the panel is shown, and appends the name to the
    // history. An unknown name changes nothing.
    void openMenu(const std::string& name);
    // Drops the last name of the history and switches to the menu now last (nothing while the
    // history holds one name or none).
    void goBack();
    void showMenus();   // fades the panel in over 0.2 s
    void closeMenus();  // fades it out over 0.2 s
    // Replaces the heading until the next switch of menus ("Game Over" shows the result).
    void setTitle(const std::string& text) { title_ = text; }
    bool isVisible() const { return state_ != Hidden; }
    // How much of the panel shows: 0 hidden, the fade's value while it fades in or out, else 1.
    double opacity() const {
        if (state_ == Hidden) return 0;
        return state_ == Opening || state_ == Closing ? fade_.value() : 1;
    }
    // The panel fades or slides, or a shown item's bar fades or pulses: the next drawMenus
    // shows something new. Items of menus not on the screen wait, and do not count.
    bool animating() const;
    // Advances the fades, slides and the bars of the items on the screen to the clock's time,
    // and notes whether the frame drawn next shows the current menu's entries.
    void step();
    // Draws the panel with the heading and the current menu (and the previous one while a
    // slide runs), as the last step left them, in the window given (whose size keys the
    // panel's kept picture, kept only in a whole frame).
    void drawMenus(const Texture& panel, const OverlayWindow& window) const;
    // The last drawMenus blended the panel's copy by its opacity as a constant.
    bool panelBlendedAsConstant() const { return panelCopy_.blendedAsConstant(); }
    // Deletes the panel's copy (made again by the next drawMenus); before the context or the
    // video mode goes.
    void destroyGL();
    // True if the menus consumed the event; then nobody else should act on it. The pointer
    // reaches the entries from the first frame that shows them, while the panel still fades in
    // or slides; keys wait until it rests.
    bool handleEvent(const SDL_Event& event);

    // The selectable item under the window pixel (x, y from the top left), or null: hidden
    // items and separators are never found; where two bands overlap the upper item wins.
    // The first form reads the viewport from OpenGL, unless useViewport has set one.
    MenuItem* itemAt(int x, int y) const;
    MenuItem* itemAt(int x, int y, float viewportWidth, float viewportHeight) const;
    // Makes itemAt use this viewport instead of asking OpenGL (for use without a window).
    void useViewport(float w, float h) { viewportWidth_ = w, viewportHeight_ = h; }

    State state() const { return state_; }
    const std::string& title() const { return title_; }
    const std::deque<std::string>& history() const { return history_; }
    // The menu of that name, or null.
    const Menu* menu(const std::string& name) const;
    // The current item, or null before any menu has been opened.
    MenuItem* currentItem() const;

    static constexpr float left = 0.13f;   // left edge of the heading and items
    static constexpr float top = 0.83f;    // baseline of the heading
    static constexpr float width = 0.6f;   // width of the pointer's search area
    static constexpr float indent = 0.075f;  // items stand this far right of the heading
    static constexpr float slideDistance = 0.02f;
    static constexpr float usualPanelBottom = 0.2f;  // the panel's lower edge while every row fits above it

private:
    void select(const std::string& name);
    void startSlide(State direction);
    void step(int direction);  // the arrow keys: +1 down, -1 up
    void makeCurrent(MenuItem* found);  // an item of the current menu, under the pointer
    void drawPanel(const Texture& panel, double a, const OverlayWindow& window) const;
    // The current menu's entries show with some ink as the panel now stands.
    bool entriesInked() const;
    // The panel's lower edge under `menu`: the usual 0.2, or lower, 0.07 below its last row,
    // where entries shown after the usual ones (the main menu during a game) reach below it.
    static double panelBottom(const Menu* menu);
    // The rows of `menu` at their usual step (1), or closer (less than 1) where so many show
    // that the last would fall below the window (the main menu during a game, with every
    // entry of the game shown).
    static double rowScale(const Menu* menu);
    void drawHeading(double opacity) const;
    static void drawItems(const Menu& menu, double opacity);

    std::string title_;
    std::map<std::string, Menu> menus_;
    Menu* currentMenu_ = nullptr;
    Menu* previousMenu_ = nullptr;
    std::size_t currentItem_ = noItem;
    std::deque<std::string> history_;
    State state_ = Hidden;
    Tween fade_{Tween::Logarithmic};
    Tween slide_{Tween::Logarithmic};
    float viewportWidth_ = 0;
    float viewportHeight_ = 0;
    // The parchment filtered once per viewport, made by the first draw for it: a cache, whose
    // pixels are those of the picture drawn itself, so drawing through it changes nothing shown.
    mutable PictureCopy panelCopy_;
    // A frame has shown the current menu's entries with some ink (set by the step before it)
    // since the panel opened or the menu changed: what the pointer meets there is what the
    // player sees.
    bool entriesShown_ = false;
};

}  // namespace tarn
