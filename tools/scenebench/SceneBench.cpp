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
//              (from its kept layer), as the program draws them at the start of a game. Reads ../models, ../art (or
//              models\, art\) like the program, so run it from a folder whose parent holds them
//              (such as build/).
//   --menu     draws the main menu over every frame (panel picture, "sans" font, bar on the
//              first entry), as the program does while the menu is open.
//   --compare  ROUNDS rounds, each measuring the menu closed, then only its parchment panel,
//              then the whole menu open, in one window, so that a busy machine slows all three
//              alike; prints every round and the medians. The processor time per frame is
//              the steadier figure when other programs share the machine.
//   --variants ROUNDS rounds of the game's states side by side in one window, each drawn as
//              the game draws it: the animations stepped, the snapshot filled, the frame drawn
//              within the box FrameRenderer::changedArea gives (shown alone, PartialPresent),
//              nothing where it gives an empty one, or whole over the kept layers: a whole
//              frame whose scene changed (with labels, menu open, and with nothing kept), a
//              whole frame over the kept scene, a still frame, the menus moving over the kept
//              scene, the window cleared and shown, "Thinking", the board turning, pieces
//              lifting (also in whole frames), a frame after a move, a knight sliding back and
//              forth (also in whole frames), and moves one after another at the program's 60
//              frames a second; most with the menu closed and open.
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
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/Mesh.h"
#include "render/PartialPresent.h"
#include "render/PictureCopy.h"
#include "render/RenderSwitches.h"
#include "render/Scene.h"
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
    // The passes that a frame draws; --passes leaves one out at a time.
    struct Passes {
        bool mirror = true, board = true, shadows = true, pieces = true, background = true;
        bool turning = false;        // the board turned a little in every frame, as while it is dragged
        bool lifting = false;        // another pawn raised in every frame, the one before sinking
        bool sliding = false;        // a knight slid between g1 and f3, a slide again as soon as one ends
        bool labels = false;         // the board's coordinates and a list of ten moves, as by default
    };
    // What lies over the scene: the menus (moving, as while an event reaches them or they
    // fade, slide or pulse, or at rest) and the "Thinking" caption.
    struct Over {
        tarn::MenuSystem* menus = nullptr;  // with its panel picture, open
        const tarn::Texture* panel = nullptr;
        bool thinking = false;  // the "Thinking" caption, pulsing
        bool menusMoving = false;
    };

    // The animations stepped and the frame's snapshot filled, as the game does before each
    // frame; then the box of the window the frame changes, as the game finds it (none: whole;
    // `whole` asks for a whole frame in any case).
    std::optional<tarn::PixelBox> prepare(const Passes& p, const Over& over, bool whole) {
        if (p.turning) view_.yaw += 0.5;
        if (p.lifting) {
            const tarn::Square s(liftedFile_++ % 8, 1);
            pieces_.hover(game_, s);
            board_.hover(s);  // the pointer lights the square it reaches
        }
        if (p.sliding && !pieces_.sliding()) slideKnight();
        pieces_.step(game_);
        board_.step();
        if (over.menus) over.menus->step();
        renderer_.setLeftOut({!p.mirror, !p.board, !p.shadows, !p.pieces, !p.background});
        tarn::FrameSnapshot& f = frame_;
        f = {};
        f.width = width_;
        f.height = height_;
        f.view = view_;
        f.game = game_;
        f.pieces = pieces_.poses(game_);
        f.marks = board_.marks();
        f.options.coordinates = p.labels;
        f.sceneStill = !pieces_.animating() && !board_.animating();
        f.moveList = p.labels;
        if (over.thinking) {
            const double t = static_cast<double>(tarn::Tween::now());
            f.thinking = static_cast<float>(0.6 + 0.4 * std::cos(t * 0.15 * 3.1415 / 180));
        }
        f.menus = over.menus != nullptr;
        f.menusMoved = over.menusMoving;
        parts_ = {&board_, &pieces_, &background_, over.panel, over.menus, &moveList_, nullptr};
        return whole ? std::nullopt : renderer_.changedArea(f, parts_);
    }
    // The frame prepared, within the box the loop clipped it to.
    void drawPrepared(const std::optional<tarn::PixelBox>& part) { renderer_.draw(frame_, parts_, part); }
    // One whole frame through the game's renderer.
    void draw(const Passes& p, const Over& over) { drawPrepared(prepare(p, over, true)); }
    void draw(const Passes& p) { draw(p, Over{}); }
    void draw() { draw(Passes{}); }
    void setSize(int width, int height) { width_ = width, height_ = height; }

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
    // Moves one after another, each as the program shows a move that arrives: the frame of
    // its event whole, then the slide's frames, each within its box.
    bool nextMoveArrives() {
        if (pieces_.sliding()) return false;
        slideKnight();
        return true;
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
    tarn::FrameSnapshot frame_;
    tarn::FrameParts parts_;
    int liftedFile_ = 0;
    int width_ = 800, height_ = 600;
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
    void setSize(int width, int height) { width_ = width, height_ = height; }
    void draw() {
        menus_.step();
        menus_.drawMenus(panel_, {width_, height_});
    }
    // Over the game's frame, through its renderer; `moving` and `thinking` as Over says.
    GameScene::Over over(bool moving = false, bool thinking = false) { return {&menus_, &panel_, thinking, moving}; }
    // Only the parchment, as the menu system draws it, without heading, items or bars: the
    // difference to draw() is what the text and the bars cost.
    void drawPanelOnly() {
        tarn::beginOverlay();
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        panelCopy_.draw(panel_, 0.1, 0.2, 0.9, 0.9, 0.75, {width_, height_});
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
    int width_ = 800, height_ = 600;
};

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
// And for the other states drawn as the game draws them: a millisecond at least between
// frames, so that no frame is a copy of the one before merely because this machine draws
// faster than the clock's step.
void paceByTheClock() {
    static std::uint32_t last = 0;
    const std::uint32_t now = benchClock();
    if (now <= last) clockAhead += last + 1 - now;
    last = benchClock();
}
void paceLikeTheGame() {
    const std::uint32_t now = benchClock();
    if (lastPacedTick != 0 && now - lastPacedTick < 17) clockAhead += 17 - (now - lastPacedTick);
    lastPacedTick = benchClock();
}

// Shows the box of a frame drawn only within it, as the main loop does.
tarn::PartialPresent partialPresent;
std::optional<tarn::PixelBox> lastPart;  // the box the frame being measured was prepared for

// `frame` drawn for `seconds`, each frame cleared and swapped as the main loop does; with
// `part`, drawn within that box and only the box shown; with `partOf`, within the box it
// gives for each frame (none: the frame is drawn whole; a box of no size: nothing is drawn).
using PartOfFrame = std::function<std::optional<tarn::PixelBox>()>;
Figures measure(const std::function<void()>& frame, double seconds, std::optional<tarn::PixelBox> part = std::nullopt,
                const PartOfFrame& partOf = nullptr) {
    const Uint32 start = SDL_GetTicks();
    const double cpuStart = processCpuSeconds();
    long frames = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        if (partOf) part = partOf();
        if (part && (part->width <= 0 || part->height <= 0)) {  // nothing changed: no frame shown
            ++frames;
            elapsed = (SDL_GetTicks() - start) / 1000.0;
            continue;
        }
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
    if (!partialPresent.available()) std::fprintf(stderr, "No GLX_MESA_copy_sub_buffer: every frame is shown whole\n");

    int status = 0;
    {
        StandInScene standIn;
        GameScene gameScene;
        MenuOverlay overlay;
        gameScene.setSize(width, height);
        overlay.setSize(width, height);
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
                // The game's states, each drawn as the game draws it: the animations stepped,
                // the snapshot filled, and the frame drawn within the box it changes (nothing
                // when it changes nothing), or whole over the kept layers; beside them the
                // same states in whole frames, and whole frames with nothing kept.
                struct State {
                    bool menu = false, menusMoving = false, thinking = false;
                    bool turning = false, lifting = false, sliding = false, moves = false, labels = false;
                    bool afterMove = false;  // the knight played out first: its squares and arrow show
                    bool whole = false;      // every frame drawn whole
                    bool sceneDrawn = false;   // the scene drawn anew, never put back from its kept layer
                    bool nothingKept = false;  // and with no kept layer at all
                };
                const auto variant = [&](const std::string& name, State st) {
                    // The frame before decides the box: each variant's frames follow one another.
                    const PartOfFrame prepare = [&, st]() -> std::optional<tarn::PixelBox> {
                        tarn::renderSwitches().keptBackground = !st.nothingKept;
                        tarn::renderSwitches().keptScene = !st.nothingKept && !st.sceneDrawn;
                        tarn::renderSwitches().keptSquares = !st.nothingKept;
                        if (st.afterMove) gameScene.playKnightOut();
                        GameScene::Passes p;
                        p.turning = st.turning;
                        p.lifting = st.lifting;
                        p.sliding = st.sliding;
                        p.labels = st.labels;
                        bool whole = st.whole || !partialPresent.available();
                        if (!st.moves) paceByTheClock();
                        if (st.moves) {
                            paceLikeTheGame();
                            whole = gameScene.nextMoveArrives() || whole;  // the move's event: a whole frame
                        }
                        const GameScene::Over over =
                            st.menu ? overlay.over(st.menusMoving, st.thinking) : GameScene::Over{nullptr, nullptr, st.thinking};
                        lastPart = gameScene.prepare(p, over, whole);
                        return lastPart;
                    };
                    return Variant{name, [&] { gameScene.drawPrepared(lastPart); }, {}, std::nullopt, prepare};
                };
                const std::vector<Variant> variants = {
                    // A frame whose scene changed: drawn whole, the background from its layer.
                    variant("whole frame", {.whole = true, .sceneDrawn = true}),
                    variant("whole frame, nothing kept", {.whole = true, .nothingKept = true}),
                    variant("whole frame, with labels", {.labels = true, .whole = true, .sceneDrawn = true}),
                    variant("whole frame, menu open", {.menu = true, .whole = true, .sceneDrawn = true}),
                    // A whole frame over the scene's kept layer (a caption or the list changed).
                    variant("whole frame over the kept scene", {.whole = true}),
                    variant("whole frame, menu open, nothing kept", {.menu = true, .whole = true, .nothingKept = true}),
                    variant("still frame", {}),
                    variant("still frame, menu open", {.menu = true}),
                    variant("menu open, menus moving", {.menu = true, .menusMoving = true}),
                    variant("menu open, menus moving, nothing kept", {.menu = true, .menusMoving = true, .nothingKept = true}),
                    // Every frame's floor: the buffers cleared and the window swapped.
                    {"the window cleared and shown", [] {}, {}},
                    variant("\"Thinking\"", {.thinking = true}),
                    variant("\"Thinking\", menu open", {.menu = true, .thinking = true}),
                    variant("board turning", {.turning = true}),
                    variant("board turning, menu open", {.menu = true, .turning = true}),
                    variant("pieces lifting", {.lifting = true}),
                    variant("pieces lifting, menu open", {.menu = true, .lifting = true}),
                    variant("pieces lifting, whole frames", {.lifting = true, .whole = true}),
                    variant("after a move", {.afterMove = true, .whole = true, .sceneDrawn = true}),
                    variant("after a move, menu open", {.menu = true, .afterMove = true, .whole = true, .sceneDrawn = true}),
                    variant("a piece sliding", {.sliding = true}),
                    variant("a piece sliding, menu open", {.menu = true, .sliding = true}),
                    variant("a piece sliding, whole frames", {.sliding = true, .whole = true}),
                    // Moves one after another: the frame of each move's event whole, then its slide.
                    variant("moves as the game draws them", {.moves = true}),
                    variant("moves as the game draws them, menu open", {.menu = true, .moves = true}),
                };
                compare(variants, variantRounds, seconds, what);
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
                const auto withThinking = [&] { gameScene.draw(all, {nullptr, nullptr, true}); };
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
