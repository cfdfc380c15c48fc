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

#include "app/MainLoop.h"
#include "app/Match.h"
#include "render/BackgroundCache.h"
#include "render/BoardTheme.h"
#include "render/Camera.h"
#include "render/PieceSet.h"
#include "render/SceneCopy.h"
#include "render/Texture.h"
#include "render/Tween.h"
#include "rules/Square.h"
#include "ui/LoadingScreen.h"
#include "ui/MenuBuilder.h"
#include "ui/MenuSystem.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <memory>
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
    bool handleEvent(const SDL_Event& event) override;
    void selectResolutionChoice(const std::string& name) override;
    void setFullscreenChoice(bool on) override;

    // The turn cycle (main thread).
    void startThinking();
    void stopThinking();
    void onMoveReady();
    void startNewGame();

    bool loaded() const { return loaded_; }
    bool glObjectsLive() const { return glObjectsLive_; }
    bool thinking() const { return thinkThread_ != nullptr; }
    // A computer player's think runs for the side to move: the "Thinking" caption shows.
    bool showsThinking() const;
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
    // The promotion piece that a click on square s chooses for that side, or NoKind: the four
    // stand on files c to f of the row beyond that side's far rank.
    static PieceKind promotionChoice(Square s, Colour side);

    ChessApp(const ChessApp&) = delete;
    ChessApp& operator=(const ChessApp&) = delete;
    ~ChessApp() override;

private:
    ChessApp() = default;
    static int loadThreadMain(void*);
    static int thinkThreadMain(void*);
    void think();
    void drawScene();
    void drawThinking();
    void openGameOverMenu();
    void dropHeldPiece();
    void onPointerMotion(const SDL_MouseMotionEvent& motion);
    void onButtonDown(const SDL_MouseButtonEvent& button);
    void onEscape();
    bool onUserEvent(int code);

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
    std::atomic<bool> loaded_{false};
    bool glObjectsLive_ = false;
    bool rotating_ = false;
    Tween gameOverPause_{Tween::Linear};
    LoadingScreen loadingScreen_;  // the logos and their ready flag
    Texture backgroundTexture_;
    BackgroundCache backgroundCache_;  // the background as the window shows it, made once
    SceneCopy sceneCopy_;              // the last scene, put back while only "Thinking" pulses
    bool sceneChanged_ = true;         // an event or an animation since the last scene drawn
    Texture menuTexture_;
    std::string resultHeading_;

    // Every think gets a serial; the thread records it just before posting MoveReady. A
    // MoveReady is acted on only while that thread is the current one and has posted, so an
    // event left in the queue by a think that was stopped is ignored.
    std::uint32_t thinkSerial_ = 0;
    std::atomic<std::uint32_t> postedSerial_{0};
};

}  // namespace tarn
