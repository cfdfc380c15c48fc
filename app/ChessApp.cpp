// The application object: resources, OpenGL objects, the frame cycle, and the turn
// controller's wiring to the window.
#include "app/ChessApp.h"

#include "app/Options.h"
#include "app/Settings.h"
#include "platform/Translation.h"
#include "platform/ResourcePath.h"
#include "platform/SoundCue.h"
#include "players/EngineProgram.h"
#include "players/PlayerFactory.h"
#include "render/AnimationClock.h"
#include "render/Camera.h"
#include "render/Scene.h"
#include "rules/MoveTargets.h"
#include "ui/FontRegistry.h"
#include "ui/SceneCaption.h"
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

}  // namespace

ChessApp& ChessApp::instance() {
    if (!holder()) holder().reset(new ChessApp);
    return *holder();
}

void ChessApp::destroyInstance() { holder().reset(); }

ChessApp::ChessApp() {
    turns_.listen([this](const GameChange& change) { followGame(change); });
}

ChessApp::~ChessApp() {
    // 1. The window was perhaps closed while loading: the load thread uses this object.
    if (loadThread_) {
        SDL_WaitThread(loadThread_, nullptr);
        loadThread_ = nullptr;
    }
    // 2. No think thread may outlive the players it uses, nor a hint search this object.
    turns_.stopThinking();
    turns_.dropHint();
    // 3. The board theme and the piece set; the match (and its players) goes with the turn
    // controller, the menus and the textures with the other members.
    boardTheme_.reset();
    pieceSet_.reset();
    // 4. A window taken away and never drawn again held the animations' clock: it runs again
    // for whoever draws next.
    AnimationClock::resume();
}

void ChessApp::attach(std::unique_ptr<Match> match, std::unique_ptr<BoardTheme> boardTheme,
                      std::unique_ptr<PieceSet> pieceSet) {
    match_ = match.get();
    turns_.setMatch(std::move(match));
    boardTheme_ = std::move(boardTheme);
    pieceSet_ = std::move(pieceSet);
    turns_.useHintEngine(engineProgram());  // the engine found at start-up gives the hints too
}

int ChessApp::loadThreadMain(void*) {
    instance().loadResources();
    return 0;
}

bool ChessApp::startLoadThread() {
    // SDL 2 (under sdl12-compat) works out the processor's features on first use, with no
    // lock, and shows a half-made answer meanwhile. The load thread's first picture asks for
    // them; if the main thread's first sound asked at the same moment, the audio converters
    // were taken to be missing and the game ran without sound ("No conversion from source
    // format to float available"). Asking here, before the thread exists, settles them.
    (void)SDL_HasSSE2();
    loadThread_ = SDL_CreateThread(loadThreadMain, nullptr);
    return loadThread_ != nullptr;
}

void ChessApp::loadResources() {
    // 1. The models, then the board's pictures. A missing model leaves its kind (and the
    // kinds after it) undrawn and a missing picture is reported by the theme; play goes on.
    if (pieceSet_) (void)pieceSet_->load();
    if (boardTheme_) (void)boardTheme_->load();
    // 2. The first game: a fresh one, or the game given to continue, seen from the person's
    // side (followGame).
    turns_.setUpFirstGame();
    // 3. From here the main thread draws the scene instead of the loading screen.
    rotating_ = false;
    loaded_ = true;
    // 4. The kinds of the next new game start as the stored ones.
    turns_.setNextKind(White, std::string(playableKind(playerKindName(settings().whitePlayer))));
    turns_.setNextKind(Black, std::string(playableKind(playerKindName(settings().blackPlayer))));
    // 5, 6. The pictures behind the scene and behind the menus. A picture missing or damaged is
    // reported and left out; the rest of the game loads all the same.
    if (!loadPicture(backgroundTexture_, "back.jpg"))
        std::fprintf(stderr, "Failed to load background\n");
    if (!loadPicture(menuTexture_, "menu.jpg")) std::fprintf(stderr, "Failed to load menu\n");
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
    options.moveList = tarn::options().moveList;
    options.coordinates = tarn::options().coordinates;
    options.moveHints = tarn::options().moveHints;
    // The choice entries start from what is stored and playing, not from fixed defaults:
    // their defaults' events would otherwise overwrite the stored strengths and resolution.
    options.engine = !engineProgram().empty();
    options.whitePlayer = turns_.nextKind(White);
    options.blackPlayer = turns_.nextKind(Black);
    if (s.whiteStrength >= 1 && s.whiteStrength <= 4) options.whiteDifficulty = strengthNames[s.whiteStrength - 1];
    if (s.blackStrength >= 1 && s.blackStrength <= 4) options.blackDifficulty = strengthNames[s.blackStrength - 1];
    options.resolution = std::string(resolutionAt(s.resolution).name);
    setCuesEnabled(s.sounds);
    if (!menuBuilder_.build(menus_, options)) return;
    // The first game is under way behind the menu from the start (a person has White against
    // the computer unless other kinds are stored): "Back To Game" says so and leads to it.
    (void)menuBuilder_.addBackToGame(menus_);
    addGameEntries();
    confirmation_.build(menus_);
    showResolutionNote();
}

// The entries that show only while they apply, after the described ones.
void ChessApp::addGameEntries() {
    const auto canTakeBack = [this] { return turns_.canTakeBack(); };
    const auto personToMove = [this] { return turns_.personToMove(); };
    shownEntries_.add(menuBuilder_.addAction(menus_, "Tarn Chess", N_("Take Back Move"), TakeBackMove), canTakeBack);
    shownEntries_.add(menuBuilder_.addAction(menus_, "Tarn Chess", N_("Resign"), Resign), [this] { return turns_.canResign(); });
    shownEntries_.add(menuBuilder_.addAction(menus_, "Tarn Chess", N_("Hint"), ShowHint), personToMove);
    shownEntries_.add(menuBuilder_.addSeparator(menus_, "Game Over"), canTakeBack);
    shownEntries_.add(menuBuilder_.addAction(menus_, "Game Over", N_("Take Back Move"), TakeBackMove), canTakeBack);
    shownEntries_.refresh();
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
    SDL_EnableUNICODE(1);  // typed moves read the characters, shifted ones included
    if (!turns_.firstTurnWaits()) turns_.startThinking();  // none while one runs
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
    // Nothing can be drawn until the window is back: the animations' clock stands still
    // meanwhile, so every fade, slide and pulse takes up where it stood (stepAnimations).
    AnimationClock::hold();
    if (pieceSet_) (void)pieceSet_->destroyGL();
    if (boardTheme_) boardTheme_->destroyGL();
    menuTexture_.destroyGL();
    menus_.destroyGL();
    renderer_.destroyGL();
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
    advanceGame();
    shownEntries_.refresh();
    // 1. What moved since the last frame: a scene that moved by itself is not put back from its copy.
    const Animation now = animation();
    // 2. Every animation moves on to the clock's time, once, before anything is drawn.
    stepAnimations();
    // 3. The frame, drawn from what is now on screen.
    const FrameSnapshot frame = snapshot(now);
    if (frame.thinking) thinkingArea_ = sceneCaptionArea(N_("Thinking"));
    renderer_.draw(frame, {boardTheme_.get(), pieceSet_.get(), &backgroundTexture_, &menuTexture_, &menus_,
                           &moveList_, &promotionPanel_});
    sceneChanged_ = !frame.sceneStill;
}

void ChessApp::stepAnimations() {
    // The clock held while the window was made again runs on from this frame: a pulse begun
    // by "Apply resolution" is drawn from where it stood, however long the change took.
    AnimationClock::resume();
    if (pieceSet_ && match_) pieceSet_->step(match_->game());
    if (boardTheme_) boardTheme_->step();
    promotionPanel_.step();
    menus_.step();
}

void ChessApp::advanceGame() {
    // A continued game's first think starts once the menus close: as they begin to fade, so
    // that a move typed at once after the Escape finds its player waiting (personCanType).
    if (turns_.firstTurnWaits() && (!menus_.isVisible() || menus_.state() == MenuSystem::Closing))
        turns_.startWaitingTurn();
    turns_.update();  // the result, once the pause after the last move is over (followGame)
}

FrameSnapshot::SceneOptions ChessApp::sceneOptions() {
    return {settings().reflections, settings().shadows, settings().historyArrows, options().coordinates,
            options().moveHints};
}

// What this frame shows, from the application's state. While nothing in the scene moves and
// no event has come that could change it, the scene comes from its copy: only what is drawn
// over it changes (the "Thinking" pulse, the menus' fades, slides and bar, a pointer moving
// within a square).
FrameSnapshot ChessApp::snapshot(Animation now) const {
    FrameSnapshot f;
    f.view = view_;
    if (match_) f.game = match_->game();
    f.options = sceneOptions();
    f.hintArrow = turns_.hintMove();
    if (options().moveHints && match_ && input_.held().onBoard() && !input_.choosingPromotion()) {
        const Game& game = match_->game();
        f.moveHints = legalTargets(game.board(), game.sideToMove(), input_.held());
    }
    const KeyboardCursor& cursor = input_.cursor();
    if (cursor.visible() && !cursor.square().onBoard()) f.markBesideBoard = cursor.square();
    f.sceneStill = now != Animation::Smooth;
    f.sceneChanged = sceneChanged_;
    f.promotionRow = input_.choosingPromotion();
    f.moveList = options().moveList;
    f.menuOpacity = menus_.opacity();
    if (showsThinking()) {
        // "Thinking" pulses from faint pink to opaque red about every 2.4 s.
        const double t = static_cast<double>(Tween::now());
        f.thinking = static_cast<float>(0.6 + 0.4 * std::cos(t * 0.15 * 3.1415 / 180));
    }
    if (showsTurn()) {
        if (match_->game().whiteToMove()) f.caption = FrameSnapshot::Caption{N_("White to move"), 1, 0.97f, 0.9f, 0.92f};
        else f.caption = FrameSnapshot::Caption{N_("Black to move"), 0.8f, 0.84f, 0.92f, 0.92f};
    } else if (showsResult()) {
        f.caption = FrameSnapshot::Caption{turns_.resultHeading(), 1, 0.85f, 0.55f, 0.95f, true};
    }
    f.inputLine = !input_.entry().empty();
    f.inputText = input_.entry().text();
    f.inputMessage = input_.entry().message();
    f.menus = menus_.isVisible();
    return f;
}

// One second after the last move: the "Game Over" menu with the result as its heading.
void ChessApp::openGameOverMenu() {
    buildMenus();
    confirmation_.withdraw(menus_);  // a question asked meanwhile is moot: the game has ended
    if (input_.held().onBoard()) dropHeldPiece();
    menus_.openMenu("Game Over");
    menus_.setTitle(turns_.resultHeading());
    menus_.showMenus();
}

bool ChessApp::showsThinking() const {
    // Only while a think runs (none between the end of a game and the next), and only for a
    // computer: a person's think thread just waits for clicks.
    return turns_.thinking() && match_ && !match_->currentPlayer().choosesPromotion();
}

bool ChessApp::showsResult() const { return turns_.resultSettled() && !menus_.isVisible(); }

bool ChessApp::showsTurn() const {
    // Two people share the mouse: the caption tells whose move it is, while the game goes on.
    return turns_.thinking() && match_ && match_->whitePlayer().isHuman() && match_->blackPlayer().isHuman();
}

// After a fall-back the Resolution and Fullscreen entries show the mode that is set again.
void ChessApp::selectResolutionChoice(const std::string& name) {
    if (ChoicesItem* item = menuChoices().resolution) (void)item->setCurrentChoice(name);
}

void ChessApp::setFullscreenChoice(bool on) {
    if (ToggleItem* item = menuChoices().fullscreen) item->setOn(on);
    showResolutionNote();
}

void ChessApp::setScreen(const ScreenModes& screen) {
    screen_ = screen;
    showResolutionNote();
}

// The chosen size and fullscreen are in the Settings as soon as they are chosen.
void ChessApp::showResolutionNote() {
    TextItem* note = menuChoices().resolutionNote;
    if (!note) return;
    const std::string problem = sizeNote(screen_, resolutionAt(settings().resolution), settings().fullscreen);
    note->setLabel(problem);
    note->setHidden(problem.empty());
}

// The window follows the game: the move list, the pieces, the held piece and the menus.
void ChessApp::followGame(const GameChange& change) {
    switch (change.kind) {
    case GameChange::Leaving: break;
    case GameChange::Started:
        moveList_.setFrom(match_->record());
        if (pieceSet_) pieceSet_->stopSlide();
        viewFromPersonsSide();
        break;
    case GameChange::Played:
        moveList_.add(*change.before, change.move);
        if (pieceSet_) pieceSet_->animateMove(change.before->board(), change.move);
        SDL_ShowCursor(SDL_ENABLE);
        input_.putBack();  // the held piece has moved
        if (pieceSet_) pieceSet_->deselect();
        break;
    case GameChange::TakenBack:
        if (input_.held().onBoard() || input_.choosingPromotion()) dropHeldPiece();
        moveList_.setFrom(match_->record());
        if (pieceSet_) pieceSet_->stopSlide();
        // From "Game Over", back to the board.
        if (menus_.isVisible() && !menus_.history().empty() && menus_.history().back() == "Game Over") {
            while (menus_.history().size() > 1) menus_.goBack();
            menus_.closeMenus();
        }
        break;
    case GameChange::Resigned:
        if (input_.held().onBoard() || input_.choosingPromotion()) dropHeldPiece();
        buildMenus();
        if (menus_.isVisible()) {
            menus_.openMenu("Game Over");
            menus_.setTitle(turns_.resultHeading());
        } else {
            openGameOverMenu();
        }
        break;
    case GameChange::ShowResult:
        openGameOverMenu();
        sceneChanged_ = true;  // a piece held at the end is dropped: the scene is drawn again
        break;
    }
}

void ChessApp::startNewGame(bool repeat) {
    turns_.startNewGame(repeat);
    // The first new game adds "Back To Game" to the main menu; three MenuBack then close the
    // panel from the main menu's "New Game" as from "Game Over".
    (void)menuBuilder_.addBackToGame(menus_);
    for (int i = 0; i < 3; ++i) postUserEvent(MenuBack);
}

}  // namespace tarn
