// The game's whole menu vocabulary: headings, labels, choice texts, Help lines and codes.
#include "ui/MenuBuilder.h"

#include <initializer_list>
#include <iterator>
#include <utility>

#include "ui/UserEvent.h"

namespace tarn {
namespace {

constexpr const char* mainMenu = "Tarn Chess";
constexpr const char* newGame = "New Game";
constexpr const char* gameOptions = "Game Options";
constexpr const char* graphics = "Graphics";
constexpr const char* gameOver = "Game Over";
constexpr const char* help = "Help";
// The pages of controls that follow the Help text, one for the mouse and one for the keys.
constexpr const char* mousePage = "Using the Mouse";
constexpr const char* keysPage = "Using the Keys";

constexpr const char* strengths[] = {"Beginner", "Advanced", "Expert", "Grandmaster"};
// The clocks of "Time": none, then minutes + seconds added per move (app/Options.h reads
// them by their place).
constexpr const char* times[] = {"None", "1+0", "3+2", "5+0", "10+5", "15+10", "30+0"};
// In the order of the SelectResolution codes 13 to 20.
constexpr const char* resolutions[] = {"640x480",   "800x600",   "1024x768",  "1280x800",
                                       "1280x1024", "1400x1050", "1600x1200", "1920x1080"};

// The six lines of Help, in plain ASCII: every byte has a glyph in the font.
constexpr const char* helpLines[] = {
    "Chess is a recreational and competitive",
    "game played between two players. The",
    "object of the game is to checkmate",
    "the opponent's king.",
    "Click once to pick up the piece and",
    "then click second time to put it down.",
};

// What a player can do, a page each, every line within the panel at any window size (the
// overlay scales with the window) and eight lines to a page, so a page is no longer than the
// main menu during a game.
constexpr const char* mouseLines[] = {
    "Click a piece to pick it up, then",
    "click the square, or drag it there.",
    "Its square, the right button or",
    "Escape puts it back. A pawn on the",
    "last rank: click the piece it becomes.",
    "Drag with the right button to turn",
    "the board; double-click the right",
    "button to turn it back to your side.",
};
constexpr const char* keyLines[] = {
    "Type a move (e4, Nf3, O-O, e2e4),",
    "then Return. Backspace mends it, or",
    "takes back a move if none is typed.",
    "Arrows move a square cursor: Return",
    "or space picks up and puts down;",
    "Q, R, B, N choose a promotion piece.",
    "? shows a hint, Home the view from",
    "your side, Escape opens the menus.",
};

}  // namespace

template <class Item, class... Args>
Item* MenuBuilder::make(Args&&... args) {
    auto item = std::make_unique<Item>(std::forward<Args>(args)...);
    Item* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
}

bool MenuBuilder::build(MenuSystem& menus, const Options& options) {
    if (built_) return false;

    // The player and strength entries; setCurrentChoice posts each default's code.
    auto player = [&](const char* label, int code, const std::string& initial, const char* fallback) {
        ChoicesItem* item = make<ChoicesItem>(label);
        for (const char* kind : {"Computer", "Human"}) item->addChoice(kind, code);
        if (options.engine) item->addChoice("Engine", code);
        if (!item->setCurrentChoice(initial)) item->setCurrentChoice(fallback);
        return item;
    };
    auto difficulty = [&](int code, const std::string& initial) {
        ChoicesItem* item = make<ChoicesItem>("  Difficulty");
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
    menus.addItem(mainMenu, make<ActionItem>("Quit", QuitGame));
    menus.addItem(mainMenu, make<SeparatorItem>());

    choices_.whitePlayer = player("White Player", SetWhitePlayer, options.whitePlayer, "Human");
    menus.addItem(newGame, choices_.whitePlayer);
    choices_.whiteDifficulty = difficulty(SetWhiteDifficulty, options.whiteDifficulty);
    menus.addItem(newGame, choices_.whiteDifficulty);
    choices_.blackPlayer = player("Black Player", SetBlackPlayer, options.blackPlayer, "Computer");
    menus.addItem(newGame, choices_.blackPlayer);
    choices_.blackDifficulty = difficulty(SetBlackDifficulty, options.blackDifficulty);
    menus.addItem(newGame, choices_.blackDifficulty);
    menus.addItem(newGame, make<ActionItem>("Start New Game", StartNewGame));
    menus.addItem(newGame, make<SeparatorItem>());
    menus.addItem(newGame, make<ActionItem>("Back", MenuBack));
    // After the described entries, which keep their places (as Help's pages follow its text):
    // the clock of the games "Start New Game" starts.
    menus.addItem(newGame, make<SeparatorItem>());
    choices_.time = make<ChoicesItem>("Time");
    for (const char* t : times) choices_.time->addChoice(t, SetTimeControl);
    choices_.time->setCurrentChoice(times[options.time < std::size(times) ? options.time : 0]);
    menus.addItem(newGame, choices_.time);

    menus.addItem(gameOptions, make<ToggleItem>("History Arrows", ToggleHistoryArrows, options.historyArrows));
    menus.addItem(gameOptions, make<ToggleItem>("Sounds", ToggleSounds, options.sounds));
    menus.addItem(gameOptions, make<ToggleItem>("Move Hints", ToggleMoveHints, options.moveHints));
    menus.addItem(gameOptions, make<ToggleItem>("Move List", ToggleMoveList, options.moveList));
    menus.addItem(gameOptions, make<ToggleItem>("Coordinates", ToggleCoordinates, options.coordinates));
    menus.addItem(gameOptions, make<SeparatorItem>());
    menus.addItem(gameOptions, make<ActionItem>("Back", MenuBack));

    menus.addItem(graphics, make<ToggleItem>("Reflections", ToggleReflections, options.reflections));
    menus.addItem(graphics, make<ToggleItem>("Shadows", ToggleShadows, options.shadows));
    menus.addItem(graphics, make<SeparatorItem>());
    choices_.resolution = make<ChoicesItem>("Resolution");
    for (int i = 0; i < resolutionCodeCount; ++i) choices_.resolution->addChoice(resolutions[i], selectResolutionCode(i));
    if (!choices_.resolution->setCurrentChoice(options.resolution)) choices_.resolution->setCurrentChoice("800x600");
    menus.addItem(graphics, choices_.resolution);
    choices_.fullscreen = make<ToggleItem>("Fullscreen", ToggleFullscreen, options.fullscreen);
    menus.addItem(graphics, choices_.fullscreen);
    menus.addItem(graphics, make<ActionItem>("Apply resolution", ApplyResolution));
    menus.addItem(graphics, make<SeparatorItem>());
    menus.addItem(graphics, make<ActionItem>("Back", MenuBack));
    // Below the entries, shown while the chosen size does not fit the screen: why it is not
    // applied.
    choices_.resolutionNote = make<TextItem>("");
    choices_.resolutionNote->setHidden(true);
    menus.addItem(graphics, choices_.resolutionNote);

    menus.addItem(gameOver, make<ChangeMenuItem>(newGame, newGame));
    menus.addItem(gameOver, make<ActionItem>("Repeat Game", RepeatGame));
    menus.addItem(gameOver, make<SeparatorItem>());
    menus.addItem(gameOver, make<ActionItem>("Main Menu", MenuBack));
    menus.addItem(gameOver, make<ActionItem>("Quit", QuitGame));

    for (const char* line : helpLines) menus.addItem(help, make<TextItem>(line));
    menus.addItem(help, make<ActionItem>("Back", MenuBack));
    // After the described text and its "Back": the pages of controls, each back to Help.
    menus.addItem(help, make<SeparatorItem>());
    menus.addItem(help, make<ChangeMenuItem>(mousePage, mousePage));
    menus.addItem(help, make<ChangeMenuItem>(keysPage, keysPage));
    for (const char* line : mouseLines) menus.addItem(mousePage, make<TextItem>(line));
    menus.addItem(mousePage, make<ActionItem>("Back", MenuBack));
    for (const char* line : keyLines) menus.addItem(keysPage, make<TextItem>(line));
    menus.addItem(keysPage, make<ActionItem>("Back", MenuBack));

    // 2, 3. The six entries are in choices_; the panel starts on the main menu.
    menus.openMenu(mainMenu);
    built_ = true;
    return true;
}

bool MenuBuilder::addBackToGame(MenuSystem& menus) {
    if (!built_ || backToGameAdded_) return false;
    // After "Quit" and the gap: entries appended since come after it.
    constexpr std::size_t afterGap = 6;
    menus.insertItem(mainMenu, afterGap, make<ActionItem>("Back To Game", MenuBack));
    backToGameAdded_ = true;
    return true;
}

ActionItem* MenuBuilder::addAction(MenuSystem& menus, const std::string& menu, const std::string& label, int code) {
    if (!built_) return nullptr;
    ActionItem* item = make<ActionItem>(label, code);
    menus.addItem(menu, item);
    return item;
}

SeparatorItem* MenuBuilder::addSeparator(MenuSystem& menus, const std::string& menu) {
    if (!built_) return nullptr;
    SeparatorItem* item = make<SeparatorItem>();
    menus.addItem(menu, item);
    return item;
}

}  // namespace tarn
