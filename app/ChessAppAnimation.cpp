// What the application's picture does by itself between events, asked by the main loop
// before each frame. Everything that moves with the clock reports here: a part that starts
// an animation of its own adds its animating() to the list, or the loop will not draw it.
#include "app/ChessApp.h"

namespace tarn {

Animation ChessApp::animation() const {
    // The loading screen pulses, and the first scene frame makes the OpenGL objects.
    if (!loaded_ || !glObjectsLive_) return Animation::Smooth;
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

}  // namespace tarn
