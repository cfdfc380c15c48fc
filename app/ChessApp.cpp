// The application object: resources, OpenGL objects, the frame cycle and the turn cycle.
#include "app/ChessApp.h"

#include "app/Settings.h"
#include "platform/ResourcePath.h"
#include "platform/SoundCue.h"
#include "players/ComputerPlayer.h"
#include "players/PlayerFactory.h"
#include "render/Camera.h"
#include "render/Scene.h"
#include "ui/FontRegistry.h"
#include "ui/UserEvent.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

namespace tarn {
namespace {

std::unique_ptr<ChessApp>& holder() {
    static std::unique_ptr<ChessApp> app;
    return app;
}

bool loadPicture(Texture& texture, const char* name) {
    return loadResource("art", name, [&](const std::string& path) { return texture.load(path); });
}

// The "Game Over" heading for the way the game ended.
const char* headingFor(GameEnd end) {
    switch (end) {
    case GameEnd::WhiteWins: return "Checkmate - White Wins";
    case GameEnd::BlackWins: return "Checkmate - Black Wins";
    case GameEnd::Stalemate: return "Stalemate";
    case GameEnd::InsufficientMaterial: return "Draw - Insufficient Material";
    case GameEnd::FiftyMoveRule: return "Draw - Fifty-Move Rule";
    case GameEnd::Repetition: return "Draw - Threefold Repetition";
    case GameEnd::None: break;
    }
    return "";
}

}  // namespace

ChessApp& ChessApp::instance() {
    if (!holder()) holder().reset(new ChessApp);
    return *holder();
}

void ChessApp::destroyInstance() { holder().reset(); }

ChessApp::~ChessApp() {
    // 1. The window was perhaps closed while loading: the load thread uses this object.
    if (loadThread_) {
        SDL_WaitThread(loadThread_, nullptr);
        loadThread_ = nullptr;
    }
    // 2. No think thread may outlive the players it uses.
    stopThinking();
    // 3. The board theme and the piece set, then the match (and its players); the menus and
    // the textures go with the members.
    boardTheme_.reset();
    pieceSet_.reset();
    match_.reset();
}

void ChessApp::attach(std::unique_ptr<Match> match, std::unique_ptr<BoardTheme> boardTheme,
                      std::unique_ptr<PieceSet> pieceSet) {
    match_ = std::move(match);
    boardTheme_ = std::move(boardTheme);
    pieceSet_ = std::move(pieceSet);
}

int ChessApp::loadThreadMain(void*) {
    instance().loadResources();
    return 0;
}

bool ChessApp::startLoadThread() {
    loadThread_ = SDL_CreateThread(loadThreadMain, nullptr);
    return loadThread_ != nullptr;
}

void ChessApp::loadResources() {
    // 1. The models, then the board's pictures. A missing model leaves its kind (and the
    // kinds after it) undrawn and a missing picture is reported by the theme; play goes on.
    if (pieceSet_) (void)pieceSet_->load();
    if (boardTheme_) (void)boardTheme_->load();
    // 2. The first game.
    match_->newGame();
    match_->start();
    // 3. From here the main thread draws the scene instead of the loading screen.
    view_.yaw = 0;
    promotionOpen_ = false;
    rotating_ = false;
    loaded_ = true;
    // 4. The kinds of the next new game start as the stored ones.
    whitePlayerKind_ = std::string(playerKindName(settings().whitePlayer));
    blackPlayerKind_ = std::string(playerKindName(settings().blackPlayer));
    // 5, 6. The pictures behind the scene and behind the menus.
    if (!loadPicture(backgroundTexture_, "back.jpg")) {
        std::fprintf(stderr, "Failed to load background\n");
        return;
    }
    if (!loadPicture(menuTexture_, "menu.jpg")) {
        std::fprintf(stderr, "Failed to load menu\n");
        return;
    }
    // 7, 8. The menus, built here so that their defaults' events are queued before the
    // first frame; the program starts with the main menu open over the board.
    buildMenus();
    menus_.showMenus();
}

void ChessApp::buildMenus() {
    if (menuBuilder_.built()) return;
    const Settings& s = settings();
    MenuBuilder::Options options;
    options.historyArrows = s.historyArrows;
    options.sounds = s.sounds;
    options.reflections = s.reflections;
    options.shadows = s.shadows;
    options.fullscreen = s.fullscreen;
    // The choice entries start from what is stored and playing, not from fixed defaults:
    // their defaults' events would otherwise overwrite the stored strengths and resolution.
    options.whitePlayer = whitePlayerKind_;
    options.blackPlayer = blackPlayerKind_;
    if (s.whiteStrength >= 1 && s.whiteStrength <= 4) options.whiteDifficulty = strengthNames[s.whiteStrength - 1];
    if (s.blackStrength >= 1 && s.blackStrength <= 4) options.blackDifficulty = strengthNames[s.blackStrength - 1];
    options.resolution = std::string(resolutionAt(s.resolution).name);
    setCuesEnabled(s.sounds);
    (void)menuBuilder_.build(menus_, options);
}

void ChessApp::createGLObjects() {
    if (loadThread_) {
        SDL_WaitThread(loadThread_, nullptr);
        loadThread_ = nullptr;
    }
    if (pieceSet_) (void)pieceSet_->createGL();
    if (boardTheme_) (void)boardTheme_->createGL();
    // The font is registered by the loading screen; when loading ended before its first
    // frame was drawn, register it now, or the captions and menus would have no font.
    if (!loadingScreen_.ready()) (void)loadingScreen_.load();
    menuTexture_.upload();
    backgroundTexture_.upload();
    loadingScreen_.upload();
    glObjectsLive_ = true;
    if (!thinkThread_) startThinking();
}

void ChessApp::destroyGLObjects() {
    // The logos are uploaded by the loading screen before the other objects exist, so they
    // are deleted whether or not the rest is live.
    loadingScreen_.destroyGL();
    // The font's glyph textures and lists too: the main loop changes the mode in the same
    // context, and reloadFonts makes a whole new set afterwards (128 textures and lists that
    // stayed behind at every change).
    destroyFontsGL();
    if (!glObjectsLive_) return;
    if (pieceSet_) (void)pieceSet_->destroyGL();
    if (boardTheme_) boardTheme_->destroyGL();
    menuTexture_.destroyGL();
    sceneCopy_.destroyGL();
    backgroundCache_.destroyGL();
    backgroundTexture_.destroyGL();
    glObjectsLive_ = false;
}

void ChessApp::restoreGL(int width, int height) {
    resizeGL(width, height);
    setupGL();
    if (loaded_) {
        createGLObjects();
    } else {
        loadingScreen_.upload();  // the load thread still runs: the rest waits for it
    }
    reloadFonts();
}

void ChessApp::drawFrame() {
    if (!loaded_) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        loadingScreen_.draw();
        SDL_Delay(25);
        return;
    }
    if (!glObjectsLive_) createGLObjects();
    // While nothing but the caption pulses, the scene comes from its copy.
    const Animation now = animation();
    if (sceneChanged_ || now != Animation::Overlay || !sceneCopy_.restore()) {
        drawScene();
        if (now == Animation::Overlay) sceneCopy_.save();
        else sceneCopy_.invalidate();
    }
    sceneChanged_ = now == Animation::Smooth;
    if (showsThinking()) drawThinking();
    if (menus_.isVisible()) menus_.drawMenus(menuTexture_);
    if (gameOverPause_.isRunning()) gameOverPause_.update();
    if (gameOverPause_.isFinished()) {
        openGameOverMenu();
        gameOverPause_.clearFinished();  // opened once
    }
}

// One second after the last move: the "Game Over" menu with the result as its heading.
void ChessApp::openGameOverMenu() {
    buildMenus();
    if (pickedSquare_.onBoard()) dropHeldPiece();
    menus_.openMenu("Game Over");
    menus_.setTitle(resultHeading_);
    menus_.showMenus();
}

// The board, its mirror image and shadows, the pieces and the background, each drawing call
// with its own copy of the game.
void ChessApp::drawScene() {
    backgroundCache_.prepare(backgroundTexture_);  // on the buffer as the loop cleared it
    applyCamera(view_);
    if (!boardTheme_ || !pieceSet_ || !match_) return;
    const auto drawPieces = [this] { pieceSet_->drawPieces(Game(match_->game())); };
    if (settings().reflections) drawMirrorImage(drawPieces);
    boardTheme_->setHistoryArrows(settings().historyArrows);
    drawBoardPass(*boardTheme_, Game(match_->game()));
    if (settings().shadows) drawShadows(drawPieces, view_);
    drawPieces();
    backgroundCache_.draw(backgroundTexture_);
}

bool ChessApp::showsThinking() const {
    // Only while a think runs (none between the end of a game and the next), and only for a
    // computer: a person's think thread just waits for clicks.
    return thinkThread_ && match_ && !match_->currentPlayer().choosesPromotion();
}

// "Thinking" near the top right, pulsing from faint pink to opaque red about every 2.4 s.
void ChessApp::drawThinking() {
    glLoadIdentity();
    glTranslated(0, 0, -106);
    const double t = static_cast<double>(SDL_GetTicks());
    const double x = 0.6 + 0.4 * std::cos(t * 0.15 * 3.1415 / 180);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, static_cast<float>(1 - x), static_cast<float>(1 - x), static_cast<float>(x));
    glTranslated(28, -18, 0);
    glScaled(0.1, 0.1, 0.1);
    printText(-35, 42, "Thinking");
    glScaled(10, 10, 10);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// After a fall-back the Resolution and Fullscreen entries show the mode that is set again.
void ChessApp::selectResolutionChoice(const std::string& name) {
    if (ChoicesItem* item = menuChoices().resolution) (void)item->setCurrentChoice(name);
}

void ChessApp::setFullscreenChoice(bool on) {
    if (ToggleItem* item = menuChoices().fullscreen) item->setOn(on);
}

int ChessApp::thinkThreadMain(void* self) {
    static_cast<ChessApp*>(self)->think();
    return 0;
}

// The think thread: the side to move chooses on its own copy of the game.
void ChessApp::think() {
    const std::uint32_t serial = thinkSerial_;
    ChessPlayer& player = match_->currentPlayer();
    const Game copy = match_->game();
    player.chooseMove(copy);
    if (player.stopRequested()) return;  // abandoned: its move is never used
    postedSerial_ = serial;
    postUserEvent(MoveReady, &player);
}

void ChessApp::startThinking() {
    if (!match_) return;
    match_->whitePlayer().clearStop();
    match_->blackPlayer().clearStop();
    ++thinkSerial_;
    thinkThread_ = SDL_CreateThread(thinkThreadMain, this);
    if (!thinkThread_) std::fprintf(stderr, "Unable to create think thread: %s\n", SDL_GetError());
}

void ChessApp::stopThinking() {
    if (!thinkThread_) return;
    match_->whitePlayer().requestStop();
    match_->blackPlayer().requestStop();
    SDL_WaitThread(thinkThread_, nullptr);
    thinkThread_ = nullptr;
}

void ChessApp::onMoveReady() {
    if (!thinkThread_ || postedSerial_ != thinkSerial_) return;  // from a think that was stopped
    ChessPlayer& player = match_->currentPlayer();
    const Move move = player.getMove();
    // The think thread has posted its last event; wait for it to end before the match changes.
    SDL_WaitThread(thinkThread_, nullptr);
    thinkThread_ = nullptr;
    if (match_->playMove(move)) {
        const Game copy = match_->game();
        match_->currentPlayer().onMoveMade(move, copy);
        SDL_ShowCursor(SDL_ENABLE);
        if (pieceSet_) pieceSet_->deselect();
        pickedSquare_ = Square();
    }
    const GameEnd end = match_->game().ending();
    if (end == GameEnd::None) {
        startThinking();  // after a refused move the same player is asked again
        return;
    }
    resultHeading_ = headingFor(end);
    std::fprintf(stderr, "Game over: %s\n", resultHeading_.c_str());
    gameOverPause_ = Tween(Tween::Linear);
    gameOverPause_.setDuration(1.0);
    gameOverPause_.start();
}

void ChessApp::startNewGame() {
    auto makeSide = [](const std::string& kind, std::int32_t strength, bool white) {
        std::unique_ptr<ChessPlayer> player = makePlayer(kind, settings().blackStrength);
        if (!player) player = makePlayer(white ? "Human" : "Computer", settings().blackStrength);
        if (auto* computer = dynamic_cast<ComputerPlayer*>(player.get())) computer->setDepth(strength);
        player->setWhite(white);
        return player;
    };
    auto white = makeSide(whitePlayerKind_, settings().whiteStrength, true);
    auto black = makeSide(blackPlayerKind_, settings().blackStrength, false);
    stopThinking();
    gameOverPause_ = Tween(Tween::Linear);
    resultHeading_.clear();
    match_->replaceWhite(std::move(white));
    match_->replaceBlack(std::move(black));
    match_->newGame();
    startThinking();
    // The first new game adds "Back To Game" to the main menu; three MenuBack then close the
    // panel from the main menu's "New Game" as from "Game Over".
    (void)menuBuilder_.addBackToGame(menus_);
    for (int i = 0; i < 3; ++i) postUserEvent(MenuBack);
}

}  // namespace tarn
