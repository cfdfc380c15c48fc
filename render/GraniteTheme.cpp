// Drawing the granite board. Each picture spans the whole board and each square shows its
// own eighth of it, so the grain runs on across squares of one colour. The highlight level
// of a square is accumulated from its fade Tween's steps as the board is drawn.
#include "render/GraniteTheme.h"
#include "render/RenderSwitches.h"

#include <GL/gl.h>

#include <algorithm>
#include <iostream>

#include "platform/ResourcePath.h"
#include "render/PowerOfTwo.h"
#include "render/PartialPresent.h"

namespace tarn {

namespace {

// Reads art/<name> into the texture, trying both places; on failure says so on stderr.
bool loadPicture(Texture& texture, const char* name) {
    if (loadResource("art", name, [&](const std::string& path) { return texture.load(path); })) {
        return true;
    }
    std::cerr << "Failed to load " << name << " texture\n";
    return false;
}

// The corners of square (file, rank) on the plane y = 0, counter-clockwise from above.
void squareVertex(int corner, int file, int rank) {
    switch (corner) {
        case 0: glVertex3d(file + 1, 0, -rank); break;
        case 1: glVertex3d(file + 1, 0, -(rank + 1)); break;
        case 2: glVertex3d(file, 0, -(rank + 1)); break;
        default: glVertex3d(file, 0, -rank); break;
    }
}

// One step of the frame, at height top, between the inner and outer half-widths around the
// board centre: four flat trapezoids (translucent, like the squares) and then four opaque
// outer faces reaching down by depth. The colour is the same for both.
void frameStep(double inner, double outer, double top, double depth, double grey) {
    const double i = inner, o = outer, y = top, b = top - depth;
    glColor4d(grey, grey, grey, 0.95);
    glNormal3d(0, 7, 0);
    // Each trapezoid: outer corner pair, then inner pair.
    const double flat[4][4][2] = {
        {{-o, o}, {o, o}, {i, i}, {-i, i}},      // near side
        {{-o, -o}, {-o, o}, {-i, i}, {-i, -i}},  // left
        {{o, -o}, {-o, -o}, {-i, -i}, {i, -i}},  // far side
        {{o, o}, {o, -o}, {i, -i}, {i, i}},      // right
    };
    for (const auto& quad : flat) {
        for (const auto& v : quad) glVertex3d(v[0], y, v[1]);
    }
    glColor3d(grey, grey, grey);
    // Each outer face: its outward normal, then bottom pair and top pair.
    const struct {
        double nx, nz;
        double x0, z0, x1, z1;
    } faces[4] = {
        {0, 7, -o, o, o, o},
        {7, 0, o, o, o, -o},
        {0, -7, o, -o, -o, -o},
        {-7, 0, -o, -o, -o, o},
    };
    for (const auto& f : faces) {
        glNormal3d(f.nx, 0, f.nz);
        glVertex3d(f.x0, b, f.z0);
        glVertex3d(f.x1, b, f.z1);
        glVertex3d(f.x1, y, f.z1);
        glVertex3d(f.x0, y, f.z0);
    }
}

// The dark frame around the board in two steps, each a little wider and lower than the one
// inside it. Ends the blending that drawBoard started.
void drawBoardFrame() {
    glPushMatrix();
    glEnable(GL_LIGHTING);
    glTranslated(4, 0, -4);  // the board centre
    glBegin(GL_QUADS);
    frameStep(4.0, 4.1, 0, 0.075, 0.2);
    frameStep(4.1, 4.2, -0.075, 0.075, 0.45);
    glEnd();
    glDisable(GL_BLEND);
    glPopMatrix();
}

// The square's eighth of its picture, corners as squareVertex numbers them.
void emitCorner(int corner, int file, int rank) {
    const int s = corner == 1 || corner == 2, t = corner >= 2;
    glTexCoord2d((rank + s) / 8.0, (file + t) / 8.0);
    squareVertex(corner, file, rank);
}

void emitSquare(int file, int rank) {
    for (int corner = 0; corner < 4; ++corner) emitCorner(corner, file, rank);
}

}  // namespace

bool GraniteTheme::load() {
    // The second picture is not tried once the first is missing.
    return loadPicture(dark_, "black.jpg") && loadPicture(light_, "white.jpg");
}

bool GraniteTheme::createGL() {
    dark_.upload();
    light_.upload();
    return true;
}

void GraniteTheme::destroyGL() {
    dark_.destroyGL();
    light_.destroyGL();
    if (copy_[0]) glDeleteTextures(2, copy_);
    copy_[0] = copy_[1] = 0;
}

bool GraniteTheme::drawsInParts() const { return !renderSwitches().batchedBoard; }

bool GraniteTheme::copyMatches() const {
    if (!copy_[0] || copyPictures_[0] != dark_.name() || copyPictures_[1] != light_.name()) return false;
    GLfloat modelview[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    return std::equal(modelview, modelview + 16, copyModelview_) &&
           std::equal(projection, projection + 16, copyProjection_) && std::equal(viewport, viewport + 4, copyViewport_);
}

// The squares drawn as drawBoard draws them, but unblended on the cleared buffer, copied,
// and cleared away again.
void GraniteTheme::prepare() {
    if (!renderSwitches().squaresCopy || !dark_.isUploaded() || !light_.isUploaded() || copyMatches()) return;
    // A copy costs more than a frame filtered (the renderer must finish drawing it before it
    // can be read), so one is made only once the camera has held still for a frame: a board
    // being turned is filtered in every frame as before.
    GLfloat modelview[16], projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool still = std::equal(modelview, modelview + 16, lastModelview_) &&
                       std::equal(projection, projection + 16, lastProjection_) &&
                       std::equal(viewport, viewport + 4, lastViewport_);
    std::copy(modelview, modelview + 16, lastModelview_);
    std::copy(projection, projection + 16, lastProjection_);
    std::copy(viewport, viewport + 4, lastViewport_);
    if (!still || drawingPart()) return;
    if (copy_[0]) glDeleteTextures(2, copy_);
    copy_[0] = copy_[1] = 0;
    std::copy(modelview, modelview + 16, copyModelview_);
    std::copy(projection, projection + 16, copyProjection_);
    std::copy(viewport, viewport + 4, copyViewport_);
    if (copyViewport_[2] <= 0 || copyViewport_[3] <= 0) return;

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) {
            (((file + rank) % 2 == 0) ? dark_ : light_).bind();
            glColor4d(1, 1, 1, 0.7);
            glNormal3f(0, 7, 0);
            glBegin(GL_QUADS);
            emitSquare(file, rank);
            glEnd();
        }
    }
    copyWidth_ = powerOfTwoAtLeast(copyViewport_[2]);
    copyHeight_ = powerOfTwoAtLeast(copyViewport_[3]);
    glGenTextures(2, copy_);
    for (GLuint name : copy_) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, copyWidth_, copyHeight_, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, copyViewport_[0], copyViewport_[1], copyViewport_[2],
                            copyViewport_[3]);
    }
    glPopAttrib();
    copyPictures_[0] = dark_.name();
    copyPictures_[1] = light_.name();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Texture coordinates from each corner's eye position through the projection to its window
// position over the copy's size: interpolated with perspective, every pixel's centre lands
// on the centre of its own texel. The copy replaces the colour; the alpha stays the lit 0.7.
void GraniteTheme::beginCopiedSquares() const {
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    const GLenum coords[4] = {GL_S, GL_T, GL_R, GL_Q};
    const GLenum gens[4] = {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();  // eye planes given in eye space
    for (int i = 0; i < 4; ++i) {
        GLfloat plane[4] = {0, 0, 0, 0};
        plane[i] = 1;
        glTexGeni(coords[i], GL_TEXTURE_GEN_MODE, GL_EYE_LINEAR);
        glTexGenfv(coords[i], GL_EYE_PLANE, plane);
        glEnable(gens[i]);
    }
    glPopMatrix();
    // s = (x_ndc * w/2 + w/2 + x) / width, likewise t; applied after the projection.
    const double w = copyViewport_[2], h = copyViewport_[3];
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glScaled(1.0 / copyWidth_, 1.0 / copyHeight_, 1);
    glTranslated(w / 2 + copyViewport_[0], h / 2 + copyViewport_[1], 0);
    glScaled(w / 2, h / 2, 1);
    glMultMatrixf(copyProjection_);
    glMatrixMode(GL_MODELVIEW);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void GraniteTheme::endCopiedSquares() {
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

void GraniteTheme::hover(Square s) {
    if (highlighted_.onBoard()) {
        Tween& fade = fade_[highlighted_.file][highlighted_.rank];
        fade.setMode(Tween::Logarithmic);
        fade.setDuration(fadeSeconds);
        fade.setRange(hoverLevel, 0);
        fade.start();
    }
    if (s.onBoard()) {
        // Stopping a running fade lights a square hovered again at once and fully.
        level_[s.file][s.rank] = hoverLevel;
        fade_[s.file][s.rank].stop();
    }
    highlighted_ = s;
}

bool GraniteTheme::animating() const {
    for (const auto& column : fade_) {
        for (const Tween& fade : column) {
            if (fade.isRunning() || fade.isFinished()) return true;
        }
    }
    return false;
}


// Every square's fade moves on; its last step lands on 0, so a finished fade leaves the level at 0.
void GraniteTheme::step() {
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) {
            Tween& fade = fade_[file][rank];
            double& level = level_[file][rank];
            if (fade.isRunning()) {
                fade.update();
                if (fade.isRunning()) level = fade.value();
            }
            if (fade.isFinished()) {
                level = 0;
                fade.clearFinished();
            }
        }
    }
}

// The square's highlight over it, when it has one.
void GraniteTheme::drawHighlight(int file, int rank) const {
    const double level = level_[file][rank];
    if (level != 0) {
        // The overlay lies in the square's own plane; without the depth test it cannot lose
        // to the square it covers.
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_DEPTH_TEST);
        glColor4d(0.5, 1, 0.5, level * 0.5);
        glNormal3f(0, 7, 0);
        glBegin(GL_QUADS);
        for (int corner = 0; corner < 4; ++corner) squareVertex(corner, file, rank);
        glEnd();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
    }
}

void GraniteTheme::drawSquare(int file, int rank, bool highlight) {
    const int parity = (file + rank) % 2;
    if (copying_) glBindTexture(GL_TEXTURE_2D, copy_[parity]);
    else (parity == 0 ? dark_ : light_).bind();
    glColor4d(1, 1, 1, 0.7);
    glNormal3f(0, 7, 0);
    glBegin(GL_QUADS);
    emitSquare(file, rank);
    glEnd();
    if (highlight) drawHighlight(file, rank);
}

// Square by square, from the squares' copy while it matches the camera; h8's picture is left
// bound either way.
void GraniteTheme::drawSquares(bool highlights) {
    copying_ = renderSwitches().squaresCopy && copyMatches();
    drewFromCopy_ = copying_;
    if (copying_) beginCopiedSquares();
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) drawSquare(file, rank, highlights);
    }
    if (copying_) {
        endCopiedSquares();
        dark_.bind();  // h8's picture, bound last when filtered
    }
    copying_ = false;
}

// A highlight covers only its own square and the arrow and the frame meet no square's edge
// of the other's, so the squares and the frame, then the highlights and the arrow, give
// every pixel its fragments in the order drawBoard gives them.
void GraniteTheme::drawBase() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    drawSquares(false);
    glDisable(GL_TEXTURE_2D);
    drawBoardFrame();
}

// The same corners as drawBase, neither textured nor lit: the depth does not depend on either.
void GraniteTheme::drawBaseDepth() {
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) emitSquare(file, rank);
    }
    glEnd();
    drawBoardFrame();
    glPopAttrib();
}

std::vector<Square> GraniteTheme::markedSquares(const Game& game) const {
    std::vector<Square> marked;
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) {
            const Tween& fade = fade_[file][rank];
            if (level_[file][rank] != 0 || fade.isRunning() || fade.isFinished()) marked.emplace_back(file, rank);
        }
    }
    const Move& m = game.lastMove();
    if (historyArrows() && m.from.onBoard() && m.to.onBoard() && m.from != m.to) {
        // Every square of the rectangle the two span: a straight, a diagonal or a knight's arrow.
        for (int file = std::min(m.from.file, m.to.file); file <= std::max(m.from.file, m.to.file); ++file) {
            for (int rank = std::min(m.from.rank, m.to.rank); rank <= std::max(m.from.rank, m.to.rank); ++rank) {
                marked.emplace_back(file, rank);
            }
        }
    }
    return marked;
}

void GraniteTheme::drawMarks(const Game& game) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);  // each highlight turns it off and on again, as in drawBoard
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) drawHighlight(file, rank);
    }
    glDisable(GL_TEXTURE_2D);
    drawLastMove(game);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
    dark_.bind();
}

void GraniteTheme::drawBoard(const Game& game) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    if (renderSwitches().batchedBoard) {
        // The squares do not overlap, and a highlight covers only its own square, so drawing
        // all the dark squares, then all the light ones, then the highlights gives every pixel
        // its fragments in the same order as square by square. The squares of one picture
        // reach the renderer as one draw; each is a fan, split along the diagonal that a
        // quad drawn alone is split along. Measured here: about 200 pixels of a square at the
        // window's edge come out one level apart, so the plain path stays the default.
        glColor4d(1, 1, 1, 0.7);
        glNormal3f(0, 7, 0);
        for (int parity = 0; parity < 2; ++parity) {
            (parity == 0 ? dark_ : light_).bind();
            for (int file = 0; file < 8; ++file) {
                for (int rank = 0; rank < 8; ++rank) {
                    if ((file + rank) % 2 != parity) continue;
                    glBegin(GL_TRIANGLE_FAN);
                    emitSquare(file, rank);
                    glEnd();
                }
            }
        }
        for (int file = 0; file < 8; ++file) {
            for (int rank = 0; rank < 8; ++rank) drawHighlight(file, rank);
        }
    } else {
        drawSquares(true);
    }
    glDisable(GL_TEXTURE_2D);
    drawLastMove(game);
    drawBoardFrame();
}

}  // namespace tarn
