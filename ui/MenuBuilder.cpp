// The game's whole menu vocabulary: headings, labels, choice texts, Help lines and codes. The
// texts are English and stay so in the menus, which go by them (a menu's name, a choice the
// application reads); each is marked with N_ and shown in the player's language when drawn.
#include "ui/MenuBuilder.h"

#include <initializer_list>
#include <iterator>
#include <utility>

#include "platform/Translation.h"
#include "ui/UserEvent.h"

namespace tarn {
namespace {

constexpr const char* mainMenu = N_("Tarn Chess");
constexpr const char* newGame = N_("New Game");
constexpr const char* gameOptions = N_("Game Options");
constexpr const char* graphics = N_("Graphics");
constexpr const char* gameOver = N_("Game Over");
constexpr const char* help = N_("Help");
// The pages of controls that follow the Help text, one for the mouse and one for the keys.
constexpr const char* mousePage = N_("Using the Mouse");
constexpr const char* keysPage = N_("Using the Keys");

constexpr const char* strengths[] = {N_("Beginner"), N_("Advanced"), N_("Expert"), N_("Grandmaster")};
// The clocks of "Time": none, then minutes + seconds added per move (app/Options.h reads
// them by their place).
constexpr const char* times[] = {N_("None"), "1+0", "3+2", "5+0", "10+5", "15+10", "30+0"};
// In the order of the SelectResolution codes 13 to 20.
constexpr const char* resolutions[] = {"640x480",   "800x600",   "1024x768",  "1280x800",
                                       "1280x1024", "1400x1050", "1600x1200", "1920x1080"};

// The six lines of Help; the fourth has a right single quotation mark (U+2019), in UTF-8.
constexpr const char* helpLines[] = {
    N_("Chess is a recreational and competitive"),
    N_("game played between two players. The"),
    N_("object of the game is to checkmate"),
    N_("the opponent\u2019s king."),
    N_("Click once to pick up the piece and"),
    N_("then click second time to put it down."),
};

// What a player can do, a page each, every line within the panel at any window size (the
// overlay scales with the window) and eight lines to a page, so a page is no longer than the
// main menu during a game.
constexpr const char* mouseLines[] = {
    N_("Click a piece to pick it up, then"),
    N_("click the square, or drag it there."),
    N_("Its square, the right button or"),
    N_("Escape puts it back. A pawn on the"),
    N_("last rank: click the piece it becomes."),
    N_("Drag with the right button to turn"),
    N_("the board; double-click the right"),
    N_("button to turn it back to your side."),
};
constexpr const char* keyLines[] = {
    N_("Type a move (e4, Nf3, O-O, e2e4),"),
    N_("then Return. Backspace mends it, or"),
    N_("takes back a move if none is typed."),
    N_("Arrows move a square cursor: Return"),
    N_("or space picks up and puts down;"),
    N_("Q, R, B, N choose a promotion piece."),
    N_("? shows a hint, Home the view from"),
    N_("your side, Escape opens the menus."),
};

}  // namespace

// The raw pointers given out stay valid while items_ grows, because reallocation moves only the
// unique_ptrs and not the items they own.
template <class Item, class... Args>
Item* MenuBuilder::make(Args&&... args) {
    auto item = std::make_unique<Item>(std::forward<Args>(args)...);
    // Taken before the move below, which leaves item null.
    Item* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
}

bool MenuBuilder::build(MenuSystem& menus, const Options& options) {
    if (built_) return false;

    // The player and strength entries; setCurrentChoice posts each default's code.
    auto player = [&](const char* label, int code, const std::string& initial, const char* fallback) {
        ChoicesItem* item = make<ChoicesItem>(label);
        for (const char* kind : {N_("Computer"), N_("Human")}) item->addChoice(kind, code);
        if (options.engine) item->addChoice(N_("Engine"), code);
        if (!item->setCurrentChoice(initial)) item->setCurrentChoice(fallback);
        return item;
    };
    auto difficulty = [&](int code, const std::string& initial) {
        ChoicesItem* item = make<ChoicesItem>(N_("  Difficulty"));
        for (const char* s : strengths) item->addChoice(s, code);
        // A text that is no choice (a damaged setting) leaves the default current.
        if (!item->setCurrentChoice(initial)) item->setCurrentChoice("Advanced");
        return item;
    };

    // 1. The menus in order, each entry in order.
    menus.addItem(mainMenu, make<ChangeMenuItem>(newGame, newGame));
    menus.addItem(mainMenu, make<ChangeMenuItem>(gameOptions, gameOptions));
    menus.addItem(mainMenu, make<ChangeMenuItem>(graphics, graphics));
    menus.addItem(mainMenu, make<ChangeMenuItem>(help, help));
    menus.addItem(mainMenu, make<ActionItem>(N_("Quit"), QuitGame));
    menus.addItem(mainMenu, make<SeparatorItem>());

    choices_.whitePlayer = player(N_("White Player"), SetWhitePlayer, options.whitePlayer, "Human");
    menus.addItem(newGame, choices_.whitePlayer);
    choices_.whiteDifficulty = difficulty(SetWhiteDifficulty, options.whiteDifficulty);
    menus.addItem(newGame, choices_.whiteDifficulty);
    choices_.blackPlayer = player(N_("Black Player"), SetBlackPlayer, options.blackPlayer, "Computer");
    menus.addItem(newGame, choices_.blackPlayer);
    choices_.blackDifficulty = difficulty(SetBlackDifficulty, options.blackDifficulty);
    menus.addItem(newGame, choices_.blackDifficulty);
    menus.addItem(newGame, make<ActionItem>(N_("Start New Game"), StartNewGame));
    menus.addItem(newGame, make<SeparatorItem>());
    menus.addItem(newGame, make<ActionItem>(N_("Back"), MenuBack));
    // After the described entries, which keep their places (as Help's pages follow its text):
    // the clock of the games "Start New Game" starts.
    menus.addItem(newGame, make<SeparatorItem>());
    choices_.time = make<ChoicesItem>(N_("Time"));
    for (const char* t : times) choices_.time->addChoice(t, SetTimeControl);
    choices_.time->setCurrentChoice(times[options.time < std::size(times) ? options.time : 0]);
    menus.addItem(newGame, choices_.time);

    menus.addItem(gameOptions, make<ToggleItem>(N_("History Arrows"), ToggleHistoryArrows, options.historyArrows));
    menus.addItem(gameOptions, make<ToggleItem>(N_("Sounds"), ToggleSounds, options.sounds));
    menus.addItem(gameOptions, make<ToggleItem>(N_("Move Hints"), ToggleMoveHints, options.moveHints));
    menus.addItem(gameOptions, make<ToggleItem>(N_("Move List"), ToggleMoveList, options.moveList));
    menus.addItem(gameOptions, make<ToggleItem>(N_("Coordinates"), ToggleCoordinates, options.coordinates));
    menus.addItem(gameOptions, make<SeparatorItem>());
    menus.addItem(gameOptions, make<ActionItem>(N_("Back"), MenuBack));

    menus.addItem(graphics, make<ToggleItem>(N_("Reflections"), ToggleReflections, options.reflections));
    menus.addItem(graphics, make<ToggleItem>(N_("Shadows"), ToggleShadows, options.shadows));
    menus.addItem(graphics, make<SeparatorItem>());
    choices_.resolution = make<ChoicesItem>(N_("Resolution"));
    for (int i = 0; i < resolutionCodeCount; ++i) choices_.resolution->addChoice(resolutions[i], selectResolutionCode(i));
    if (!choices_.resolution->setCurrentChoice(options.resolution)) choices_.resolution->setCurrentChoice("800x600");
    menus.addItem(graphics, choices_.resolution);
    choices_.fullscreen = make<ToggleItem>(N_("Fullscreen"), ToggleFullscreen, options.fullscreen);
    menus.addItem(graphics, choices_.fullscreen);
    menus.addItem(graphics, make<ActionItem>(N_("Apply resolution"), ApplyResolution));
    menus.addItem(graphics, make<SeparatorItem>());
    menus.addItem(graphics, make<ActionItem>(N_("Back"), MenuBack));
    // Below the entries, shown while the chosen size does not fit the screen: why it is not
    // applied.
    choices_.resolutionNote = make<TextItem>("");
    choices_.resolutionNote->setHidden(true);
    menus.addItem(graphics, choices_.resolutionNote);

    menus.addItem(gameOver, make<ChangeMenuItem>(newGame, newGame));
    menus.addItem(gameOver, make<ActionItem>(N_("Repeat Game"), RepeatGame));
    menus.addItem(gameOver, make<SeparatorItem>());
    menus.addItem(gameOver, make<ActionItem>(N_("Main Menu"), MenuBack));
    menus.addItem(gameOver, make<ActionItem>(N_("Quit"), QuitGame));

    for (const char* line : helpLines) menus.addItem(help, make<TextItem>(line));
    menus.addItem(help, make<ActionItem>(N_("Back"), MenuBack));
    // After the described text and its "Back": the pages of controls, each back to Help.
    menus.addItem(help, make<SeparatorItem>());
    menus.addItem(help, make<ChangeMenuItem>(mousePage, mousePage));
    menus.addItem(help, make<ChangeMenuItem>(keysPage, keysPage));
    for (const char* line : mouseLines) menus.addItem(mousePage, make<TextItem>(line));
    menus.addItem(mousePage, make<ActionItem>(N_("Back"), MenuBack));
    for (const char* line : keyLines) menus.addItem(keysPage, make<TextItem>(line));
    menus.addItem(keysPage, make<ActionItem>(N_("Back"), MenuBack));

    // 2, 3. The six entries are in choices_; the panel starts on the main menu.
    menus.openMenu(mainMenu);
    built_ = true;
    return true;
}

bool MenuBuilder::addBackToGame(MenuSystem& menus) {
    if (!built_ || backToGameAdded_) return false;
    // After "Quit" and the gap: entries appended since come after it.
    constexpr std::size_t afterGap = 6;
    menus.insertItem(mainMenu, afterGap, make<ActionItem>(N_("Back To Game"), MenuBack));
    backToGameAdded_ = true;
    return true;
}

// The returned item is owned by the builder, so callers must not delete it. Repeated calls are not
// filtered: the same label twice gives two entries.
ActionItem* MenuBuilder::addAction(MenuSystem& menus, const std::string& menu, const std::string& label, int code) {
    if (!built_) return nullptr;
    ActionItem* item = make<ActionItem>(label, code);
    menus.addItem(menu, item);
    return item;
}

SeparatorItem* MenuBuilder::addSeparator(MenuSystem& menus, const std::string& menu) {
    if (!built_) return nullptr;
    // A new separator for each call, also owned by items_.
    SeparatorItem* item = make<SeparatorItem>();
    menus.addItem(menu, item);
    return item;
}

}  // namespace tarn
