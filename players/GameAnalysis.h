// The analysis behind a game's review: every position of a game evaluated one after another
// on a thread of its own, by the "Engine" (a UCI engine such as Stockfish) at a fixed limit per
// position, or by the built-in search at its deepest strength where there is no engine.
//
// Threads: made, polled and destroyed on one thread (the main thread, or the --annotate
// command). The constructor starts the analysis thread; take() hands over the positions
// analysed since the last call, in order of completion; cancel() and the destructor stop the
// analysis at once (the engine is told to stop and ended, the built-in search returns within
// milliseconds) and the destructor waits for the thread. `onResult`, when given, is called on
// the analysis thread after each position (to wake the main thread); it must not block.
//
// Below the drawing: with `background` set, the analysis thread and the engine it starts run
// at a lower scheduling priority (nice +10) than the program's other threads, so that the
// window's drawing and the computer's own thinking come first; it never claims a processor
// (platform/ProcessorClaim.h) and keeps off one a search has claimed.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "players/ReviewMethod.h"
#include "rules/GameRecord.h"
#include "rules/Move.h"

namespace tarn {

// What each position is given: the engine's time (movetime) or, when `nodes` is set, a node
// count (which gives the same answers on every run, for comparing with another analysis);
// the built-in search always searches at "Grandmaster" depth.
struct AnalysisLimit {
    int moveTimeMs = 300;
    std::int64_t nodes = 0;
};

struct AnalysisOptions {
    std::string engine;           // the engine program; empty: the built-in search
    AnalysisLimit limit;
    bool background = true;       // run below the drawing (see above)
    // Positions already known (from a game's [%eval] comments), by ply: these are not analysed.
    std::vector<bool> known;
    std::function<void()> onResult;
};

// One position of the game, after `ply` moves: its evaluation from White's side and the move
// the analysis would play there (none where the game has ended).
struct PositionAnalysis {
    std::size_t ply = 0;
    PositionEval eval;
    std::optional<Move> best;
};

class GameAnalysis {
public:
    GameAnalysis(const GameRecord& record, AnalysisOptions options);
    ~GameAnalysis();
    GameAnalysis(const GameAnalysis&) = delete;
    GameAnalysis& operator=(const GameAnalysis&) = delete;

    // The positions analysed since the last call.
    std::vector<PositionAnalysis> take();
    // Stops the analysis; what was delivered stays valid.
    void cancel();

    std::size_t total() const { return total_; }
    std::size_t done() const { return done_.load(); }
    // Every position to analyse has been (or the analysis was cancelled or failed).
    bool finished() const { return finished_.load(); }
    // "Stockfish 15.1" or "built-in search": what analysed (read once finished).
    std::string analyser() const;
    // What went wrong with the engine, which the built-in search then took over from; empty if nothing.
    std::string problem() const;

private:
    void run();
    void deliver(PositionAnalysis result);
    bool analyseWithEngine(std::size_t from);
    void analyseWithSearch(std::size_t from);

    GameRecord record_;
    AnalysisOptions options_;
    std::size_t total_ = 0;
    std::vector<std::size_t> plies_;  // the plies to analyse, in order
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> done_{0};
    std::atomic<bool> finished_{false};
    mutable std::mutex mutex_;  // guards the three below
    std::vector<PositionAnalysis> ready_;
    std::string analyser_;
    std::string problem_;
    std::thread thread_;
};

// The evaluation from White's side that a UCI "info ... score cp 23" or "score mate -3" line
// gives for `toMove`'s position; nothing when it carries no score.
std::optional<PositionEval> evalFromUciInfo(std::string_view info, Colour toMove);
// The evaluation from White's side of the built-in search's score for `toMove`.
PositionEval evalFromSearchScore(std::int32_t score, Colour toMove);
// The evaluation of a position where the game has ended (checkmate or a draw by the rules), or
// nothing while it goes on.
std::optional<PositionEval> evalOfEnding(const Game& game);

}  // namespace tarn
