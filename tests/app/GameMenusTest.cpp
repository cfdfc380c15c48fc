// The game's menus wired to a turn controller, without a window: the entries start from the
// stored choices, a strength chosen reaches the players at the board at once, a kind chosen
// waits for the next game, the sounds entry silences the menus' own cue, and the note under
// "Apply resolution" tells why a size does not fit the screen. The codes the entries post are
// taken from SDL's queue and handed back, as the main loop does.
#include "app/GameMenus.h"

#include "app/Options.h"
#include "app/Settings.h"
#include "players/PlayerFactory.h"
#include "rules/AttackTables.h"
#include "tests/support/MenuEvents.h"
#include "tests/support/TempFolder.h"
#include "ui/UserEvent.h"

#include <gtest/gtest.h>

namespace tarn {
namespace {

using test::MenuEvents;

class GameMenusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    void SetUp() override {
        ASSERT_TRUE(MenuEvents::open()) << SDL_GetError();
        settings() = Settings{};
        options() = Options{};
        turns.keeper() = GameKeeper(folder.file("games.pgn"), folder.file("unfinished.pgn"));
    }
    void TearDown() override {
        turns.stopThinking();
        setCueHook(nullptr);
        settings() = Settings{};
        options() = Options{};
    }
    // The players of the first game, at the stored strengths, the next game's kinds theirs;
    // then the menus, built as the load step builds them, and the codes they post handled.
    void start(const char* white, const char* black) {
        turns.setMatch(std::make_unique<Match>(makePlayer(white, settings().whiteStrength),
                                               makePlayer(black, settings().blackStrength)));
        turns.setNextKind(White, white);
        turns.setNextKind(Black, black);
        ::testing::internal::CaptureStdout();  // the move log
        turns.setUpFirstGame();
        ::testing::internal::GetCapturedStdout();
        gameMenus.build();
        handlePosted();
    }
    // Hands every code posted so far to the menus' wiring, as the main loop hands them on.
    void handlePosted() {
        for (const int code : MenuEvents::userCodes()) (void)gameMenus.handle(code);
    }
    const MenuChoices& choices() const { return gameMenus.choices(); }

    test::TempFolder folder;
    MenuSystem menus;
    TurnController turns;
    GameMenus gameMenus{menus, turns};
};

// Building posts each entry's code; handled, they leave the stored values as they were.
TEST_F(GameMenusTest, EntriesStartFromTheStoredChoices) {
    settings().whiteStrength = 3;
    settings().blackStrength = 4;
    settings().resolution = 3;
    start("Computer", "Human");
    const MenuChoices& c = choices();
    EXPECT_EQ(c.whitePlayer->currentChoice(), "Computer");
    EXPECT_EQ(c.whiteDifficulty->currentChoice(), "Expert");
    EXPECT_EQ(c.blackPlayer->currentChoice(), "Human");
    EXPECT_EQ(c.blackDifficulty->currentChoice(), "Grandmaster");
    EXPECT_EQ(c.resolution->currentChoice(), resolutionAt(3).name);
    EXPECT_FALSE(c.whiteDifficulty->isHidden());
    EXPECT_TRUE(c.blackDifficulty->isHidden());
    EXPECT_EQ(settings().whiteStrength, 3);
    EXPECT_EQ(settings().blackStrength, 4);
    EXPECT_EQ(settings().resolution, 3);
    EXPECT_EQ(turns.nextKind(White), "Computer");
    EXPECT_EQ(turns.nextKind(Black), "Human");
    EXPECT_EQ(turns.match()->whitePlayer().strength(), 3);
}

// "Difficulty" reaches the computers at the board at once, in the middle of a think too, and
// is stored; the players stay.
TEST_F(GameMenusTest, AStrengthChosenReachesThePlayersAtTheBoard) {
    start("Computer", "Computer");
    turns.startThinking();  // its move waits a second (the computers' pace), past the changes
    const ChessPlayer* white = &turns.match()->whitePlayer();
    const ChessPlayer* black = &turns.match()->blackPlayer();
    const struct {
        ChoicesItem* item;
        const char* name;
        const ChessPlayer* player;
        std::int32_t* stored;
        std::int32_t strength;
    } changes[] = {
        {choices().whiteDifficulty, "Beginner", white, &settings().whiteStrength, 1},
        {choices().blackDifficulty, "Grandmaster", black, &settings().blackStrength, 4},
        {choices().whiteDifficulty, "Expert", white, &settings().whiteStrength, 3},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.item->setCurrentChoice(c.name));  // posts the entry's code
        handlePosted();
        EXPECT_EQ(*c.stored, c.strength);
        EXPECT_EQ(c.player->strength(), c.strength);
    }
    EXPECT_EQ(&turns.match()->whitePlayer(), white);
    EXPECT_EQ(&turns.match()->blackPlayer(), black);
}

// A kind chosen hides or shows that side's "Difficulty", is stored for the next start, and
// plays from the next new game on: the players at the board stay.
TEST_F(GameMenusTest, AKindChosenHidesTheDifficultyAndWaitsForANewGame) {
    start("Human", "Computer");
    const MenuChoices& c = choices();
    EXPECT_TRUE(c.whiteDifficulty->isHidden());
    EXPECT_FALSE(c.blackDifficulty->isHidden());
    const ChessPlayer* white = &turns.match()->whitePlayer();
    const ChessPlayer* black = &turns.match()->blackPlayer();
    const struct {
        ChoicesItem* kind;
        const char* name;
        ChoicesItem* difficulty;
        Colour side;
    } changes[] = {
        {c.whitePlayer, "Computer", c.whiteDifficulty, White},
        {c.blackPlayer, "Human", c.blackDifficulty, Black},
        {c.whitePlayer, "Human", c.whiteDifficulty, White},
        {c.blackPlayer, "Computer", c.blackDifficulty, Black},
    };
    for (const auto& ch : changes) {
        SCOPED_TRACE(ch.name);
        ASSERT_TRUE(ch.kind->setCurrentChoice(ch.name));
        handlePosted();
        EXPECT_EQ(turns.nextKind(ch.side), ch.name);
        EXPECT_EQ(ch.difficulty->isHidden(), std::string(ch.name) == "Human");
        EXPECT_EQ(ch.side == White ? settings().whitePlayer : settings().blackPlayer, playerKindCode(ch.name));
        EXPECT_EQ(&turns.match()->whitePlayer(), white);
        EXPECT_EQ(&turns.match()->blackPlayer(), black);
    }
    ASSERT_TRUE(c.whitePlayer->setCurrentChoice("Computer"));
    handlePosted();
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(gameMenus.handle(StartNewGame));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(turns.match()->whitePlayer().isHuman());
    EXPECT_EQ(MenuEvents::userCodes(), (std::vector<int>{MenuBack, MenuBack, MenuBack})) << "the panel closes";
}

// "Sounds" off silences the menus' click cue as well as the board's; on again, it is back.
TEST_F(GameMenusTest, SoundsOffSilencesTheMenusCue) {
    start("Human", "Computer");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        EXPECT_TRUE(gameMenus.handle(ToggleSounds));
        EXPECT_EQ(settings().sounds, on);
        MenuEvents::cues().clear();
        ASSERT_TRUE(choices().blackDifficulty->setCurrentChoice(on ? "Expert" : "Beginner"));
        EXPECT_EQ(MenuEvents::cues(), on ? std::vector<std::string>{"click"} : std::vector<std::string>{});
        handlePosted();
    }
}

// "Graphics" says why a chosen size is not applied: a line under its entries, there only while
// the size (in a window, or fullscreen) does not fit the screen, gone again for one that does.
TEST_F(GameMenusTest, TheNoteSaysWhyAChosenSizeDoesNotFitTheScreen) {
    start("Human", "Human");
    gameMenus.setScreen({1920, 1080, false, {{1920, 1080}}});
    TextItem* note = choices().resolutionNote;
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isHidden());  // 800x600 fits
    const struct {
        const char* size;
        bool toggleFullscreen;
        const char* note;  // empty: hidden
    } steps[] = {{"1600x1200", false, "Too large for this 1920x1080 screen"},
                 {"1600x1200", true, "Not a fullscreen mode of this screen"},
                 {"1400x1050", false, ""},  // fullscreen within the screen's mode
                 {"1920x1080", true, ""}};  // a window the screen's own size
    for (const auto& s : steps) {
        SCOPED_TRACE(s.size);
        ASSERT_TRUE(choices().resolution->setCurrentChoice(s.size));
        if (s.toggleFullscreen) choices().fullscreen->activate();
        // The main loop stores what the codes choose before the menus' wiring hears them.
        for (const int code : MenuEvents::userCodes()) {
            if (isSelectResolution(code)) settings().resolution = code - SelectResolution;
            if (code == ToggleFullscreen) settings().fullscreen = !settings().fullscreen;
            (void)gameMenus.handle(code);
        }
        EXPECT_EQ(note->isHidden(), std::string(s.note).empty());
        if (*s.note) {
            EXPECT_EQ(note->label(), s.note);
        }
    }
}

// "Time" starts from the stored choice and sets the clock of the games "Start New Game" starts
// (never the first game's, which is under way behind the menu); a choice is stored at once.
TEST_F(GameMenusTest, TheTimeChosenClocksTheNextNewGames) {
    options().timeChoice = 3;  // "5+0"
    start("Human", "Computer");
    EXPECT_EQ(choices().time->currentChoice(), "5+0");
    EXPECT_FALSE(turns.match()->record().timeControl().timed());
    EXPECT_EQ(turns.timeControl().base, 300000);
    const struct {
        const char* choice;
        std::uint8_t stored;
        Millis base, increment;
    } cases[] = {{"15+10", 5, 900000, 10000}, {"1+0", 1, 60000, 0}, {"None", 0, 0, 0}, {"3+2", 2, 180000, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        ASSERT_TRUE(choices().time->setCurrentChoice(c.choice));
        handlePosted();
        EXPECT_EQ(options().timeChoice, c.stored);
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(gameMenus.handle(StartNewGame));
        ::testing::internal::GetCapturedStdout();
        handlePosted();
        EXPECT_EQ(turns.match()->record().timeControl().base, c.base);
        EXPECT_EQ(turns.match()->record().timeControl().increment, c.increment);
    }
}

// A clock given for the run stands against the stored choice, until another is chosen.
TEST_F(GameMenusTest, AClockGivenForTheRunStandsUntilATimeIsChosen) {
    options().timeChoice = 3;
    turns.setTimeControl({120000, 1000});
    gameMenus.keepTimeControl();
    start("Human", "Computer");
    EXPECT_EQ(turns.timeControl().base, 120000);
    ASSERT_TRUE(choices().time->setCurrentChoice("10+5"));
    handlePosted();
    EXPECT_EQ(turns.timeControl().base, 600000);
    EXPECT_EQ(turns.timeControl().increment, 5000);
}

// Between two people "Offer Draw" asks the other in the panel: "Decline Draw" goes back to the
// board with the refusal said, "Accept Draw" ends the game drawn.
TEST_F(GameMenusTest, ADrawOfferedToAPersonIsAskedInThePanel) {
    GameRecord record;
    record.newGame();
    for (const char* m : {"e2e4", "e7e5"}) {
        const Game& game = record.game();
        const Square from(m[0], m[1] - '0'), to(m[2], m[3] - '0');
        record.play(Move(from, to, game.board().pieceAt(from)));
    }
    turns.continueGame(record);
    start("Human", "Human");
    gameMenus.refreshEntries();
    const Menu* main = menus.menu("Tarn Chess");
    const auto entry = std::find_if(main->items.begin(), main->items.end(),
                                    [](const MenuItem* item) { return item->label() == "Offer Draw"; });
    ASSERT_NE(entry, main->items.end());
    EXPECT_FALSE((*entry)->isHidden());
    EXPECT_TRUE(gameMenus.handle(OfferDraw));
    EXPECT_EQ(menus.history().back(), Confirmation::drawHeading);
    EXPECT_TRUE(gameMenus.handle(DrawDeclined));
    EXPECT_EQ(menus.history().back(), "Tarn Chess");
    EXPECT_EQ(turns.notice(), "Draw declined");
    EXPECT_FALSE(turns.match()->record().isOver());
    EXPECT_TRUE(gameMenus.handle(OfferDraw));
    EXPECT_TRUE(gameMenus.handle(DrawAccepted));
    EXPECT_EQ(turns.match()->record().result(), "1/2-1/2");
    EXPECT_EQ(turns.resultHeading(), "Draw - Agreed");
    gameMenus.refreshEntries();
    EXPECT_TRUE((*entry)->isHidden());
}

}  // namespace
}  // namespace tarn
