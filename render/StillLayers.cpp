#include "render/StillLayers.h"

#include <utility>

#include "render/PowerOfTwo.h"
#include "render/Scene.h"

namespace tarn {

namespace {

bool& enabledFlag() {
    static bool on = true;
    return on;
}

// With the camera's near and far planes (0.1 and 151), farther than any mirrored piece (about
// 100 units from the eye at most: 0.9997) and nearer than the background, whether its quad
// at 146 units is drawn (0.99998) or its copy (1).
constexpr double coverDepth = 0.99995;

// A quad over the whole viewport whose pixel centres fall on the centres of the texels of a
// copy of the viewport in the corner of a texture of `textureWidth` x `textureHeight`.
void viewportQuad(int width, int height, int textureWidth, int textureHeight) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const double s = double(width) / textureWidth, t = double(height) / textureHeight;
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0), glVertex2i(0, 0);
    glTexCoord2d(s, 0), glVertex2i(width, 0);
    glTexCoord2d(s, t), glVertex2i(width, height);
    glTexCoord2d(0, t), glVertex2i(0, height);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Draws what the caller's state lets through in white over the whole viewport.
void whiteQuad(int width, int height) {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    viewportQuad(width, height, width, height);
    glPopAttrib();
}

}  // namespace

void StillLayers::Mask::copy(const std::array<GLint, 4>& viewport) {
    glPushAttrib(GL_TEXTURE_BIT);
    if (!texture || width != viewport[2] || height != viewport[3]) {
        destroyGL();
        width = viewport[2];
        height = viewport[3];
        textureWidth = powerOfTwoAtLeast(width);
        textureHeight = powerOfTwoAtLeast(height);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Intensity: the copy's red becomes the texel's alpha too, whatever alpha the window has.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_INTENSITY8, textureWidth, textureHeight, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], width, height);
    glPopAttrib();
}

// Fragments only where the mask is white (the alpha test), in whatever else the caller set.
void StillLayers::Mask::drawQuad() const {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    viewportQuad(width, height, textureWidth, textureHeight);
    glPopAttrib();
}

void StillLayers::Mask::destroyGL() {
    if (texture) glDeleteTextures(1, &texture);
    texture = 0;
    width = height = textureWidth = textureHeight = 0;
}

void StillLayers::setEnabled(bool on) { enabledFlag() = on; }
bool StillLayers::enabled() { return enabledFlag(); }

void StillLayers::prepare(PieceSet& pieces, const Game& game, const View& view, bool reflections, bool shadows,
                          const std::function<void()>& drawPieces) {
    mirrorDrawn_ = mirrorFromCopy_ = shadowsFromCopy_ = false;
    traced_ = false;
    if (!enabled() || (!reflections && !shadows)) {
        haveLast_ = false;
        return;
    }
    // This frame's trace is its first pass of the pieces: it steps their animations.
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
    // A copy costs a pass more and a wait for the renderer: it is made only once a frame has
    // shown the same as the one before it.
    const bool still = haveLast_ && now_ == last_;
    last_ = now_;
    haveLast_ = true;
    if (!still || now_.viewport[2] <= 0 || now_.viewport[3] <= 0) return;
    // Each copy but the last clears the buffers again; the mirror image is left drawn.
    if (shadows && !holds(outlineKey_, outline_)) copyShadowOutline(drawPieces, view);
    if (reflections && !(holds(mirrorKey_, mirrorCover_) && mirror_.saved())) copyMirrorImage(drawPieces);
}

bool StillLayers::holds(const Key& key, const Mask& mask) const {
    return traced_ && mask.texture && mask.width == now_.viewport[2] && mask.height == now_.viewport[3] &&
           key == now_;
}

void StillLayers::drawMirrorImage(const std::function<void()>& drawPieces) {
    if (mirrorDrawn_) return;
    if (holds(mirrorKey_, mirrorCover_) && mirror_.saved()) {
        restoreMirrorImage();
        mirrorFromCopy_ = true;
        return;
    }
    ::tarn::drawMirrorImage(drawPieces);
}

void StillLayers::drawShadows(const std::function<void()>& drawPieces, const View& view) {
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
void StillLayers::copyShadowOutline(const std::function<void()>& drawPieces, const View& view) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    markShadowOutline(drawPieces, view);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    whiteQuad(now_.viewport[2], now_.viewport[3]);
    outline_.copy(now_.viewport);
    glPopAttrib();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    outlineKey_ = now_;
}

// The pixels the mirror image covers: those whose depth it brought nearer than the cleared 1,
// white on black. Then the mirror image itself, left on the buffers for this frame.
void StillLayers::copyMirrorImage(const std::function<void()>& drawPieces) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    ::tarn::drawMirrorImage(drawPieces);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    glDepthRange(1, 1);
    whiteQuad(now_.viewport[2], now_.viewport[3]);
    mirrorCover_.copy(now_.viewport);
    glPopAttrib();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ::tarn::drawMirrorImage(drawPieces);
    mirror_.save();
    mirrorKey_ = now_;
    mirrorDrawn_ = true;
}

// The colour as it was; where the mirror image covered, a depth that keeps the background
// out and lets everything else in as before. The stencil stays clear, as the pass leaves it.
void StillLayers::restoreMirrorImage() {
    (void)mirror_.restore();
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_VIEWPORT_BIT);
    glColorMask(0, 0, 0, 0);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDepthRange(coverDepth, coverDepth);
    mirrorCover_.drawQuad();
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
    outline_.drawQuad();
    glPopAttrib();
    glDisable(GL_LIGHTING);
    glStencilFunc(GL_EQUAL, 1, 0xFFFFFFFF);
}

void StillLayers::destroyGL() {
    mirror_.destroyGL();
    mirrorCover_.destroyGL();
    outline_.destroyGL();
    haveLast_ = traced_ = mirrorDrawn_ = false;
}

}  // namespace tarn
