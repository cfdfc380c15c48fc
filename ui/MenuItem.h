// The entries of the in-game menus. MenuSystem holds pointers to them in its menus and calls,
// on the main thread: step then draw(alpha) once per frame for every shown item (at the
// item's origin, the left end of its label's baseline, in the 0..1 overlay),
// highlight/unhighlight when the current item changes, and activate when the user chooses the
// current item. Their tweens advance only in step; draw changes nothing, so a frame's menus
// may be drawn again or in part. The menu builder makes them (on the load thread, the first
// time), and its setCurrentChoice calls post events from there; everything else is main-thread
// only. Choosing an item plays the "click" cue and posts its action code as an SDL user event.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/Tween.h"

namespace tarn {

class MenuSystem;

class MenuItem {
public:
    enum State : std::int32_t { FadingIn = 0, FadingOut = 1, Pulsing = 2, Steady = 3 };

    explicit MenuItem(std::string label, float hitHeight = 0.1f, float rowStep = 0.08f);
    virtual ~MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    // Moves the bar's fade or pulse on to the clock's time: once per frame while the item's
    // menu is on the screen, before it is drawn.
    void step();
    // Draws the label, and the highlight bar while highlighted; alpha is the menu's fade.
    virtual void draw(double alpha) const;
    // The room the label has, in the units drawLabel is called in: up to the panel's edge, or
    // to the column where a value follows.
    virtual double labelRoomFor() const { return labelRoom; }
    // Chosen by Return or a click: starts the pulse of the bar.
    virtual void activate();
    // Became the current item: the bar fades in over 0.2 s.
    virtual void highlight();
    // Stopped being the current item: the bar fades out over 0.3 s.
    virtual void unhighlight();

    void setHidden(bool hidden) { hidden_ = hidden; }
    bool isHidden() const { return hidden_; }
    bool isHighlighted() const { return highlighted_; }
    State state() const { return state_; }
    // A bar fades or pulses: the next draw shows something new.
    bool animating() const { return highlighted_ && state_ != Steady; }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    float hitHeight() const { return hitHeight_; }
    float rowStep() const { return rowStep_; }
    MenuSystem* menuSystem() const { return menuSystem_; }
    void setMenuSystem(MenuSystem* menus) { menuSystem_ = menus; }

    // Plays the click cue and posts an SDL user event with the code; the way every kind
    // reports a choice to the application.
    static void fireAction(int code);
    // The text, translated, at the current origin, 0.001 overlay units per font pixel, in the
    // current colour; a text wider than `room` overlay units (a long word of a translation)
    // is drawn smaller to end there, so that it stays within its column and the panel.
    static void drawLabel(const std::string& text, double room = labelRoom);
    // From a label's origin to just inside the panel's right edge, in overlay units.
    static constexpr double labelRoom = 0.66;
    // Where the value of an on/off or choice entry starts, right of its label's origin.
    static constexpr double valueColumn = 0.4;
    // A horizontal gradient from clear at the left to black at 0.6 * a at the right, from
    // (-0.005, -0.01) to (0.685, 0.036) about the origin: past the longest value shown.
    static void drawHighlightBar(double a);

private:
    MenuSystem* menuSystem_ = nullptr;
    std::string label_;
    bool hidden_ = false;
    bool highlighted_ = false;
    float hitHeight_;
    float rowStep_;
    State state_ = Steady;
    Tween fade_{Tween::Logarithmic};
    Tween pulse_{Tween::Logarithmic};
};

// Posts its action code when chosen.
class ActionItem : public MenuItem {
public:
    ActionItem(std::string label, int code) : MenuItem(std::move(label)), code_(code) {}
    void activate() override;
    int code() const { return code_; }

private:
    std::int32_t code_;
};

// A line of inert text: never current-looking, choosing it does nothing. Drawn smaller than
// the entries (textScale of their size), so that a line of prose fits the panel.
class TextItem : public MenuItem {
public:
    static constexpr double textScale = 0.8;

    explicit TextItem(std::string label) : MenuItem(std::move(label)) {}
    void draw(double alpha) const override;
    double labelRoomFor() const override { return labelRoom / textScale; }
    void activate() override {}
    void highlight() override {}
    void unhighlight() override {}
};

// An on/off value shown as "on" and "off" beside the label; choosing it flips the value and
// posts its code.
class ToggleItem : public MenuItem {
public:
    ToggleItem(std::string label, int code, bool on) : MenuItem(std::move(label)), code_(code), on_(on) {}
    void draw(double alpha) const override;
    double labelRoomFor() const override { return valueColumn - 0.01; }
    void activate() override;
    void setOn(bool on) { on_ = on; }  // fires nothing
    bool isOn() const { return on_; }
    int code() const { return code_; }

private:
    std::int32_t code_;
    bool on_;
};

// A list of texts, each with its action code; choosing it steps to the next text (after the
// last comes the first) and posts that text's code.
class ChoicesItem : public MenuItem {
public:
    struct Choice {
        std::string text;
        std::int32_t code;
    };

    explicit ChoicesItem(std::string label) : MenuItem(std::move(label)) {}
    void draw(double alpha) const override;
    double labelRoomFor() const override { return valueColumn - 0.01; }
    void activate() override;
    // Appends a choice; the first choice becomes current.
    void addChoice(std::string text, int code);
    // The first choice with this text becomes current and its code is fired, as if the user
    // had chosen it, also when it was current already. False, firing nothing, without a match.
    bool setCurrentChoice(const std::string& text);
    // The current choice's text; empty while there are no choices.
    std::string currentChoice() const;
    const std::vector<Choice>& choices() const { return choices_; }
    std::size_t currentIndex() const { return current_; }

private:
    std::vector<Choice> choices_;
    std::size_t current_ = 0;
};

// Opens another menu by name; posts nothing and plays no cue.
class ChangeMenuItem : public MenuItem {
public:
    ChangeMenuItem(std::string label, std::string target)
        : MenuItem(std::move(label)), target_(std::move(target)) {}
    void activate() override;
    const std::string& target() const { return target_; }

private:
    std::string target_;
};

// A small gap: the menu steps down 0.08 before every item and this moves back up 0.07.
// The arrow keys step over it and the pointer never finds it.
class SeparatorItem : public MenuItem {
public:
    SeparatorItem() : MenuItem(std::string(), 0.01f, 0.01f) {}
    void draw(double alpha) const override;
    void activate() override {}
};

}  // namespace tarn
