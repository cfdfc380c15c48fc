// Measures how fast this machine draws a game-like scene: 32 piece meshes from display lists
// with the game's camera and lights, three passes per frame (mirror image, flattened shadow,
// normal image), in an 800 x 600 window. Uses models/*.obj when they are found (from the
// repository root or a folder beside it), else lathe-turned stand-ins of 400-1,100 triangles.
//
// Usage: scenebench [SECONDS] [--game] [--menu] [--compare ROUNDS] [--size WxH]
//                   [--variants ROUNDS] [--passes ROUNDS] [--turning] [--counts] [--only NAME]...
//   SECONDS    length of one measurement (default 4); prints frames per second and the
//              processor time per frame of the whole process (the driver's threads included).
//   --game     draws the game's own frame instead: the granite board theme, the piece set from
//              models/, the stencilled mirror image, the planar shadows and the background
//              (from its copy), as the program draws them at the start of a game. Reads ../models, ../art (or
//              models\, art\) like the program, so run it from a folder whose parent holds them
//              (such as build/).
//   --menu     draws the main menu over every frame (panel picture, "sans" font, bar on the
//              first entry), as the program does while the menu is open.
//   --compare  ROUNDS rounds, each measuring the menu closed, then only its parchment panel,
//              then the whole menu open, in one window, so that a busy machine slows all three
//              alike; prints every round and the medians. The processor time per frame is
//              the steadier figure when other programs share the machine.
//   --variants ROUNDS rounds of the game's frame side by side in one window, each drawing path
//              against the one before it: as the frame was drawn before them (the background
//              from its copy); the squares grouped by picture (RenderSwitches::batchedBoard); the
//              mirror's outline marked with the colour masked (mirrorOutlineMasked); the
//              squares from their copy while the camera stays (squaresCopy); the
//              mirror image and the shadows' outline from their copies while the pieces,
//              camera and light stay (StillLayers), with and without the board's base, the
//              shadows and the background in the mirror image's copy
//              (underlay); all kept but the copies put back as quads
//              rather than blitted (blit), menu closed and open; the
//              paths kept, with the labels too; the menu open before, with the panel from its copy (PictureCopy) and
//              with all kept, and over the scene's copy as while only the menus move (SceneCopy);
//              the board turned in every frame before and with all kept (no
//              squares' copy is made while it turns); another pawn raised in every frame, before
//              and with all kept (no layer is copied while pieces move); a game under way (a
//              move made); a knight sliding back and forth, menu closed and open, as whole
//              frames and as the program draws it, within the box the slide can change
//              (MotionArea), and moves one after another at the program's 60 frames a second;
//              two trials of the menu drawn again only where the pieces stand, over the
//              closed frame (within the pieces' one box, and within a box per run of ranks
//              holding them); and two trials that change pixels: every mipmapped picture
//              filtered from one level (GL_LINEAR_MIPMAP_NEAREST), menu closed and open.
//   --only     with --variants or --passes, measures only the variants whose names hold NAME
//              (=NAME: whose name is NAME; given more than once: any of them); the first one
//              measured is the reference.
//   --passes   ROUNDS rounds of the game's frame whole and with one pass left out or one
//              added (mirror, board, shadows, pieces, background; menu panel, whole menu,
//              "Thinking"), each of those five passes alone, and with one OpenGL state kept off
//              (texturing, blending, stencil, lighting, normalisation): the difference to the
//              whole frame is what that pass or state costs.
//   --turning  with --passes, the board turned a little in every frame of every variant, as
//              while it is dragged: nothing of the scene can then be kept from a frame before.
//   --counts   with --variants, --passes or --compare, first prints for each what one of its
//              frames hands the renderer, where the driver counts it: corners, vertex shader
//              runs, triangles, triangles after clipping, fragment shader runs.
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SoundCue.h"
#include "render/BasicSet.h"
#include "render/MotionArea.h"
#include "render/Tween.h"
#include "render/StillLayers.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/Mesh.h"
#include "render/PartialPresent.h"
#include "render/PictureCopy.h"
#include "render/RenderSwitches.h"
#include "render/Scene.h"
#include "render/WindowCopy.h"
#include "render/Texture.h"
#include "rules/AttackTables.h"
#include "rules/Game.h"
#include "ui/FrameRenderer.h"
#include "ui/FontRegistry.h"
#include "ui/MenuBuilder.h"
#include "ui/MenuSystem.h"
#include "ui/MoveListPanel.h"
#include "ui/SceneCaption.h"

// The states that --passes keeps off: glEnable of one of them does nothing. The program's
// libraries are linked into this executable, so their calls come here before the GL library.
namespace {
GLenum keptOff[8];
int keptOffCount = 0;
}  // namespace

extern "C" void glEnable(GLenum cap) {
    using Enable = void (*)(GLenum);
    static const Enable real = reinterpret_cast<Enable>(dlsym(RTLD_NEXT, "glEnable"));
    for (int i = 0; i < keptOffCount; ++i) {
        if (keptOff[i] == cap) return;
    }
    real(cap);
}

namespace {

using tarn::Mesh;

// A surface of revolution: `profile` radii at evenly spaced heights, `segments` around.
std::string latheObj(const std::vector<double>& profile, int segments) {
    std::string text;
    const double pi = std::acos(-1.0);
    const int rings = int(profile.size());
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const double a = 2 * pi * s / segments;
            text += "v " + std::to_string(profile[r] * std::cos(a)) + " " +
                    std::to_string(double(r) / (rings - 1) * 2) + " " +
                    std::to_string(profile[r] * std::sin(a)) + "\n";
        }
    }
    auto at = [&](int r, int s) { return std::to_string(r * segments + s % segments + 1); };
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            text += "f " + at(r, s) + " " + at(r + 1, s) + " " + at(r, s + 1) + "\n";
            text += "f " + at(r, s + 1) + " " + at(r + 1, s) + " " + at(r + 1, s + 1) + "\n";
        }
    }
    return text;
}

std::vector<double> wavyProfile(int rings, double bumps) {
    std::vector<double> p;
    for (int r = 0; r < rings; ++r) {
        const double t = double(r) / (rings - 1);
        p.push_back(0.35 + 0.12 * std::sin(bumps * t * 3.14159) + 0.1 * (1 - t));
    }
    p.back() = 0.01;
    return p;
}

bool loadPiece(Mesh& mesh, int kind) {
    static const char* names[6] = {"pawn", "rook", "knight", "bishop", "queen", "king"};
    for (const std::string dir : {"models/", "../models/"}) {
        if (mesh.loadObj(dir + names[kind] + ".obj")) return true;
    }
    // Stand-ins: triangles = 2 x segments x (rings - 1).
    static const int rings[6] = {11, 16, 23, 19, 24, 26};
    static const int segments[6] = {20, 20, 24, 20, 20, 22};
    std::istringstream text(latheObj(wavyProfile(rings[kind], 2 + kind), segments[kind]));
    return mesh.loadObj(text);
}

struct Placed {
    int kind;
    double x, z;
    bool white;
};

std::vector<Placed> startingPosition() {
    static const int backRank[8] = {1, 2, 3, 4, 5, 3, 2, 1};
    std::vector<Placed> pieces;
    for (int f = 0; f < 8; ++f) {
        pieces.push_back({backRank[f], f + 0.5, -0.5, true});
        pieces.push_back({0, f + 0.5, -1.5, true});
        pieces.push_back({0, f + 0.5, -6.5, false});
        pieces.push_back({backRank[f], f + 0.5, -7.5, false});
    }
    return pieces;
}

void drawPieces(std::array<std::unique_ptr<Mesh>, 6>& meshes, const std::vector<Placed>& pieces) {
    for (const Placed& p : pieces) {
        glPushMatrix();
        glTranslated(p.x, 0, p.z);
        glScaled(0.8, 0.8, 0.8);
        if (p.white) glColor3f(0.9f, 0.85f, 0.75f);
        else glColor3f(0.2f, 0.18f, 0.16f);
        meshes[p.kind]->drawMesh();
        glPopMatrix();
    }
}

void drawBoard() {
    glNormal3d(0, 7, 0);
    glColor4f(0.5f, 0.5f, 0.55f, 0.8f);
    glBegin(GL_QUADS);
    glVertex3d(0, 0, 0), glVertex3d(8, 0, 0), glVertex3d(8, 0, -8), glVertex3d(0, 0, -8);
    glEnd();
}

// The stand-in scene: the committed models (or lathe stand-ins) in the starting position, a
// plain translucent board, unstencilled mirror image and squashed shadows.
class StandInScene {
public:
    bool load() {
        for (int k = 0; k < 6; ++k) {
            meshes_[k] = std::make_unique<Mesh>();
            meshes_[k]->setCentring(true, false, true);
            if (!loadPiece(*meshes_[k], k)) {
                std::fprintf(stderr, "Unable to load piece model %d\n", k);
                return false;
            }
            meshes_[k]->smoothNormals();
            meshes_[k]->buildList();
        }
        for (const Placed& p : pieces_) trianglesPerPass_ += meshes_[p.kind]->faceCount();
        return true;
    }
    ~StandInScene() {
        for (auto& m : meshes_) {
            if (m) m->deleteList();
        }
    }
    long trianglesPerPass() const { return trianglesPerPass_; }

    void draw() {
        tarn::applyCamera(view_);
        // 1. Mirror image: the pieces reflected through the board plane, lit by the second light.
        glPushMatrix();
        glScaled(1, -1, 1);
        glFrontFace(GL_CW);
        glEnable(GL_LIGHT1);
        drawPieces(meshes_, pieces_);
        glDisable(GL_LIGHT1);
        glFrontFace(GL_CCW);
        glPopMatrix();
        // The translucent board over it.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawBoard();
        glDisable(GL_BLEND);
        // 2. Shadows: the pieces flattened onto the board, unlit.
        glPushMatrix();
        glTranslated(0, 0.01, 0);
        glScaled(1, 0.001, 1);
        glDisable(GL_LIGHTING);
        drawPieces(meshes_, pieces_);
        glEnable(GL_LIGHTING);
        glPopMatrix();
        // 3. The pieces themselves.
        drawPieces(meshes_, pieces_);
        view_.yaw += 0.5;
    }

private:
    std::array<std::unique_ptr<Mesh>, 6> meshes_;
    std::vector<Placed> pieces_ = startingPosition();
    long trianglesPerPass_ = 0;
    tarn::View view_ = [] {
        tarn::View v;
        v.yaw = 20;
        return v;
    }();
};

// The game's frame at the start of a game, with the program's own theme, piece set and passes.
class GameScene {
public:
    bool load() {
        tarn::buildAttackTables();
        if (!pieces_.load() || !board_.load() || !background_.load(findArt("back.jpg"))) {
            std::fprintf(stderr, "Unable to load the models or pictures: run from a folder whose parent holds models/ and art/\n");
            return false;
        }
        pieces_.createGL();
        board_.createGL();
        background_.upload();
        // The starting position: 16 pawns, 4 rooks, knights and bishops, 2 queens and kings.
        static const int perKind[6] = {16, 4, 4, 4, 2, 2};
        for (int k = 0; k < 6; ++k) trianglesPerPass_ += perKind[k] * pieces_.mesh(tarn::PieceKind(k)).faceCount();
        return true;
    }
    ~GameScene() {
        renderer_.destroyGL();
        pieces_.destroyGL();
        board_.destroyGL();
        background_.destroyGL();
    }
    long trianglesPerPass() const { return trianglesPerPass_; }
    // The window boxes of the pieces alone (no mirror image, no shadow), seen through the camera
    // of the last frame drawn: one box for every run of ranks that holds pieces, or, with
    // `whole`, one box for all of them. A piece stands at most 2.2 units high.
    std::vector<tarn::PixelBox> pieceBoxes(bool whole) const {
        std::vector<tarn::PixelBox> boxes;
        const auto add = [&](int firstRank, int lastRank) {
            const tarn::BoardBox area{0, 8, 0, 2.2, -double(lastRank + 1), -double(firstRank)};
            if (auto box = tarn::windowBoxOf(area, camera_, false, false)) boxes.push_back(*box);
        };
        int first = -1, last = -1;
        for (int rank = 0; rank < 8; ++rank) {
            bool held = false;
            for (int file = 0; file < 8; ++file) held = held || game_.board().pieceAt(tarn::Square(file, rank));
            if (!held) continue;
            if (first < 0 || (!whole && rank != last + 1)) {
                if (first >= 0) add(first, last);
                first = rank;
            }
            last = rank;
        }
        if (first >= 0) add(first, last);
        return boxes;
    }

    // The passes that a frame draws; --passes leaves one out at a time.
    struct Passes {
        bool mirror = true, board = true, shadows = true, pieces = true, background = true;
        bool turning = false;        // the board turned a little in every frame, as while it is dragged
        bool lifting = false;        // another pawn raised in every frame, the one before sinking
        bool sliding = false;        // a knight slid between g1 and f3, a slide again as soon as one ends
        bool labels = false;         // the board's coordinates and a list of ten moves, as by default
    };
    // What lies over the scene, and whether the scene is the game's still one, put back from
    // its copy (made by the first such frame) as the game does while only what is over it moves.
    struct Over {
        tarn::MenuSystem* menus = nullptr;  // with its panel picture, open
        const tarn::Texture* panel = nullptr;
        bool thinking = false;  // the "Thinking" caption, pulsing
        bool fromCopy = false;
    };

    // One frame through the game's renderer: the animations stepped first, then the snapshot drawn.
    void draw(const Passes& p, const Over& over) {
        if (!over.fromCopy) {
            if (p.turning) view_.yaw += 0.5;
            if (p.lifting) pieces_.hover(game_, tarn::Square(liftedFile_++ % 8, 1));
            if (p.sliding && !pieces_.sliding()) slideKnight();
            pieces_.step(game_);
            board_.step();
        }
        if (over.menus) over.menus->step();
        renderer_.setLeftOut({!p.mirror, !p.board, !p.shadows, !p.pieces, !p.background});
        tarn::FrameSnapshot f;
        f.view = view_;
        f.game = game_;
        f.options.coordinates = p.labels;
        f.sceneStill = over.fromCopy;
        f.sceneChanged = !over.fromCopy;
        f.moveList = p.labels;
        if (over.thinking) {
            const double t = static_cast<double>(tarn::Tween::now());
            f.thinking = static_cast<float>(0.6 + 0.4 * std::cos(t * 0.15 * 3.1415 / 180));
        }
        f.menus = over.menus != nullptr;
        renderer_.draw(f, {&board_, &pieces_, &background_, over.panel, over.menus, &moveList_, nullptr});
        if (!renderer_.sceneRestored()) camera_ = *renderer_.sceneCamera();
    }
    void draw(const Passes& p) { draw(p, Over{}); }
    void draw() { draw(Passes{}); }

    // The knight played to f3 at once, if it stands on g1: the board then shows the last
    // move's squares and arrow, as in a game under way.
    void playKnightOut() {
        const tarn::Square g1(6, 0), f3(5, 2);
        const tarn::Piece* knight = game_.board().pieceAt(g1);
        if (knight) game_.makeMove(tarn::Move(g1, f3, knight));
    }
    // A knight slides g1-f3 or back, the game playing the move as the program does before
    // it shows one. (The side to move changes: variants that raise White's pawns come before.)
    void slideKnight() {
        const tarn::Square g1(6, 0), f3(5, 2);
        const bool out = game_.board().pieceAt(g1) != nullptr;
        const tarn::Square from = out ? g1 : f3, to = out ? f3 : g1;
        const tarn::Position before = game_.board();
        const tarn::Move move(from, to, before.pieceAt(from));
        game_.makeMove(move);
        pieces_.animateMove(before, move);
    }
    // The box of the window that a knight's slide can change, found as the program finds it
    // (the same both ways), seen through the camera of the last frame drawn.
    std::optional<tarn::PixelBox> slideBox() {
        if (pieces_.sliding()) {
            const std::optional<tarn::BoardBox> area = pieces_.movingArea(game_);
            return area ? tarn::windowBoxOf(*area, camera_, true, true) : std::nullopt;
        }
        // A slide only to find its box: the game goes back to where it stood, so that the
        // variants before the slides draw the position they always drew.
        const tarn::Game standing = game_;
        slideKnight();
        const std::optional<tarn::PixelBox> box = slideBox();
        pieces_.stopSlide();
        game_ = standing;
        return box;
    }
    // Moves one after another, each as the program shows a move that arrives: the frame of
    // its event whole, then the slide's frames within the slide's box, the last of them
    // showing its end. Asked before each frame: its box, or none for a whole frame.
    std::optional<tarn::PixelBox> nextMoveFrame() {
        if (pieces_.sliding()) return slideBox();
        slideKnight();
        return std::nullopt;
    }

    // The program's lookup: "../art/NAME", else "art\NAME".
    static std::string findArt(const std::string& name) {
        const std::string up = "../art/" + name;
        return std::ifstream(up).good() ? up : "art\\" + name;
    }

private:
    tarn::BasicSet pieces_;
    tarn::GraniteTheme board_;
    tarn::Texture background_;
    tarn::FrameRenderer renderer_;
    int liftedFile_ = 0;
    tarn::SceneCamera camera_;
    tarn::Game game_;
    tarn::View view_;
    long trianglesPerPass_ = 0;
    tarn::MoveListPanel moveList_ = [] {
        tarn::MoveListPanel list;
        const char* moves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O", "Be7"};
        for (int i = 0; i < 10; ++i) list.add({i / 2 + 1, i % 2 ? tarn::Black : tarn::White, moves[i]});
        return list;
    }();
};

// The main menu as the program shows it after loading, over whatever was drawn.
class MenuOverlay {
public:
    bool load() {
        const std::string font = std::ifstream("../fonts/CHAUCER.TTF").good() ? "../fonts/CHAUCER.TTF"
                                 : std::ifstream("fonts/CHAUCER.TTF").good() ? "fonts/CHAUCER.TTF"
                                                                             : "fonts\\CHAUCER.TTF";
        std::string panel = "../art/menu.jpg";
        if (!std::ifstream(panel).good()) panel = "art/menu.jpg";
        if (!tarn::addFont("sans", font, 32) || !panel_.load(panel)) {
            std::fprintf(stderr, "Unable to load the font or the menu picture\n");
            return false;
        }
        panel_.upload();
        tarn::setCuesEnabled(false);
        builder_.build(menus_, {});
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }  // the codes that building posts are the program's business, not ours
        menus_.showMenus();
        return true;
    }
    ~MenuOverlay() {
        panelCopy_.destroyGL();
        menus_.destroyGL();
        panel_.destroyGL();
    }
    void draw() {
        menus_.step();
        menus_.drawMenus(panel_);
    }
    // Over the game's frame, through its renderer; `fromCopy` and `thinking` as Over says.
    GameScene::Over over(bool fromCopy = false, bool thinking = false) { return {&menus_, &panel_, thinking, fromCopy}; }
    // Only the parchment, as the menu system draws it, without heading, items or bars: the
    // difference to draw() is what the text and the bars cost.
    void drawPanelOnly() {
        tarn::beginOverlay();
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4d(1, 1, 1, 0.75);
        panelCopy_.draw(panel_, 0.1, 0.2, 0.9, 0.9);
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        tarn::endOverlay();
    }

    // The panel's quad in one colour, untextured, blended as the panel is: the least that
    // blending anything over that much of the window costs.
    static void drawPanelArea() {
        tarn::beginOverlay();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4d(1, 1, 1, 0.75);
        glRectd(0.1, 0.2, 0.9, 0.9);
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        tarn::endOverlay();
    }

    // The same quad written without blending: what blending adds to covering that area.
    static void writePanelArea() {
        tarn::beginOverlay();
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glColor4d(1, 1, 1, 0.75);
        glRectd(0.1, 0.2, 0.9, 0.9);
        glEnable(GL_LIGHTING);
        tarn::endOverlay();
    }

private:
    tarn::MenuSystem menus_;
    tarn::MenuBuilder builder_;
    tarn::Texture panel_;
    tarn::PictureCopy panelCopy_;
};

// Trials of cheaper filtering: every mipmapped texture (the board's pictures, the menu panel,
// the background picture) minified with `filter`; the copies, filtered GL_NEAREST, are left.
void setMipmapFilter(GLenum filter) {
    for (GLuint name = 1; name < 512; ++name) {
        if (!glIsTexture(name)) continue;
        glBindTexture(GL_TEXTURE_2D, name);
        GLint now = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &now);
        if (now == GL_LINEAR_MIPMAP_LINEAR || now == GL_LINEAR_MIPMAP_NEAREST || now == GL_NEAREST_MIPMAP_NEAREST) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
        }
    }
}

// What one measurement gives: frames per second by the clock, and the processor time of the
// whole process (the driver's drawing threads included) per frame. On a shared machine the
// first falls when other programs take the processors; the second much less so.
struct Figures {
    double fps;
    double cpuMsPerFrame;
};

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The animations' clock: SDL's, but for the moves drawn as the game draws them, whose frames
// each step it on by a sixtieth of a second at least, as the game's 60 frames a second do, so
// that a move has as many frames as in the game however fast this machine draws them.
std::uint32_t clockAhead = 0;
std::uint32_t benchClock() { return SDL_GetTicks() + clockAhead; }
std::uint32_t lastPacedTick = 0;
void paceLikeTheGame() {
    const std::uint32_t now = benchClock();
    if (lastPacedTick != 0 && now - lastPacedTick < 17) clockAhead += 17 - (now - lastPacedTick);
    lastPacedTick = benchClock();
}

// Shows the box of a frame drawn only within it, as the main loop does while only the
// "Thinking" caption pulses.
tarn::PartialPresent partialPresent;

// `frame` drawn for `seconds`, each frame cleared and swapped as the main loop does; with
// `part`, drawn within that box and only the box shown; with
// `partOf`, within the box it gives for each frame (none: the frame is drawn whole).
using PartOfFrame = std::function<std::optional<tarn::PixelBox>()>;
Figures measure(const std::function<void()>& frame, double seconds, std::optional<tarn::PixelBox> part = std::nullopt,
                const PartOfFrame& partOf = nullptr) {
    const Uint32 start = SDL_GetTicks();
    const double cpuStart = processCpuSeconds();
    long frames = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        if (partOf) part = partOf();
        if (part) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(part->x, part->y, part->width, part->height);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        frame();
        if (part) {
            glDisable(GL_SCISSOR_TEST);
            partialPresent.show(*part);
        } else {
            SDL_GL_SwapBuffers();
        }
        ++frames;
        elapsed = (SDL_GetTicks() - start) / 1000.0;
    }
    return {frames / elapsed, (processCpuSeconds() - cpuStart) * 1000 / double(frames)};
}

struct Variant {
    std::string name;
    std::function<void()> frame;
    std::vector<GLenum> off;  // states kept off while it is measured
    std::optional<tarn::PixelBox> part = std::nullopt;  // drawn and shown only within this box
    PartOfFrame partOf = nullptr;                       // or within the box it gives each frame
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What one frame of `v` hands the renderer (GL_ARB_pipeline_statistics_query), one count per
// frame drawn, as --counts prints it.
bool printCounts = false;
void countOnce(const Variant& v) {
    using Begin = void (*)(GLenum, GLuint);
    using End = void (*)(GLenum);
    using Names = void (*)(GLsizei, GLuint*);
    using Result = void (*)(GLuint, GLenum, std::uint64_t*);
    const auto begin = reinterpret_cast<Begin>(SDL_GL_GetProcAddress("glBeginQuery"));
    const auto end = reinterpret_cast<End>(SDL_GL_GetProcAddress("glEndQuery"));
    const auto gen = reinterpret_cast<Names>(SDL_GL_GetProcAddress("glGenQueries"));
    const auto remove = reinterpret_cast<Names>(SDL_GL_GetProcAddress("glDeleteQueries"));
    const auto result = reinterpret_cast<Result>(SDL_GL_GetProcAddress("glGetQueryObjectui64v"));
    if (!begin || !end || !gen || !remove || !result) return;
    // GL_VERTICES_SUBMITTED_ARB and the others of GL_ARB_pipeline_statistics_query.
    const struct {
        GLenum kind;
        const char* name;
    } counts[5] = {{0x82EE, "corners"}, {0x82F0, "vertex shader runs"}, {0x82EF, "triangles"},
                   {0x82F7, "after clipping"}, {0x82F4, "fragment shader runs"}};
    std::printf("%s:", v.name.c_str());
    for (const auto& c : counts) {
        GLuint query = 0;
        gen(1, &query);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        begin(c.kind, query);
        v.frame();
        end(c.kind);
        std::uint64_t n = 0;
        result(query, 0x8866 /* GL_QUERY_RESULT */, &n);
        remove(1, &query);
        SDL_GL_SwapBuffers();
        std::printf("  %s %llu", c.name, static_cast<unsigned long long>(n));
    }
    std::printf("\n");
}

Figures measureVariant(const Variant& v, double seconds) {
    for (GLenum cap : v.off) glDisable(cap);
    keptOffCount = 0;
    for (GLenum cap : v.off) keptOff[keptOffCount++] = cap;
    // Untimed first: what the variant before left moving (a raised pawn sinks for 0.5 s) comes to rest,
    // and the copies this variant keeps are made, before its frames count.
    (void)measure(v.frame, 0.6, v.part, v.partOf);
    const Figures f = measure(v.frame, seconds, v.part, v.partOf);
    keptOffCount = 0;
    // The states that the program's fixed setup leaves on.
    for (GLenum cap : v.off) {
        if (cap == GL_LIGHTING || cap == GL_NORMALIZE) glEnable(cap);
    }
    return f;
}

// Every variant once per round, so that a busy machine slows them alike; then the medians,
// and each one's difference to the first.
// Names given with --only: a variant is measured when its name holds one of them.
std::vector<std::string> onlyNames;

void compare(std::vector<Variant> variants, int rounds, double seconds,
             const std::string& what) {
    if (!onlyNames.empty()) {
        std::erase_if(variants, [](const Variant& v) {
            return std::none_of(onlyNames.begin(), onlyNames.end(),
                                [&](const std::string& n) {
                                    return n.starts_with('=') ? v.name == n.substr(1) : v.name.find(n) != std::string::npos;
                                });
        });
        if (variants.empty()) return;
    }
    std::vector<std::vector<double>> fps(variants.size()), cpu(variants.size());
    if (printCounts) {
        for (const Variant& v : variants) countOnce(v);
    }
    for (int r = 1; r <= rounds; ++r) {
        std::printf("round %d:", r);
        for (std::size_t k = 0; k < variants.size(); ++k) {
            const Figures f = measureVariant(variants[k], seconds);
            fps[k].push_back(f.fps);
            cpu[k].push_back(f.cpuMsPerFrame);
            std::printf("  %s %.1f fps %.1f ms", variants[k].name.c_str(), f.fps, f.cpuMsPerFrame);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    std::printf("%s, medians of %d rounds of %.1f s:\n", what.c_str(), rounds, seconds);
    const double first = median(cpu[0]);
    for (std::size_t k = 0; k < variants.size(); ++k) {
        const double ms = median(cpu[k]);
        std::printf("  %-28s %6.1f frames per second  %6.1f ms processor time per frame  (%+.1f ms, %+.0f %%)\n",
                    variants[k].name.c_str(), median(fps[k]), ms, ms - first, (ms - first) / first * 100);
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 4.0;
    bool game = false, menu = false, turningPasses = false;
    int rounds = 0, variantRounds = 0, passRounds = 0, width = 800, height = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game") game = true;
        else if (a == "--menu") menu = true;
        else if (a == "--compare" && i + 1 < argc) rounds = std::atoi(argv[++i]);
        else if (a == "--variants" && i + 1 < argc) variantRounds = std::atoi(argv[++i]);
        else if (a == "--passes" && i + 1 < argc) passRounds = std::atoi(argv[++i]);
        else if (a == "--turning") turningPasses = true;
        else if (a == "--counts") printCounts = true;
        else if (a == "--only" && i + 1 < argc) onlyNames.push_back(argv[++i]);
        else if (a == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) ++i;
        else if (std::atof(a.c_str()) > 0) seconds = std::atof(a.c_str());
        else {
            std::fprintf(stderr, "usage: scenebench [SECONDS] [--game] [--menu] [--compare ROUNDS] [--size WxH] "
                                 "[--variants ROUNDS] [--passes ROUNDS] [--turning] [--counts] [--only NAME]...\n");
            return 2;
        }
    }
    if (variantRounds > 0 || passRounds > 0) game = true;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "Unable to initialise SDL: %s\n", SDL_GetError());
        return 1;
    }
    tarn::Tween::setClock(benchClock);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 1);
    if (!SDL_SetVideoMode(width, height, 16, SDL_OPENGL)) {
        std::fprintf(stderr, "Unable to open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    tarn::setupGL();
    tarn::resizeGL(width, height);
    partialPresent.refresh(width, height);

    int status = 0;
    {
        StandInScene standIn;
        GameScene gameScene;
        MenuOverlay overlay;
        const bool loaded = game ? gameScene.load() : standIn.load();
        const bool needsMenu = menu || rounds > 0 || variantRounds > 0 || passRounds > 0;
        if (!loaded || (needsMenu && !overlay.load())) {
            status = 1;
        } else {
            const long triangles = game ? gameScene.trianglesPerPass() : standIn.trianglesPerPass();
            const std::string what = std::string(game ? "the game's frame" : "stand-in scene") + ", " +
                                     std::to_string(width) + "x" + std::to_string(height) + ", " +
                                     std::to_string(triangles) + " triangles per pass";
            const auto scene = [&] { game ? gameScene.draw() : standIn.draw(); };
            const auto withMenu = [&] {
                if (game) {
                    gameScene.draw({}, overlay.over());
                } else {
                    standIn.draw();
                    overlay.draw();
                }
            };
            const auto withPanel = [&] {
                scene();
                overlay.drawPanelOnly();
            };
            if (needsMenu) measureVariant({"warm-up", withMenu, {}}, 0.5);  // the panel fades in, glyphs cached
            if (variantRounds > 0) {
                // The drawing paths of this program against those of the frame before them,
                // one switched at a time on top of the background copy, then all together.
                struct Paths {
                    bool batched, masked;
                    bool panelCopy, squaresCopy, stillLayers;
                    bool underlay = false;  // the background in the mirror image's copy
                    bool blit = false;      // colour copies put back by a blit (WindowCopy::blit)
                    bool labels = false;    // the coordinates and the move list drawn too
                    bool constantBlend = false;  // the panel's copy blended by a constant alpha
                };
                const Paths before{false, false, false, false, false, false, false};
                const Paths kept{false, true, true, true, true, true, true, false, true};
                const auto setPaths = [](const Paths& paths) {
                    tarn::renderSwitches().batchedBoard = paths.batched;
                    tarn::renderSwitches().mirrorOutlineMasked = paths.masked;
                    tarn::renderSwitches().panelCopy = paths.panelCopy;
                    tarn::renderSwitches().squaresCopy = paths.squaresCopy;
                    tarn::renderSwitches().stillLayers = paths.stillLayers;
                    tarn::renderSwitches().underlay = paths.underlay;
                    tarn::renderSwitches().blit = paths.blit;
                    tarn::renderSwitches().constantBlend = paths.constantBlend;
                };
                const auto with = [&](Paths paths, bool menuOpen, bool turning = false, bool lifting = false,
                                      bool sliding = false) {
                    return [&, paths, menuOpen, turning, lifting, sliding] {
                        setPaths(paths);
                        GameScene::Passes p;
                        p.turning = turning;
                        p.lifting = lifting;
                        p.sliding = sliding;
                        p.labels = paths.labels;
                        gameScene.draw(p, menuOpen ? overlay.over() : GameScene::Over{});
                    };
                };
                Paths batched = before, masked = before, panel = before;
                panel.panelCopy = true;
                Paths squares = before, layers = before, keptButLayers = kept, keptButUnderlay = kept, keptButBlit = kept;
                keptButBlit.blit = false;
                Paths keptLabels = kept, keptButConstant = kept;
                keptButConstant.constantBlend = false;
                keptLabels.labels = true;
                keptButLayers.stillLayers = false;
                keptButUnderlay.underlay = false;
                squares.squaresCopy = true;
                layers.stillLayers = true;
                batched.batched = true;
                masked.masked = true;
                // While only the menus move, the program puts the scene back from its copy,
                // made by the first such frame, and draws the menus over it.
                const auto setCopyPaths = [&](bool blit, bool constantBlend) {
                    setPaths(kept);
                    tarn::renderSwitches().blit = blit;
                    tarn::renderSwitches().panelCopy = true;
                    tarn::renderSwitches().constantBlend = constantBlend;
                };
                const auto fromCopy = [&](bool blit, bool constantBlend = true) {
                    setCopyPaths(blit, constantBlend);
                    gameScene.draw({}, {nullptr, nullptr, false, true});
                };
                const auto overCopy = [&](bool blit, bool constantBlend = true) {
                    return [&, blit, constantBlend] {
                        setCopyPaths(blit, constantBlend);
                        gameScene.draw({}, overlay.over(true));
                    };
                };
                const auto menuWithin = [&](bool whole) {
                    return [&, whole] {
                        with(kept, false)();
                        glEnable(GL_SCISSOR_TEST);
                        for (const tarn::PixelBox& b : gameScene.pieceBoxes(whole)) {
                            glScissor(b.x, b.y, b.width, b.height);
                            overlay.draw();
                        }
                        glDisable(GL_SCISSOR_TEST);
                    };
                };
                const PartOfFrame movesAsTheGameDraws = [&]() -> std::optional<tarn::PixelBox> {
                    paceLikeTheGame();
                    const std::optional<tarn::PixelBox> box = gameScene.nextMoveFrame();
                    return partialPresent.available() ? box : std::nullopt;
                };
                const std::optional<tarn::PixelBox> slideBox =
                    partialPresent.available() ? gameScene.slideBox() : std::nullopt;
                if (slideBox) {
                    std::printf("a knight's slide's box: %d x %d pixels at (%d, %d)\n", slideBox->width, slideBox->height,
                                slideBox->x, slideBox->y);
                }
                // The box of the caption, found the way the game finds it.
                const std::optional<tarn::PixelBox> thinkingBox =
                    partialPresent.available() ? std::optional(tarn::sceneCaptionArea("Thinking")) : std::nullopt;
                if (thinkingBox) {
                    std::printf("the caption's box: %d x %d pixels at (%d, %d)\n", thinkingBox->width, thinkingBox->height,
                                thinkingBox->x, thinkingBox->y);
                } else {
                    std::fprintf(stderr, "No GLX_MESA_copy_sub_buffer: the caption's frames are swapped whole\n");
                }
                const auto thinkingInBox = [&](bool menuOpen) {
                    return [&, menuOpen] {
                        setCopyPaths(true, true);
                        gameScene.draw({}, menuOpen ? overlay.over(true, true) : GameScene::Over{nullptr, nullptr, true, true});
                    };
                };
                compare({{"background copy (main)", with(before, false), {}},
                         {"board in two batches", with(batched, false), {}},
                         {"outline masked", with(masked, false), {}},
                         {"squares from copy", with(squares, false), {}},
                         {"still layers", with(layers, false), {}},
                         {"all kept but still layers", with(keptButLayers, false), {}},
                         {"all kept but the background apart from the mirror image", with(keptButUnderlay, false), {}},
                         {"all kept but the blit", with(keptButBlit, false), {}},
                         {"all kept", with(kept, false), {}},
                         {"all kept, with labels", with(keptLabels, false), {}},
                         {"main, menu open", with(before, true), {}},
                         {"panel copy, menu open", with(panel, true), {}},
                         {"all kept but still layers, menu open", with(keptButLayers, true), {}},
                         {"all kept but the constant blend, menu open", with(keptButConstant, true), {}},
                         {"all kept, menu open", with(kept, true), {}},
                         {"all kept but the blit, menu open over the scene's copy", overCopy(false), {}},
                         {"all kept but the constant blend, menu open over the scene's copy", overCopy(true, false), {}},
                         {"all kept, menu open over the scene's copy", overCopy(true), {}},
                         {"the scene's copy alone", [&] { fromCopy(true); }, {}},
                         {"the panel alone over the scene's copy", [&] {
                              fromCopy(true);
                              overlay.drawPanelOnly();
                          }, {}},
                         // What any panel of that size costs: one colour blended over its area.
                         {"one colour blended over the panel's area, over the scene's copy", [&] {
                              fromCopy(true);
                              MenuOverlay::drawPanelArea();
                          }, {}},
                         {"one colour written over the panel's area, over the scene's copy", [&] {
                              fromCopy(true);
                              MenuOverlay::writePanelArea();
                          }, {}},
                         // Every frame's floor: the buffers cleared and the window swapped.
                         {"the window cleared and shown", [] {}, {}},
                         // The caption's pulse as the game draws it: the scene's copy and the
                         // caption within the caption's box, the menu too when it is open.
                         {"\"Thinking\" in its box", thinkingInBox(false), {}, thinkingBox},
                         {"\"Thinking\" in its box, menu open", thinkingInBox(true), {}, thinkingBox},
                         {"all kept, \"Thinking\" over the scene's copy", [&] {
                              setCopyPaths(true, true);
                              gameScene.draw({}, {nullptr, nullptr, true, true});
                          }, {}},
                         {"main, board turning", with(before, false, true), {}},
                         {"all kept, board turning", with(kept, false, true), {}},
                         {"main, pieces lifting", with(before, false, false, true), {}},
                         {"all kept, pieces lifting", with(kept, false, false, true), {}},
                         {"all kept but the constant blend, pieces lifting, menu open", with(keptButConstant, true, false, true), {}},
                         {"all kept, pieces lifting, menu open", with(kept, true, false, true), {}},
                         {"all kept, board turning, menu open", with(kept, true, true), {}},
                         // The frame of a game under way: a move made, its squares and arrow shown.
                         {"all kept, after a move", [&] {
                              gameScene.playKnightOut();
                              with(kept, false)();
                          }, {}},
                         {"all kept, after a move, menu open", [&] {
                              gameScene.playKnightOut();
                              with(kept, true)();
                          }, {}},
                         // A move sliding in, as whole frames, and as the program draws it:
                         // within the box the slide can change (but for its first frame and
                         // the one after its end). Last: the slides change the side to move.
                         {"all kept, a piece sliding", with(kept, false, false, false, true), {}},
                         {"all kept, a piece sliding, menu open", with(kept, true, false, false, true), {}},
                         {"all kept, a piece sliding in its box", with(kept, false, false, false, true), {}, slideBox},
                         {"all kept, a piece sliding in its box, menu open", with(kept, true, false, false, true), {}, slideBox},
                         {"all kept, a piece sliding in its box, one colour blended over the panel's area", [&] {
                              with(kept, false, false, false, true)();
                              MenuOverlay::drawPanelArea();
                          }, {}, slideBox},
                         // Moves, each a whole frame, then the slide in its box.
                         {"all kept, moves as the game draws them", with(kept, false), {}, std::nullopt,
                          movesAsTheGameDraws},
                         {"all kept, moves as the game draws them, menu open", with(kept, true), {},
                          std::nullopt, movesAsTheGameDraws},
                         // Trials of a menu drawn again only where the pieces are (over a copy
                         // that would hold the menu elsewhere): within their one box, and within
                         // a box per run of ranks holding them. The closed frame, then the menu
                         // within the boxes: what that drawing would cost beyond the closed frame.
                         {"trial: all kept, the menu only within the pieces' box", menuWithin(true), {}},
                         {"trial: all kept, the menu only within the pieces' bands", menuWithin(false), {}},
                         {"trial: one mip level", [&] {
                              setMipmapFilter(GL_LINEAR_MIPMAP_NEAREST);
                              with(kept, false)();
                              setMipmapFilter(GL_LINEAR_MIPMAP_LINEAR);
                          }, {}},
                         {"trial: one mip level, menu", [&] {
                              setMipmapFilter(GL_LINEAR_MIPMAP_NEAREST);
                              with(kept, true)();
                              setMipmapFilter(GL_LINEAR_MIPMAP_LINEAR);
                          }, {}}},
                        variantRounds, seconds, what);
            } else if (passRounds > 0) {
                using P = GameScene::Passes;
                P all;
                all.turning = turningPasses;
                const auto whole = [&] { gameScene.draw(all); };
                const auto without = [&](bool P::*pass) {
                    return [&, pass] {
                        P p = all;
                        p.*pass = false;
                        gameScene.draw(p);
                    };
                };
                // One pass alone (and the frame's clear and swap): what it costs by itself.
                const auto only = [&](bool P::*pass) {
                    return [&, pass] {
                        P p = all;
                        p.mirror = p.board = p.shadows = p.pieces = p.background = false;
                        p.*pass = true;
                        gameScene.draw(p);
                    };
                };
                const auto withPanelOver = [&] {
                    whole();
                    overlay.drawPanelOnly();
                };
                const auto withMenuOver = [&] { gameScene.draw(all, overlay.over()); };
                const auto withThinking = [&] { gameScene.draw(all, {nullptr, nullptr, true, false}); };
                compare({{"whole frame", whole, {}},
                         {"without mirror image", without(&P::mirror), {}},
                         {"without board", without(&P::board), {}},
                         {"without shadows", without(&P::shadows), {}},
                         {"without pieces", without(&P::pieces), {}},
                         {"without background", without(&P::background), {}},
                         {"mirror image alone", only(&P::mirror), {}},
                         {"board alone", only(&P::board), {}},
                         {"shadows alone", only(&P::shadows), {}},
                         {"pieces alone", only(&P::pieces), {}},
                         {"background alone", only(&P::background), {}},
                         {"with menu panel", withPanelOver, {}},
                         {"with whole menu", withMenuOver, {}},
                         {"with \"Thinking\"", withThinking, {}},
                         {"texturing off", whole, {GL_TEXTURE_2D}},
                         {"blending off", whole, {GL_BLEND}},
                         {"stencil off", whole, {GL_STENCIL_TEST}},
                         {"lighting off", whole, {GL_LIGHTING}},
                         {"normalisation off", whole, {GL_NORMALIZE}}},
                        passRounds, seconds, what);
            } else if (rounds > 0) {
                compare({{"closed", scene, {}},
                         {"panel only", withPanel, {}},
                         {"open", withMenu, {}}},
                        rounds, seconds, what);
            } else {
                const Figures f = measureVariant(
                    {"", menu ? std::function<void()>(withMenu) : std::function<void()>(scene), {}}, seconds);
                std::printf("%s, menu %s: %.1f frames per second, %.1f ms processor time per frame (3 passes)\n",
                            what.c_str(), menu ? "open" : "closed", f.fps, f.cpuMsPerFrame);
            }
        }
    }
    SDL_Quit();
    return status;
}
