// The turn cycle of the game: the Match, a think thread per turn on which the side to move
// chooses (its MoveReady brings the move back to the main thread, where the Match plays it),
// the GameKeeper that keeps every game on disk, the hint's search, take back, new and
// repeated games, resignation and the end of a game with its one-second pause before the
// result shows. ChessApp wires it to the window: it hands it the MoveReady and menu events,
// steps it with update() before each frame, and shows what it decides.
//
// One notice says that the game changed (GameChange, to every listener in the order they
// were added): the keeper, added first, saves the game from it; the application follows it
// with the move list, the pieces and the menus. Nothing else saves or redraws a game.
//
// Threads: everything here runs on the main thread except the think thread's body, which
// copies the game and calls chooseMove of the player to move, and setUpFirstGame, which the
// load thread calls before the main thread uses the controller. The Match changes only while
// no think thread runs.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/DrawOfferSearch.h"
#include "app/GameClock.h"
#include "app/GameKeeper.h"
#include "app/HintSearch.h"
#include "app/Match.h"
#include "render/Tween.h"
#include "rules/GameRecord.h"

namespace tarn {

// What happened to the game, as the notice tells it.
struct GameChange {
    enum Kind {
        Leaving,     // the game (still with its players and moves) is left for a new one
        Started,     // a game is set up: a new one, the first of the run, or one continued from a record
        Played,      // a move was played: `before` is the game before it, `move` the move
        TakenBack,   // moves were taken back
        Resigned,    // the side that was to move gave the game up
        TimedOut,    // the flag of the side to move fell: the game is over on time
        DrawAgreed,  // both sides agreed to a draw: the game is over
        LowClock,    // a person's clock, running, has fallen below lowClockMs (once a game a side)
        ShowResult,  // the game ended (by a rule) a second ago: its result is to be shown now
    };
    GameChange(Kind what) : kind(what) {}  // not explicit: most notices are their kind alone
    Kind kind;
    const Game* before = nullptr;  // Played only
    Move move;                     // Played only
    bool continued = false;        // Started: from a record rather than afresh
};

class TurnController {
public:
    using Listener = std::function<void(const GameChange&)>;
    // Called on the think thread once its player has chosen; the application posts MoveReady
    // with the player, which brings it to onMoveReady on the main thread.
    using MoveReadyPost = std::function<void(ChessPlayer&)>;

    // A computer's move is played no sooner than this many milliseconds after the move before
    // it (or the start of its turn), so that a game between two computers can be watched; the
    // search itself is not held back.
    static constexpr std::uint32_t computerMovePaceMs = 1000;
    // The paces a game between two computers can be watched at, slowest last (stepPace).
    static constexpr std::uint32_t paceSteps[] = {250, 500, 1000, 2000, 4000};
    // A person's clock below this sounds its warning, once a game for each side.
    static constexpr Millis lowClockMs = 10000;

    explicit TurnController(MoveReadyPost post = {});
    TurnController(const TurnController&) = delete;
    TurnController& operator=(const TurnController&) = delete;
    // Stops any think and hint search: no thread outlives the players or this object.
    ~TurnController();

    // Takes the Match made at start-up, with its players and game.
    void setMatch(std::unique_ptr<Match> match) { match_ = std::move(match); }
    Match* match() { return match_.get(); }
    const Match* match() const { return match_.get(); }
    GameKeeper& keeper() { return keeper_; }
    const GameKeeper& keeper() const { return keeper_; }
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

    // Set before the first game is set up: it continues this record (a restored game, or one
    // from --fen or --pgn) instead of starting afresh; `strengths` are its moves'
    // (Match::setRecord). Its first turn then waits for startWaitingTurn.
    void continueGame(const GameRecord& record, std::vector<std::int32_t> strengths = {});
    // The first game of the run, fresh or continued (the load thread); a continued game that
    // is over as it comes starts the pause before its result shows.
    void setUpFirstGame();
    // A continued game's first turn waits (for the menus to close, in the game).
    bool firstTurnWaits() const { return firstTurnWaits_; }
    // Starts that turn now, unless one runs.
    void startWaitingTurn();

    // A think thread for the side to move, unless one runs or the game is over. With no
    // thread to be had, standard error says so and no turn runs until the next start.
    void startThinking();
    // Ends a running think without using its move; returns once its thread has ended.
    void stopThinking();
    bool thinking() const { return thinkThread_ != nullptr; }
    // A person's turn runs: the board and the keys take moves.
    bool personsTurn() const { return thinking() && match_ && match_->currentPlayer().isHuman(); }
    // Every think gets a serial, one more than the last.
    std::uint32_t thinkSerial() const { return thinkSerial_; }
    // MoveReady: the current think's move is played, or refused (the same player is then asked
    // again); then the next turn, or the pause before the result. A MoveReady from a think that
    // was stopped is ignored.
    void onMoveReady();
    void setComputerMovePace(std::uint32_t ms) { computerMovePace_ = ms; }
    std::uint32_t computerMovePace() const { return computerMovePace_; }
    // The next pace of paceSteps, slower (+1) or faster (-1), from the next think on; a
    // notice says it.
    void stepPace(int direction);

    // Two computers play a game that goes on: it can be paused.
    bool canPause() const;
    // A paused game makes no move: a think may end meanwhile, but its move waits for resume.
    // The clocks stand while it is paused.
    void pause();
    void resume();
    bool paused() const { return paused_; }

    // The kinds of the next new game's players ("Human", "Computer", "Engine").
    const std::string& nextKind(Colour side) const { return side == White ? whiteKind_ : blackKind_; }
    void setNextKind(Colour side, std::string kind) { (side == White ? whiteKind_ : blackKind_) = std::move(kind); }
    // The strength of the running game's player of that side, at once, even in its think.
    void setStrength(Colour side, std::int32_t strength);

    // A new game with the next kinds at the stored strengths; `repeat` ("Repeat Game") starts
    // it from the position the game just played started from (a game from --fen or --pgn, or
    // one repeated from it), where "Start New Game" always starts from the usual one. The game
    // left is filed first.
    void startNewGame(bool repeat = false);
    // Takes back the last move of a person: against the computer its reply too. A running
    // think is stopped first and its move never arrives; an ended game goes on again.
    void takeBack();
    // Not after a resignation or a loss on time.
    bool canTakeBack() const;
    // The person to move gives the game up against the computer, once a move has been made.
    void resign();
    bool canResign() const;
    // A person to move may offer a draw once a move has been made, in a game that goes on,
    // while no earlier offer is being weighed.
    bool canOfferDraw() const;
    // The other side is a person: it answers in the window (acceptDraw or declineDraw).
    bool drawOfferToPerson() const;
    // Against the computer: it weighs the offer at its strength on a thread of its own
    // (DrawOfferSearch); DrawAnswered brings its answer to takeDrawAnswer. A move, a take back
    // or a new game withdraws the offer.
    void offerDraw();
    bool weighingDraw() const { return drawOffer_.running(); }
    // Tests: the computer's answer is handed here instead of posted as DrawAnswered.
    void setDrawAnswerPost(DrawOfferSearch::AnswerPost post) { drawOffer_.setAnswerPost(std::move(post)); }
    void takeDrawAnswer(std::uintptr_t serial);
    // Both sides agreed: the game ends drawn ("Draw - Agreed", 1/2-1/2).
    void acceptDraw();
    // The offer was declined: a notice says so until the game changes.
    void declineDraw();
    // A person is to move in a game that goes on.
    bool personToMove() const;

    // The clock of the games started from here on ("None": untimed); a game continued from a
    // record keeps its own.
    void setTimeControl(TimeControl control) { timeControl_ = control; }
    TimeControl timeControl() const { return timeControl_; }
    // The clocks of the game in progress: the side to move's runs with its turn (a person's
    // while the menus are open too), a move presses it, and a flag that falls ends the game
    // on the next update.
    const GameClock& clock() const { return clock_; }
    // The time the clocks read (tests give one of their own); set before the first game.
    void setClockSource(GameClock::TimeSource now) { clock_ = GameClock(std::move(now)); }
    // Ends the game on time when the flag of the side to move has fallen (a move chosen before
    // it stands); true if it did. update() asks too; the main loop asks between frames, so
    // that a flag falls when it is due even while nothing else is drawn.
    bool checkFlag();
    // Milliseconds until the running clock's flag falls, if one runs.
    std::optional<Millis> untilFlag() const;
    // Both clocks stand while the video mode changes, and go on afterwards.
    void pauseClock();
    void resumeClock();
    // The low-clock warning (a LowClock notice) when a person's running clock has fallen below
    // lowClockMs; update() asks too, and the main loop between frames.
    void checkLowClock();
    // Milliseconds until the running clock's flag falls or its low-clock warning is due, if a
    // clock runs: when the main loop must look again.
    std::optional<Millis> untilClockDue() const;

    // Ends the game on time when a flag has fallen; steps the pause between the end of a
    // game and its result, and as it ends, the ShowResult notice. Called before each frame
    // is drawn.
    void update();
    // The pause runs: the frames go on until it ends.
    bool resultPending() const { return resultPause_.isRunning() || resultPause_.isFinished(); }
    const Tween& resultPause() const { return resultPause_; }
    // The heading for the way the game ended ("Checkmate - White Wins", "White Resigns"), set
    // as it ends; empty while the game goes on.
    const std::string& resultHeading() const { return resultHeading_; }
    // The game has ended and its pause is over: its result shows.
    bool resultSettled() const { return !resultHeading_.empty() && !resultPending(); }
    // A caption for the board: "Paused" while a paused game waits, else what was last said of
    // the game in progress ("Draw declined", the pace chosen) until it changes; empty otherwise.
    std::string notice() const;

    // The hint engine (empty: the built-in search alone).
    void useHintEngine(std::string program) { hint_.useEngine(std::move(program)); }
    // Starts the hint's search for the person whose turn runs, unless a hint shows or is sought.
    void requestHint();
    // HintReady with the search's serial: the hint shows until the next move or a take back.
    void takeHint(std::uintptr_t serial);
    const std::optional<Move>& hintMove() const { return hintMove_; }
    const HintSearch& hintSearch() const { return hint_; }
    // Stops the hint's search and forgets the hint.
    void dropHint();

private:
    static int thinkThreadMain(void* self);
    void think();
    void notify(const GameChange& change);
    void keepGame(const GameChange& change);
    void endGame(const std::string& heading);
    // The side to move's flag has fallen: the game ends on time.
    void timeOut();
    // The side to move's turn: its clock runs, and its player is told how both stand.
    void startClockForTurn();
    void clearResult();

    std::unique_ptr<Match> match_;
    GameKeeper keeper_;  // unfinished.pgn and games.pgn
    std::vector<Listener> listeners_;
    MoveReadyPost post_;
    SDL_Thread* thinkThread_ = nullptr;
    std::string whiteKind_ = "Human";
    std::string blackKind_ = "Computer";
    std::optional<GameRecord> firstGame_;
    std::vector<std::int32_t> firstGameStrengths_;
    bool firstTurnWaits_ = false;
    Tween resultPause_{Tween::Linear};
    std::string resultHeading_;
    HintSearch hint_;
    std::optional<Move> hintMove_;
    DrawOfferSearch drawOffer_;
    std::string notice_;
    // Read by the think thread, which holds a chosen move back while it is set.
    std::atomic<bool> paused_{false};
    bool readyWhilePaused_ = false;  // a MoveReady came while paused: handled on resume
    bool videoPaused_ = false;       // the video mode changes: the clocks stand
    bool lowClockGiven_[2] = {false, false};  // by Colour
    // The low-clock warnings count from the clocks as they are set now: a side already below
    // the mark gives none.
    void armLowClock();
    // A new game or a take back ends the pause.
    void endPause();
    // The game's clocks set from its record, and the warnings armed from them.
    void setClockFromRecord();

    // The think thread records its serial just before it posts MoveReady. A MoveReady is acted
    // on only while a think runs and the one that posted is the current one, so an event left
    // in the queue by a think that was stopped is ignored.
    std::uint32_t thinkSerial_ = 0;
    std::atomic<std::uint32_t> postedSerial_{0};
    // Written before each think thread starts, read by it.
    std::uint32_t computerMovePace_ = computerMovePaceMs;
    std::uint32_t computerMoveDue_ = 0;  // SDL ticks

    TimeControl timeControl_;
    GameClock clock_;
    // When the current think's player chose its move, on the clock's time (-1 until then):
    // written by the think thread before it posts, read on the main thread. The clock stops
    // there, so the computers' pace is on neither clock.
    std::atomic<Millis> chosenAt_{-1};
};

}  // namespace tarn
