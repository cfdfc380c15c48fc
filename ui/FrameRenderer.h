// Draws one frame of the game from its FrameSnapshot: the one place that lists the passes
// of a frame and their order. The game's drawFrame, tools/scenebench, tools/boardview and the
// pixel tests all draw through draw(), so what they measure and compare is what the game shows.
//
// A frame draws less in two ways, both decided from snapshots alone:
// 1. changedArea compares the frame with the one drawn last and gives the box of the window
//    that can differ (the pieces whose poses changed, with their mirror image and shadow; the
//    squares whose highlight changed; the "Thinking" caption), or none when more changed.
//    Drawn with that box as the scissor box, the whole pipeline gives inside it the pixels of
//    the whole frame, and outside it the window keeps the frame shown before, which is the
//    same there; pieces whose box misses it are left out of the passes, which changes no pixel
//    inside it.
// 2. Kept layers (KeptLayer): the background as the window shows it, the board's squares as
//    filtered from their pictures (while the camera, the window's size and the pictures stay),
//    and the scene while only what lies over it changes, each put back only under a key of the
//    snapshot's values.
//
// Calls, on the main thread: changedArea, then (with the buffers cleared within the box the
// caller chose, perhaps with its scissor box set) draw once per frame; destroyGL before the
// context or the video mode goes. The objects it draws with (FrameParts) belong to the caller.
#pragma once

#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/KeptLayer.h"
#include "render/PieceSet.h"
#include "render/PromotionPanel.h"
#include "render/Texture.h"
#include "ui/FrameSnapshot.h"
#include "ui/MenuSystem.h"
#include "ui/MoveListPanel.h"

#include <array>
#include <optional>

namespace tarn {

// What draws the snapshot's parts; any may be null, and its passes are then left out.
struct FrameParts {
    const BoardTheme* board = nullptr;
    PieceSet* pieces = nullptr;  // drawn through const calls; the promotion row takes it as it is
    const Texture* background = nullptr;
    const Texture* panel = nullptr;
    const MenuSystem* menus = nullptr;
    const MoveListPanel* moveList = nullptr;
    const PromotionPanel* promotion = nullptr;
};

class FrameRenderer {
public:
    FrameRenderer() = default;
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The box of the window (pixels from the bottom left) in which `frame` can differ from the
    // frame drawn last; a box of no size when nothing can; none when more may differ than
    // boxes tell (the camera, the options, the position, what lies over the scene) or no
    // frame was drawn since destroyGL.
    std::optional<PixelBox> changedArea(const FrameSnapshot& frame, const FrameParts& parts) const;
    // Draws the frame. With `part`, the caller has set the scissor box to it and cleared
    // within it, and only pixels within it count.
    void draw(const FrameSnapshot& frame, const FrameParts& parts, const std::optional<PixelBox>& part = std::nullopt);
    void destroyGL();

    // Passes a measuring tool leaves out, to see what each costs; the game draws them all.
    struct LeftOut {
        bool mirror = false, board = false, shadows = false, pieces = false, background = false;
        bool operator==(const LeftOut&) const = default;
    };
    void setLeftOut(const LeftOut& leftOut) { leftOut_ = leftOut; }

    // Frames whose scene was drawn, not put back from its kept layer.
    long scenesDrawn() const { return scenesDrawn_; }
    // The last frame's scene came from its kept layer.
    bool sceneRestored() const { return sceneRestored_; }
    // Pieces the last frame's passes drew, the three passes counted together.
    std::size_t piecesDrawn() const { return piecesDrawn_; }
    // The last frame's board took its squares' colours from their kept layer.
    bool squaresRestored() const { return squaresRestored_; }

private:
    // Everything the scene's pixels are drawn from.
    struct SceneKey {
        int width = 0, height = 0;
        double yaw = 0, pitch = 0;
        FrameSnapshot::SceneOptions options;
        PiecePoses pieces;
        BoardMarks marks;
        Move lastMove;
        std::optional<Move> hintArrow;
        std::optional<MoveTargets> moveHints;
        std::optional<Square> markBesideBoard;
        LeftOut leftOut;
        GLuint background = 0;
        bool operator==(const SceneKey&) const = default;
    };
    // What the squares' pixels are drawn from: the camera, the window and the two pictures.
    struct SquaresKey {
        int width = 0, height = 0;
        double yaw = 0, pitch = 0;
        std::array<GLuint, 2> pictures{};
        bool operator==(const SquaresKey&) const = default;
    };
    struct BackgroundKey {
        GLuint picture = 0;
        int width = 0, height = 0;
        bool operator==(const BackgroundKey&) const = default;
    };
    void drawPasses(const FrameSnapshot& frame, const FrameParts& parts, const std::optional<PixelBox>& part);
    SceneKey sceneKey(const FrameSnapshot& frame, const FrameParts& parts) const;
    void drawScene(const FrameSnapshot& frame, const FrameParts& parts, const std::optional<PixelBox>& part);
    void drawHelpers(const FrameSnapshot& frame) const;
    void drawBackground(const FrameSnapshot& frame, const Texture* background) const;
    void keepBackground(const FrameSnapshot& frame, const Texture& background);
    void putBackScene(const FrameSnapshot& frame) const;
    static SquaresKey squaresKey(const FrameSnapshot& frame, const FrameParts& parts);
    bool squaresKept(const FrameSnapshot& frame, const FrameParts& parts) const;
    void keepSquares(const FrameSnapshot& frame, const BoardTheme& board);
    KeptSquares keptSquares(const FrameSnapshot& frame) const;

    KeptLayer<BackgroundKey> background_;  // the background as the window shows it
    KeptLayer<SceneKey> scene_;            // the scene, put back while only what is over it changes
    KeptLayer<SquaresKey> squares_[2];     // the squares, one copy for each picture's squares
    std::optional<FrameSnapshot> shown_;   // the frame drawn last
    long scenesDrawn_ = 0;
    bool sceneRestored_ = false;
    bool squaresRestored_ = false;
    std::size_t piecesDrawn_ = 0;
    LeftOut leftOut_;
};

}  // namespace tarn
