// Drawing and choosing menu entries. The bar's animation lives in two tweens: fade (the
// bar's strength while it fades in or out, and the fading copy of a pulse) and pulse (the
// swelling of that copy); step moves them on, once per frame while the item is on the screen.
#include "ui/MenuItem.h"

#include <GL/gl.h>

#include "platform/SoundCue.h"
#include "platform/Translation.h"
#include "ui/FontRegistry.h"
#include "ui/MenuSystem.h"
#include "ui/UserEvent.h"

namespace tarn {

MenuItem::MenuItem(std::string label, float hitHeight, float rowStep)
    : label_(std::move(label)), hitHeight_(hitHeight), rowStep_(rowStep) {}

void MenuItem::fireAction(int code) {
    playCue("click");
    (void)postUserEvent(code);  // a lost event is reported there; the menu carries on
}

void MenuItem::drawLabel(const std::string& text, double room) {
    // Labels are the builder's English texts, which the menus also go by; they are shown in
    // the player's language.
    const char* shown = tr(text.c_str());
    const double width = 0.001 * textWidth(shown);
    const double scale = width > room ? 0.001 * room / width : 0.001;
    glPushMatrix();
    glScaled(scale, scale, scale);
    printText(0, 0, "%s", shown);
    glPopMatrix();
}

// The bar reaches past the longest value a choice shows ("Grandmaster", "1920x1080"), which
// starts 0.4 right of the label.
constexpr double barEnd = 0.685;

void MenuItem::drawHighlightBar(double a) {
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);  // counter-clockwise, so back-face culling keeps it
    glColor4d(0, 0, 0, 0);
    glVertex2d(-0.005, -0.01);
    glColor4d(0, 0, 0, 0.6 * a);
    glVertex2d(barEnd, -0.01);
    glVertex2d(barEnd, 0.036);
    glColor4d(0, 0, 0, 0);
    glVertex2d(-0.005, 0.036);
    glEnd();
}

void MenuItem::draw(double alpha) const {
    // 1. Not current: the label alone, in the colour the menu set (black at 0.5 * alpha).
    if (!highlighted_) {
        drawLabel(label_, labelRoomFor());
        return;
    }
    if (state_ == Steady) {
        drawHighlightBar(alpha);
    } else {
        // 2. An animation runs. A pulse is the steady bar plus a copy that swells about the
        // origin while it fades; the label keeps its size, so the scale is undone before it.
        const bool pulsing = state_ == Pulsing;
        if (pulsing) {
            drawHighlightBar(alpha);
            glPushMatrix();
            const double s = pulse_.value();
            glScaled(s, s, 1);
        }
        drawHighlightBar(alpha * fade_.value());
        if (pulsing) glPopMatrix();
    }
    // 3. The label over the bar, stronger than the others.
    glColor4d(0, 0, 0, 0.8 * alpha);
    drawLabel(label_, labelRoomFor());
}

void MenuItem::step() {
    if (!highlighted_ || state_ == Steady) return;
    fade_.update();
    pulse_.update();
    if (fade_.isFinished()) {
        const State ended = state_;
        if (ended == FadingOut) highlighted_ = false;
        if (ended == Pulsing) highlight();
        // After a pulse the bar is steady at once, not fading in again.
        state_ = Steady;
    }
}

void MenuItem::activate() {
    state_ = Pulsing;
    restartTween(pulse_, Tween::Logarithmic, 1, 1.5, 0.4);
    restartTween(fade_, Tween::Logarithmic, 1, 0, 0.4);
}

void MenuItem::highlight() {
    state_ = FadingIn;
    highlighted_ = true;
    restartTween(fade_, Tween::Logarithmic, 0, 1, 0.2);
}

void MenuItem::unhighlight() {
    // highlighted stays true until the fade-out has been drawn to its end.
    state_ = FadingOut;
    restartTween(fade_, Tween::Logarithmic, 1, 0, 0.3);
}

void ActionItem::activate() {
    MenuItem::activate();
    fireAction(code_);
}

void TextItem::draw(double alpha) const {
    // The Help lines are up to 39 characters of prose; at the entries' size our font would
    // carry the longest past the panel's right edge.
    glPushMatrix();
    glScaled(textScale, textScale, 1);
    MenuItem::draw(alpha);
    glPopMatrix();
}

void ToggleItem::draw(double alpha) const {
    MenuItem::draw(alpha);
    // The value that is set shows in the label's colour (0.5 or 0.8 of alpha); the other is faint.
    GLfloat labelColour[4] = {0, 0, 0, static_cast<GLfloat>(0.5 * alpha)};
    glGetFloatv(GL_CURRENT_COLOR, labelColour);
    const double faint = 0.15 * alpha;
    glTranslated(0.4, 0, 0);
    if (on_) glColor4fv(labelColour); else glColor4d(0, 0, 0, faint);
    drawLabel(N_("on"));
    glTranslated(0.1, 0, 0);
    if (on_) glColor4d(0, 0, 0, faint); else glColor4d(0, 0, 0, 0.5 * alpha);
    drawLabel(N_("off"));
    glTranslated(-0.5, 0, 0);
}

void ToggleItem::activate() {
    MenuItem::activate();
    on_ = !on_;
    fireAction(code_);
}

void ChoicesItem::draw(double alpha) const {
    MenuItem::draw(alpha);
    glTranslated(valueColumn, 0, 0);
    drawLabel(currentChoice(), labelRoom - valueColumn);
    glTranslated(-valueColumn, 0, 0);
}

void ChoicesItem::activate() {
    MenuItem::activate();
    if (choices_.empty()) return;
    current_ = (current_ + 1) % choices_.size();
    fireAction(choices_[current_].code);
}

void ChoicesItem::addChoice(std::string text, int code) {
    choices_.push_back({std::move(text), code});
    current_ = 0;
}

bool ChoicesItem::setCurrentChoice(const std::string& text) {
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        if (choices_[i].text != text) continue;
        current_ = i;
        fireAction(choices_[i].code);
        return true;
    }
    return false;
}

std::string ChoicesItem::currentChoice() const {
    return choices_.empty() ? std::string() : choices_[current_].text;
}

void ChangeMenuItem::activate() {
    MenuItem::activate();
    if (menuSystem()) menuSystem()->openMenu(target_);
}

void SeparatorItem::draw(double) const { glTranslated(0, 0.07, 0); }

}  // namespace tarn
