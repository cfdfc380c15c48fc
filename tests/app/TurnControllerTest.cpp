// The turn cycle without a window: real think threads with stand-in players whose moves the
// test scripts (and holds, to catch a think in the middle), MoveReady handed back by the test
// as the main loop would, and the notice of each change with the keeper following it into a
// folder of the test's own. Refused moves, stale MoveReady after a new game or a take back,
// the end of a game and its result a second later, resignation, repeated games and strengths.
#include "app/TurnController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/Settings.h"
#include "players/PlayerFactory.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"
#include "tests/support/TempFolder.h"

using namespace tarn;
using namespace std::chrono_literals;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The move from `m` in coordinates ("e2e4"), whether legal or not.
Move coordinates(const Game& game, const char* m) {
    const Square from(m[0], m[1] - '0'), to(m[2], m[3] - '0');
    return Move(from, to, game.board().pieceAt(from));
}

// A player, person or computer, that plays the moves it is handed with setMove, one per think
// and in order, even before its think has begun. A held player's think waits until it is let
// go or stopped, like a long search.
class StandIn : public ChessPlayer {
public:
    explicit StandIn(bool person, std::int32_t strength = 2)
        : ChessPlayer(/*promotionChooser=*/person, /*trustedMoves=*/false), person_(person), strength_(strength) {}

    void setMove(const Move& move) override {
        {
            std::lock_guard lock(mutex_);
            script_.push_back(move);
        }
        waitingThink_.notify_all();
    }
    void hold(bool held) {
        {
            std::lock_guard lock(mutex_);
            held_ = held;
        }
        waitingThink_.notify_all();
    }
    int thinks() const {
        std::lock_guard lock(mutex_);
        return thinks_;
    }
    // Waits until its think has begun `n` times.
    bool awaitThinks(int n) {
        std::unique_lock lock(mutex_);
        return began_.wait_for(lock, 10s, [&] { return thinks_ >= n; });
    }

    void chooseMove(const Game&) override {
        std::unique_lock lock(mutex_);
        ++thinks_;
        began_.notify_all();
        waitingThink_.wait(lock, [&] { return stop_.load() || (!held_ && !script_.empty()); });
        if (stop_) {
            heldMove_ = Move();
            return;
        }
        heldMove_ = script_.front();
        script_.pop_front();
    }
    bool isHuman() const override { return person_; }
    PlayerKind kind() const override { return person_ ? PlayerKind::Human : PlayerKind::Computer; }
    std::int32_t strength() const override { return person_ ? 0 : strength_.load(); }
    void setStrength(std::int32_t strength) override { strength_ = strength; }

private:
    bool person_;
    std::atomic<std::int32_t> strength_;
    std::deque<Move> script_;
    bool held_ = false;
    int thinks_ = 0;
    std::condition_variable began_;
};

// The MoveReady events the think threads post, in order, as SDL's queue would hold them.
class Posts {
public:
    void post() {
        {
            std::lock_guard lock(mutex_);
            ++count_;
        }
        posted_.notify_all();
    }
    // Waits for the next one and takes it; false if none comes within `wait`.
    bool take(std::chrono::milliseconds wait = 10s) {
        std::unique_lock lock(mutex_);
        if (!posted_.wait_for(lock, wait, [&] { return count_ > 0; })) return false;
        --count_;
        return true;
    }
    // Waits until one is queued, without taking it.
    bool await(std::chrono::milliseconds wait = 10s) {
        std::unique_lock lock(mutex_);
        return posted_.wait_for(lock, wait, [&] { return count_ > 0; });
    }
    int queued() const {
        std::lock_guard lock(mutex_);
        return count_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    int count_ = 0;
};

std::uint32_t fakeNow = 0;
std::uint32_t fakeClock() { return fakeNow; }

class TurnControllerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
    void SetUp() override {
        settings() = Settings{};
        ::testing::internal::CaptureStdout();  // the move log
        Tween::setClock(fakeClock);
        turns.keeper() = GameKeeper(archive, unfinished);
        turns.setComputerMovePace(0);
        turns.listen([this](const GameChange& change) {
            notices.push_back(change.kind);
            if (change.kind == GameChange::Played) {
                EXPECT_EQ(*change.before->board().pieceAt(change.move.from), *change.move.piece);
                // The keeper, first to hear, has saved the game with this move already.
                if (!turns.match()->record().isOver()) {
                    EXPECT_EQ(savedMoves(), turns.match()->record().moves().size());
                }
            }
        });
    }
    // The moves of the game in progress as the keeper saved it.
    std::size_t savedMoves() const {
        const PgnReading reading = readPgn(contents(unfinished));
        return reading.ok() && reading.games.size() == 1 ? reading.games[0].record().moves().size() : 0;
    }
    void TearDown() override {
        turns.stopThinking();
        Tween::setClock(nullptr);
        ::testing::internal::GetCapturedStdout();
    }
    // Two stand-ins play the first game; the think of the side to move starts.
    void begin(bool whitePerson, bool blackPerson) {
        auto w = std::make_unique<StandIn>(whitePerson);
        auto b = std::make_unique<StandIn>(blackPerson);
        white = w.get();
        black = b.get();
        turns.setMatch(std::make_unique<Match>(std::move(w), std::move(b)));
        turns.setUpFirstGame();
        turns.startThinking();
    }
    // Hands the next MoveReady to the controller, as the main loop does.
    bool deliver() {
        if (!posts.take()) return false;
        turns.onMoveReady();
        return true;
    }
    // Hands the side to move `m`, in coordinates.
    void handOver(const char* m) {
        turns.match()->currentPlayer().setMove(coordinates(turns.match()->game(), m));
    }
    // Plays these moves, each by the side to move, and hands each MoveReady back.
    void play(std::initializer_list<const char*> moves) {
        for (const char* m : moves) {
            SCOPED_TRACE(m);
            const std::size_t before = turns.match()->record().moves().size();
            handOver(m);
            ASSERT_TRUE(deliver());
            ASSERT_EQ(turns.match()->record().moves().size(), before + 1);
        }
    }
    std::size_t count(GameChange::Kind kind) const { return std::count(notices.begin(), notices.end(), kind); }

    test::TempFolder folder;
    std::string archive = folder.file("games.pgn");
    std::string unfinished = folder.file("unfinished.pgn");
    Posts posts;  // outlives the controller's threads
    TurnController turns{[this](ChessPlayer&) { posts.post(); }};
    StandIn* white = nullptr;
    StandIn* black = nullptr;
    std::vector<GameChange::Kind> notices;
};

TEST_F(TurnControllerTest, MovesArriveTurnByTurnAndEachIsNoticedAndSaved) {
    begin(false, false);
    ASSERT_TRUE(turns.thinking());
    const std::vector<const char*> moves = {"e2e4", "e7e5", "g1f3", "b8c6"};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(moves[i]);
        const std::uint32_t serial = turns.thinkSerial();
        play({moves[i]});
        EXPECT_EQ(turns.match()->record().moves().size(), i + 1) << "one ply per MoveReady";
        EXPECT_EQ(turns.thinkSerial(), serial + 1) << "the next side's think";
        EXPECT_TRUE(turns.thinking());
    }
    EXPECT_EQ(count(GameChange::Played), moves.size());
    EXPECT_EQ(notices.front(), GameChange::Started);
    EXPECT_NE(contents(unfinished).find("1. e4 e5 2. Nf3 Nc6 *"), std::string::npos) << contents(unfinished);
    EXPECT_EQ(posts.queued(), 0);
}

TEST_F(TurnControllerTest, ARefusedMoveAsksTheSamePlayerAgain) {
    begin(true, true);
    const std::uint32_t serial = turns.thinkSerial();
    handOver("e2e5");
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(turns.match()->game().whiteToMove());
    EXPECT_TRUE(turns.match()->record().moves().empty());
    EXPECT_EQ(count(GameChange::Played), 0u) << "nothing changed, nothing noticed";
    EXPECT_EQ(turns.thinkSerial(), serial + 1);
    EXPECT_TRUE(turns.personsTurn());
    play({"e2e4"});
    EXPECT_FALSE(turns.match()->game().whiteToMove());
    EXPECT_EQ(white->thinks(), 2);
}

// A move posted but not yet handed back when the game is changed under it, or a search still
// running: none of it reaches the game that follows.
TEST_F(TurnControllerTest, AMoveReadyFromAStoppedThinkIsIgnored) {
    const struct {
        const char* name;
        bool posted;   // its move posted before the change, else its think still running
        bool newGame;  // else a take back
    } cases[] = {
        {"new game, move posted", true, true},
        {"new game, think running", false, true},
        {"take back, move posted", true, false},
        {"take back, think running", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().whitePlayer = settings().blackPlayer = 2;
        turns.setNextKind(White, "Human");
        turns.setNextKind(Black, "Human");
        notices.clear();
        begin(true, false);
        play({"e2e4"});
        if (c.posted) {
            handOver("e7e5");
            ASSERT_TRUE(posts.await());
        } else {
            black->hold(true);
            handOver("e7e5");
            ASSERT_TRUE(black->awaitThinks(1));
        }
        if (c.newGame) {
            turns.startNewGame();
            EXPECT_EQ(std::vector<GameChange::Kind>(notices.end() - 2, notices.end()),
                      (std::vector<GameChange::Kind>{GameChange::Leaving, GameChange::Started}));
        } else {
            ASSERT_TRUE(turns.canTakeBack());
            turns.takeBack();
            EXPECT_EQ(notices.back(), GameChange::TakenBack);
        }
        EXPECT_TRUE(turns.match()->record().moves().empty());
        EXPECT_TRUE(turns.personsTurn());
        if (c.posted) {
            ASSERT_TRUE(posts.take(0ms));
            turns.onMoveReady();  // the stale event, handed back late
        }
        EXPECT_TRUE(turns.match()->record().moves().empty());
        EXPECT_TRUE(turns.thinking()) << "the person's turn goes on";
        EXPECT_EQ(count(GameChange::Played), 1u);
        EXPECT_EQ(posts.queued(), 0);
        turns.stopThinking();
    }
}

// The game ends: no more turns, the heading is decided, and only a second later (update,
// before a frame) the notice that its result is to be shown, once. A take back reopens it.
TEST_F(TurnControllerTest, TheResultShowsASecondAfterTheLastMoveAndATakeBackReopensTheGame) {
    begin(true, true);
    testing::internal::CaptureStderr();
    play({"f2f3", "e7e5", "g2g4", "d8h4"});  // fool's mate
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Game over: Checkmate - Black Wins\n");
    EXPECT_FALSE(turns.thinking());
    EXPECT_EQ(turns.resultHeading(), "Checkmate - Black Wins");
    EXPECT_TRUE(turns.resultPending());
    EXPECT_FALSE(turns.resultSettled());
    EXPECT_NE(contents(archive).find("[Result \"0-1\"]"), std::string::npos) << "filed as it ended";
    turns.startThinking();
    EXPECT_FALSE(turns.thinking()) << "no turn in a game that is over";

    fakeNow += 999;
    turns.update();
    EXPECT_EQ(count(GameChange::ShowResult), 0u);
    fakeNow += 1;
    turns.update();
    turns.update();
    EXPECT_EQ(count(GameChange::ShowResult), 1u);
    EXPECT_FALSE(turns.resultPending());
    EXPECT_TRUE(turns.resultSettled());

    ASSERT_TRUE(turns.canTakeBack());
    turns.takeBack();
    EXPECT_EQ(turns.match()->record().moves().size(), 3u) << "between people, one move";
    EXPECT_TRUE(turns.resultHeading().empty());
    EXPECT_FALSE(turns.resultPending());
    EXPECT_TRUE(turns.thinking());
    EXPECT_FALSE(turns.match()->game().whiteToMove());
}

// Resigning is for a person to move against the computer once a move has been made; the game
// ends at once, is filed, and is not taken back.
TEST_F(TurnControllerTest, APersonResignsAgainstTheComputerOnceAMoveIsMade) {
    begin(true, false);
    EXPECT_FALSE(turns.canResign()) << "no move made";
    play({"d2d4"});
    EXPECT_FALSE(turns.canResign()) << "the computer is to move";
    turns.resign();
    EXPECT_FALSE(turns.match()->record().isOver());
    play({"d7d5"});
    ASSERT_TRUE(turns.canResign());
    testing::internal::CaptureStderr();
    turns.resign();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Game over: White Resigns\n");
    EXPECT_EQ(notices.back(), GameChange::Resigned);
    EXPECT_EQ(turns.match()->record().result(), "0-1");
    EXPECT_FALSE(turns.thinking());
    EXPECT_FALSE(turns.resultPending()) << "shown at once, not after a pause";
    EXPECT_FALSE(turns.canTakeBack());
    turns.takeBack();
    EXPECT_EQ(turns.match()->record().moves().size(), 2u);
    const std::string text = contents(archive);
    EXPECT_NE(text.find("[Termination \"resigned\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("1. d4 d5"), std::string::npos) << text;

    // Two people: neither resigns.
    turns.setNextKind(White, "Human");
    turns.setNextKind(Black, "Human");
    turns.startNewGame();
    play({"e2e4", "e7e5"});
    EXPECT_FALSE(turns.canResign());
}

// A continued game waits for its first turn until told; "Repeat Game" starts again from where
// it began, "Start New Game" from the usual position, each with the next kinds at the stored
// strengths.
TEST_F(TurnControllerTest, RepeatGameStartsFromWhereTheGameBeganAndNewGamesTakeTheStoredStrengths) {
    const char* fen = "4k3/8/8/8/8/8/4P3/4K3 w - - 3 40";
    PgnGame fromFen;
    std::string error;
    ASSERT_TRUE(pgnGameFromFen(fen, fromFen, error)) << error;
    turns.continueGame(fromFen.record());
    auto w = std::make_unique<StandIn>(true);
    white = w.get();
    turns.setMatch(std::make_unique<Match>(std::move(w), std::make_unique<StandIn>(true)));
    turns.setUpFirstGame();
    ASSERT_TRUE(turns.firstTurnWaits());
    EXPECT_FALSE(turns.thinking());
    turns.startWaitingTurn();
    EXPECT_FALSE(turns.firstTurnWaits());
    ASSERT_TRUE(turns.thinking());
    EXPECT_TRUE(turns.match()->record().fromPosition());

    turns.setNextKind(White, "Human");
    turns.setNextKind(Black, "Human");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        play({"e2e4"});  // by a stand-in, then by the person of the repeated game
        ASSERT_EQ(turns.match()->record().moves().size(), 1u);
        turns.startNewGame(/*repeat=*/true);
        EXPECT_EQ(turns.match()->record().startFen(), fen);
        EXPECT_TRUE(turns.match()->record().moves().empty());
        EXPECT_TRUE(turns.thinking());
    }
    // The next kinds at the stored strengths; the strength chosen reaches the running game's computer.
    settings().whiteStrength = 3;
    settings().blackStrength = 1;
    turns.setNextKind(White, "Human");
    turns.setNextKind(Black, "Computer");
    turns.startNewGame();
    EXPECT_FALSE(turns.match()->record().fromPosition());
    EXPECT_EQ(turns.match()->whitePlayer().kind(), PlayerKind::Human);
    EXPECT_EQ(turns.match()->blackPlayer().kind(), PlayerKind::Computer);
    EXPECT_EQ(turns.match()->blackPlayer().strength(), 1);
    turns.setStrength(Black, 4);
    EXPECT_EQ(turns.match()->blackPlayer().strength(), 4);
    EXPECT_TRUE(turns.personsTurn());
}

// Two real computers at "Beginner" play a whole game: each MoveReady brings one move, no think
// outlives the game, and the heading, said on standard error too, names the way it ended.
TEST_F(TurnControllerTest, TwoBeginnersPlayAGameToItsEnd) {
    turns.setMatch(std::make_unique<Match>(makePlayer("Computer", 1), makePlayer("Computer", 1)));
    turns.setUpFirstGame();
    turns.startThinking();
    testing::internal::CaptureStderr();
    while (turns.thinking()) {
        const std::size_t before = turns.match()->record().moves().size();
        ASSERT_TRUE(deliver());
        ASSERT_EQ(turns.match()->record().moves().size(), before + 1) << "a computer's move is never refused";
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const GameEnd end = turns.match()->game().ending();
    ASSERT_NE(end, GameEnd::None);
    const struct {
        GameEnd end;
        const char* heading;
    } headings[] = {
        {GameEnd::WhiteWins, "Checkmate - White Wins"},
        {GameEnd::BlackWins, "Checkmate - Black Wins"},
        {GameEnd::Stalemate, "Stalemate"},
        {GameEnd::InsufficientMaterial, "Draw - Insufficient Material"},
        {GameEnd::FiftyMoveRule, "Draw - Fifty-Move Rule"},
        {GameEnd::Repetition, "Draw - Threefold Repetition"},
    };
    for (const auto& h : headings) {
        if (h.end != end) continue;
        EXPECT_EQ(turns.resultHeading(), h.heading);
        EXPECT_EQ(said, std::string("Game over: ") + h.heading + "\n");
    }
    EXPECT_TRUE(turns.resultPending());
    EXPECT_EQ(count(GameChange::Played), turns.match()->record().moves().size());
    EXPECT_FALSE(posts.await(50ms)) << "nothing more is posted after the end";
    EXPECT_NE(contents(archive).find("[Result \"" + turns.match()->record().result() + "\"]"), std::string::npos);
}

// Draw offers: the computer weighs one at its own strength on a thread of its own and accepts
// when it is not better (its answer handed back as the main loop would); between two people
// the other answers. An agreed draw ends the game as 1/2-1/2, filed with how it ended, and is
// not taken back; a refusal is said until the game changes.
TEST_F(TurnControllerTest, ADrawOfferIsAnsweredByTheComputerOrTheOtherPerson) {
    std::atomic<std::uintptr_t> answered{0};
    turns.setDrawAnswerPost([&](std::uintptr_t serial) { answered = serial; });
    struct Case {
        const char* what;
        const char* fen;
        const char* moves[2];  // the person's (White's) move and the computer's reply
        bool accepted;
    };
    const Case cases[] = {
        {"dead equal", "4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", {"e1d1", "e8d8"}, true},
        {"lost for the one who offers", "qq2k3/8/8/8/8/8/8/4K3 w - - 0 1", {"e1e2", "a8a7"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PgnGame start;
        std::string error;
        ASSERT_TRUE(pgnGameFromFen(c.fen, start, error)) << error;
        turns.stopThinking();
        auto w = std::make_unique<StandIn>(true);
        auto b = std::make_unique<StandIn>(false);
        white = w.get();
        turns.setMatch(std::make_unique<Match>(std::move(w), std::move(b)));
        turns.continueGame(start.record());
        turns.setUpFirstGame();
        turns.startWaitingTurn();
        EXPECT_FALSE(turns.canOfferDraw()) << "no move made";
        play({c.moves[0], c.moves[1]});
        ASSERT_TRUE(turns.canOfferDraw());
        EXPECT_FALSE(turns.drawOfferToPerson());
        answered = 0;
        turns.offerDraw();
        EXPECT_FALSE(turns.canOfferDraw()) << "one offer at a time";
        for (int i = 0; i < 1000 && !answered; ++i) std::this_thread::sleep_for(10ms);
        ASSERT_NE(answered.load(), 0u);
        testing::internal::CaptureStderr();
        turns.takeDrawAnswer(answered);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(turns.match()->record().isOver(), c.accepted) << said;
        if (c.accepted) {
            EXPECT_EQ(turns.resultHeading(), "Draw - Agreed");
            EXPECT_EQ(turns.match()->record().result(), "1/2-1/2");
            EXPECT_EQ(notices.back(), GameChange::DrawAgreed);
            EXPECT_FALSE(turns.thinking());
            EXPECT_FALSE(turns.canTakeBack());
            const std::string filed = contents(archive);
            EXPECT_NE(filed.find("[Result \"1/2-1/2\"]"), std::string::npos) << filed;
            EXPECT_NE(filed.find("[Termination \"draw agreed\"]"), std::string::npos) << filed;
        } else {
            EXPECT_EQ(turns.notice(), "Draw declined");
            EXPECT_TRUE(turns.personsTurn()) << "the game goes on";
            play({"e2e1"});
            EXPECT_EQ(turns.notice(), "") << "said until the game changes";
        }
    }
    // Two people: the other answers in the window; a stale answer changes nothing.
    turns.setNextKind(White, "Human");
    turns.setNextKind(Black, "Human");
    turns.startNewGame();
    play({"e2e4", "e7e5"});
    ASSERT_TRUE(turns.canOfferDraw());
    EXPECT_TRUE(turns.drawOfferToPerson());
    turns.takeDrawAnswer(answered);
    EXPECT_FALSE(turns.match()->record().isOver());
    testing::internal::CaptureStderr();
    turns.acceptDraw();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Game over: Draw - Agreed\n");
    EXPECT_EQ(turns.match()->record().result(), "1/2-1/2");
    EXPECT_EQ(count(GameChange::DrawAgreed), 2u);
}

// Two computers' game paused: a move chosen waits (whether its MoveReady came before the pause
// or not), "Paused" is said, and resume plays it; the pace steps between 0.25 s and 4 s.
TEST_F(TurnControllerTest, APausedComputersGameMakesNoMoveUntilResumed) {
    begin(true, false);
    EXPECT_FALSE(turns.canPause()) << "a person plays";
    turns.stopThinking();
    begin(false, false);
    ASSERT_TRUE(turns.canPause());
    ASSERT_TRUE(white->awaitThinks(1));
    turns.pause();
    EXPECT_EQ(turns.notice(), "Paused");
    handOver("e2e4");
    EXPECT_FALSE(posts.await(300ms)) << "chosen, but held back";
    turns.resume();
    EXPECT_EQ(turns.notice(), "");
    ASSERT_TRUE(deliver());
    // A MoveReady posted just before the pause waits for the resume.
    handOver("e7e5");
    ASSERT_TRUE(posts.await());
    turns.pause();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(turns.match()->record().moves().size(), 1u);
    turns.resume();
    EXPECT_EQ(turns.match()->record().moves().size(), 2u);

    const struct {
        int direction;
        std::uint32_t pace;
        const char* notice;
    } steps[] = {{+1, 2000, "One move every 2 s"}, {+1, 4000, "One move every 4 s"}, {+1, 4000, "One move every 4 s"},
                 {-1, 2000, nullptr},   {-1, 1000, nullptr}, {-1, 500, nullptr},
                 {-1, 250, "One move every 0.25 s"}, {-1, 250, nullptr}};
    turns.setComputerMovePace(1000);
    for (const auto& step : steps) {
        turns.stepPace(step.direction);
        EXPECT_EQ(turns.computerMovePace(), step.pace);
        if (step.notice) {
            EXPECT_EQ(turns.notice(), step.notice);
        }
    }
    turns.setComputerMovePace(0);
}

// Timed games on a clock of the test's own: the side to move's clock runs from its turn, a
// move presses it at the instant it was chosen (the time until it is played runs on neither
// clock), a flag ends the game on the first update at or past its instant, with the flag
// rule's result, and the clocks stand while paused and come back with a continued game.
std::atomic<Millis> clockNow{0};

class TimedTurnsTest : public TurnControllerTest {
protected:
    void SetUp() override {
        TurnControllerTest::SetUp();
        clockNow = 1000;
        turns.setClockSource([] { return clockNow.load(); });
        turns.setTimeControl({60000, 2000});
    }
    // Continues `record` with two stand-ins, people unless said otherwise.
    void resume(const GameRecord& record, bool whitePerson = true, bool blackPerson = true) {
        turns.stopThinking();  // the players of a game still under way go with it
        auto w = std::make_unique<StandIn>(whitePerson);
        auto b = std::make_unique<StandIn>(blackPerson);
        white = w.get();
        black = b.get();
        turns.setMatch(std::make_unique<Match>(std::move(w), std::move(b)));
        turns.continueGame(record);
        turns.setUpFirstGame();
        turns.startWaitingTurn();
    }
};

TEST_F(TimedTurnsTest, TheSideToMovesClockRunsAndAMovePressesIt) {
    begin(true, false);
    EXPECT_EQ(turns.clock().clock().running(), White) << "White's clock runs from the start";
    clockNow = 6000;
    EXPECT_EQ(turns.clock().remaining(White), 55000);
    play({"e2e4"});
    EXPECT_EQ(turns.match()->record().clocks().back(), 57000) << "5 s used, 2 s added";
    ASSERT_TRUE(black->thinkTime());
    EXPECT_EQ(black->thinkTime()->own, 60000);
    EXPECT_EQ(black->thinkTime()->opponent, 57000);
    EXPECT_EQ(black->thinkTime()->increment, 2000);
    // Black chooses at 10 s; its move is played 3 s later (the computers' pace).
    clockNow = 10000;
    handOver("e7e5");
    ASSERT_TRUE(posts.await());
    clockNow = 13000;
    ASSERT_TRUE(deliver());
    EXPECT_EQ(turns.match()->record().clocks().back(), 58000);
    EXPECT_EQ(turns.clock().remaining(White), 57000) << "White's clock runs from the move's arrival";
    EXPECT_EQ(white->thinkTime()->own, 57000);
    const std::string saved = contents(unfinished);
    EXPECT_NE(saved.find("[TimeControl \"60+2\"]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("1. e4 { [%clk 0:00:57] } 1... e5 { [%clk 0:00:58] } *"), std::string::npos) << saved;
}

TEST_F(TimedTurnsTest, AFlagEndsTheGameOnTheFrameItFalls) {
    begin(true, true);
    play({"e2e4"});  // at 1 s: White 62 s; Black's 60 s run out at 61 s
    clockNow = 61000 - 1;
    turns.update();
    EXPECT_FALSE(turns.match()->record().isOver());
    EXPECT_EQ(turns.clock().remaining(Black), 1);
    clockNow = 61000;
    turns.update();
    ASSERT_TRUE(turns.match()->record().isOver());
    EXPECT_EQ(turns.resultHeading(), "White Wins On Time");
    EXPECT_EQ(turns.match()->record().result(), "1-0");
    EXPECT_FALSE(turns.thinking());
    EXPECT_FALSE(turns.canTakeBack());
    EXPECT_EQ(count(GameChange::TimedOut), 1u);
    const std::string filed = contents(archive);
    EXPECT_NE(filed.find("[Termination \"time forfeit\"]"), std::string::npos) << filed;
    EXPECT_NE(filed.find("[Result \"1-0\"]"), std::string::npos) << filed;
    // Later frames change nothing.
    clockNow = 500000;
    turns.update();
    EXPECT_EQ(count(GameChange::TimedOut), 1u);
}

TEST_F(TimedTurnsTest, AMoveChosenTooLateLosesOnTime) {
    begin(true, true);
    clockNow = 1000 + 60000;  // White's time is up as it hands over its move, before any frame
    handOver("e2e4");
    ASSERT_TRUE(deliver());
    EXPECT_TRUE(turns.match()->record().moves().empty()) << "the move is not played";
    EXPECT_EQ(turns.resultHeading(), "Black Wins On Time");
    EXPECT_EQ(turns.match()->record().result(), "0-1");
}

TEST_F(TimedTurnsTest, TimeoutAgainstALoneKingIsADraw) {
    struct Case {
        const char* fen;
        const char* heading;
        const char* result;
    };
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/Q3K3 w - - 0 1", "Draw - Timeout Vs Insufficient Material", "1/2-1/2"},
        {"4k3/8/8/8/8/8/8/Q3K3 b - - 0 1", "White Wins On Time", "1-0"},
        {"4kn2/8/8/8/8/8/8/Q3K3 w - - 0 1", "Black Wins On Time", "0-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        PgnGame start;
        std::string error;
        ASSERT_TRUE(pgnGameFromFen(c.fen, start, error)) << error;
        GameRecord record = start.record();
        record.setTimeControl({30000, 0});
        clockNow = 1000;
        resume(record);
        clockNow = 31000;
        turns.update();
        EXPECT_EQ(turns.resultHeading(), c.heading);
        EXPECT_EQ(turns.match()->record().result(), c.result);
    }
}

// A paused computers' game: the clocks stand from the pause, or from the instant a move was
// chosen before it, and the move counts as chosen at the resume.
TEST_F(TimedTurnsTest, APausedGamesClocksStand) {
    begin(false, false);
    ASSERT_TRUE(white->awaitThinks(1));
    clockNow = 5000;
    turns.pause();
    clockNow = 20000;
    EXPECT_EQ(turns.clock().remaining(White), 56000);
    EXPECT_FALSE(turns.untilFlag()) << "no flag falls while paused";
    turns.update();
    handOver("e2e4");
    EXPECT_FALSE(posts.await(200ms));
    clockNow = 30000;
    turns.resume();
    ASSERT_TRUE(deliver());
    EXPECT_EQ(turns.match()->record().clocks().back(), 58000) << "4 s used before the pause, 2 s added";
    // Chosen at 32 s, paused at 35 s: Black's clock stands at the choice.
    clockNow = 32000;
    handOver("e7e5");
    ASSERT_TRUE(posts.await());
    clockNow = 35000;
    turns.pause();
    ASSERT_TRUE(deliver());
    clockNow = 90000;
    turns.resume();
    EXPECT_EQ(turns.match()->record().clocks().back(), 60000) << "2 s used, 2 s added";
}

// A person's clock below 10 s sounds once a game; the main loop is told when to look.
TEST_F(TimedTurnsTest, ALowClockIsNoticedOnce) {
    turns.setTimeControl({15000, 0});
    begin(true, true);
    EXPECT_EQ(turns.untilClockDue(), 5001);
    clockNow = 6000;
    turns.update();
    EXPECT_EQ(count(GameChange::LowClock), 0u);
    clockNow = 6001;
    turns.update();
    EXPECT_EQ(count(GameChange::LowClock), 1u);
    EXPECT_EQ(turns.untilClockDue(), turns.untilFlag());
    clockNow = 8000;
    turns.update();
    EXPECT_EQ(count(GameChange::LowClock), 1u);
}

TEST_F(TimedTurnsTest, ClocksStandWhilePausedAndComeBackWithTheGame) {
    begin(true, true);
    play({"e2e4"});
    clockNow = 5000;  // Black has used 4 s
    turns.pauseClock();
    clockNow = 900000;  // a change of video mode far longer than any clock
    turns.update();
    EXPECT_FALSE(turns.match()->record().isOver());
    turns.resumeClock();
    EXPECT_EQ(turns.clock().remaining(Black), 56000);
    clockNow = 901000;
    play({"e7e5"});
    EXPECT_EQ(turns.match()->record().clocks().back(), 57000);
    // The game comes back (as after a crash) with both clocks as they stood after the last move.
    const PgnReading reading = readPgn(contents(unfinished));
    ASSERT_TRUE(reading.ok()) << reading.error;
    turns.stopThinking();
    clockNow = 2000000;
    resume(reading.games[0].record());
    EXPECT_EQ(turns.clock().remaining(White), 62000);
    EXPECT_EQ(turns.clock().remaining(Black), 57000);
    EXPECT_EQ(turns.clock().clock().running(), White);
}

}  // namespace
