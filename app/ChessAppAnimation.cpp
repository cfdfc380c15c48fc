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
    // "Thinking" caption's pulse. The scene can come from its copy.
    if (menus_.animating() || showsThinking()) return Animation::Overlay;
    return Animation::None;
}

std::uint32_t ChessApp::untilStepDue() const {
    const auto flag = turns_.untilClockDue();
    return flag ? static_cast<std::uint32_t>(std::min<Millis>(*flag, FramePacer::noFrame - 1)) : FramePacer::noFrame;
}

// A frame due only to time passing needs to change no more than the "Thinking" caption's box
// when nothing but the caption moves: the scene comes back from its copy, the menus (if
// shown) stand still, and what else is drawn over the scene changes only with events. Such a
// frame makes no copy of what it draws (drawingPart), since only the box is drawn: the
// scene's copy is there already, and the panel's is made by the whole frames that show the
// menus first.
std::optional<PixelBox> ChessApp::changingArea() const {
    const Animation now = animation();
    if (now == Animation::Smooth) return movingPiecesArea();
    if (now != Animation::Overlay || menus_.animating() || !showsThinking()) return std::nullopt;
    if (sceneChanged_ || !renderer_.sceneKept(sceneOptions()) || AnimationClock::held())
        return std::nullopt;
    return thinkingArea_;
}

// While pieces slide or sink by themselves and nothing else moves but the "Thinking" caption,
// a frame needs to change no more than the box of the window around them, their mirror image
// and their shadows (MotionArea.h), and the caption's box: the board, the other pieces, the
// menus at rest, whatever else is drawn over the scene and the camera change only with events
// (which bring a whole frame). So the scene is drawn again within that box alone, under
// the open menu or not, seen through the camera of the whole frame that went before.
std::optional<PixelBox> ChessApp::movingPiecesArea() const {
    if (!onlyPiecesMoved()) return std::nullopt;
    const std::optional<BoardBox> moving = pieceSet_->movingArea(match_->game());
    if (!moving) return std::nullopt;
    const FrameSnapshot::SceneOptions& drawn = renderer_.cameraOptions();
    std::optional<PixelBox> box = windowBoxOf(*moving, *renderer_.sceneCamera(), drawn.reflections, drawn.shadows);
    if (box && showsThinking()) box = thinkingArea_ ? joined(*box, *thinkingArea_) : std::optional<PixelBox>();
    return box;
}

// Nothing but pieces (and the caption) can have moved since the last scene drawn: no other
// animation runs, and the camera and the scene's options are those it was drawn with.
bool ChessApp::onlyPiecesMoved() const {
    const std::optional<SceneCamera>& camera = renderer_.sceneCamera();
    if (!pieceSet_ || !match_ || !camera || AnimationClock::held()) return false;
    const bool othersMove = (boardTheme_ && boardTheme_->animating()) || promotionPanel_.animating() ||
                            turns_.resultPending() || menus_.animating();
    return !othersMove && renderer_.cameraOptions() == sceneOptions() && camera->yaw == view_.yaw &&
           camera->pitch == view_.pitch;
}

}  // namespace tarn
