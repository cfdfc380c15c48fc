// What one frame of the game shows: the view, the position, the options the scene is drawn
// with, the marks on the board and what lies over the scene (the promotion row, the move
// list, the captions, the typed line, the menus). The application fills one on the main
// thread before each frame from its own state; FrameRenderer::draw then draws it, pass by
// pass. Plain values only, so that a test or a benchmark can write one out by hand.
#pragma once

#include "render/Camera.h"
#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/MoveTargets.h"
#include "rules/Square.h"

#include <optional>
#include <string>

namespace tarn {

struct FrameSnapshot {
    // The switches the scene is drawn with; a kept scene is put back only under the same ones.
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
    };

    // 1. The scene.
    View view;
    Game game;  // the position drawn, with its last move
    SceneOptions options;
    std::optional<Move> hintArrow;         // the computer's suggestion
    std::optional<MoveTargets> moveHints;  // the held piece's legal targets, glowing
    std::optional<Square> markBesideBoard;  // the keyboard cursor on a promotion piece, beside the board
    // Nothing in the scene moves by itself (no lift, slide, fade of its own), and nothing has
    // changed it since the last frame: with both, the scene may come from its copy.
    bool sceneStill = false;
    bool sceneChanged = true;

    // 2. Over the scene, in the order drawn.
    bool promotionRow = false;
    bool moveList = false;
    double menuOpacity = 0;  // the move list in the window's corner fades out as the panel fades in
    std::optional<float> thinking;  // the "Thinking" caption at this strength of its pulse (0.2 to 1)
    std::optional<Caption> caption;
    bool inputLine = false;
    std::string inputText, inputMessage;
    bool menus = false;
};

}  // namespace tarn
