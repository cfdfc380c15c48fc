// The application object: its parts made and loaded, their OpenGL objects, the frame cycle,
// and the window following the game.
#include "app/ChessApp.h"

#include "app/GameSounds.h"
#include "app/Options.h"
#include "app/Settings.h"
#include "players/EngineProgram.h"
#include "platform/SoundCue.h"
#include "players/PlayerFactory.h"
#include "render/AnimationClock.h"
#include "render/Camera.h"
#include "rules/MoveTargets.h"
#include "ui/FontRegistry.h"
#include "ui/SceneCaption.h"

#include <GL/gl.h>

#include <cassert>
#include <cmath>

namespace tarn {
namespace {

std::unique_ptr<ChessApp>& holder() {
    static std::unique_ptr<ChessApp> app;
    return app;
}

}  // namespace

ChessApp& ChessApp::instance() {
    if (!holder()) holder().reset(new ChessApp(std::make_unique<WindowParts>()));
    return *holder();
}

ChessApp& ChessApp::instance(std::unique_ptr<WindowParts> parts) {
    assert(!holder() && parts);
    holder().reset(new ChessApp(std::move(parts)));
    return *holder();
}

void ChessApp::destroyInstance() { holder().reset(); }

ChessApp::ChessApp(std::unique_ptr<WindowParts> parts) : parts_(std::move(parts)) {
    turns_.listen([this](const GameChange& change) { followGame(change); });
}

ChessApp::~ChessApp() {
    // 1. The window was perhaps closed while loading: the load thread uses this object.
    resources_.join();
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

bool ChessApp::startLoadThread() {
    return resources_.startLoading([this] { loadResources(); });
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
    resources_.setLoaded();
    // 4. The kinds of the next new game start as the stored ones.
    turns_.setNextKind(White, std::string(playableKind(playerKindName(settings().whitePlayer))));
    turns_.setNextKind(Black, std::string(playableKind(playerKindName(settings().blackPlayer))));
    // 5, 6. The pictures behind the scene and behind the menus. A picture missing or damaged is
    // reported and left out; the rest of the game loads all the same.
    resources_.loadPictures();
    // 7, 8. The menus, built here so that their defaults' events are queued before the
    // first frame; the program starts with the main menu open over the board.
    gameMenus_.build();
    menus_.showMenus();
}

void ChessApp::createGLObjects() {
    resources_.join();
    if (pieceSet_) (void)pieceSet_->createGL();
    if (boardTheme_) (void)boardTheme_->createGL();
    resources_.createGL();
    SDL_EnableUNICODE(1);  // typed moves read the characters, shifted ones included
    if (!turns_.firstTurnWaits()) turns_.startThinking();  // none while one runs
}

void ChessApp::destroyGLObjects() {
    turns_.pauseClock();  // the clocks stand while the video mode changes
    const bool live = resources_.live();
    resources_.destroyGL();  // the loading screen's and the fonts' objects in any case
    if (!live) return;
    // Nothing can be drawn until the window is back: the animations' clock stands still
    // meanwhile, so every fade, slide and pulse takes up where it stood (stepAnimations).
    AnimationClock::hold();
    if (pieceSet_) (void)pieceSet_->destroyGL();
    if (boardTheme_) boardTheme_->destroyGL();
    menus_.destroyGL();
    renderer_.destroyGL();
}

void ChessApp::restoreGL(int width, int height) {
    turns_.resumeClock();
    resizeGL(width, height);
    setupGL();
    if (resources_.loaded()) {
        createGLObjects();
    } else {
        resources_.uploadLoadingScreen();  // the load thread still runs: the rest waits for it
    }
    reloadFonts();
}

std::optional<PixelBox> ChessApp::prepareFrame(bool partAllowed) {
    prepared_.reset();
    if (!resources_.loaded()) return std::nullopt;
    if (!resources_.live()) createGLObjects();
    advanceGame();
    // An entry shown or hidden changes the menus' rows as an event would.
    if (gameMenus_.refreshEntries()) sceneChanged_ = true;
    // 1. What moves by itself: a scene that does is not kept for the frames after it.
    const Animation now = animation();
    // 2. Every animation moves on to the clock's time, once, before anything is drawn.
    stepAnimations();
    // 3. What is now on screen, and where it differs from the frame shown before.
    prepared_ = snapshot(now);
    part_ = partAllowed ? renderer_.changedArea(*prepared_, frameParts()) : std::nullopt;
    sceneChanged_ = false;
    return part_;
}

void ChessApp::drawFrame() {
    if (!resources_.loaded()) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        resources_.drawLoadingScreen();
        SDL_Delay(25);
        return;
    }
    // Prepared by the loop for this frame; else (a frame asked for directly, or after one that
    // changed nothing and was not drawn) a whole one now.
    if (!prepared_ || (part_ && (part_->width <= 0 || part_->height <= 0))) (void)prepareFrame(false);
    renderer_.draw(*prepared_, frameParts(), part_);
    prepared_.reset();
    part_.reset();
}

FrameParts ChessApp::frameParts() {
    return {boardTheme_.get(), pieceSet_.get(), &resources_.background(), &resources_.menuPicture(), &menus_, &moveList_,
            &promotionPanel_};
}

void ChessApp::stepAnimations() {
    // The clock held while the window was made again runs on from this frame: a pulse begun
    // by "Apply resolution" is drawn from where it stood, however long the change took.
    AnimationClock::resume();
    if (pieceSet_ && match_) pieceSet_->step(shownGame());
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

// What this frame shows, from the application's state, after the animations' step.
FrameSnapshot ChessApp::snapshot(Animation now) const {
    FrameSnapshot f;
    if (const SDL_Surface* window = SDL_GetVideoSurface()) f.width = window->w, f.height = window->h;
    f.view = view_;
    if (match_) f.game = shownGame();
    f.options = sceneOptions();
    if (pieceSet_) f.pieces = pieceSet_->poses(f.game);
    if (boardTheme_) f.marks = boardTheme_->marks();
    const bool earlier = !viewer_.live();
    if (!earlier) f.hintArrow = turns_.hintMove();
    if (options().moveHints && match_ && !earlier && input_.held().onBoard() && !input_.choosingPromotion()) {
        const Game& game = match_->game();
        f.moveHints = legalTargets(game.board(), game.sideToMove(), input_.held());
    }
    const KeyboardCursor& cursor = input_.cursor();
    if (cursor.visible() && !cursor.square().onBoard()) f.markBesideBoard = cursor.square();
    f.sceneStill = now != Animation::Smooth;
    f.promotionRow = input_.choosingPromotion();
    f.moveList = options().moveList;
    f.moveListMark = moveListMark();
    f.menuOpacity = menus_.opacity();
    if (earlier) {
        // In the place of "Thinking" and of whose turn it is: the computer thinks on meanwhile,
        // and its move brings the game's own position back.
        f.caption = FrameSnapshot::Caption{N_("Earlier position - press End for the game"), 0.7f, 0.85f, 1, 0.95f, true};
    } else {
        if (showsThinking()) {
            // "Thinking" pulses from faint pink to opaque red about every 2.4 s.
            const double t = static_cast<double>(Tween::now());
            f.thinking = static_cast<float>(0.6 + 0.4 * std::cos(t * 0.15 * 3.1415 / 180));
        }
        if (const std::string notice = turns_.notice(); !notice.empty() && !turns_.resultSettled()) {
            f.caption = FrameSnapshot::Caption{notice, 1, 0.97f, 0.9f, 0.92f};
        } else if (showsTurn()) {
            if (match_->game().whiteToMove()) f.caption = FrameSnapshot::Caption{N_("White to move"), 1, 0.97f, 0.9f, 0.92f};
            else f.caption = FrameSnapshot::Caption{N_("Black to move"), 0.8f, 0.84f, 0.92f, 0.92f};
        } else if (showsResult()) {
            f.caption = FrameSnapshot::Caption{turns_.resultHeading(), 1, 0.85f, 0.55f, 0.95f, true};
        }
    }
    f.inputLine = !input_.entry().empty();
    f.inputText = input_.entry().text();
    f.inputMessage = input_.entry().message();
    f.menus = menus_.isVisible();
    // An event the menus may have taken, or their own fades, slides and bars.
    f.menusMoved = f.menus && (sceneChanged_ || menus_.animating());
    return f;
}

// One second after the last move: the "Game Over" menu with the result as its heading.
void ChessApp::openGameOverMenu() {
    if (input_.held().onBoard()) dropHeldPiece();
    gameMenus_.openGameOver(turns_.resultHeading(), true);
}

bool ChessApp::showsThinking() const {
    // Only while a think runs (none between the end of a game and the next), and only for a
    // computer: a person's think thread just waits for clicks.
    // A paused game's think may run on, but nothing is awaited: "Paused" shows instead.
    return turns_.thinking() && match_ && !match_->currentPlayer().choosesPromotion() && !turns_.paused();
}

bool ChessApp::showsResult() const { return turns_.resultSettled() && !menus_.isVisible(); }

bool ChessApp::showsTurn() const {
    // Two people share the mouse: the caption tells whose move it is, while the game goes on.
    return turns_.thinking() && match_ && match_->whitePlayer().isHuman() && match_->blackPlayer().isHuman();
}

// The window follows the game: the move list, the pieces, the held piece and the menus.
void ChessApp::followGame(const GameChange& change) {
    // Every change of the game shows the game as it stands again: a move arriving (the
    // computer's, while the player looks back), a take back, a new game.
    if (change.kind != GameChange::Leaving) viewer_.followGame();
    switch (change.kind) {
    case GameChange::Leaving: break;
    case GameChange::Started:
        moveList_.setFrom(match_->record());
        if (pieceSet_) pieceSet_->stopSlide();
        camera_.fromPersonsSide(match_);
        break;
    case GameChange::Played:
        if (const char* sound = moveSound(*change.before, change.move, match_->game())) playCue(sound, CueVoice::Events);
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
        if (gameMenus_.onGameOver()) gameMenus_.backToBoard();
        break;
    case GameChange::Resigned:
    case GameChange::TimedOut:
    case GameChange::DrawAgreed:
        playCue(gameOverSound, CueVoice::Events);
        if (input_.held().onBoard() || input_.choosingPromotion()) dropHeldPiece();
        // A panel still fading out (the offer's menu closed a moment ago) opens again.
        gameMenus_.openGameOver(turns_.resultHeading(),
                                !menus_.isVisible() || menus_.state() == MenuSystem::Closing);
        break;
    case GameChange::LowClock: playCue(lowClockSound, CueVoice::Events); break;
    case GameChange::ShowResult:
        playCue(gameOverSound, CueVoice::Events);
        openGameOverMenu();
        break;
    }
}

}  // namespace tarn
