// The one application object: it wires the parts of the game to the window. It owns what
// lives for the whole run and hands each event to the part it is for: the menus first
// (GameMenus, for what they post), then the board input (BoardInput, through ScenePicker),
// the camera's turning (CameraControl) and the turn controller (TurnController, the Match and
// its think threads, the kept games and the hint), whose notice of each change of the game
// it follows; before each frame it moves the game on, steps the animations and fills the
// snapshot that FrameRenderer draws. GameResources loads on the load thread what the window
// shows while the main thread draws the loading screen. The window's parts (WindowParts: the
// camera, the menus, the board input, the promotion row, the move list, the renderer) are
// made with it, or handed in by a caller that keeps a reference to look at them.
//
// Threads: everything here runs on the main thread except loadResources (load thread). The
// main loop calls handleEvent, drawFrame, destroyGLObjects and restoreGL (through LoopClient).
#pragma once

#include "app/BoardInput.h"
#include "app/CameraControl.h"
#include "app/GameMenus.h"
#include "app/GameResources.h"
#include "app/GameViewer.h"
#include "app/MainLoop.h"
#include "app/Match.h"
#include "app/ScenePicker.h"
#include "app/TurnController.h"
#include "app/WindowParts.h"
#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/PieceSet.h"
#include "render/PromotionPanel.h"
#include "render/Tween.h"
#include "rules/Square.h"
#include "ui/FrameRenderer.h"
#include "ui/FrameSnapshot.h"
#include "ui/MenuSystem.h"
#include "ui/MoveListPanel.h"

#include <SDL/SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tarn {

class ChessApp : public LoopClient {
public:
    // The one application object, made on the first call with window parts of its own.
    static ChessApp& instance();
    // Made with the caller's window parts; none may have been made before (destroyInstance).
    static ChessApp& instance(std::unique_ptr<WindowParts> parts);
    // Destroys it (shut-down step 1): waits for the load thread and stops any think thread.
    static void destroyInstance();

    // Takes over the Match made at start-up, with its players and game (for the turn
    // controller, which owns it from here), and the board theme and piece set that draw it.
    void attach(std::unique_ptr<Match> match, std::unique_ptr<BoardTheme> boardTheme,
                std::unique_ptr<PieceSet> pieceSet);

    // Starts the load thread on loadResources; false (with SDL's error left set) if it
    // cannot be created.
    bool startLoadThread();
    // The body of the load thread: the models and pictures, the first game, the menus.
    void loadResources();

    void destroyGLObjects() override;
    void restoreGL(int width, int height) override;
    // Steps the animations and fills the frame's snapshot; the box it changes (FrameRenderer::changedArea).
    std::optional<PixelBox> prepareFrame(bool partAllowed) override;
    void drawFrame() override;
    // What moves on the screen by itself (ChessAppAnimation.cpp): the main loop draws no
    // frame while it is None and no event arrives.
    Animation animation() const override;
    // The game's clock: a flag that falls between frames ends the game when it is due.
    bool step() override {
        turns_.checkLowClock();
        return turns_.checkFlag();
    }
    std::uint32_t untilStepDue() const override;
    bool handleEvent(const SDL_Event& event) override;
    bool takePictureChanged() override { return std::exchange(pictureChanged_, false); }
    void selectResolutionChoice(const std::string& name) override { gameMenus_.selectResolution(name); }
    void setFullscreenChoice(bool on) override { gameMenus_.setFullscreen(on); }
    // The screen the sizes of "Graphics" are measured against (MainLoop::screen).
    void setScreen(const ScreenModes& screen) { gameMenus_.setScreen(screen); }

    // The turns: the Match, its think threads, the game keeper and the hint. Set up before the
    // load thread starts (the keeper, the game to continue) and driven by the events after it.
    TurnController& turns() { return turns_; }
    // The clock given for the run (--time): every game of the run plays with it unless
    // another "Time" is chosen in "New Game". Before the load thread starts.
    void setTimeControl(TimeControl control) {
        turns_.setTimeControl(control);
        gameMenus_.keepTimeControl();
    }

    ChessApp(const ChessApp&) = delete;
    ChessApp& operator=(const ChessApp&) = delete;
    ~ChessApp() override;

private:
    explicit ChessApp(std::unique_ptr<WindowParts> parts);
    void createGLObjects();
    // A computer player's think runs for the side to move: the "Thinking" caption shows.
    bool showsThinking() const;
    // Two people play and the game goes on: "White to move" or "Black to move" shows.
    bool showsTurn() const;
    // The game has ended, its pause is over and the menus are closed (the board of an ended
    // game shown again by "Back To Game"): the result heading shows where the turn would.
    bool showsResult() const;
    void stepAnimations();
    FrameSnapshot snapshot(Animation now) const;
    void dropHeldPiece();
    // False when the motion left the scene as it was (within one square, nothing held).
    bool onPointerMotion(const SDL_MouseMotionEvent& motion);
    void onButtonDown(const SDL_MouseButtonEvent& button);
    void onButtonUp(const SDL_MouseButtonEvent& button);
    void onEscape();
    void onKey(const SDL_KeyboardEvent& key);
    void openPromotionChoice(Colour side);
    // The game as the board input needs it at an event.
    BoardTurn boardTurn() const;
    // Carries out what the board input answered (cues, the move to the player, the promotion
    // row), then shows its state (showBoardInput).
    void apply(const BoardAnswer& answer, bool fromKeys = false);
    // The held piece and the promotion row as the board input has them.
    void showBoardInput();
    // The lit square, the lifted piece and the point a held piece floats over.
    void showLit();
    // What the window does as the game changes (TurnController's notice).
    void followGame(const GameChange& change);
    // Moves the game on before a frame is drawn: a continued game's first turn once the menus
    // close, and the result once the pause after the last move is over.
    void advanceGame();
    void openGameOverMenu();
    // Typed moves, the keyboard cursor and the hint key: true if taken.
    bool onTypingKey(const SDL_keysym& key);
    // Stepping through the game's positions (ChessAppSteps.cpp): the keys, and the wheel and a
    // click over the move list; true if taken.
    bool onStepKey(const SDL_keysym& key);
    bool onMoveListButton(const SDL_MouseButtonEvent& button);
    // Shows what a step of the viewer came to: the slide, a held piece put back, the lit square.
    void showStep(const ViewStep& step);
    // A move is to be made on the board: an earlier position shown gives way to the game's own
    // first. True if it did.
    bool backToLive();
    // The position the board shows: the game's own, or an earlier one stepped back to.
    const Game& shownGame() const;
    MoveListMark moveListMark() const;
    bool personCanType() const;

    // The window's parts, under the names the application's code reads them by: made first,
    // gone last.
    std::unique_ptr<WindowParts> parts_;
    View& view_ = parts_->view;
    MenuSystem& menus_ = parts_->menus;
    std::unique_ptr<PieceSet>& pieceSet_ = parts_->pieceSet;  // made at start-up, loaded on the load thread
    Match*& match_ = parts_->match;
    ScenePicker& picker_ = parts_->picker;
    BoardInput& input_ = parts_->input;
    PromotionPanel& promotionPanel_ = parts_->promotionPanel;
    MoveListPanel& moveList_ = parts_->moveList;
    FrameRenderer& renderer_ = parts_->renderer;

    // Made at start-up, loaded on the load thread and given GL objects in createGLObjects.
    std::unique_ptr<BoardTheme> boardTheme_;
    TurnController turns_;
    GameResources resources_;  // the load thread, the pictures, the loading screen
    GameMenus gameMenus_{menus_, turns_};
    CameraControl camera_{view_};
    std::optional<FrameSnapshot> prepared_;  // the next frame, and the box it changes
    std::optional<PixelBox> part_;
    FrameParts frameParts();
    bool sceneChanged_ = true;  // an event since the last frame that may have changed the menus' picture
    bool pictureChanged_ = false;      // an event that can change the window since the loop asked
    static FrameSnapshot::SceneOptions sceneOptions();
    GameViewer viewer_;  // the ply the board shows
};

}  // namespace tarn
