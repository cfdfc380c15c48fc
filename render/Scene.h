// The passes of the scene, each drawn with the game camera applied (applyCamera) and the
// buffers cleared; their order is FrameRenderer's (ui/FrameRenderer.cpp), which draws the
// background's copy, these passes, the marks, the pieces and the labels:
//   drawMirrorImage  (only with Reflections on)  the pieces mirrored in the board plane,
//                    kept inside the board's outline by the stencil buffer;
//   drawBoardPass    the translucent board, its highlight, the last-move arrow and the frame;
//   drawShadows      (only with Shadows on)  the pieces flattened onto the board as shadows;
//   then the pieces themselves, and drawBackground, which replaces the modelview matrix.
// The passes that draw pieces take them as a callable that draws every piece with the
// current modelview matrix, so the scene does not depend on how pieces are drawn. Only the
// two optional passes touch the stencil buffer; each leaves it for the next to set up and clear.
#pragma once

#include <functional>

#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/Texture.h"
#include "rules/Game.h"

namespace tarn {

// Draws the pieces mirrored below the board, visible only where the board itself will be
// (its outline in the stencil buffer), lit by the mirror image of the main light. Clears the
// stencil buffer at the end. Expects the colour and depth buffers as the frame's clear left
// them, which marking the outline does not change.
void drawMirrorImage(const std::function<void()>& drawPieces);

// Blending on, the board theme's drawBoard with the marks given (or its own), blending off.
void drawBoardPass(const BoardTheme& board, const Game& game, const BoardMarks& marks, bool historyArrows,
                   const KeptSquares* kept = nullptr);
void drawBoardPass(const BoardTheme& board, const Game& game);

// Planar shadows: the pieces projected from a point light onto the board plane mark the
// stencil buffer, then one half-transparent black quad over the board darkens the marked
// pixels once, however many shadows overlap there. The light turns against the view's yaw
// and pitch, so the shadows keep their direction on the screen as the board is turned.
void drawShadows(const std::function<void()>& drawPieces, const View& view);
// The matrix (column-major) that flattens a point of the board's space onto the board plane
// along the ray from the shadows' light for the view: what drawShadows multiplies by.
void shadowMatrix(const View& view, float shadow[16]);

// The background picture on a quad far behind the board, shown wherever nothing nearer was
// drawn; it fills a window of any shape, the picture cut at two sides rather than stretched.
// Replaces the modelview matrix.
void drawBackground(const Texture& background);

}  // namespace tarn
