// The passes of a frame, in the order drawn, and the comparison of two frames that tells where
// they can differ. Each pass sets up the OpenGL state it needs; the scene's passes expect the
// game camera, which the scene applies first.
#include "ui/FrameRenderer.h"

#include "platform/Translation.h"
#include "render/MotionArea.h"
#include "render/MoveHints.h"
#include "render/RenderSwitches.h"
#include "render/Scene.h"
#include "ui/BoardCoordinates.h"
#include "ui/InputLine.h"
#include "ui/SceneCaption.h"

#include <GL/gl.h>

#include <algorithm>

namespace tarn {

namespace {

// The pieces' material follows the current colour (GL_COLOR_MATERIAL), but only when the
// colour changes: an overlay's glPopAttrib(GL_CURRENT_BIT) puts the colour back and leaves the
// material as its text or plate last set it, and a first piece of the grey the colour already
// holds would be lit with that material. Two colours in turn set it, whatever was current,
// and leave white current.
void settleMaterial() {
    glColor4f(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
}

bool meets(const PixelBox& a, const PixelBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What the frame shows of the game beyond the scene: the move list follows the moves.
bool sameMoves(const Game& a, const Game& b) {
    return a.lastMove() == b.lastMove() && a.whiteToMove() == b.whiteToMove() &&
           a.fullMoveNumber() == b.fullMoveNumber() && a.halfMoveClock() == b.halfMoveClock() &&
           a.repetitions().size() == b.repetitions().size();
}

// Everything but the pieces' poses, the squares' highlights and the "Thinking" pulse is the
// same in both frames.
bool sameButBoxes(const FrameSnapshot& a, const FrameSnapshot& b) {
    return a.width == b.width && a.height == b.height && a.view.yaw == b.view.yaw && a.view.pitch == b.view.pitch &&
           a.options == b.options && sameMoves(a.game, b.game) && a.hintArrow == b.hintArrow &&
           a.moveHints == b.moveHints && a.markBesideBoard == b.markBesideBoard && !a.promotionRow &&
           !b.promotionRow && a.moveList == b.moveList && a.moveListMark == b.moveListMark && a.menuOpacity == b.menuOpacity && a.caption == b.caption &&
           a.inputLine == b.inputLine && a.inputText == b.inputText && a.inputMessage == b.inputMessage &&
           a.menus == b.menus && !b.menusMoved;
}

}  // namespace

std::optional<PixelBox> FrameRenderer::changedArea(const FrameSnapshot& frame, const FrameParts& parts) const {
    if (!shown_ || !parts.pieces || !sameButBoxes(*shown_, frame)) return std::nullopt;
    const FrameSnapshot& last = *shown_;
    const SceneCamera camera = SceneCamera::of(frame.view, frame.width, frame.height);
    std::optional<PixelBox> area;
    bool whole = false, overBoard = false;
    const auto add = [&](const std::optional<BoardBox>& box, bool withImages) {
        overBoard = true;
        const std::optional<PixelBox> pixels =
            box ? windowBoxOf(*box, camera, withImages && frame.options.reflections, withImages && frame.options.shadows)
                : std::nullopt;
        if (!pixels) whole = true;
        else area = area ? joined(*area, *pixels) : *pixels;
    };
    // 1. Each piece drawn in one frame and not alike in the other, where it stood and stands.
    for (std::size_t i = 0; i < std::max(last.pieces.size(), frame.pieces.size()); ++i) {
        const PiecePose* before = i < last.pieces.size() ? &last.pieces[i] : nullptr;
        const PiecePose* now = i < frame.pieces.size() ? &frame.pieces[i] : nullptr;
        if (before && now && *before == *now) continue;
        for (const PiecePose* p : {before, now})
            if (p) add(parts.pieces->boxOf(*p), true);
    }
    // 2. Each square whose highlight changed.
    for (int i = 0; i < 64; ++i) {
        if (last.marks.highlight[std::size_t(i)] == frame.marks.highlight[std::size_t(i)]) continue;
        const double file = i % 8, rank = i / 8;
        add(BoardBox{file, file + 1, 0, 0, -(rank + 1), -rank}, false);
    }
    // 3. The caption's pulse.
    if (last.thinking != frame.thinking) {
        const PixelBox box = sceneCaptionArea(N_("Thinking"));
        area = area ? joined(*area, box) : box;
    }
    if (whole) return std::nullopt;
    // 4. A box of the board's or the pieces' drawn while the squares are not kept (the camera
    // has just come to rest, or the window's size changed) is drawn whole once instead, which
    // keeps them: the boxes after it colour their squares from the layer rather than filtering
    // the pictures again.
    if (overBoard && renderSwitches().keptSquares && parts.board &&
        parts.board->pictures()[0] != 0 && !squaresKept(frame, parts))
        return std::nullopt;
    return area ? *area : PixelBox{};
}

void FrameRenderer::draw(const FrameSnapshot& frame, const FrameParts& parts, const std::optional<PixelBox>& part) {
    // Every frame starts from the state setupGL left, whatever the frame before changed: its
    // pixels depend on its snapshot alone, which the kept layers and the boxes rely on.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    settleMaterial();
    drawPasses(frame, parts, part);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    shown_ = frame;
}

void FrameRenderer::drawPasses(const FrameSnapshot& frame, const FrameParts& parts, const std::optional<PixelBox>& part) {
    // 1. The scene, or its kept layer while it is the same.
    const bool keeping = renderSwitches().keptScene;
    const SceneKey key = sceneKey(frame, parts);
    // Not under the promotion row, whose pieces are lit with state that the scene's passes
    // leave behind: over the kept layer a few of their pixels come out one level apart.
    sceneRestored_ = keeping && !frame.promotionRow && scene_.holds(key);
    if (sceneRestored_) {
        putBackScene(frame);
    } else {
        drawScene(frame, parts, part);
        ++scenesDrawn_;
        // Kept for the frames in which only what lies over a still scene changes: the menus
        // and the "Thinking" caption.
        if (keeping && frame.sceneStill && (frame.menus || frame.thinking) && !part)
            scene_.keep(key, {0, 0, frame.width, frame.height});
    }
    // 2. The pieces a pawn may become, in a row over the scene.
    if (frame.promotionRow && parts.promotion && parts.pieces) parts.promotion->draw(*parts.pieces);
    // 3. The move list. In the window's corner it lies under the menu panel's corner and
    // heading: it gives way while the panel shows, fading out and in with it.
    if (frame.moveList && parts.moveList) {
        const bool corner = !MoveListPanel::layout(frame.width, frame.height).beside;
        parts.moveList->draw(corner ? float(1 - frame.menuOpacity) : 1.0f, frame.moveListMark);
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
    if (frame.menus && parts.menus && parts.panel) parts.menus->drawMenus(*parts.panel, {frame.width, frame.height, !part});
}

FrameRenderer::SceneKey FrameRenderer::sceneKey(const FrameSnapshot& f, const FrameParts& parts) const {
    return {f.width,     f.height,    f.view.yaw,      f.view.pitch,   f.options,
            f.pieces,    f.marks,     f.game.lastMove(), f.hintArrow,  f.moveHints,
            f.markBesideBoard, leftOut_, parts.background ? parts.background->name() : 0};
}

// The background, the mirror image, the board, the shadows, the marks that help choose, the
// pieces and the coordinates. Within a part, only the pieces whose box meets it.
void FrameRenderer::drawScene(const FrameSnapshot& frame, const FrameParts& parts,
                              const std::optional<PixelBox>& part) {
    // On the buffers as the caller cleared them.
    if (parts.background && !part && renderSwitches().keptBackground) keepBackground(frame, *parts.background);
    applyCamera(frame.view);
    piecesDrawn_ = 0;
    squaresRestored_ = false;
    if (!parts.board || !parts.pieces) return;
    const PieceSet& set = *parts.pieces;
    const FrameSnapshot::SceneOptions& o = frame.options;
    // Within a part, each pass draws only the pieces whose image in it (the mirror image, the
    // shadow, the piece itself) can meet the part: the others give it no fragment.
    PiecePoses mirrored, shadowed, standing;
    if (part) {
        const SceneCamera camera = SceneCamera::of(frame.view, frame.width, frame.height);
        for (const PiecePose& p : frame.pieces) {
            const std::optional<BoardBox> box = set.boxOf(p);
            const auto meetsPart = [&](bool mirror, bool shadow, bool itself) {
                const std::optional<PixelBox> pixels =
                    box ? windowBoxOf(*box, camera, mirror, shadow, itself) : std::nullopt;
                return !pixels || meets(*pixels, *part);
            };
            if (meetsPart(true, false, false)) mirrored.push_back(p);
            if (meetsPart(false, true, false)) shadowed.push_back(p);
            if (meetsPart(false, false, true)) standing.push_back(p);
        }
    }
    // The squares are kept in a whole frame whose camera and window are those of the frame
    // before: a copy costs more than the squares filtered once (the renderer must finish
    // drawing them before they can be read), so a board being turned is filtered in every
    // frame instead.
    if (!part && renderSwitches().keptSquares && shown_ && squaresKey(*shown_, parts) == squaresKey(frame, parts) &&
        !squaresKept(frame, parts) && parts.board->pictures()[0] != 0)
        keepSquares(frame, *parts.board);
    squaresRestored_ = squaresKept(frame, parts) && !leftOut_.board;
    const KeptSquares kept = squaresRestored_ ? keptSquares(frame) : KeptSquares{};
    const PiecePoses& all = frame.pieces;
    piecesDrawn_ = part ? mirrored.size() + shadowed.size() + standing.size() : 3 * all.size();
    const auto drawMirrored = [&] { set.drawPieces(part ? mirrored : all); };
    const auto drawShadowed = [&] { set.drawPieces(part ? shadowed : all); };
    if (o.reflections && !leftOut_.mirror) drawMirrorImage(drawMirrored);
    if (!leftOut_.board)
        drawBoardPass(*parts.board, frame.game, frame.marks, o.historyArrows, squaresRestored_ ? &kept : nullptr);
    if (o.shadows && !leftOut_.shadows) drawShadows(drawShadowed, frame.view);
    drawHelpers(frame);
    if (!leftOut_.pieces) set.drawPieces(part ? standing : all);
    if (!leftOut_.background) drawBackground(frame, parts.background);
    if (o.coordinates) {
        applyCamera(frame.view);
        drawBoardCoordinates();
    }
}

FrameRenderer::SquaresKey FrameRenderer::squaresKey(const FrameSnapshot& f, const FrameParts& parts) {
    return {f.width, f.height, f.view.yaw, f.view.pitch, parts.board ? parts.board->pictures() : std::array<GLuint, 2>{}};
}

bool FrameRenderer::squaresKept(const FrameSnapshot& frame, const FrameParts& parts) const {
    if (!renderSwitches().keptSquares || !parts.board) return false;
    const SquaresKey key = squaresKey(frame, parts);
    return squares_[0].holds(key) && squares_[1].holds(key);
}

// The squares alone on the cleared buffers, through the frame's camera, copied into both
// layers (GL_RGB8: the squares' own fragments keep their alpha); then the buffers are cleared
// again for the frame.
void FrameRenderer::keepSquares(const FrameSnapshot& frame, const BoardTheme& board) {
    if (frame.width <= 0 || frame.height <= 0) return;
    board.drawSquares();
    const SquaresKey key = squaresKey(frame, {&board});
    for (KeptLayer<SquaresKey>& layer : squares_) layer.keep(key, {0, 0, frame.width, frame.height}, GL_RGB8);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The kept copies with the camera of the frame they were drawn in, whose key this frame's equals.
KeptSquares FrameRenderer::keptSquares(const FrameSnapshot& frame) const {
    const SceneCamera camera = SceneCamera::of(frame.view, frame.width, frame.height);
    const WindowCopy& first = squares_[0].pixels();
    return {{first.texture(), squares_[1].pixels().texture()},
            camera.projection,
            camera.viewport,
            first.textureWidth(),
            first.textureHeight()};
}

// Over the board and its shadows, under the pieces.
void FrameRenderer::drawHelpers(const FrameSnapshot& frame) const {
    if (frame.hintArrow) drawHintArrow(*frame.hintArrow);
    if (frame.moveHints) drawMoveHints(*frame.moveHints);
    if (frame.markBesideBoard) drawSquareMark(*frame.markBesideBoard);
}

// The background alone on the cleared buffers, exactly as a frame draws it, kept; then the
// buffers are cleared again for the frame.
void FrameRenderer::keepBackground(const FrameSnapshot& frame, const Texture& background) {
    const BackgroundKey key{background.name(), frame.width, frame.height};
    if (!background.isUploaded() || background_.holds(key) || frame.width <= 0 || frame.height <= 0) return;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    tarn::drawBackground(background);
    glPopMatrix();
    glPopAttrib();
    background_.keep(key, {0, 0, frame.width, frame.height});
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The kept background is put back with depth range [1, 1] and the frame's less-or-equal depth
// test, so it lands only on pixels whose depth is still the cleared 1.0: those where the far
// quad would have passed the test. The quad covers the whole window, so every such pixel gets
// the picture; only their depth differs (1.0 instead of the quad's), which nothing after the
// background tests against. Either way the state is left as drawBackground leaves it.
void FrameRenderer::drawBackground(const FrameSnapshot& frame, const Texture* background) const {
    if (!background) return;
    if (!renderSwitches().keptBackground || !background_.holds({background->name(), frame.width, frame.height})) {
        tarn::drawBackground(*background);
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthRange(1, 1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    background_.pixels().drawQuad(frame.width, frame.height);
    glPopAttrib();
    glLoadIdentity();
    glTranslated(0, 0, -146);
    background->bind();
    glColor3f(1, 1, 1);
    glNormal3d(0, 0, -1);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
}

// The scene's pixels as kept; the depth and stencil buffers stay cleared, which nothing drawn
// over the scene tests against. The matrices and state are kept.
void FrameRenderer::putBackScene(const FrameSnapshot& frame) const {
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    scene_.putBack(frame.width, frame.height);
    glPopAttrib();
}

void FrameRenderer::destroyGL() {
    scene_.destroyGL();
    for (KeptLayer<SquaresKey>& layer : squares_) layer.destroyGL();
    background_.destroyGL();
    shown_.reset();
}

}  // namespace tarn
