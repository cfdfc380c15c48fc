// The one application object. It owns what lives for the whole run (the Match with its
// players and game, the textures, the loading screen, the worker threads), loads resources
// on the load thread while the main thread shows the loading screen, makes and remakes the
// OpenGL objects on the main thread, and drives the turns: a think thread per turn lets the
// side to move choose, and its MoveReady event brings the move back to the main thread.
//
// Threads: everything here runs on the main thread except loadResources (load thread) and
// the think thread's body. The main loop calls handleEvent, drawFrame, destroyGLObjects and
// restoreGL (through LoopClient).
#pragma once

#include "app/GameKeeper.h"
#include "app/HintSearch.h"
#include "app/KeyboardCursor.h"
#include "app/MainLoop.h"
#include "app/Match.h"
#include "app/MoveEntry.h"
#include "app/PieceDrag.h"
#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/MotionArea.h"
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

namespace tarn {

class ChessApp : public LoopClient {
public:
    // The one application object, made on the first call.
    static ChessApp& instance();
    // Destroys it (shut-down step 1): waits for the load thread and stops any think thread.
    static void destroyInstance();

    // Takes over the Match made at start-up, with its players and game, and the board theme
    // and piece set that draw it.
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
    void drawFrame() override;
    // What moves on the screen by itself (ChessAppAnimation.cpp): the main loop draws no
    // frame while it is None and no event arrives.
    Animation animation() const override;
    // While only the "Thinking" caption pulses, or pieces slide or sink by themselves: the box
    // that can change (see ChessAppAnimation.cpp).
    std::optional<PixelBox> changingArea() const override;
    bool handleEvent(const SDL_Event& event) override;
    void selectResolutionChoice(const std::string& name) override;
    void setFullscreenChoice(bool on) override;
    // The screen the sizes of "Graphics" are measured against (MainLoop::screen); the note
    // under "Apply resolution" says when the chosen size does not fit it.
    void setScreen(const ScreenModes& screen);

    // The turn cycle (main thread).
    void startThinking();
    void stopThinking();
    void onMoveReady();
    // A new game with the kinds chosen in "New Game"; `repeat` ("Repeat Game") starts it
    // from the position the game just played started from (a game from --fen or --pgn, or
    // one repeated from it), where "Start New Game" always starts from the usual one.
    void startNewGame(bool repeat = false);
    // Set before the load thread starts: the first game continues this record (a restored
    // game, or one from --fen or --pgn) instead of starting afresh; `strengths` are its moves'
    // (Match::setRecord). Its first think waits until the menus have closed.
    void continueGame(const GameRecord& record, std::vector<std::int32_t> strengths = {});
    // Takes back the last move of a person (TakeBackMove, Backspace): against the computer
    // its reply too. A running think is stopped first and its move never arrives.
    void takeBackMove();
    // The person to move gives the game up against the computer (Resign).
    void resign();
    GameKeeper& keeper() { return keeper_; }

    // A computer's move is played no sooner than this many milliseconds after the move before
    // it (or the start of its turn), so that a game between two computers can be watched; the
    // search itself is not held back. Tests that play whole games set it to 0.
    static constexpr std::uint32_t computerMovePaceMs = 1000;
    void setComputerMovePace(std::uint32_t ms) { computerMovePace_ = ms; }

    bool loaded() const { return loaded_; }
    bool glObjectsLive() const { return glObjectsLive_; }
    bool thinking() const { return thinkThread_ != nullptr; }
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
    // The heading of the "Game Over" menu, chosen when the last move ended the game; empty
    // while the game goes on.
    const std::string& resultHeading() const { return resultHeading_; }
    BoardTheme* boardTheme() const { return boardTheme_.get(); }
    PieceSet* pieceSet() const { return pieceSet_.get(); }
    std::uint32_t thinkSerial() const { return thinkSerial_; }
    const Match* match() const { return match_.get(); }
    Match* match() { return match_.get(); }
    const std::string& whitePlayerKind() const { return whitePlayerKind_; }
    const std::string& blackPlayerKind() const { return blackPlayerKind_; }
    const Tween& gameOverPause() const { return gameOverPause_; }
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
    Square pickedSquare() const { return pickedSquare_; }
    Square promotionTarget() const { return promotionTarget_; }
    bool promotionOpen() const { return promotionOpen_; }
    bool rotating() const { return rotating_; }
    // The four promotion pieces a person chooses from while promotionOpen.
    const PromotionPanel& promotionPanel() const { return promotionPanel_; }
    const MoveEntry& moveEntry() const { return moveEntry_; }
    const KeyboardCursor& keyboardCursor() const { return cursor_; }
    // The computer's suggestion shown as an arrow until the next move, once its search ended.
    const std::optional<Move>& hintMove() const { return hintMove_; }
    const HintSearch& hintSearch() const { return hint_; }

    ChessApp(const ChessApp&) = delete;
    ChessApp& operator=(const ChessApp&) = delete;
    ~ChessApp() override;

private:
    ChessApp() = default;
    static int loadThreadMain(void*);
    static int thinkThreadMain(void*);
    void think();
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
    void choosePromotion(PieceKind kind);
    // The pointer's board point and square, and the piece drawn under it.
    void pickUnderPointer();
    // The default view of the side to move: White's from rank 1, Black's from rank 8.
    void viewFromSideToMove();
    // A new game's view: from the side of the person who plays, White's when both or neither
    // are people.
    void viewFromPersonsSide();
    void addGameEntries();
    bool canResign() const;
    void quit();
    bool onUserEvent(int code);
    // Typed moves, the keyboard cursor and the hint key (ChessAppKeys.cpp): true if taken.
    bool onTypingKey(const SDL_keysym& key);
    bool onHelperEvent(const SDL_UserEvent& event);  // ShowHint, HintReady, ToggleMoveHints
    void onCursorKey(CursorKey key);
    void showCursor();
    void actOnCursor();
    void pickOrPut(Square target);  // what a left click on `target` does for a person
    bool personCanType() const;
    void showHint();
    void dropHint();

    SDL_Thread* thinkThread_ = nullptr;
    SDL_Thread* loadThread_ = nullptr;
    // Made at start-up, loaded on the load thread and given GL objects in createGLObjects.
    std::unique_ptr<BoardTheme> boardTheme_;
    std::unique_ptr<PieceSet> pieceSet_;
    std::unique_ptr<Match> match_;
    // The builder owns the menu items and the menu system refers to them; the builder runs
    // at the end of loadResources.
    MenuBuilder menuBuilder_;
    MenuSystem menus_;
    std::string whitePlayerKind_;
    std::string blackPlayerKind_;
    View view_;  // camera angles, pointer and the square under it
    Square pickedSquare_;
    Square promotionTarget_;
    bool promotionOpen_ = false;
    PromotionPanel promotionPanel_;
    PieceDrag drag_;  // a piece taken up by a left press, perhaps being dragged
    Uint32 lastRightClick_ = 0;  // for the double click that turns the view back
    std::atomic<bool> loaded_{false};
    bool glObjectsLive_ = false;
    bool rotating_ = false;
    Tween gameOverPause_{Tween::Linear};
    LoadingScreen loadingScreen_;  // the logos and their ready flag
    Texture backgroundTexture_;
    FrameRenderer renderer_;           // draws each frame's snapshot, and keeps the scene's copies
    bool sceneChanged_ = true;         // an event or an animation since the last scene drawn
    std::optional<PixelBox> thinkingArea_;  // where the last "Thinking" caption was drawn
    static FrameSnapshot::SceneOptions sceneOptions();
    // While only pieces move by themselves: the box they can change (ChessAppAnimation.cpp).
    std::optional<PixelBox> movingPiecesArea() const;
    bool onlyPiecesMoved() const;
    Texture menuTexture_;
    // When the OpenGL objects went for a change of video mode (the animations' clock): the
    // menus' animations are held from then until they are drawn again.
    std::optional<std::uint32_t> windowAwaySince_;
    std::string resultHeading_;
    MoveListPanel moveList_;  // the game's moves in SAN, fed as they are played
    GameKeeper keeper_;          // unfinished.pgn and games.pgn
    ScreenModes screen_;         // every size fits until it is set
    void showResolutionNote();
    ShownEntries shownEntries_;  // "Take Back Move", "Resign", "Hint"
    std::optional<GameRecord> firstGame_;
    std::vector<std::int32_t> firstGameStrengths_;
    Confirmation confirmation_;  // asked before "Quit" or "Resign" loses a game in progress
    bool thinkAfterMenus_ = false;  // a continued game's first think waits for the menus to close
    MoveEntry moveEntry_;
    KeyboardCursor cursor_;
    HintSearch hint_;
    std::optional<Move> hintMove_;

    // Every think gets a serial; the thread records it just before posting MoveReady. A
    // MoveReady is acted on only while that thread is the current one and has posted, so an
    // event left in the queue by a think that was stopped is ignored.
    std::uint32_t thinkSerial_ = 0;
    std::atomic<std::uint32_t> postedSerial_{0};
    // Written before each think thread starts, read by it.
    std::uint32_t computerMovePace_ = computerMovePaceMs;
    std::uint32_t computerMoveDue_ = 0;  // SDL ticks
};

}  // namespace tarn
