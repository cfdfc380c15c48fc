#include "render/StillLayers.h"
#include "render/RenderSwitches.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/Scene.h"
#include "render/PartialPresent.h"

namespace tarn {

namespace {

// With the camera's near and far planes (0.1 and 151), farther than any mirrored piece (about
// 100 units from the eye at most: 0.9997) and nearer than the background, whether its quad
// at 146 units is drawn (0.99998) or its copy (1).
constexpr double coverDepth = 0.99995;

// Draws what the caller's state lets through in white over the whole viewport.
void whiteQuad() {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRectf(-1, -1, 1, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// The board's base as the board pass draws it (the whole board from a theme that draws it
// whole), or with the colour masked its depth alone; the state is left as it was.
void drawBoardBase(const StillLayers::Underlay& underlay, bool depthOnly) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (depthOnly) glColorMask(0, 0, 0, 0);
    if (underlay.board->drawsInParts() && depthOnly) {
        underlay.board->drawBaseDepth();
    } else if (underlay.board->drawsInParts()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        underlay.board->drawBase();
        glDisable(GL_BLEND);
    } else {
        drawBoardPass(*underlay.board, *underlay.game);
    }
    glPopAttrib();
}

// Fragments only where a mask copy is white (the alpha test), in whatever else the caller set.
void drawMask(const WindowCopy& mask) {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    mask.drawQuad();
    glPopAttrib();
}

}  // namespace


void StillLayers::prepare(PieceSet& pieces, const Game& game, const View& view, bool reflections, bool shadows,
                          const std::function<void()>& drawPieces, const Underlay* underlay) {
    mirrorDrawn_ = mirrorFromCopy_ = shadowsFromCopy_ = backgroundDrawn_ = baseDrawn_ = shadowsDrawn_ = false;
    withBackground_ = withBase_ = withShadows_ = false;
    traced_ = false;
    if (!renderSwitches().stillLayers || (!reflections && !shadows)) {
        haveLast_ = false;
        return;
    }
    // This frame's trace: where the pieces stand, recorded by a pass that draws nothing.
    Key key;
    if (!pieces.traceShapes(game, key.shapes)) {
        haveLast_ = false;
        return;
    }
    key.pieces = &pieces;
    glGetFloatv(GL_MODELVIEW_MATRIX, key.modelview.data());
    glGetFloatv(GL_PROJECTION_MATRIX, key.projection.data());
    glGetIntegerv(GL_VIEWPORT, key.viewport.data());
    glGetLightfv(GL_LIGHT0, GL_POSITION, key.light.data());
    key.yaw = view.yaw;
    key.pitch = view.pitch;
    now_ = std::move(key);
    traced_ = true;
    // A blended piece or a rim over where the background goes would be drawn over the
    // background instead of under it.
    if (!renderSwitches().underlay) underlay = nullptr;
    withBackground_ = underlay &&
                      std::none_of(now_.shapes.begin(), now_.shapes.end(),
                                   [](const ShapeRecord& r) { return r.blended || r.outline; });
    if (withBackground_) underlayPicture_ = underlay->picture;
    // A copy costs a pass more and a wait for the renderer: it is made only once a frame has
    // shown the same as the one before it.
    const bool still = haveLast_ && now_ == last_;
    last_ = now_;
    haveLast_ = true;
    if (!still || drawingPart() || now_.viewport[2] <= 0 || now_.viewport[3] <= 0) return;
    // Each copy but the last clears the buffers again; the mirror image is left drawn.
    const bool outlineWanted = shadows && !(holds(outlineKey_, outline_) && (outlineOnBoard_ || !underlay));
    const bool mirrorWanted = reflections && !(holds(mirrorKey_, mirrorCover_) && mirror_.saved() &&
                                               mirrorHasBackground_ == withBackground_);
    if (underlay && (outlineWanted || mirrorWanted)) {
        if (reflections) findCoverBeyondBoard(drawPieces, *underlay);
        else coverBeyond_.clear();
    }
    if (outlineWanted) copyShadowOutline(drawPieces, view, underlay);
    // The shadows beside the board darken only the black of the cleared buffer, which the
    // background covers later; over the background in the copy they would show.
    if (shadows && !outlineOnBoard_) withBackground_ = false;
    withBase_ = withBackground_ && underlay->board->drawsInParts();
    withShadows_ = withBase_ && shadows && outlineOnBoard_ && holds(outlineKey_, outline_);
    if (reflections && !mirrorHeld()) copyMirrorImage(drawPieces, withBackground_ ? underlay : nullptr);
}

// The mirror image's copy is this frame's, with the background in it when wished for.
bool StillLayers::mirrorHeld() const {
    return holds(mirrorKey_, mirrorCover_) && mirror_.saved() && mirrorHasBackground_ == withBackground_ &&
           mirrorHasBase_ == withBase_ && mirrorHasShadows_ == withShadows_ &&
           (!withBackground_ || mirrorPicture_ == underlayPicture_);
}

bool StillLayers::holds(const Key& key, const WindowCopy& mask) const {
    return traced_ && mask.holds(now_.viewport[2], now_.viewport[3]) && key == now_;
}

void StillLayers::drawMirrorImage(const std::function<void()>& drawPieces) {
    if (mirrorDrawn_) return;
    if (mirrorHeld()) {
        restoreMirrorImage();
        mirrorFromCopy_ = true;
        backgroundDrawn_ = mirrorHasBackground_;
        baseDrawn_ = mirrorHasBase_;
        shadowsDrawn_ = mirrorHasShadows_;
        return;
    }
    ::tarn::drawMirrorImage(drawPieces);
}

void StillLayers::drawBoard(BoardTheme& board, const Game& game) {
    if (!baseDrawn_) {
        drawBoardPass(board, game);
        return;
    }
    // The pieces and the arrow meet the board's depth as in the whole pass.
    Underlay underlay;
    underlay.board = &board;
    underlay.game = &game;
    drawBoardBase(underlay, true);
    if (shadowsDrawn_) {
        drawMarksUnderShadows(board, game);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    board.drawMarks(game);
    glDisable(GL_BLEND);
}

// Within the box around the marked squares: the copy without the shadows, the marks over it,
// and the shadows over them, each pixel as the passes draw it. Outside the box nothing is
// marked, so the copy with the shadows holds what the passes would draw there.
void StillLayers::drawMarksUnderShadows(BoardTheme& board, const Game& game) {
    const std::vector<Square> marked = board.markedSquares(game);
    if (marked.empty()) return;
    GLdouble modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const GLint* viewport = now_.viewport.data();
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    // Each square a little larger and from the board up to above its arrows, so that what
    // reaches over its edges stays inside.
    constexpr double margin = 0.15, height = 0.1;
    for (const Square& s : marked) {
        for (int corner = 0; corner < 8; ++corner) {
            const double x = (corner & 1) ? s.file + 1 + margin : s.file - margin;
            const double z = (corner & 2) ? -(s.rank + 1) - margin : -s.rank + margin;
            const double y = (corner & 4) ? height : -height;
            // The eye coordinates and the clip coordinates, then the window's.
            double eye[4], clip[4];
            for (int i = 0; i < 4; ++i) {
                eye[i] = modelview[i] * x + modelview[4 + i] * y + modelview[8 + i] * z + modelview[12 + i];
            }
            for (int i = 0; i < 4; ++i) {
                clip[i] = projection[i] * eye[0] + projection[4 + i] * eye[1] + projection[8 + i] * eye[2] +
                          projection[12 + i] * eye[3];
            }
            if (clip[3] <= 0) {  // behind the eye: the whole window
                left = bottom = -1e9;
                right = top = 1e9;
                continue;
            }
            const double wx = viewport[0] + (clip[0] / clip[3] + 1) * viewport[2] / 2;
            const double wy = viewport[1] + (clip[1] / clip[3] + 1) * viewport[3] / 2;
            left = std::min(left, wx);
            right = std::max(right, wx);
            bottom = std::min(bottom, wy);
            top = std::max(top, wy);
        }
    }
    const GLint x0 = std::max<GLint>(viewport[0], static_cast<GLint>(std::floor(left)) - 2);
    const GLint y0 = std::max<GLint>(viewport[1], static_cast<GLint>(std::floor(bottom)) - 2);
    const GLint x1 = std::min<GLint>(viewport[0] + viewport[2], static_cast<GLint>(std::ceil(right)) + 2);
    const GLint y1 = std::min<GLint>(viewport[1] + viewport[3], static_cast<GLint>(std::ceil(top)) + 2);
    if (x1 <= x0 || y1 <= y0) return;
    glPushAttrib(GL_SCISSOR_BIT | GL_ENABLE_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    (void)unshaded_.restore();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    board.drawMarks(game);
    glDisable(GL_BLEND);
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    markShadowsFromCopy();
    darkenShadowOutline();
    glPopAttrib();
    glPopAttrib();
}

void StillLayers::drawShadows(const std::function<void()>& drawPieces, const View& view) {
    if (shadowsDrawn_) {
        shadowsFromCopy_ = true;
        return;
    }
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    if (holds(outlineKey_, outline_)) {
        markShadowsFromCopy();
        shadowsFromCopy_ = true;
    } else {
        markShadowOutline(drawPieces, view);
    }
    darkenShadowOutline();
    glPopAttrib();
}

// The outline marked as the shadow pass marks it, drawn white on black and copied; then the
// buffers are cleared for the frame again.
void StillLayers::copyShadowOutline(const std::function<void()>& drawPieces, const View& view,
                                    const Underlay* underlay) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    markShadowOutline(drawPieces, view);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    outlineOnBoard_ = underlay != nullptr;
    if (underlay) {
        // Only where the board lies: elsewhere the darkening meets the cleared black, and the
        // background drawn later hides it; so the copy leaves those pixels out, and can then
        // darken over a copy that holds the background.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        drawBoardBase(*underlay, true);
        glPopAttrib();
        markCoverBeyondBoard();
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_GREATER);
        glDepthRange(1, 1);
    }
    whiteQuad();
    outline_.copy(GL_INTENSITY8);
    glPopAttrib();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    outlineKey_ = now_;
}

// The pixels the mirror image covers: those whose depth it brought nearer than the cleared 1,
// white on black. Then the mirror image itself, left on the buffers for this frame.
void StillLayers::copyMirrorImage(const std::function<void()>& drawPieces, const Underlay* underlay) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ::tarn::drawMirrorImage(drawPieces);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    glDepthRange(1, 1);
    whiteQuad();
    mirrorCover_.copy(GL_INTENSITY8);
    glPopAttrib();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ::tarn::drawMirrorImage(drawPieces);
    mirrorHasBackground_ = underlay != nullptr;
    mirrorHasBase_ = underlay && withBase_;
    if (underlay) {
        // The base over the mirror image as the board pass draws it (its depth alone from a
        // theme that draws its board whole). The board's depth keeps the background off the
        // board; the mirror image's own keeps it off the mirrored pieces at the board's edge.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        drawBoardBase(*underlay, !mirrorHasBase_);
        underlay->background();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopAttrib();
        mirrorPicture_ = underlay->picture;
    }
    mirrorHasShadows_ = underlay && withShadows_;
    if (mirrorHasShadows_) {
        // The shadows over the base as the shadow pass draws them, from their outline's copy.
        unshaded_.save();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        markShadowsFromCopy();
        darkenShadowOutline();
        glPopMatrix();
        glPopAttrib();
    }
    mirror_.save();
    if (underlay) {
        // The frame goes on from the copy as the frames after it will.
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        markCoverBeyondBoard();
        backgroundDrawn_ = true;
        baseDrawn_ = mirrorHasBase_;
        shadowsDrawn_ = mirrorHasShadows_;
    }
    mirrorKey_ = now_;
    mirrorDrawn_ = true;
}

// The colour as it was; where the mirror image covered, a depth that keeps the background
// out and lets everything else in as before (none when the copy holds the background). The
// stencil stays clear, as the pass leaves it.
void StillLayers::restoreMirrorImage() {
    (void)mirror_.restore();
    if (mirrorHasBackground_) {
        markCoverBeyondBoard();  // nothing is left for the rest of the cover to keep out
        return;
    }
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    glColorMask(0, 0, 0, 0);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDepthRange(coverDepth, coverDepth);
    drawMask(mirrorCover_);
    glPopAttrib();
}

// What markShadowOutline leaves, from the copy: the stencil 1 where the copy is white, and
// the same state for darkenShadowOutline.
void StillLayers::markShadowsFromCopy() const {
    glPushAttrib(GL_COLOR_BUFFER_BIT);
    glColorMask(0, 0, 0, 0);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
    drawMask(outline_);
    glPopAttrib();
    glDisable(GL_LIGHTING);
    glStencilFunc(GL_EQUAL, 1, 0xFFFFFFFF);
}

// The mirror image drawn, the board's outline marked in the stencil, then white where the
// mirror image set the depth outside it; read back once, when the copies are made.
void StillLayers::findCoverBeyondBoard(const std::function<void()>& drawPieces, const Underlay& underlay) {
    coverBeyond_.clear();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ::tarn::drawMirrorImage(drawPieces);
    glClear(GL_COLOR_BUFFER_BIT);  // its depth alone: its colours must not pass for the white
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFFFFFFFF);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    drawBoardBase(underlay, true);
    glStencilFunc(GL_EQUAL, 0, 0xFFFFFFFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_GREATER);
    glDepthRange(1, 1);
    whiteQuad();
    const GLint x = now_.viewport[0], y = now_.viewport[1], w = now_.viewport[2], h = now_.viewport[3];
    std::vector<unsigned char> red(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RED, GL_UNSIGNED_BYTE, red.data());
    glPopAttrib();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    for (GLint row = 0; row < h; ++row) {
        for (GLint column = 0; column < w; ++column) {
            if (red[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(column)] > 127) {
                coverBeyond_.push_back({column, row});
            }
        }
    }
}

// Those pixels at the cover's depth, as restoreMirrorImage's cover marks them.
void StillLayers::markCoverBeyondBoard() const {
    if (coverBeyond_.empty()) return;
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_POINT_BIT |
                 GL_TRANSFORM_BIT);
    glColorMask(0, 0, 0, 0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_POINT_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDepthRange(coverDepth, coverDepth);
    glPointSize(1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, now_.viewport[2], 0, now_.viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_POINTS);
    for (const auto& p : coverBeyond_) glVertex2f(float(p[0]) + 0.5f, float(p[1]) + 0.5f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void StillLayers::destroyGL() {
    mirror_.destroyGL();
    mirrorCover_.destroyGL();
    outline_.destroyGL();
    outlineOnBoard_ = false;
    haveLast_ = traced_ = mirrorDrawn_ = false;
    mirrorHasBackground_ = backgroundDrawn_ = mirrorHasBase_ = baseDrawn_ = false;
    mirrorHasShadows_ = shadowsDrawn_ = false;
    unshaded_.destroyGL();
    mirrorPicture_ = 0;
}

}  // namespace tarn
