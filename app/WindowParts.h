// What the window is made of, apart from the application that wires it: the camera, the
// menus, the piece set with the pointer's picker and the board input, the promotion row, the
// move list and the frame renderer. ChessApp drives every one of them on the main thread;
// the program lets it make its own, and a caller that hands a set in at construction
// (ChessApp::instance(parts)) keeps its own reference to look at them between frames, as the
// window tests do, or to set the camera, as the screenshot tools do.
#pragma once

#include "app/BoardInput.h"
#include "app/Match.h"
#include "app/ScenePicker.h"
#include "render/Camera.h"
#include "render/PieceSet.h"
#include "render/PromotionPanel.h"
#include "ui/FrameRenderer.h"
#include "ui/MenuSystem.h"
#include "ui/MoveListPanel.h"

#include <memory>

namespace tarn {

struct WindowParts {
    View view;  // camera angles, pointer and the square under it
    MenuSystem menus;
    std::unique_ptr<PieceSet> pieceSet;  // ChessApp::attach gives it
    Match* match = nullptr;  // the turn controller's, which the board, the input and the frame read
    ScenePicker picker{view, pieceSet, match};  // what the pointer is on
    BoardInput input{picker};  // hover, pick, hold, target, promotion choice, cursor, line, drag
    PromotionPanel promotionPanel;
    MoveListPanel moveList;  // the game's moves in SAN, fed as they are played
    FrameRenderer renderer;  // draws each frame's snapshot, and keeps its layers
};

}  // namespace tarn
