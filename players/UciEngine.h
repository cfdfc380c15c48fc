// A chess engine that speaks UCI, run as a child process: started with the program file
// executed directly (no shell), its standard input and output joined to one socket of ours,
// its standard error thrown away. Everything it says is outside input: lines are read with
// a deadline and a length limit, and nothing it prints is ever executed or trusted.
//
// Threads: the constructor and the destructor run on a thread that outlives the engine (the
// main thread, or the review's analysis thread for the engine it analyses with): the child
// asks the kernel to kill it when the thread that started it ends, so no engine outlives a
// game killed outright. handshake and search run on one thread at a
// time (the think thread); the stop flag they watch is set from any thread.
//
// Order: construct (the process starts), handshake once (uci, the options, isready), then
// any number of search calls; the destructor sends quit, waits a little, then kills and
// reaps the process whatever state it is in.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

class UciEngine {
public:
    using Clock = std::chrono::steady_clock;

    // Starts `program` (a path to run as it is) with no arguments. A failure to start is not
    // reported here: the process then ends at once and the handshake says so.
    explicit UciEngine(const std::string& program);
    ~UciEngine();
    UciEngine(const UciEngine&) = delete;
    UciEngine& operator=(const UciEngine&) = delete;

    // The child's process id while it has not been reaped, else -1 (for tests).
    pid_t pid() const { return pid_; }
    // The process has not been ended by us and its socket is still open.
    bool alive() const { return fd_ >= 0; }
    // The name the engine gave itself in its handshake ("id name Stockfish 15.1"), printable
    // ASCII of at most 60 characters; empty when it gave none. Read after the handshake, on
    // its thread or once that thread has been waited for.
    const std::string& name() const { return name_; }

    // "uci" until "uciok", each option as "setoption name N value V", then "isready" until
    // "readyok", all within `limit`. False, with the reason in `error`, otherwise; false with
    // an empty `error` when `stop` became true first (the handshake may be tried again).
    bool handshake(const std::vector<std::pair<std::string, std::string>>& options,
                   std::chrono::milliseconds limit, const std::atomic<bool>& stop, std::string& error);

    enum class Outcome {
        BestMove,  // `move` holds the text after "bestmove"
        Stopped,   // *stop became true: "stop" was sent and the answer will be skipped later
        Failed,    // no answer in time, the process died or spoke nonsense: see `error`
    };
    struct Answer {
        Outcome outcome = Outcome::Failed;
        std::string move;
        std::string error;
        // The last "info" line with a score before the answer (an exact score before a bound
        // one), for an analysis; empty when the engine gave none.
        std::string scoreInfo;
    };
    // Sends the command lines in order (setoption lines, then position, then go) and waits
    // for "bestmove" until `limit` has passed or `stop` becomes true. info lines and anything
    // else are skipped. The answer to a search stopped earlier is read and dropped first.
    Answer search(const std::vector<std::string>& commands, std::chrono::milliseconds limit,
                  const std::atomic<bool>& stop);

    // Sends quit, closes our end and waits up to `grace` for the process to end, then kills it;
    // reaps it either way. Safe to call twice; the destructor calls it with a short grace.
    void end(std::chrono::milliseconds grace = std::chrono::milliseconds(300));

    // Longest line kept; a longer one is cut into pieces of this size and read as nonsense.
    static constexpr std::size_t maxLineLength = 4096;

private:
    enum class Read { Line, Timeout, Closed, Stopped };
    bool send(std::string_view line);
    Read readLine(std::string& line, Clock::time_point deadline, const std::atomic<bool>* stop);
    // Reads until a line starting with `word`; false (with `error`) on timeout or death.
    // Stopped with an empty `error` when *stop becomes true.
    bool waitFor(std::string_view word, Clock::time_point deadline, std::string& line, std::string& error,
                 const std::atomic<bool>* stop = nullptr);
    // Drops every line already received, without waiting.
    void drain();
    void kill();

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string program_;
    std::string startError_;  // set when the program could not be run
    std::string pending_;  // bytes read past the last whole line
    std::string name_;
    // A search was stopped before its bestmove arrived: the next search skips that answer.
    bool answerOwed_ = false;
};

// Engine output as a message may show it: at most 60 characters, control bytes as '?', quoted.
std::string quoteEngineText(std::string_view text);

// The legal move of `side` in `position` that the coordinate text names ("e2e4", "e7e8q",
// castling as the king's two-square move "e1g1"), or nothing when the text names none.
std::optional<Move> readUciMove(const Position& position, Colour side, std::string_view text);

}  // namespace tarn
