// The game's menus: built from the stored choices, and the codes they post acted on.
#include "app/GameMenus.h"

#include "platform/Translation.h"

#include "app/Options.h"
#include "app/Settings.h"
#include "platform/SoundCue.h"
#include "players/EngineProgram.h"
#include "ui/UserEvent.h"

#include <SDL/SDL.h>

namespace tarn {
namespace {

// "Beginner" 1 to "Grandmaster" 4; 0 for any other text.
std::int32_t strengthOf(const std::string& name) {
    for (std::size_t i = 0; i < strengthNames.size(); ++i)
        if (strengthNames[i] == name) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

void quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

}  // namespace

void GameMenus::build() {
    if (builder_.built()) return;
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
    options.time = tarn::options().timeChoice;
    setCuesEnabled(s.sounds);
    if (!builder_.build(menus_, options)) return;
    // The first game is under way behind the menu from the start (a person has White against
    // the computer unless other kinds are stored): "Back To Game" says so and leads to it.
    (void)builder_.addBackToGame(menus_);
    addGameEntries();
    confirmation_.build(menus_);
    showResolutionNote();
    // The games "Start New Game" starts have the stored clock, unless the run was given one.
    if (!keepTimeControl_) {
        std::string error;
        if (const auto control = parseTimeControl(timeChoiceControls[tarn::options().timeChoice], error))
            turns_.setTimeControl(*control);
    }
}

// "Time" chosen: the clock of the games started from now on, stored for the next runs. The
// code that building posts repeats the stored choice and changes nothing (a clock given for
// the run stands until another is chosen).
void GameMenus::chooseTime() {
    const ChoicesItem* item = builder_.choices().time;
    if (!item || item->currentIndex() >= timeChoiceCount || item->currentIndex() == tarn::options().timeChoice) return;
    tarn::options().timeChoice = static_cast<std::uint8_t>(item->currentIndex());
    std::string error;
    if (const auto control = parseTimeControl(timeChoiceControls[item->currentIndex()], error))
        turns_.setTimeControl(*control);
}

// The entries that show only while they apply, after the described ones.
void GameMenus::addGameEntries() {
    const auto canTakeBack = [this] { return turns_.canTakeBack(); };
    const auto personToMove = [this] { return turns_.personToMove(); };
    shownEntries_.add(builder_.addAction(menus_, "Tarn Chess", N_("Take Back Move"), TakeBackMove), canTakeBack);
    shownEntries_.add(builder_.addAction(menus_, "Tarn Chess", N_("Resign"), Resign), [this] { return turns_.canResign(); });
    shownEntries_.add(builder_.addAction(menus_, "Tarn Chess", N_("Hint"), ShowHint), personToMove);
    shownEntries_.add(builder_.addAction(menus_, "Tarn Chess", N_("Offer Draw"), OfferDraw),
                      [this] { return turns_.canOfferDraw(); });
    shownEntries_.add(builder_.addAction(menus_, "Tarn Chess", N_("Pause"), PauseGame),
                      [this] { return turns_.canPause() && !turns_.paused(); });
    shownEntries_.add(builder_.addAction(menus_, "Tarn Chess", N_("Resume"), ResumeGame),
                      [this] { return turns_.canPause() && turns_.paused(); });
    shownEntries_.add(builder_.addSeparator(menus_, "Game Over"), canTakeBack);
    shownEntries_.add(builder_.addAction(menus_, "Game Over", N_("Take Back Move"), TakeBackMove), canTakeBack);
    shownEntries_.refresh();
}

bool GameMenus::handle(int code) {
    const MenuChoices& choices = builder_.choices();
    switch (code) {
    case SetBlackDifficulty:
    case SetWhiteDifficulty: {
        const bool white = code == SetWhiteDifficulty;
        ChoicesItem* item = white ? choices.whiteDifficulty : choices.blackDifficulty;
        std::int32_t& stored = white ? settings().whiteStrength : settings().blackStrength;
        if (item) {
            const std::int32_t strength = strengthOf(item->currentChoice());
            if (strength != 0) stored = strength;
        }
        // Reaches a computer of the running game at once, even in the middle of its think.
        turns_.setStrength(white ? White : Black, stored);
        return true;
    }
    case SetBlackPlayer:
    case SetWhitePlayer: {
        const Colour side = code == SetWhitePlayer ? White : Black;
        ChoicesItem* kindItem = side == White ? choices.whitePlayer : choices.blackPlayer;
        ChoicesItem* difficulty = side == White ? choices.whiteDifficulty : choices.blackDifficulty;
        if (kindItem) turns_.setNextKind(side, kindItem->currentChoice());
        const std::string& kind = turns_.nextKind(side);
        // Kept for the next start, as the strengths are.
        if (const int stored = playerKindCode(kind); stored >= 0)
            (side == White ? settings().whitePlayer : settings().blackPlayer) = stored;
        if (difficulty) difficulty->setHidden(kind != "Computer" && kind != "Engine");
        return true;
    }
    case StartNewGame:
    case RepeatGame:
        startNewGame(code == RepeatGame);
        return true;
    case TakeBackMove:
        turns_.takeBack();
        if (menus_.isVisible()) backToBoard();  // chosen in a menu: back to the board
        return true;
    // "Quit" and "Resign" ask first when a game in progress would be lost.
    case Resign:
        if (turns_.canResign()) confirmation_.ask(menus_, Confirmation::ResignQuestion);
        return true;
    case ResignConfirmed:
        confirmation_.answered(menus_);
        turns_.resign();
        return true;
    case OfferDraw:
        if (!turns_.canOfferDraw()) return true;
        if (turns_.drawOfferToPerson()) {
            confirmation_.ask(menus_, Confirmation::DrawQuestion);
            return true;
        }
        turns_.offerDraw();
        if (menus_.isVisible()) menus_.closeMenus();  // its answer shows on the board
        return true;
    case DrawAccepted:
        confirmation_.answered(menus_);
        turns_.acceptDraw();
        return true;
    case DrawDeclined:
        confirmation_.answered(menus_);
        turns_.declineDraw();
        backToBoard();  // the game goes on, with the refusal said on the board
        return true;
    case PauseGame:
    case ResumeGame:
        if (code == PauseGame) turns_.pause();
        else turns_.resume();
        if (menus_.isVisible()) backToBoard();
        return true;
    case SetTimeControl: chooseTime(); return true;
    case QuitGame:
        if (Confirmation::worthAsking(turns_.match()->record())) confirmation_.ask(menus_, Confirmation::QuitQuestion);
        else quit();
        return true;
    case QuitConfirmed:
        confirmation_.answered(menus_);
        quit();
        return true;
    case ShowHint:
        // From the menu: the panel closes, so that the arrow shows when it comes.
        if (menus_.isVisible() && turns_.personsTurn()) menus_.closeMenus();
        turns_.requestHint();
        return true;
    case ToggleHistoryArrows: settings().historyArrows = !settings().historyArrows; return true;
    case ToggleReflections: settings().reflections = !settings().reflections; return true;
    case ToggleShadows: settings().shadows = !settings().shadows; return true;
    case ToggleSounds:
        settings().sounds = !settings().sounds;
        setCuesEnabled(settings().sounds);
        return true;
    case ToggleMoveList: options().moveList = !options().moveList; return true;
    case ToggleCoordinates: options().coordinates = !options().coordinates; return true;
    case ToggleMoveHints: options().moveHints = !options().moveHints; return true;
    case ToggleFullscreen:  // the main loop has changed the Settings
        showResolutionNote();
        return false;
    default:
        if (isSelectResolution(code)) showResolutionNote();
        return false;
    }
}

void GameMenus::startNewGame(bool repeat) {
    turns_.startNewGame(repeat);
    // The first new game adds "Back To Game" to the main menu; three MenuBack then close the
    // panel from the main menu's "New Game" as from "Game Over".
    (void)builder_.addBackToGame(menus_);
    for (int i = 0; i < 3; ++i) postUserEvent(MenuBack);
}

void GameMenus::openGameOver(const std::string& heading, bool show) {
    build();
    confirmation_.withdraw(menus_);
    menus_.openMenu("Game Over");
    menus_.setTitle(heading);
    if (show) menus_.showMenus();
}

void GameMenus::backToBoard() {
    while (menus_.history().size() > 1) menus_.goBack();
    menus_.closeMenus();
}

bool GameMenus::onGameOver() const {
    return menus_.isVisible() && !menus_.history().empty() && menus_.history().back() == "Game Over";
}

void GameMenus::setScreen(const ScreenModes& screen) {
    screen_ = screen;
    showResolutionNote();
}

void GameMenus::selectResolution(const std::string& name) {
    if (ChoicesItem* item = builder_.choices().resolution) (void)item->setCurrentChoice(name);
}

void GameMenus::setFullscreen(bool on) {
    if (ToggleItem* item = builder_.choices().fullscreen) item->setOn(on);
    showResolutionNote();
}

// The chosen size and fullscreen are in the Settings as soon as they are chosen.
void GameMenus::showResolutionNote() {
    TextItem* note = builder_.choices().resolutionNote;
    if (!note) return;
    const std::string problem = sizeNote(screen_, resolutionAt(settings().resolution), settings().fullscreen);
    note->setLabel(problem);
    note->setHidden(problem.empty());
}

}  // namespace tarn
