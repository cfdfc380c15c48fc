// What the application's picture does by itself between events, asked by the main loop
// before each frame. Everything that moves with the clock reports here: a part that starts
// an animation of its own adds its animating() to the list, or the loop will not draw it.
#include "app/ChessApp.h"

#include <algorithm>

#include "render/AnimationClock.h"

namespace tarn {

Animation ChessApp::animation() const {
    // The loading screen pulses, and the first scene frame makes the OpenGL objects.
    if (!resources_.loaded() || !resources_.live()) return Animation::Smooth;
    const bool sceneMoving = (pieceSet_ && pieceSet_->animating()) ||    // lifts, sinks, slides
                             (boardTheme_ && boardTheme_->animating()) ||  // the highlight's fade
                             promotionPanel_.animating() ||                // the lit choice rising
                             // the second before "Game Over", and the frame that opens it
                             turns_.resultPending();
    if (sceneMoving) return Animation::Smooth;
    // Only what is drawn over the scene moves: the menus' panel fades, slides and bars, or the
    // "Thinking" caption's pulse. The scene is kept for the frames that follow.
    if (menus_.animating() || showsThinking()) return Animation::Overlay;
    return Animation::None;
}

std::uint32_t ChessApp::untilStepDue() const {
    const auto flag = turns_.untilClockDue();
    return flag ? static_cast<std::uint32_t>(std::min<Millis>(*flag, FramePacer::noFrame - 1)) : FramePacer::noFrame;
}

}  // namespace tarn
