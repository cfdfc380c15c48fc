// The one application object. It owns what lives for the whole run (the turn controller with
// the Match, the textures, the loading screen, the load thread), loads resources on the load
// thread while the main thread shows the loading screen, makes and remakes the OpenGL objects
// on the main thread, and wires the turn controller (app/TurnController.h) to the window: it
// hands it the turns' events, follows its notice of each change of the game, and shows what
// it decides.
//
// Threads: everything here runs on the main thread except loadResources (load thread). The
// main loop calls handleEvent, drawFrame, destroyGLObjects and restoreGL (through LoopClient).
#pragma once

#include "app/BoardInput.h"
#include "app/MainLoop.h"
#include "app/Match.h"
#include "app/ScenePicker.h"
#include "app/TurnController.h"
#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/PieceSet.h"
#include "render/PromotionPanel.h"
#include "render/Texture.h"
#include "render/Tween.h"
#include "rules/Square.h"
#include "ui/Confirmation.h"
#include "ui/FrameRenderer.h"
#include "ui/FrameSnapshot.h"
#include "ui/LoadingScreen.h"
#include "ui/MenuBuilder.h"
#include "ui/MenuSystem.h"
#include "ui/MoveListPanel.h"
#include "ui/ShownEntries.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tarn {

class ChessApp : public LoopClient {
public:
    // The one application object, made on the first call.
    static ChessApp& instance();
    // Destroys it (shut-down step 1): waits for the load thread and stops any think thread.
    static void destroyInstance();

    // Takes over the Match made at start-up, with its players and game (for the turn
    // controller, which owns it from here), and the board theme and piece set that draw it.
    void attach(std::unique_ptr<Match> match, std::unique_ptr<BoardTheme> boardTheme,
                std::unique_ptr<PieceSet> pieceSet);

    // Starts the load thread on loadResources; false (with SDL's error left set) if it
    // cannot be created.
    bool startLoadThread();
    // The body of the load thread.
    void loadResources();

    void createGLObjects();
    void destroyGLObjects() override;
    void restoreGL(int width, int height) override;
    // Steps the animations and fills the frame's snapshot; the box it changes (FrameRenderer::changedArea).
    std::optional<PixelBox> prepareFrame(bool partAllowed) override;
    void drawFrame() override;
    // What moves on the screen by itself (ChessAppAnimation.cpp): the main loop draws no
    // frame while it is None and no event arrives.
    Animation animation() const override;
    bool handleEvent(const SDL_Event& event) override;
    bool takePictureChanged() override { return std::exchange(pictureChanged_, false); }
    void selectResolutionChoice(const std::string& name) override;
    void setFullscreenChoice(bool on) override;
    // The screen the sizes of "Graphics" are measured against (MainLoop::screen); the note
    // under "Apply resolution" says when the chosen size does not fit it.
    void setScreen(const ScreenModes& screen);

    // The turns: the Match, its think threads, the game keeper and the hint. Set up before the
    // load thread starts (the keeper, the game to continue) and driven by the events after it.
    TurnController& turns() { return turns_; }
    const TurnController& turns() const { return turns_; }

    bool loaded() const { return loaded_; }
    bool glObjectsLive() const { return glObjectsLive_; }
    // A computer player's think runs for the side to move: the "Thinking" caption shows.
    bool showsThinking() const;
    // Two people play and the game goes on: "White to move" or "Black to move" shows.
    bool showsTurn() const;
    // The game has ended, its pause is over and the menus are closed (the board of an ended
    // game shown again by "Back To Game"): the result heading shows where the turn would.
    bool showsResult() const;
    // How many frames drew the scene itself rather than putting back its copy.
    long scenesDrawn() const { return renderer_.scenesDrawn(); }
    const MoveListPanel& moveList() const { return moveList_; }
    BoardTheme* boardTheme() const { return boardTheme_.get(); }
    PieceSet* pieceSet() const { return pieceSet_.get(); }
    const Match* match() const { return match_; }
    Match* match() { return match_; }
    const LoadingScreen& loadingScreen() const { return loadingScreen_; }
    const Texture& backgroundTexture() const { return backgroundTexture_; }
    const Texture& menuTexture() const { return menuTexture_; }
    const View& view() const { return view_; }
    View& view() { return view_; }
    const MenuSystem& menus() const { return menus_; }
    MenuSystem& menus() { return menus_; }
    // The six entries the application reads and sets; all null until the menus are built.
    const MenuChoices& menuChoices() const { return menuBuilder_.choices(); }
    bool menusReady() const { return menuBuilder_.built(); }
    // Runs the menu builder on its first call (main or load thread); later calls do nothing.
    void buildMenus();
    // What the person does to the board: the piece held, the promotion choice, the cursor, the line.
    const BoardInput& boardInput() const { return input_; }
    bool rotating() const { return rotating_; }
    // The four promotion pieces a person chooses from while the board input waits for one.
    const PromotionPanel& promotionPanel() const { return promotionPanel_; }

    ChessApp(const ChessApp&) = delete;
    ChessApp& operator=(const ChessApp&) = delete;
    ~ChessApp() override;

private:
    ChessApp();
    static int loadThreadMain(void*);
    void stepAnimations();
    FrameSnapshot snapshot(Animation now) const;
    void openGameOverMenu();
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
    // The default view of the side to move: White's from rank 1, Black's from rank 8.
    void viewFromSideToMove();
    // A new game's view: from the side of the person who plays, White's when both or neither
    // are people.
    void viewFromPersonsSide();
    // Home's and the right double click's view: the person's side against the computer, else
    // the side to move's.
    void viewTurnedBack();
    void addGameEntries();
    // What the window does as the game changes (TurnController's notice).
    void followGame(const GameChange& change);
    // Moves the game on before a frame is drawn: a continued game's first turn once the menus
    // close, and the result once the pause after the last move is over.
    void advanceGame();
    // A new game (StartNewGame, RepeatGame), then the menus close.
    void startNewGame(bool repeat);
    void quit();
    bool onUserEvent(int code);
    // Typed moves, the keyboard cursor and the hint key (ChessAppKeys.cpp): true if taken.
    bool onTypingKey(const SDL_keysym& key);
    bool onHelperEvent(const SDL_UserEvent& event);  // ShowHint, HintReady, ToggleMoveHints
    bool personCanType() const;

    SDL_Thread* loadThread_ = nullptr;
    // Made at start-up, loaded on the load thread and given GL objects in createGLObjects.
    std::unique_ptr<BoardTheme> boardTheme_;
    std::unique_ptr<PieceSet> pieceSet_;
    TurnController turns_;
    Match* match_ = nullptr;  // the turn controller's, which the board, the input and the frame read
    // The builder owns the menu items and the menu system refers to them; the builder runs
    // at the end of loadResources.
    MenuBuilder menuBuilder_;
    MenuSystem menus_;
    View view_;  // camera angles, pointer and the square under it
    ScenePicker picker_{view_, pieceSet_, match_};  // what the pointer is on
    BoardInput input_{picker_};  // hover, pick, hold, target, promotion choice, cursor, line, drag
    PromotionPanel promotionPanel_;
    Uint32 lastRightClick_ = 0;  // for the double click that turns the view back
    std::atomic<bool> loaded_{false};
    bool glObjectsLive_ = false;
    bool rotating_ = false;
    LoadingScreen loadingScreen_;  // the logos and their ready flag
    Texture backgroundTexture_;
    FrameRenderer renderer_;           // draws each frame's snapshot, and keeps its layers
    std::optional<FrameSnapshot> prepared_;  // the next frame, and the box it changes
    std::optional<PixelBox> part_;
    FrameParts frameParts();
    bool sceneChanged_ = true;  // an event since the last frame that may have changed the menus' picture
    bool pictureChanged_ = false;      // an event that can change the window since the loop asked
    static FrameSnapshot::SceneOptions sceneOptions();
    Texture menuTexture_;
    // When the OpenGL objects went for a change of video mode (the animations' clock): the
    // menus' animations are held from then until they are drawn again.
    std::optional<std::uint32_t> windowAwaySince_;
    MoveListPanel moveList_;  // the game's moves in SAN, fed as they are played
    ScreenModes screen_;         // every size fits until it is set
    void showResolutionNote();
    ShownEntries shownEntries_;  // "Take Back Move", "Resign", "Hint"
    Confirmation confirmation_;  // asked before "Quit" or "Resign" loses a game in progress
};

}  // namespace tarn
