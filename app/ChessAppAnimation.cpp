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
                             gameOverPause_.isRunning() || gameOverPause_.isFinished();
    if (sceneMoving) return Animation::Smooth;
    // Only what is drawn over the scene moves: the menus' panel fades, slides and bars, or the
    // "Thinking" caption's pulse. The scene can come from its copy.
    if (menus_.animating() || showsThinking()) return Animation::Overlay;
    return Animation::None;
}

// A frame due only to time passing needs to change no more than the "Thinking" caption's box
// when nothing but the caption moves: the scene comes back from its copy, the menus (if
// shown) stand still, and what else is drawn over the scene changes only with events. Such a
// frame must make no copy of what it draws (the scene's, the panel's), since only the box is
// drawn: the scene's copy is there already, and the panel's is made by the whole frames that
// show the menus first.
std::optional<PixelBox> ChessApp::changingArea() const {
    if (animation() != Animation::Overlay || menus_.animating() || !showsThinking()) return std::nullopt;
    if (sceneChanged_ || !sceneCopy_.restorable() || copiedOptions_ != sceneOptions() || windowAwaySince_)
        return std::nullopt;
    return thinkingArea_;
}

}  // namespace tarn
