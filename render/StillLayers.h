// The mirror image and the shadows' outline kept from an earlier frame while what they are
// drawn from stays the same: the pieces where they stand (their trace, PieceSet::traceShapes),
// the camera, the viewport and the light. A hover's fading square, an open menu's bar and a
// slide of the menus change the frame but neither layer, and each layer costs about as much
// as the pieces themselves, since the mirror image and the shadows draw every piece again.
//
// The mirror image is the first thing a frame draws on the cleared buffers, so its colour is
// copied as it stands and later put back pixel for pixel. Its depth matters in one way only:
// where a mirrored piece was drawn and the board does not cover it (a pixel at the board's
// edge), the background must not be drawn over it. So which pixels it covered is copied too
// and marked again with a depth between theirs and the background's. The shadows' outline lives in
// the stencil buffer, which cannot be copied into a texture, so it is drawn once in white on
// black and copied; later frames mark the stencil from that picture through the alpha test
// and darken the marked pixels with the same quad as before.
//
// The mirror image's copy can also hold the board's base and the background (an Underlay
// given to prepare). The base (squares and frame, BoardTheme::drawBase) is the next thing
// drawn over the mirror image and changes only with the camera; the background lies only
// where, at the end of the frame, nothing of the scene has drawn, and every piece that can
// stand there is opaque. So the copy is made of the mirror image, the base over it and the
// background wherever neither covers, and a frame from it draws the base's depth and what
// lies on the board (drawBoard), but neither the background nor the mirror image's cover.
// With Shadows on, the copy holds them as well, darkening the base as they would: what lies
// on the board (drawn after the base and before the shadows) is then drawn in the box of the
// window around its squares only, over the copy without the shadows (kept beside it), and
// darkened there by the shadows again.
// Not while a piece is drawn blended or as an outline (a held or fading piece, over what the
// background would cover), where the copy holds the mirror image alone as before; a theme
// that draws its board whole gives the copy the background alone.
//
// Calls, on the main thread, in each frame with the camera applied: prepare on the buffers as
// the loop cleared them, before anything is drawn (after the board theme's own prepare); then
// drawMirrorImage, drawBoard and drawShadows in place of the passes of Scene.h, and the
// background only when backgroundDrawn() is false. A copy is made only in a
// frame whose trace equals the frame before: while pieces lift, sink, slide or the board turns,
// the passes are drawn as before. destroyGL before the context or the video mode goes.
#pragma once

#include <GL/gl.h>

#include <array>
#include <functional>
#include <vector>

#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/PieceSet.h"
#include "render/SceneCopy.h"
#include "render/ShapeTrace.h"
#include "render/WindowCopy.h"
#include "rules/Game.h"

namespace tarn {

class StillLayers {
public:
    StillLayers() = default;
    StillLayers(const StillLayers&) = delete;
    StillLayers& operator=(const StillLayers&) = delete;
    ~StillLayers() = default;

    // RenderSwitches::stillLayers off: every pass is drawn in every frame; underlay off: the
    // mirror image's copy never holds the background.

    // What the mirror image's copy needs to hold the board's base and the background too.
    struct Underlay {
        BoardTheme* board = nullptr;
        const Game* game = nullptr;        // the game drawBoard is given
        std::function<void()> background;  // the background where the depth is still clear
        GLuint picture = 0;                // the background's picture: a new one, a new copy
    };

    void prepare(PieceSet& pieces, const Game& game, const View& view, bool reflections, bool shadows,
                 const std::function<void()>& drawPieces, const Underlay* underlay = nullptr);
    void drawMirrorImage(const std::function<void()>& drawPieces);
    // The board pass (drawBoardPass), or the base's depth and the marks when the mirror
    // image brought the base with it.
    void drawBoard(BoardTheme& board, const Game& game);
    void drawShadows(const std::function<void()>& drawPieces, const View& view);
    void destroyGL();

    // What the last frame did, for tests and measurements.
    bool mirrorFromCopy() const { return mirrorFromCopy_; }
    bool shadowsFromCopy() const { return shadowsFromCopy_; }
    // This frame's mirror image brought the background with it: the caller draws none.
    bool backgroundDrawn() const { return backgroundDrawn_; }
    // And the board's base: drawBoard draws only its depth and what lies on it.
    bool baseDrawn() const { return baseDrawn_; }
    // And the shadows: drawShadows draws nothing.
    bool shadowsDrawn() const { return shadowsDrawn_; }
    // How many pixels show the mirror image beyond the board (each frame marks them).
    std::size_t coverBeyondBoard() const { return coverBeyond_.size(); }

private:
    // Everything the two layers are drawn from.
    struct Key {
        const PieceSet* pieces = nullptr;
        ShapeTrace shapes;
        std::array<float, 16> modelview{}, projection{};
        std::array<GLint, 4> viewport{};
        std::array<float, 4> light{};
        double yaw = 0, pitch = 0;
        bool operator==(const Key&) const = default;
    };
    void copyShadowOutline(const std::function<void()>& drawPieces, const View& view, const Underlay* underlay);
    void copyMirrorImage(const std::function<void()>& drawPieces, const Underlay* underlay);
    bool mirrorHeld() const;
    void restoreMirrorImage();
    void findCoverBeyondBoard(const std::function<void()>& drawPieces, const Underlay& underlay);
    void markCoverBeyondBoard() const;
    void drawMarksUnderShadows(BoardTheme& board, const Game& game);
    void markShadowsFromCopy() const;
    bool holds(const Key& key, const WindowCopy& mask) const;

    Key now_, last_;               // this frame's, and the one before
    bool traced_ = false;          // now_ holds this frame's trace
    bool haveLast_ = false;
    SceneCopy mirror_;             // the mirror image's colour on the cleared buffer
    WindowCopy mirrorCover_;       // the pixels it drew, white on black
    Key mirrorKey_;
    bool mirrorDrawn_ = false;     // prepare drew this frame's mirror image already
    bool withBackground_ = false;  // mirror_ holds the background too: the wish of this frame
    bool mirrorHasBackground_ = false;  // and what the copy holds
    bool withBase_ = false;             // mirror_ holds the board's base too: the wish
    bool mirrorHasBase_ = false;        // and what the copy holds
    bool baseDrawn_ = false;            // this frame's board base came with the mirror image
    bool withShadows_ = false;          // mirror_ holds the shadows too: the wish
    bool mirrorHasShadows_ = false;     // and what the copy holds
    bool shadowsDrawn_ = false;         // this frame's shadows came with the mirror image
    SceneCopy unshaded_;                // mirror_ without the shadows, when it holds them
    // The few pixels (at the board's far edge) where the mirror image shows beyond the board:
    // there the cover's depth kept the background out, and so what is drawn later meets a
    // depth. A frame that brings the background with the copy marks them alone.
    std::vector<std::array<GLint, 2>> coverBeyond_;
    GLuint mirrorPicture_ = 0;          // the background's picture in it
    GLuint underlayPicture_ = 0;        // the background's picture of this frame
    bool backgroundDrawn_ = false;
    WindowCopy outline_;           // the shadows' outline, white on black
    Key outlineKey_;
    bool outlineOnBoard_ = false;  // outline_ holds only what lies on the board
    bool mirrorFromCopy_ = false, shadowsFromCopy_ = false;
};

}  // namespace tarn
