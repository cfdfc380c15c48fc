// What one frame of the game shows: the view, the position, the options the scene is drawn
// with, the marks on the board and what lies over the scene (the promotion row, the move
// list, the captions, the typed line, the menus). The application fills one on the main
// thread before each frame from its own state; FrameRenderer::draw then draws it, pass by
// pass. Plain values only, so that a test or a benchmark can write one out by hand, and so
// that two snapshots compared tell what a frame changes (FrameRenderer::changedArea).
#pragma once

#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/PiecePoses.h"
#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/MoveTargets.h"
#include "rules/Square.h"
#include "ui/MoveListPanel.h"

#include <optional>
#include <string>

namespace tarn {

struct FrameSnapshot {
    // The switches the scene is drawn with.
    struct SceneOptions {
        bool reflections = true, shadows = true, historyArrows = true, coordinates = true, moveHints = true;
        bool operator==(const SceneOptions&) const = default;
    };
    // A line of large text at the top: "White to move", "Black to move" or a game's result
    // (centred, smaller).
    struct Caption {
        std::string text;
        float red = 1, green = 1, blue = 1, alpha = 1;
        bool centred = false;
        bool operator==(const Caption&) const = default;
    };

    // The window drawn into, in pixels: its whole viewport.
    int width = 0, height = 0;

    // 1. The scene.
    View view;  // its angles; the pointer's fields are not drawn
    Game game;  // the position drawn, with its last move
    SceneOptions options;
    PiecePoses pieces;  // every piece where it stands this frame (PieceSet::poses)
    BoardMarks marks;   // the squares' highlights (BoardTheme::marks)
    std::optional<Move> hintArrow;         // the computer's suggestion
    std::optional<MoveTargets> moveHints;  // the held piece's legal targets, glowing
    std::optional<Square> markBesideBoard;  // the keyboard cursor on a promotion piece, beside the board
    // Nothing in the scene moves by itself (no lift, slide, fade of its own): under the menus
    // or "Thinking" the scene is worth keeping for the frames after it, in which only what
    // lies over it may change.
    bool sceneStill = false;

    // 2. Over the scene, in the order drawn.
    bool promotionRow = false;
    bool moveList = false;
    MoveListMark moveListMark;  // the move marked: the latest, or the one that led to an earlier position shown
    double menuOpacity = 0;  // the move list in the window's corner fades out as the panel fades in
    std::optional<float> thinking;  // the "Thinking" caption at this strength of its pulse (0.2 to 1)
    std::optional<Caption> caption;
    bool inputLine = false;
    std::string inputText, inputMessage;
    bool menus = false;
    // The menus may look other than in the frame before (an event reached them, or they
    // fade, slide or pulse): they are not described here, so such a frame is drawn whole.
    bool menusMoved = true;
};

}  // namespace tarn
