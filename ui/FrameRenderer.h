// Draws one frame of the game from its FrameSnapshot: the one place that lists the passes
// of a frame and their order. The game's drawFrame, tools/scenebench, tools/boardview and the
// pixel tests all draw through draw(), so what they measure and compare is what the game shows.
//
// Calls, on the main thread, with the buffers as the main loop cleared them (and perhaps a
// scissor box, for a frame drawn in part): draw once per frame; destroyGL before the
// context or the video mode goes. The renderer keeps the copies the scene is put back from
// (BackgroundCache, SceneCopy, StillLayers); the objects it draws with (FrameParts) belong
// to the caller.
#pragma once

#include "render/BackgroundCache.h"
#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/PieceSet.h"
#include "render/PromotionPanel.h"
#include "render/SceneCopy.h"
#include "render/StillLayers.h"
#include "render/Texture.h"
#include "ui/FrameSnapshot.h"
#include "ui/MenuSystem.h"
#include "ui/MoveListPanel.h"

#include <optional>

namespace tarn {

// What draws the snapshot's parts; any may be null, and its passes are then left out (no
// board or pieces: no scene but the background's copy made).
struct FrameParts {
    BoardTheme* board = nullptr;
    PieceSet* pieces = nullptr;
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

    void draw(const FrameSnapshot& frame, const FrameParts& parts);
    void destroyGL();

    // Passes a measuring tool leaves out, to see what each costs; the game draws them all.
    struct LeftOut {
        bool mirror = false, board = false, shadows = false, pieces = false, background = false;
    };
    void setLeftOut(const LeftOut& leftOut) { leftOut_ = leftOut; }

    // The last scene drawn (not put back): what it was seen through and drawn with.
    const std::optional<SceneCamera>& sceneCamera() const { return sceneCamera_; }
    const FrameSnapshot::SceneOptions& cameraOptions() const { return cameraOptions_; }
    // A copy of the scene is kept, drawn with these options.
    bool sceneKept(const FrameSnapshot::SceneOptions& options) const {
        return sceneCopy_.restorable() && copiedOptions_ == options;
    }
    // Frames whose scene was drawn, not put back from its copy.
    long scenesDrawn() const { return scenesDrawn_; }
    // The last frame's scene came from its copy.
    bool sceneRestored() const { return sceneRestored_; }
    // The copies, for tests that check which of them a frame used.
    const StillLayers& stillLayers() const { return stillLayers_; }
    const BackgroundCache& backgroundCache() const { return backgroundCache_; }
    SceneCopy& sceneCopy() { return sceneCopy_; }

private:
    void drawScene(const FrameSnapshot& frame, const FrameParts& parts);
    void drawHelpers(const FrameSnapshot& frame);
    void drawBackground(const Texture* background);

    BackgroundCache backgroundCache_;  // the background as the window shows it, made once
    SceneCopy sceneCopy_;              // the last scene, put back while only what is over it changes
    StillLayers stillLayers_;          // the mirror image and shadows' outline while the pieces stand still
    FrameSnapshot::SceneOptions copiedOptions_;  // what the scene's copy was drawn with
    FrameSnapshot::SceneOptions cameraOptions_;  // and the last scene drawn, beside sceneCamera_
    std::optional<SceneCamera> sceneCamera_;
    long scenesDrawn_ = 0;
    bool sceneRestored_ = false;
    LeftOut leftOut_;
};

}  // namespace tarn
