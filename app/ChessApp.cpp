// The application object: resources, OpenGL objects, the frame cycle and the turn cycle.
#include "app/ChessApp.h"

#include "app/Options.h"
#include "app/Settings.h"
#include "platform/ResourcePath.h"
#include "platform/SoundCue.h"
#include "players/ComputerPlayer.h"
#include "players/EngineProgram.h"
#include "players/PlayerFactory.h"
#include "render/Camera.h"
#include "render/Scene.h"
#include "rules/MoveTargets.h"
#include "rules/Pgn.h"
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
    // 2. No think thread may outlive the players it uses, nor a hint search this object.
    stopThinking();
    hint_.cancel();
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
    hint_.useEngine(engineProgram());  // the engine found at start-up gives the hints too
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
    // 2. The first game: a fresh one, or the game given to continue.
    match_->newGame();
    if (firstGame_) {
        match_->setRecord(*firstGame_, firstGameStrengths_);
        moveList_.setFrom(match_->record());
        thinkAfterMenus_ = true;
        const GameEnd end = match_->game().ending();
        if (end != GameEnd::None) {
            resultHeading_ = headingFor(end);
            gameOverPause_.setDuration(1.0);
            gameOverPause_.start();
        }
    } else {
        keeper_.gameStarted();
    }
    keeper_.update(*match_);
    match_->start();
    // 3. From here the main thread draws the scene instead of the loading screen, seen from
    // the person's side.
    viewFromPersonsSide();
    promotionOpen_ = false;
    rotating_ = false;
    loaded_ = true;
    // 4. The kinds of the next new game start as the stored ones.
    whitePlayerKind_ = std::string(playableKind(playerKindName(settings().whitePlayer)));
    blackPlayerKind_ = std::string(playableKind(playerKindName(settings().blackPlayer)));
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
    options.moveList = tarn::options().moveList;
    options.coordinates = tarn::options().coordinates;
    options.moveHints = tarn::options().moveHints;
    // The choice entries start from what is stored and playing, not from fixed defaults:
    // their defaults' events would otherwise overwrite the stored strengths and resolution.
    options.engine = !engineProgram().empty();
    options.whitePlayer = whitePlayerKind_;
    options.blackPlayer = blackPlayerKind_;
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
    const auto canTakeBack = [this] { return match_->pliesToTakeBack() > 0 && !match_->record().resigned(); };
    const auto personToMove = [this] { return !match_->record().isOver() && match_->currentPlayer().isHuman(); };
    shownEntries_.add(menuBuilder_.addAction(menus_, "Tarn Chess", "Take Back Move", TakeBackMove), canTakeBack);
    shownEntries_.add(menuBuilder_.addAction(menus_, "Tarn Chess", "Resign", Resign), [this] { return canResign(); });
    shownEntries_.add(menuBuilder_.addAction(menus_, "Tarn Chess", "Hint", ShowHint), personToMove);
    shownEntries_.add(menuBuilder_.addSeparator(menus_, "Game Over"), canTakeBack);
    shownEntries_.add(menuBuilder_.addAction(menus_, "Game Over", "Take Back Move", TakeBackMove), canTakeBack);
    shownEntries_.refresh();
}

// Once a move has been made: before it there is no game to give up.
bool ChessApp::canResign() const {
    if (match_->record().isOver() || match_->record().moves().empty() || !match_->currentPlayer().isHuman())
        return false;
    const ChessPlayer& other = match_->game().whiteToMove() ? match_->blackPlayer() : match_->whitePlayer();
    return !other.isHuman();
}

void ChessApp::continueGame(const GameRecord& record, std::vector<std::int32_t> strengths) {
    firstGame_ = record;
    firstGameStrengths_ = std::move(strengths);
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
    if (!thinkThread_ && !thinkAfterMenus_) startThinking();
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
    if (!windowAwaySince_) windowAwaySince_ = Tween::now();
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
    // A continued game's first think starts once the menus close: as they begin to fade, so
    // that a move typed at once after the Escape finds its player waiting (personCanType).
    if (thinkAfterMenus_ && (!menus_.isVisible() || menus_.state() == MenuSystem::Closing)) {
        thinkAfterMenus_ = false;
        if (!thinkThread_) startThinking();
    }
    shownEntries_.refresh();
    // 1. What moved since the last frame: a scene that moved by itself is not put back from its copy.
    const Animation now = animation();
    // 2. Every animation moves on to the clock's time, once, before anything is drawn.
    stepAnimations();
    // 3. The frame, drawn from what is now on screen.
    const FrameSnapshot frame = snapshot(now);
    if (frame.thinking) thinkingArea_ = sceneCaptionArea("Thinking");
    renderer_.draw(frame, {boardTheme_.get(), pieceSet_.get(), &backgroundTexture_, &menuTexture_, &menus_,
                           &moveList_, &promotionPanel_});
    sceneChanged_ = !frame.sceneStill;
}

void ChessApp::stepAnimations() {
    if (windowAwaySince_) {
        // The tweens run on the clock, which ran on while the window was made again: a pulse
        // begun by "Apply resolution" (and any fade or slide) takes up where it stood when the
        // mode change began, however long the change took.
        menus_.postponeAnimations(static_cast<std::int32_t>(Tween::now() - *windowAwaySince_));
        windowAwaySince_.reset();
    }
    if (pieceSet_ && match_) pieceSet_->step(match_->game());
    if (boardTheme_) boardTheme_->step();
    menus_.step();
    // One second after the last move "Game Over" opens, in this frame.
    if (gameOverPause_.isRunning()) gameOverPause_.update();
    if (gameOverPause_.isFinished()) {
        openGameOverMenu();
        gameOverPause_.clearFinished();  // opened once
    }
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
    f.hintArrow = hintMove_;
    if (options().moveHints && match_ && pickedSquare_.onBoard() && !promotionOpen_) {
        const Game& game = match_->game();
        f.moveHints = legalTargets(game.board(), game.sideToMove(), pickedSquare_);
    }
    if (cursor_.visible() && !cursor_.square().onBoard()) f.markBesideBoard = cursor_.square();
    f.sceneStill = now != Animation::Smooth;
    f.sceneChanged = sceneChanged_;
    f.promotionRow = promotionOpen_;
    f.moveList = options().moveList;
    f.menuOpacity = menus_.opacity();
    if (showsThinking()) {
        // "Thinking" pulses from faint pink to opaque red about every 2.4 s.
        const double t = static_cast<double>(Tween::now());
        f.thinking = static_cast<float>(0.6 + 0.4 * std::cos(t * 0.15 * 3.1415 / 180));
    }
    if (showsTurn()) {
        if (match_->game().whiteToMove()) f.caption = FrameSnapshot::Caption{"White to move", 1, 0.97f, 0.9f, 0.92f};
        else f.caption = FrameSnapshot::Caption{"Black to move", 0.8f, 0.84f, 0.92f, 0.92f};
    } else if (showsResult()) {
        f.caption = FrameSnapshot::Caption{resultHeading_, 1, 0.85f, 0.55f, 0.95f, true};
    }
    f.inputLine = !moveEntry_.empty();
    f.inputText = moveEntry_.text();
    f.inputMessage = moveEntry_.message();
    f.menus = menus_.isVisible();
    return f;
}

// One second after the last move: the "Game Over" menu with the result as its heading.
void ChessApp::openGameOverMenu() {
    buildMenus();
    confirmation_.withdraw(menus_);  // a question asked meanwhile is moot: the game has ended
    if (pickedSquare_.onBoard()) dropHeldPiece();
    menus_.openMenu("Game Over");
    menus_.setTitle(resultHeading_);
    menus_.showMenus();
}

bool ChessApp::showsThinking() const {
    // Only while a think runs (none between the end of a game and the next), and only for a
    // computer: a person's think thread just waits for clicks.
    return thinkThread_ && match_ && !match_->currentPlayer().choosesPromotion();
}

bool ChessApp::showsResult() const {
    return !resultHeading_.empty() && !gameOverPause_.isRunning() && !gameOverPause_.isFinished() &&
           !menus_.isVisible();
}

bool ChessApp::showsTurn() const {
    // Two people share the mouse: the caption tells whose move it is, while the game goes on.
    return thinkThread_ && match_ && match_->whitePlayer().isHuman() && match_->blackPlayer().isHuman();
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
    // A computer's move waits for its due time, so that two computers play at a pace one can
    // follow; stopping the think ends the wait too.
    while (!player.isHuman() && !player.stopRequested() &&
           static_cast<std::int32_t>(SDL_GetTicks() - computerMoveDue_) < 0)
        SDL_Delay(5);
    if (player.stopRequested()) return;  // abandoned: its move is never used
    postedSerial_ = serial;
    postUserEvent(MoveReady, &player);
}

void ChessApp::startThinking() {
    // No turn in a game that is over (by a rule or by resignation).
    if (!match_ || match_->record().isOver()) return;
    match_->whitePlayer().clearStop();
    match_->blackPlayer().clearStop();
    ++thinkSerial_;
    computerMoveDue_ = SDL_GetTicks() + computerMovePace_;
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
    const Game before = match_->game();
    if (match_->playMove(move)) {
        moveList_.add(before, move);
        if (pieceSet_) pieceSet_->animateMove(before.board(), move);
        keeper_.update(*match_);
        dropHint();  // it was for the position before this move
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

void ChessApp::startNewGame(bool repeat) {
    auto makeSide = [](const std::string& kind, std::int32_t strength, bool white) {
        std::unique_ptr<ChessPlayer> player = makePlayer(kind, settings().blackStrength);
        if (!player) player = makePlayer(white ? "Human" : "Computer", settings().blackStrength);
        if (auto* computer = dynamic_cast<ComputerPlayer*>(player.get())) computer->setDepth(strength);
        player->setWhite(white);
        return player;
    };
    auto white = makeSide(whitePlayerKind_, settings().whiteStrength, true);
    auto black = makeSide(blackPlayerKind_, settings().blackStrength, false);
    const bool fromPosition = repeat && match_->record().fromPosition();
    const std::string startFen = match_->record().startFen();
    stopThinking();
    dropHint();
    gameOverPause_ = Tween(Tween::Linear);
    resultHeading_.clear();
    keeper_.leave(*match_);  // the game left goes to the archive
    match_->replaceWhite(std::move(white));
    match_->replaceBlack(std::move(black));
    match_->newGame();
    moveList_.clear();
    PgnGame start;
    std::string error;
    if (fromPosition && pgnGameFromFen(startFen, start, error)) {
        match_->setRecord(start.record(true));  // logs "Set up: FEN", as the first game did
        moveList_.setFrom(match_->record());
    }
    if (pieceSet_) pieceSet_->stopSlide();
    viewFromPersonsSide();
    keeper_.gameStarted();
    keeper_.update(*match_);
    thinkAfterMenus_ = false;
    startThinking();
    // The first new game adds "Back To Game" to the main menu; three MenuBack then close the
    // panel from the main menu's "New Game" as from "Game Over".
    (void)menuBuilder_.addBackToGame(menus_);
    for (int i = 0; i < 3; ++i) postUserEvent(MenuBack);
}

}  // namespace tarn

namespace tarn {

void ChessApp::takeBackMove() {
    const int plies = match_->pliesToTakeBack();
    if (plies == 0 || match_->record().resigned()) return;
    // 1. The think of the side to move ends first; its move, if posted, is then stale. So is a
    // hint, shown or still searched for: it was for the position being taken back.
    stopThinking();
    dropHint();
    if (pickedSquare_.onBoard() || promotionOpen_) dropHeldPiece();
    gameOverPause_ = Tween(Tween::Linear);
    resultHeading_.clear();
    // 2. The game as it was before the person's last move.
    match_->takeBack(plies);
    keeper_.update(*match_);
    moveList_.setFrom(match_->record());
    if (pieceSet_) pieceSet_->stopSlide();
    // 3. From "Game Over", back to the board.
    if (menus_.isVisible() && !menus_.history().empty() && menus_.history().back() == "Game Over") {
        while (menus_.history().size() > 1) menus_.goBack();
        menus_.closeMenus();
    }
    thinkAfterMenus_ = false;
    startThinking();
}

void ChessApp::resign() {
    if (!canResign()) return;
    stopThinking();
    if (pickedSquare_.onBoard() || promotionOpen_) dropHeldPiece();
    const Colour side = match_->game().sideToMove();
    match_->resign();
    keeper_.update(*match_);
    resultHeading_ = side == White ? "White Resigns" : "Black Resigns";
    std::fprintf(stderr, "Game over: %s\n", resultHeading_.c_str());
    buildMenus();
    if (menus_.isVisible()) {
        menus_.openMenu("Game Over");
        menus_.setTitle(resultHeading_);
    } else {
        openGameOverMenu();
    }
}

}  // namespace tarn
