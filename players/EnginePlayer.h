// The "Engine" kind of player: a computer player whose moves come from an outside UCI engine
// (Debian's Stockfish, or another given with --engine), one engine process per player,
// started with the player (at the start of its game) and ended with it.
//
// chooseMove runs on the think thread like the built-in computer's and honours the same stop:
// the engine is told "stop" and its answer is never used. The engine is outside input: when
// it cannot be run, answers a move that is not legal or nonsense, does not answer in time or
// dies, one line on standard error says so and the built-in search at the same strength
// plays that move (and, once the engine is gone, the rest of the game).
#pragma once

#include <sys/types.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "players/ComputerPlayer.h"
#include "players/UciEngine.h"

namespace tarn {

// What the engine is asked for at one strength: its "Skill Level" (0 to 20; 20 is its full
// strength) and the time it may think per move.
struct EngineLevel {
    int skill = 20;
    int moveTimeMs = 1000;
};

// The four strengths, "Beginner" to "Grandmaster": from the engine's weakest play to its full
// strength at one second a move.
inline constexpr std::array<EngineLevel, 4> engineLevels{{{0, 100}, {5, 200}, {10, 400}, {20, 1000}}};

// How long the engine may take beyond what it was asked for before it is given up.
struct EngineTimeouts {
    std::chrono::milliseconds handshake{30000};  // uci ... readyok: the engine may read a large network first
    std::chrono::milliseconds margin{10000};     // past the move time
};

// The go command of one search: "go movetime 400" at the level's time, or in a timed game
// both clocks for the engine to manage, "go wtime 300000 btime 298000 winc 2000 binc 2000",
// from `time` as the clocks stand for `mover`.
std::string goCommand(EngineLevel level, const std::optional<ThinkTime>& time, Colour mover);

// One search at `level`, as a player and the hint ask it: first the handshake, unless `ready`
// says it is done (and then holds that it is); the skill when it is not `skillSent` (which then
// holds it), the position command, the go command; the answer awaited for the move time (in a
// timed game, the mover's time left) and the timeouts' margin. A handshake that fails answers
// Failed with its error, one stopped Stopped (it is tried again next time).
UciEngine::Answer searchAtLevel(UciEngine& engine, bool& ready, EngineLevel level, int& skillSent,
                                const std::string& positionCommand, EngineTimeouts timeouts,
                                const std::atomic<bool>& stop, const std::optional<ThinkTime>& time = std::nullopt,
                                Colour mover = White);

class EnginePlayer : public ComputerPlayer {
public:
    // Starts the engine program; the strength is the depth of ComputerPlayer (1 to 4), which
    // setDepth changes as for the built-in computer.
    explicit EnginePlayer(const std::string& program, std::int32_t depth = defaultComputerDepth,
                          EngineTimeouts timeouts = {});

    void chooseMove(const Game& game) override;
    void onNewGame() override { lineKnown_ = false; }
    PlayerKind kind() const override { return PlayerKind::Engine; }
    std::string ownName() const override { return engineName(); }

    // Plays at this level whatever the strength (for matches against a fixed engine setting).
    void setFixedLevel(EngineLevel level) { fixedLevel_ = level; }
    // The engine's process id while it runs, else -1. This and engineLost are read while no
    // think runs: a failing search gives the engine up on the think thread.
    pid_t enginePid() const { return engine_ ? engine_->pid() : -1; }
    // The engine has been given up for this game: the built-in search plays.
    bool engineLost() const { return !engine_; }
    // The engine's own name ("Stockfish 15.1", from its handshake) for the records; before this
    // player's engine has said it, the name an engine of this program gave earlier in the run,
    // else the program file's name. Safe from any thread.
    std::string engineName() const;

private:
    EngineLevel level(std::int32_t strength) const;
    // The position command: the position where the engine joined the game and the moves since,
    // so that it sees repetitions; the position alone when the game took a turn it cannot follow.
    std::string positionCommand(const Game& game);
    // Asks the engine; the legal move it names, or nothing (with a line on standard error).
    std::optional<Move> askEngine(const Game& game, std::int32_t strength);
    void remember(const Position& position, const Move& played);
    void loseEngine(const std::string& why);

    std::string program_;
    EngineTimeouts timeouts_;
    std::unique_ptr<UciEngine> engine_;
    bool ready_ = false;  // the handshake is done
    int skillSent_ = -1;
    std::optional<EngineLevel> fixedLevel_;
    mutable std::mutex nameMutex_;  // the think thread learns the name, the main thread reads it
    std::string name_;

    // The line of play the engine has been told: where it joined and the moves since, and the
    // position after its own last move.
    bool lineKnown_ = false;
    std::string baseFen_;
    std::vector<std::string> moves_;
    Position afterOwnMove_;
};

}  // namespace tarn
