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
    void pauseClock() { clock_.pause(); }
    void resumeClock() { clock_.resume(); }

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
