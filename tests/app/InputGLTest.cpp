// The application's input handling on a real window, with the real piece set and board, fed
// synthetic SDL events: pointer motion to the pixel of a square as the game's camera shows it,
// button presses and releases, Escape and the menus' user events. The think thread and its
// MoveReady are real, so a move handed in is played (or refused) by the match as in the game.
// The two sound cues are caught by the cue hook.
#include "app/ChessApp.h"

#include "app/MainLoop.h"
#include "app/Settings.h"
#include "players/ComputerPlayer.h"
#include "players/PlayerFactory.h"
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/GraniteTheme.h"
#include "render/Tween.h"
#include "platform/SoundCue.h"
#include "rules/AttackTables.h"
#include "tools/support/PickPixel.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include "tests/support/AppParts.h"
#include "tests/support/LoopFrame.h"
#include "tests/support/WatchedArt.h"
#include "tests/support/KeptGames.h"
#include "tests/support/SourceDir.h"
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace tarn;
namespace fs = std::filesystem;

namespace {

// Every cue played, by name, in order. Cues come from this thread only: the menus are built
// by the load step run on the test thread, and clicks are handled here.
std::vector<std::string>& cues() {
    static std::vector<std::string> names;
    return names;
}
void recordCue(const char* name) { cues().emplace_back(name); }

using Cues = std::vector<std::string>;

Square at(const char* name) { return Square(name[0], name[1] - '0'); }

// While the board turns the pointer is grabbed (and hidden), and only then.
bool pointerGrabbed() { return SDL_WM_GrabInput(SDL_GRAB_QUERY) == SDL_GRAB_ON; }

class InputGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd_ = fs::current_path();
        fs::current_path(tarn::test::sourceDir());  // where "models/...", "art/..." and the font are found
        test::keepGamesInRunFolder();
        settings() = Settings{};
        settings().whiteStrength = settings().blackStrength = 1;
        ASSERT_TRUE(loop.openWindow(SDL_INIT_NOPARACHUTE)) << SDL_GetError();
        loop.rememberStartMode();
        setupGL();
        resizeGL(800, 600);
        buildAttackTables();
        setCueHook(recordCue);
        setCuesEnabled(true);
    }
    void TearDown() override {
        ChessApp::destroyInstance();
        setCueHook(nullptr);
        setCuesEnabled(true);
        SDL_Quit();
        fs::current_path(oldCwd_);
    }

    // The application with players of the two kinds (0 computer, 2 human), the real art, the
    // load step run on this thread, `moves` played through the match before the first turn,
    // the menu builder's events handled, and the first turn started. The menus are open, as
    // at the start of the game.
    ChessApp& start(int whiteKind, int blackKind, std::vector<const char*> moves = {}) {
        settings().whitePlayer = whiteKind;  // the kinds the menu entries start from
        settings().blackPlayer = blackKind;
        ChessApp& app = test::newApp();
        app.attach(std::make_unique<Match>(makePlayer(whiteKind, settings().whiteStrength),
                                           makePlayer(blackKind, settings().blackStrength)),
                   test::newWatchedBoard(), test::newWatchedPieces());
        app.loadResources();
        for (const char* m : moves) {
            const Square from = at(m), to = at(m + 2);
            EXPECT_TRUE(app.turns().match()->playMove(Move(from, to, app.turns().match()->game().board().pieceAt(from)))) << m;
        }
        handleQueued(app);
        test::drawLoopFrame(app);
        EXPECT_TRUE(app.turns().thinking());
        cues().clear();
        return app;
    }
    // As start, then Escape closes the menus and their fade runs out: the board gets input.
    ChessApp& startOnBoard(int whiteKind, int blackKind, std::vector<const char*> moves = {}) {
        ChessApp& app = start(whiteKind, blackKind, std::move(moves));
        settle(app);
        key(app, SDLK_ESCAPE);
        settle(app);
        EXPECT_FALSE(test::windowParts().menus.isVisible());
        return app;
    }

    // Hands every queued event to the application.
    static void handleQueued(ChessApp& app) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) app.handleEvent(e);
    }
    // Handles queued events until `done` holds or `seconds` pass.
    template <class F>
    static bool pump(ChessApp& app, F done, double seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            handleQueued(app);
            SDL_Delay(1);
        }
        return true;
    }
    static void pumpFor(ChessApp& app, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        (void)pump(app, [&] { return std::chrono::steady_clock::now() > end; }, seconds + 1);
    }
    // Draws frames (and handles events) until the menus' fade or slide has run out.
    static void settle(ChessApp& app) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            handleQueued(app);
            app.drawFrame();
            SDL_GL_SwapBuffers();
        } while (test::windowParts().menus.state() != MenuSystem::Shown && test::windowParts().menus.state() != MenuSystem::Hidden &&
                 std::chrono::steady_clock::now() < end);
    }

    // The window pixel (from the top left) at which the game's picking takes square s: on its
    // piece, or on its floor where no piece is drawn; for a square off the board, its centre.
    static std::pair<int, int> pixelOf(ChessApp& app, Square s) {
        glMatrixMode(GL_MODELVIEW);
        int px = 0, py = 0;
        const Game game = app.turns().match()->game();
        PieceSet* set = test::watchedPieces();
        if (s.onBoard() && tools::pixelTaking(test::windowParts().view, s, [&](const std::function<void(Square)>& mark) {
                set->drawPickShapes(game, mark);
            }, px, py))
            return {px, py};
        applyCamera(test::windowParts().view);
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble x = 0, y = 0, z = 0;
        gluProject(s.file + 0.5, 0, -(s.rank + 0.5), modelview, projection, viewport, &x, &y, &z);
        return {static_cast<int>(x + 0.5), viewport[3] - static_cast<int>(y + 0.5)};
    }

    static void motion(ChessApp& app, int x, int y, int dx = 0, int dy = 0, Uint8 buttons = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = buttons;
        e.motion.x = static_cast<Uint16>(x);
        e.motion.y = static_cast<Uint16>(y);
        e.motion.xrel = static_cast<Sint16>(dx);
        e.motion.yrel = static_cast<Sint16>(dy);
        app.handleEvent(e);
    }
    static void button(ChessApp& app, Uint8 type, Uint8 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        app.handleEvent(e);
    }
    // Moves the pointer onto square s and clicks it: motion, press, release.
    static void click(ChessApp& app, Square s, Uint8 which = SDL_BUTTON_LEFT) {
        const auto [x, y] = pixelOf(app, s);
        motion(app, x, y);
        EXPECT_EQ(test::windowParts().view.hoveredSquare, s) << "pixel " << x << "," << y;
        button(app, SDL_MOUSEBUTTONDOWN, which, x, y);
        button(app, SDL_MOUSEBUTTONUP, which, x, y);
    }
    static void pointAndClick(ChessApp& app, int x, int y) {
        motion(app, x, y);
        button(app, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
        button(app, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
    }
    static constexpr int GLWindowWidth = 800, GLWindowHeight = 600;
    static void key(ChessApp& app, SDLKey sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        app.handleEvent(e);
    }
    static void user(ChessApp& app, int code) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        app.handleEvent(e);
    }
    static bool cursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
    static const Piece* pieceOn(ChessApp& app, const char* square) {
        return app.turns().match()->game().board().pieceAt(at(square));
    }

    MainLoop loop;

private:
    fs::path oldCwd_;
};

// A person's clicks with nothing handed in: what each does to the held piece, the cursor and
// the cues. White and Black are people; White is to move.
TEST_F(InputGLTest, ClicksPickUpAndPutBackOnlyPiecesOfTheSideToMove) {
    ChessApp& app = startOnBoard(2, 2);
    enum Action { Left, Right, Escape };
    const struct {
        Action action;
        Square square;
        Square held;  // the picked square afterwards; off the board when none
        Cues cues;
    } steps[] = {
        {Left, at("b8"), Square(), {"click"}},         // Black's knight: White is to move
        {Left, at("e4"), Square(), {"click"}},         // an empty square
        {Left, Square(-1, 3), Square(), {"click"}},    // off the board, left of rank 4
        {Left, at("e2"), at("e2"), {"click"}},         // picked up
        {Left, at("e2"), Square(), {"click"}},         // the same square: put back
        {Left, at("g1"), at("g1"), {"click"}},
        {Right, at("g1"), Square(), {}},               // the right button drops it, silently
        {Left, at("d2"), at("d2"), {"click"}},
        {Escape, Square(), Square(), {}},              // Escape only drops it
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << (&step - steps));
        cues().clear();
        if (step.action == Escape) {
            key(app, SDLK_ESCAPE);
        } else {
            click(app, step.square, step.action == Left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
        }
        EXPECT_EQ(test::windowParts().input.held(), step.held);
        EXPECT_EQ(test::watchedPieces()->selected(), step.held);
        EXPECT_EQ(cursorShown(), !step.held.onBoard());  // hidden while a piece is held
        EXPECT_FALSE(pointerGrabbed());
        EXPECT_EQ(cues(), step.cues);
    }
    EXPECT_FALSE(test::windowParts().menus.isVisible()) << "the Escape that put the piece back opened the menus";
    key(app, SDLK_ESCAPE);  // with nothing held, the next one does
    EXPECT_TRUE(test::windowParts().menus.isVisible());
    EXPECT_TRUE(app.turns().match()->game().whiteToMove());
    EXPECT_EQ(app.turns().match()->game().lastMove().from, Square());
}

// The board of a game that has ended, shown again with the menus closed, takes no click (no
// piece rises that could not move) and shows the result where the turn was.
TEST_F(InputGLTest, TheBoardOfAnEndedGameTakesNoClickAndShowsTheResult) {
    ChessApp& app = startOnBoard(2, 2, {"f2f3", "e7e5", "g2g4"});
    EXPECT_FALSE(app.turns().resultSettled());
    click(app, at("d8"));
    click(app, at("h4"));
    ASSERT_TRUE(pump(app, [&] { return app.turns().match()->record().isOver(); }));
    EXPECT_EQ(app.turns().resultHeading(), "Checkmate - Black Wins");
    // The pause, then "Game Over"; Escape goes back to the main menu and then closes it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!test::windowParts().menus.isVisible() && std::chrono::steady_clock::now() < end) settle(app);
    ASSERT_TRUE(test::windowParts().menus.isVisible());
    for (int i = 0; i < 4 && test::windowParts().menus.isVisible(); ++i) {
        settle(app);
        key(app, SDLK_ESCAPE);
        settle(app);
    }
    ASSERT_FALSE(test::windowParts().menus.isVisible());
    EXPECT_TRUE(app.turns().resultSettled());
    EXPECT_FALSE(app.turns().thinking()) << "no turn runs: no caption of a turn";
    cues().clear();
    click(app, at("e1"));
    EXPECT_FALSE(test::windowParts().input.held().onBoard()) << "a piece of the mated side was picked up";
    EXPECT_FALSE(test::watchedPieces()->selected().onBoard());
    EXPECT_TRUE(cues().empty());
}

// A move handed to the human player is played when the think thread's MoveReady arrives; an
// illegal one is refused and the piece stays in hand for another try.
TEST_F(InputGLTest, HandedInMovesArePlayedOrRefusedWithThePieceStillHeld) {
    ChessApp& app = startOnBoard(2, 2);
    click(app, at("e2"));
    const std::uint32_t serial = app.turns().thinkSerial();
    click(app, at("e5"));  // two squares and one more: not a pawn move
    EXPECT_EQ(cues(), (Cues{"click", "click", "move"}));
    ASSERT_TRUE(pump(app, [&] { return app.turns().thinkSerial() != serial; }));  // refused: asked again
    EXPECT_TRUE(app.turns().match()->game().whiteToMove());
    EXPECT_NE(pieceOn(app, "e2"), nullptr);
    EXPECT_EQ(test::windowParts().input.held(), at("e2"));
    EXPECT_EQ(test::watchedPieces()->selected(), at("e2"));
    EXPECT_FALSE(cursorShown());

    const struct {
        const char* from;
        const char* to;
        bool pickUp;  // after a refusal the piece is still held
    } moves[] = {{"e2", "e4", false}, {"e7", "e5", true}, {"g1", "f3", true}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from);
        const Piece* piece = pieceOn(app, m.from);
        const bool whiteMoves = app.turns().match()->game().whiteToMove();
        cues().clear();
        if (m.pickUp) click(app, at(m.from));
        click(app, at(m.to));
        EXPECT_EQ(cues().back(), "move");
        ASSERT_TRUE(pump(app, [&] { return app.turns().match()->game().whiteToMove() != whiteMoves; }));
        EXPECT_EQ(pieceOn(app, m.to), piece);
        EXPECT_EQ(pieceOn(app, m.from), nullptr);
        EXPECT_EQ(test::windowParts().input.held(), Square());
        EXPECT_EQ(test::watchedPieces()->selected(), Square());
        EXPECT_TRUE(cursorShown());
        EXPECT_TRUE(app.turns().thinking());  // the next side's turn has begun
    }
}

// Positions with a pawn one step from promotion, reached by legal moves.
const std::vector<const char*> whiteToPromote = {"a2a4", "b7b5", "a4b5", "a7a6", "b5a6", "c8b7", "a6b7", "b8c6"};
const std::vector<const char*> blackToPromote = {"b2b4", "a7a5", "h2h3", "a5b4", "h3h4", "b4b3", "h4h5", "b3c2", "h5h6"};

TEST_F(InputGLTest, APawnOnTheLastRankTakesThePieceClickedAmongTheFourShown) {
    const struct {
        const std::vector<const char*>* moves;
        const char* from;
        const char* to;
        Colour side;
        PieceKind kind;
        bool byKey;  // chosen with its letter instead of a click
    } cases[] = {
        {&whiteToPromote, "b7", "b8", White, Queen, false},
        {&whiteToPromote, "b7", "a8", White, Knight, false},  // capturing the rook
        {&blackToPromote, "c2", "b1", Black, Rook, false},
        {&blackToPromote, "c2", "d1", Black, Knight, false},  // capturing the queen
        {&blackToPromote, "c2", "b1", Black, Bishop, true},
        {&whiteToPromote, "b7", "b8", White, Knight, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " kind " << c.kind << (c.byKey ? " by key" : ""));
        ChessApp& app = startOnBoard(2, 2, *c.moves);
        click(app, at(c.from));
        click(app, at(c.to));
        EXPECT_TRUE(test::windowParts().input.choosingPromotion());
        EXPECT_EQ(test::windowParts().input.promotionTarget(), at(c.to));
        EXPECT_TRUE(test::watchedPieces()->promotionChoice());
        EXPECT_TRUE(test::windowParts().promotionPanel.isOpen());
        EXPECT_EQ(test::windowParts().promotionPanel.side(), c.side);
        EXPECT_TRUE(cursorShown());
        // A click away from the four pieces, or a key of no piece, leaves the choice open.
        click(app, at("d4"));
        const auto cells = test::windowParts().promotionPanel.layout(GLWindowWidth, GLWindowHeight);
        pointAndClick(app, cells[0].x - 5, cells[0].y + cells[0].size / 2);
        key(app, SDLK_k);
        EXPECT_TRUE(test::windowParts().input.choosingPromotion());
        pumpFor(app, 0.1);
        EXPECT_EQ(app.turns().match()->game().sideToMove(), c.side);

        if (c.byKey) {
            key(app, c.kind == Knight ? SDLK_n : c.kind == Bishop ? SDLK_b : c.kind == Rook ? SDLK_r : SDLK_q);
        } else {
            // The choice's upper half, where its head is drawn: the pointer lights it first.
            for (const auto& cell : cells) {
                if (cell.kind != c.kind) continue;
                motion(app, cell.x + cell.size / 2, cell.y + cell.size / 4);
                EXPECT_EQ(test::windowParts().promotionPanel.hovered(), c.kind);
                pointAndClick(app, cell.x + cell.size / 2, cell.y + cell.size / 4);
            }
        }
        EXPECT_FALSE(test::windowParts().input.choosingPromotion());
        EXPECT_FALSE(test::watchedPieces()->promotionChoice());
        EXPECT_EQ(cues(), Cues(c.byKey ? 4 : 5, "click"));  // no move cue for a promotion
        ASSERT_TRUE(pump(app, [&] { return app.turns().match()->game().sideToMove() != c.side; }));
        const Piece* promoted = pieceOn(app, c.to);
        ASSERT_NE(promoted, nullptr);
        EXPECT_EQ(promoted->kind, c.kind);
        EXPECT_EQ(promoted->colour, c.side);
        EXPECT_EQ(pieceOn(app, c.from), nullptr);
        EXPECT_EQ(test::windowParts().input.held(), Square());
        ChessApp::destroyInstance();
    }
}

// The lit promotion choice rises on the frames' clock: while no frame moves that clock it
// stays where it stood, however long the wall clock runs, and it takes its 0.15 s of frames
// to reach the top, after which it asks for no more.
std::uint32_t framesClock = 0;
std::uint32_t readFramesClock() { return framesClock; }

TEST_F(InputGLTest, TheLitPromotionChoiceRisesInTheFramesOfItsOwnTime) {
    ChessApp& app = startOnBoard(2, 2, whiteToPromote);
    click(app, at("b7"));
    click(app, at("b8"));
    ASSERT_TRUE(test::windowParts().input.choosingPromotion());
    struct FramesClock {
        FramesClock() { Tween::setClock(readFramesClock); }
        ~FramesClock() { Tween::setClock(nullptr); }
    } clock;
    framesClock = 10000;
    const auto cells = test::windowParts().promotionPanel.layout(GLWindowWidth, GLWindowHeight);
    motion(app, cells[1].x + cells[1].size / 2, cells[1].y + cells[1].size / 4);
    ASSERT_EQ(test::windowParts().promotionPanel.hovered(), Rook);
    ASSERT_TRUE(test::windowParts().promotionPanel.animating());
    int frames = 0;
    const auto frame = [&] {
        ++frames;
        framesClock = 10000 + std::uint32_t(std::lround(frames * 1000.0 / 60));
        app.drawFrame();
        SDL_GL_SwapBuffers();
    };
    for (int i = 0; i < 4; ++i) frame();
    ASSERT_TRUE(test::windowParts().promotionPanel.animating());
    const double midway = test::windowParts().promotionPanel.risen();
    EXPECT_GT(midway, 0.3);
    EXPECT_LT(midway, 0.6);
    SDL_Delay(250);  // longer than the whole rise
    app.drawFrame();
    EXPECT_TRUE(test::windowParts().promotionPanel.animating()) << "the rise ran on the wall clock";
    EXPECT_EQ(test::windowParts().promotionPanel.risen(), midway);
    while (frames < 60 && test::windowParts().promotionPanel.animating()) frame();
    EXPECT_EQ(test::windowParts().promotionPanel.risen(), 1);
    EXPECT_EQ(frames, int(std::ceil(PromotionPanel::liftSeconds * 60))) << "frames of the rise";
    ChessApp::destroyInstance();
}

// The right button or Escape while the four pieces are shown drops the pawn and closes the
// choice with it: a later click where the pieces stood hands nothing in.
TEST_F(InputGLTest, DroppingThePawnClosesThePromotionChoice) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "right button");
        ChessApp& app = startOnBoard(2, 2, whiteToPromote);
        click(app, at("b7"));
        click(app, at("b8"));
        ASSERT_TRUE(test::windowParts().input.choosingPromotion());
        if (escape) {
            key(app, SDLK_ESCAPE);
            EXPECT_FALSE(test::windowParts().menus.isVisible());
        } else {
            click(app, at("b8"), SDL_BUTTON_RIGHT);
        }
        EXPECT_FALSE(test::windowParts().input.choosingPromotion());
        EXPECT_FALSE(test::watchedPieces()->promotionChoice());
        EXPECT_EQ(test::windowParts().input.held(), Square());
        EXPECT_EQ(test::watchedPieces()->selected(), Square());
        EXPECT_TRUE(cursorShown());
        EXPECT_FALSE(pointerGrabbed());

        const auto cells = test::windowParts().promotionPanel.layout(GLWindowWidth, GLWindowHeight);
        pointAndClick(app, cells[0].x + cells[0].size / 2, cells[0].y + cells[0].size / 4);  // where the queen stood
        key(app, SDLK_q);
        pumpFor(app, 0.1);
        EXPECT_TRUE(app.turns().match()->game().whiteToMove());
        EXPECT_EQ(pieceOn(app, "b7")->kind, Pawn);
        EXPECT_FALSE(test::windowParts().input.choosingPromotion());
        ChessApp::destroyInstance();
    }
}

// A right-button drag across the whole width turns the board once round; the pitch stays in
// its range; the release shows the cursor, frees the pointer and puts it back where the drag
// began.
TEST_F(InputGLTest, RightDragTurnsTheBoardAndReleasePutsThePointerBack) {
    ChessApp& app = startOnBoard(2, 0);
    // The real pointer starts elsewhere, so that the warp back is seen.
    SDL_WarpMouse(40, 30);
    int x = 0, y = 0;
    ASSERT_TRUE(pump(app, [&] {
        SDL_GetMouseState(&x, &y);
        return x == 40 && y == 30;
    }, 5));
    click(app, at("e2"));
    click(app, at("e2"));  // picked up and put back: with nothing held the right button turns the board
    const auto [startX, startY] = pixelOf(app, at("e2"));
    motion(app, startX, startY);
    EXPECT_EQ(test::watchedPieces()->hovered(), at("e2"));
    cues().clear();
    button(app, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, startX, startY);
    EXPECT_TRUE(pointerGrabbed());
    EXPECT_FALSE(cursorShown());
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_ON);
    EXPECT_FALSE(test::watchedPieces()->hovered().onBoard());  // no lifted piece while turning

    const struct {
        int dx, dy;
        double yaw, pitch;  // after this step
    } steps[] = {
        {800, 0, 360, 0},     // the full width of the 800 x 600 viewport
        {-200, 0, 270, 0},
        {0, 60, 270, 36},     // a tenth of the height
        {0, 600, 270, 48},    // clamped: straight down
        {0, -1200, 270, minPitch}, // clamped: the lowest view
        {100, 30, 315, minPitch + 18},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.dx << "," << s.dy);
        motion(app, 0, 0, s.dx, s.dy, SDL_BUTTON(SDL_BUTTON_RIGHT));
        EXPECT_NEAR(test::windowParts().view.yaw, s.yaw, 1e-9);
        EXPECT_NEAR(test::windowParts().view.pitch, s.pitch, 1e-9);
        EXPECT_EQ(test::windowParts().input.held(), Square());
    }
    // The left button during the drag plays its cue but picks nothing up.
    button(app, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, startX, startY);
    EXPECT_EQ(test::windowParts().input.held(), Square());
    EXPECT_EQ(cues(), Cues{"click"});

    button(app, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0);
    EXPECT_FALSE(pointerGrabbed());
    EXPECT_TRUE(cursorShown());
    EXPECT_EQ(SDL_WM_GrabInput(SDL_GRAB_QUERY), SDL_GRAB_OFF);
    EXPECT_TRUE(pump(app, [&] {
        SDL_GetMouseState(&x, &y);
        return x == startX && y == startY;
    }, 5)) << "pointer at " << x << "," << y << ", drag began at " << startX << "," << startY;
    EXPECT_NEAR(test::windowParts().view.yaw, 315, 1e-9);  // later motion without the button only hovers
}

// While the computer is to move a left click does nothing at all, but a right drag still
// turns the board.
TEST_F(InputGLTest, ComputerTurnIgnoresClicksButTurnsTheBoard) {
    settings().whiteStrength = 4;
    settings().blackStrength = 2;
    ChessApp& app = start(0, 0);
    // Even "Grandmaster" answers within milliseconds here: the first think is stopped so that
    // White stays to move while the clicks arrive (a MoveReady it posted is then ignored).
    app.turns().stopThinking();
    settle(app);
    key(app, SDLK_ESCAPE);
    settle(app);
    ASSERT_FALSE(test::windowParts().menus.isVisible());
    ASSERT_TRUE(app.turns().match()->game().whiteToMove());
    const ChessPlayer& white = app.turns().match()->whitePlayer();
    const ChessPlayer& black = app.turns().match()->blackPlayer();
    EXPECT_EQ(white.strength(), 4);
    EXPECT_EQ(black.strength(), 2);

    cues().clear();
    click(app, at("e2"));
    click(app, at("e4"));
    EXPECT_EQ(test::windowParts().input.held(), Square());
    EXPECT_EQ(test::watchedPieces()->selected(), Square());
    EXPECT_TRUE(cursorShown());
    EXPECT_EQ(cues(), Cues{});

    button(app, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 300);
    motion(app, 0, 0, 400, 0, SDL_BUTTON(SDL_BUTTON_RIGHT));
    button(app, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0);
    EXPECT_NEAR(test::windowParts().view.yaw, 180, 1e-9);
}

// Sounds off silences the board's click and move cues (the menus' own cue: GameMenusTest).
TEST_F(InputGLTest, SoundsOptionSilencesEveryCue) {
    ChessApp& app = startOnBoard(2, 2);
    // A move by each side: on, then off.
    const auto moveBy = [&](const char* from, const char* to) {
        cues().clear();
        const bool whiteMoves = app.turns().match()->game().whiteToMove();
        click(app, at(from));
        click(app, at(to));
        EXPECT_TRUE(pump(app, [&] { return app.turns().match()->game().whiteToMove() != whiteMoves; }));
        return cues();
    };
    EXPECT_EQ(moveBy("d2", "d4"), (Cues{"click", "click", "move"}));
    user(app, ToggleSounds);
    EXPECT_FALSE(settings().sounds);
    EXPECT_EQ(moveBy("d7", "d5"), Cues{});
    user(app, ToggleSounds);
    EXPECT_TRUE(settings().sounds);
    cues().clear();
    click(app, at("g1"));
    EXPECT_EQ(cues(), Cues{"click"});
}

// Escape opens and closes the menus over the board; in a submenu the menus take it and go
// back one menu.
TEST_F(InputGLTest, EscapeOpensAndClosesTheMenus) {
    ChessApp& app = start(2, 0);
    settle(app);
    ASSERT_EQ(test::windowParts().menus.state(), MenuSystem::Shown);
    const struct {
        MenuSystem::State before, after;
    } presses[] = {
        {MenuSystem::Shown, MenuSystem::Hidden},
        {MenuSystem::Hidden, MenuSystem::Shown},
        {MenuSystem::Shown, MenuSystem::Hidden},
    };
    for (const auto& p : presses) {
        ASSERT_EQ(test::windowParts().menus.state(), p.before);
        key(app, SDLK_ESCAPE);
        EXPECT_TRUE(test::windowParts().menus.state() == MenuSystem::Opening || test::windowParts().menus.state() == MenuSystem::Closing);
        settle(app);
        EXPECT_EQ(test::windowParts().menus.state(), p.after);
    }
    key(app, SDLK_ESCAPE);
    settle(app);
    test::windowParts().menus.openMenu("Game Options");
    settle(app);
    ASSERT_EQ(test::windowParts().menus.history().back(), "Game Options");
    key(app, SDLK_ESCAPE);
    settle(app);
    EXPECT_EQ(test::windowParts().menus.history().size(), 1u);
    EXPECT_EQ(test::windowParts().menus.state(), MenuSystem::Shown);
}

}  // namespace

// The pointer on the top of a tall piece takes that piece, not the one whose square its head
// hides: the king's cross, from White's view, from Black's and with the board turned.
TEST_F(InputGLTest, PointingAtATallPiecesTopLiftsThatPiece) {
    for (const double yaw : {0.0, 180.0, 35.0}) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw);
        ChessApp& app = startOnBoard(2, 2);
        test::windowParts().view.yaw = yaw;
        test::windowParts().view.pitch = 0;
        // Just below the top of the king on e1 (1.9 high), on its axis.
        glMatrixMode(GL_MODELVIEW);
        double x = 0, y = 0;
        projectToWindow(test::windowParts().view, 4.5, 1.8, -0.5, x, y);
        motion(app, int(x + 0.5), int(y + 0.5));
        EXPECT_EQ(test::windowParts().view.hoveredSquare, at("e1"));
        auto* set = dynamic_cast<BasicSet*>(test::watchedPieces());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->lifted(), at("e1"));
        // Its floor, where nothing stands in front from White's view, still takes the square.
        if (yaw == 0) {
            projectToWindow(test::windowParts().view, 4.5, 0, -3.5, x, y);  // e4, empty
            motion(app, int(x + 0.5), int(y + 0.5));
            EXPECT_EQ(test::windowParts().view.hoveredSquare, at("e4"));
        }
        ChessApp::destroyInstance();
    }
}

// Home, and a double click of the right button, turn the view back to the person's side, even
// while the computer is to move; between two people, to the side to move's.
TEST_F(InputGLTest, HomeAndARightDoubleClickTurnTheViewBack) {
    struct Case {
        int white, black;  // 0 computer, 2 human
        std::vector<const char*> moves;
        double yaw;
    };
    const Case cases[] = {
        {2, 2, {"e2e4"}, 180},  // two people, Black to move
        {2, 2, {}, 0},          // two people, White to move
        {0, 2, {}, 180},        // a person with Black while White's computer thinks
        {2, 0, {"e2e4"}, 0},    // a person with White while Black's computer thinks
    };
    for (const Case& c : cases) {
        ChessApp& app = startOnBoard(c.white, c.black, c.moves);
        for (const bool home : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.white << " against " << c.black << " after "
                                            << c.moves.size() << " moves, " << (home ? "Home" : "double click"));
            test::windowParts().view.yaw = 73;
            test::windowParts().view.pitch = 20;
            if (home) {
                key(app, SDLK_HOME);
            } else {
                for (int i = 0; i < 2; ++i) {
                    button(app, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 400, 300);
                    button(app, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 400, 300);
                }
            }
            EXPECT_DOUBLE_EQ(test::windowParts().view.yaw, c.yaw);
            EXPECT_DOUBLE_EQ(test::windowParts().view.pitch, 0);
            EXPECT_FALSE(pointerGrabbed());
        }
        ChessApp::destroyInstance();
    }
}

namespace {

// Where the centre of square s shows in the window, from the game's camera.
std::pair<int, int> centreOf(Square s) {
    glMatrixMode(GL_MODELVIEW);
    double x = 0, y = 0;
    projectToWindow(test::windowParts().view, s.file + 0.5, 0, -(s.rank + 0.5), x, y);
    return {int(x + 0.5), int(y + 0.5)};
}

// The window at another size, with the camera and picking set for it.
void setWindowSize(int width, int height) {
    ASSERT_NE(SDL_SetVideoMode(width, height, 0, SDL_OPENGL), nullptr) << SDL_GetError();
    setupGL();
    resizeGL(width, height);
}

struct Aimed {
    std::vector<const char*> before;  // played first
    std::vector<const char*> moves;   // each from the position `before` reached
};

// The moves a person makes most, each picked up by its piece and put down with a click on
// the target square's centre: whatever stands drawn over that centre (the held piece on its
// own square, a piece in front of the target) the move is played. From White's view and
// Black's, in a small window and a large one.
const Aimed aimedCases[] = {
    {{}, {"a2a3", "b2b3", "c2c3", "d2d3", "e2e3", "f2f3", "g2g3", "h2h3", "g1f3", "b1c3"}},
    {{"a2a4"}, {"a7a6", "b7b6", "c7c6", "d7d6", "e7e6", "f7f6", "g7g6", "h7h6", "g8f6"}},
    {{"e2e4"}, {"e7e5"}},
    {{"e2e4", "d7d6", "d2d4", "c8e6", "g1f3", "d8d7", "b1c3", "b8c6", "f1e2"}, {"e8c8"}},  // O-O-O
};

TEST_F(InputGLTest, AClickOnTheTargetSquaresCentrePlaysTheMove) {
    for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1280, 1024}}) {
        setWindowSize(width, height);
        for (const Aimed& c : aimedCases) {
            ChessApp& app = startOnBoard(2, 2, c.before);
            for (const double yaw : {0.0, 180.0}) {
                for (const char* m : c.moves) {
                    SCOPED_TRACE(testing::Message() << width << "x" << height << " yaw " << yaw << " " << m);
                    test::windowParts().view.yaw = yaw;
                    test::windowParts().view.pitch = 0;
                    const Piece* piece = pieceOn(app, m);
                    const bool whiteMoves = app.turns().match()->game().whiteToMove();
                    click(app, at(m));
                    ASSERT_EQ(test::windowParts().input.held(), at(m));
                    const auto [x, y] = centreOf(at(m + 2));
                    motion(app, x, y);
                    EXPECT_EQ(test::windowParts().view.hoveredSquare, at(m + 2)) << "the square lit under the pointer";
                    button(app, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
                    button(app, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
                    ASSERT_TRUE(pump(app, [&] { return app.turns().match()->game().whiteToMove() != whiteMoves; }, 5));
                    EXPECT_EQ(pieceOn(app, m + 2), piece);
                    app.turns().takeBack();
                    ASSERT_EQ(app.turns().match()->game().whiteToMove(), whiteMoves);
                }
            }
            ChessApp::destroyInstance();
        }
    }
}

// Drag and drop: a press on a piece, a drag and a release on a target square play the move;
// a release on the piece's own square or off the board puts it back. A press and release a
// few pixels apart stay a click: the piece is held for the second click.
TEST_F(InputGLTest, APieceDraggedToATargetIsPlayedAndElsewhereGoesBack) {
    enum Release { OnTarget, OnOwnSquare, OffTheBoard, Jitter };
    const struct {
        Release release;
        Square held;  // afterwards, before any move arrives
        bool played;
    } cases[] = {
        {OnTarget, at("e2"), true},
        {OnOwnSquare, Square(), false},
        {OffTheBoard, Square(), false},
        {Jitter, at("e2"), false},
    };
    for (const double yaw : {0.0, 180.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "yaw " << yaw << " case " << (&c - cases));
            ChessApp& app = startOnBoard(2, 2);
            test::windowParts().view.yaw = yaw;
            const auto [px, py] = pixelOf(app, at("e2"));
            motion(app, px, py);
            button(app, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, px, py);
            ASSERT_EQ(test::windowParts().input.held(), at("e2"));
            auto [x, y] = c.release == OnTarget      ? centreOf(at("e4"))
                          : c.release == OnOwnSquare ? centreOf(at("e2"))
                          : c.release == OffTheBoard ? centreOf(Square(-1, 3))
                                                     : std::pair{px + 2, py - 2};
            ASSERT_TRUE(x >= 0 && y >= 0 && x < GLWindowWidth && y < GLWindowHeight) << x << "," << y;
            if (c.release == OnOwnSquare) {
                // Out and back again, as a person who changes their mind.
                const auto [ox, oy] = centreOf(at("e4"));
                motion(app, ox, oy, 0, 0, SDL_BUTTON(SDL_BUTTON_LEFT));
            }
            for (int step = 1; step <= 4; ++step)  // the way there, button down
                motion(app, px + (x - px) * step / 4, py + (y - py) * step / 4, 0, 0, SDL_BUTTON(SDL_BUTTON_LEFT));
            button(app, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
            EXPECT_EQ(test::windowParts().input.held(), c.held);
            EXPECT_EQ(cursorShown(), !c.held.onBoard());
            if (c.played) {
                ASSERT_TRUE(pump(app, [&] { return !app.turns().match()->game().whiteToMove(); }, 5));
                EXPECT_EQ(pieceOn(app, "e4")->kind, Pawn);
                EXPECT_EQ(test::windowParts().input.held(), Square());
            } else {
                pumpFor(app, 0.2);
                EXPECT_TRUE(app.turns().match()->game().whiteToMove());
                EXPECT_EQ(pieceOn(app, "e2")->kind, Pawn);
            }
            if (c.release == Jitter) {  // still held: a second click puts it down
                click(app, at("e4"));
                ASSERT_TRUE(pump(app, [&] { return !app.turns().match()->game().whiteToMove(); }, 5));
                EXPECT_EQ(pieceOn(app, "e4")->kind, Pawn);
            }
            ChessApp::destroyInstance();
        }
    }
}

// With a piece held, a click on another piece of one's own takes that one up instead, and a
// click on the held piece's own square puts it back, from either side's view.
TEST_F(InputGLTest, ClickingAnotherOwnPieceWhileHoldingTakesItInstead) {
    for (const double yaw : {0.0, 180.0}) {
        SCOPED_TRACE(testing::Message() << "yaw " << yaw);
        ChessApp& app = startOnBoard(2, 2);
        test::windowParts().view.yaw = yaw;
        const struct {
            const char* square;
            bool centre;  // the square's centre, else the pixel that takes its piece
            Square held;
        } steps[] = {
            {"g1", false, at("g1")}, {"b1", false, at("b1")}, {"d2", false, at("d2")},
            {"d2", true, Square()},  {"e2", false, at("e2")}, {"e2", true, Square()},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(testing::Message() << s.square << (s.centre ? " centre" : ""));
            if (s.centre) {
                const auto [x, y] = centreOf(at(s.square));
                pointAndClick(app, x, y);
            } else {
                click(app, at(s.square));
            }
            EXPECT_EQ(test::windowParts().input.held(), s.held);
            EXPECT_EQ(test::watchedPieces()->selected(), s.held);
            EXPECT_EQ(cursorShown(), !s.held.onBoard());
        }
        pumpFor(app, 0.2);
        EXPECT_TRUE(app.turns().match()->game().whiteToMove());
        ChessApp::destroyInstance();
    }
}

// A new game is seen from the side of the person who plays: Black's for a person playing Black
// against the computer, White's when both or neither are people; so is the game at start.
TEST_F(InputGLTest, ANewGameStartsFromThePersonsSide) {
    const struct {
        const char* white;
        const char* black;
        double yaw;
    } games[] = {
        {"Computer", "Human", 180}, {"Human", "Computer", 0}, {"Human", "Human", 0},
        {"Computer", "Human", 180}, {"Computer", "Computer", 0},
    };
    ChessApp& app = start(0, 2);  // the game at start: a person plays Black
    EXPECT_DOUBLE_EQ(test::windowParts().view.yaw, 180);
    for (const auto& g : games) {
        SCOPED_TRACE(testing::Message() << g.white << " - " << g.black);
        test::windowParts().view.yaw = 73;  // turned by hand meanwhile
        test::windowParts().view.pitch = 20;
        app.turns().setNextKind(White, g.white);
        app.turns().setNextKind(Black, g.black);
        user(app, StartNewGame);
        EXPECT_DOUBLE_EQ(test::windowParts().view.yaw, g.yaw);
        EXPECT_DOUBLE_EQ(test::windowParts().view.pitch, 0);
    }
}

}  // namespace
