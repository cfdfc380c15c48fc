// The passes of a frame, in the order drawn. Each pass sets up the OpenGL state it needs;
// the scene's passes expect the game camera, which the scene applies first.
#include "ui/FrameRenderer.h"

#include "platform/Translation.h"

#include "render/MoveHints.h"
#include "render/Scene.h"
#include "ui/BoardCoordinates.h"
#include "ui/InputLine.h"
#include "ui/SceneCaption.h"

#include <GL/gl.h>

namespace tarn {

void FrameRenderer::draw(const FrameSnapshot& frame, const FrameParts& parts) {
    // 1. The scene, or its copy while nothing in it has changed since the copy was made.
    sceneRestored_ = frame.sceneStill && !frame.sceneChanged && copiedOptions_ == frame.options && sceneCopy_.restore();
    if (!sceneRestored_) {
        drawScene(frame, parts);
        ++scenesDrawn_;
        if (frame.sceneStill) {
            sceneCopy_.save();
            copiedOptions_ = frame.options;
        } else {
            sceneCopy_.invalidate();
        }
    }
    // 2. The pieces a pawn may become, in a row over the scene.
    if (frame.promotionRow && parts.promotion && parts.pieces) parts.promotion->draw(*parts.pieces);
    // 3. The move list. In the window's corner it lies under the menu panel's corner and
    // heading: it gives way while the panel shows, fading out and in with it.
    if (frame.moveList && parts.moveList) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const bool corner = !MoveListPanel::layout(viewport[2], viewport[3]).beside;
        parts.moveList->draw(corner ? float(1 - frame.menuOpacity) : 1.0f);
    }
    // 4. The captions at the top: "Thinking", then whose turn it is or the result.
    if (frame.thinking) drawSceneCaption(N_("Thinking"), 1, 1 - *frame.thinking, 1 - *frame.thinking, *frame.thinking);
    if (const auto& c = frame.caption) {
        if (c->centred) drawCentredSceneCaption(c->text.c_str(), c->red, c->green, c->blue, c->alpha);
        else drawSceneCaption(c->text.c_str(), c->red, c->green, c->blue, c->alpha);
    }
    // 5. The typed move's line at the bottom.
    if (frame.inputLine) drawInputLine(frame.inputText, frame.inputMessage);
    // 6. The menus, last, over everything.
    if (frame.menus && parts.menus && parts.panel) parts.menus->drawMenus(*parts.panel);
}

// The background, the mirror image, the board, the shadows, the marks that help choose, the
// pieces and the coordinates: each pass that draws pieces with its own copy of the game.
void FrameRenderer::drawScene(const FrameSnapshot& frame, const FrameParts& parts) {
    if (parts.background) backgroundCache_.prepare(*parts.background);  // on the buffer as the loop cleared it
    applyCamera(frame.view);
    sceneCamera_ = SceneCamera::current(frame.view);
    cameraOptions_ = frame.options;
    if (!parts.board || !parts.pieces) return;
    BoardTheme& board = *parts.board;
    PieceSet& pieces = *parts.pieces;
    const FrameSnapshot::SceneOptions& o = frame.options;
    const bool mirror = o.reflections && !leftOut_.mirror, shadows = o.shadows && !leftOut_.shadows;
    board.prepare();  // on the buffer as the loop cleared it
    board.setHistoryArrows(o.historyArrows);
    const auto drawPieces = [&] { pieces.drawPieces(Game(frame.game)); };
    const Game& shown = frame.game;
    const StillLayers::Underlay underlay{&board, &shown, [&] { drawBackground(parts.background); },
                                         parts.background ? parts.background->name() : 0};
    // What is drawn blended beside the board (a mark on a promotion piece) lies under the
    // background; with the background in the mirror image's copy it would not.
    const bool withUnderlay =
        !frame.markBesideBoard && parts.background && !leftOut_.board && !leftOut_.background;
    stillLayers_.prepare(pieces, Game(frame.game), frame.view, mirror, shadows, drawPieces,
                         withUnderlay ? &underlay : nullptr);
    if (mirror) stillLayers_.drawMirrorImage(drawPieces);
    if (!leftOut_.board) stillLayers_.drawBoard(board, shown);
    if (shadows) stillLayers_.drawShadows(drawPieces, frame.view);
    drawHelpers(frame);
    if (!leftOut_.pieces) drawPieces();
    if (stillLayers_.backgroundDrawn()) backgroundCache_.leaveAsDrawn(*parts.background);
    else if (!leftOut_.background) drawBackground(parts.background);
    if (o.coordinates) {
        applyCamera(frame.view);
        drawBoardCoordinates();
    }
}

// Over the board and its shadows, under the pieces.
void FrameRenderer::drawHelpers(const FrameSnapshot& frame) {
    if (frame.hintArrow) drawHintArrow(*frame.hintArrow);
    if (frame.moveHints) drawMoveHints(*frame.moveHints);
    if (frame.markBesideBoard) drawSquareMark(*frame.markBesideBoard);
}

void FrameRenderer::drawBackground(const Texture* background) {
    if (background) backgroundCache_.draw(*background);
}

void FrameRenderer::destroyGL() {
    sceneCopy_.destroyGL();
    sceneCamera_.reset();
    stillLayers_.destroyGL();
    backgroundCache_.destroyGL();
}

}  // namespace tarn
