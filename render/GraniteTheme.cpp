// Drawing the granite board. Each picture spans the whole board and each square shows its
// own eighth of it, so the grain runs on across squares of one colour. The highlight level
// of a square follows its fade Tween as the frame steps it; drawing reads the levels given.
#include "render/GraniteTheme.h"

#include <GL/gl.h>

#include <algorithm>
#include <iostream>

#include "platform/ResourcePath.h"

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

// Texture coordinates from each corner's eye position through the kept projection to its
// window position over the copy's size: interpolated with perspective, every pixel's centre
// lands on the centre of its own texel. The copy (RGB) replaces the colour; the alpha stays
// the lit 0.7 of the square's own fragments.
void beginKeptSquares(const KeptSquares& kept) {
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
    const double w = kept.viewport[2], h = kept.viewport[3];
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glScaled(1.0 / kept.textureWidth, 1.0 / kept.textureHeight, 1);
    glTranslated(w / 2 + kept.viewport[0], h / 2 + kept.viewport[1], 0);
    glScaled(w / 2, h / 2, 1);
    glMultMatrixd(kept.projection.data());
    glMatrixMode(GL_MODELVIEW);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void endKeptSquares() {
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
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

BoardMarks GraniteTheme::marks() const {
    BoardMarks m;
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) m.highlight[std::size_t(rank * 8 + file)] = level_[file][rank];
    return m;
}

// The square, and its highlight over it when it has one: the overlay lies in the square's own
// plane, and without the depth test it cannot lose to the square it covers.
void GraniteTheme::drawSquare(int file, int rank, double level, const KeptSquares* kept) const {
    const int parity = (file + rank) % 2;
    if (kept) glBindTexture(GL_TEXTURE_2D, kept->copies[std::size_t(parity)]);
    else (parity == 0 ? dark_ : light_).bind();
    glColor4d(1, 1, 1, 0.7);
    glNormal3f(0, 7, 0);
    glBegin(GL_QUADS);
    emitSquare(file, rank);
    glEnd();
    if (level == 0) return;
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

std::array<GLuint, 2> GraniteTheme::pictures() const {
    if (!dark_.isUploaded() || !light_.isUploaded()) return {};
    return {dark_.name(), light_.name()};
}

// Every square as drawBoard filters and lights it, unblended. The binds alternate square by
// square, as drawBoard's do: the kept layer is made twice, one copy for each picture's
// squares, so that from the copies the squares reach the renderer one by one with a bind
// between them, as they do when filtered (the squares grouped by picture, one bind each, came
// out one level apart in about 200 pixels at the window's edge).
void GraniteTheme::drawSquares() const {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank) drawSquare(file, rank, 0, nullptr);
    }
    glPopAttrib();
}

// Square by square, each with its picture (or its copy) bound; h8's picture is left bound.
void GraniteTheme::drawBoard(const Game& game, const BoardMarks& marks, bool historyArrows,
                             const KeptSquares* kept) const {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    if (kept) beginKeptSquares(*kept);
    for (int file = 0; file < 8; ++file) {
        for (int rank = 0; rank < 8; ++rank)
            drawSquare(file, rank, marks.highlight[std::size_t(rank * 8 + file)], kept);
    }
    if (kept) {
        endKeptSquares();
        dark_.bind();  // h8's picture, bound last when filtered
    }
    glDisable(GL_TEXTURE_2D);
    if (historyArrows) drawLastMove(game);
    drawBoardFrame();
}

}  // namespace tarn
