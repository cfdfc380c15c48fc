// The hint's thread and its hand-over.
#include "app/HintSearch.h"

#include <cstdio>

#include "platform/ProcessorClaim.h"
#include "players/Search.h"
#include "rules/Fen.h"
#include "ui/UserEvent.h"

namespace tarn {
namespace {

// The engine's limits at "Grandmaster".
constexpr EngineLevel hintLevel = engineLevels[3];

// "position fen ..." with the game's own counters.
std::string positionCommand(const Game& game) {
    return "position fen " +
           writeFen(game.position(), game.sideToMove(), game.halfMoveClock(), game.fullMoveNumber());
}

}  // namespace

// The search thread reads these fields and uses the engine, so it must have ended before they
// change. Clearing engineGivenUp_ lets the next start make a process again, even after an earlier
// engine failed.
void HintSearch::useEngine(std::string program, EngineTimeouts timeouts) {
    cancel();
    program_ = std::move(program);
    timeouts_ = timeouts;
    engine_.reset();
    engineGivenUp_ = false;
}

// Runs on the hint's thread. The flag outlasts this search: start makes no new process until
// useEngine clears it.
void HintSearch::giveUpEngine(const std::string& why) {
    std::fprintf(stderr, "Hint engine %s: %s; the built-in computer gives the hints\n", program_.c_str(), why.c_str());
    engine_.reset();
    engineGivenUp_ = true;
}

std::optional<Move> HintSearch::askEngine() {
    // 1. The handshake at the first hint; its full strength, once; the position; the time.
    const UciEngine::Answer answer =
        searchAtLevel(*engine_, engineReady_, hintLevel, skillSent_, positionCommand_, timeouts_, stop_);
    // 2. Its answer, which must be a legal move of this position.
    switch (answer.outcome) {
    // A cancelled search says nothing about the engine, so its process is kept for the next hint.
    case UciEngine::Outcome::Stopped:
        return std::nullopt;
    case UciEngine::Outcome::Failed:
        giveUpEngine(answer.error);
        return std::nullopt;
    case UciEngine::Outcome::BestMove:
        break;
    }
    // An illegal move costs the engine this hint only; unlike a failure, it does not give the
    // engine up.
    std::optional<Move> move = readUciMove(position_, side_, answer.move);
    if (!move)
        std::fprintf(stderr, "Hint engine %s: %s is not a legal move here; the built-in computer gives this hint\n",
                     program_.c_str(), quoteEngineText(answer.move).c_str());
    return move;
}

int HintSearch::threadMain(void* self) {
    auto& hint = *static_cast<HintSearch*>(self);
    const std::uint32_t serial = hint.serial_;
    Move best;
    if (hint.engine_) {
        if (const std::optional<Move> move = hint.askEngine()) best = *move;
    }
    // A starting square off the board means that no move has been found yet. The stop flag is
    // tested too, because askEngine also returns nothing when cancelled.
    if (!best.from.onBoard() && !hint.stop_.load()) {
        const ProcessorClaim claim;
        (void)search(hint.position_, hint.side_, depth, best, &hint.stop_);
    }
    if (hint.stop_.load()) return 0;  // cancelled: nobody wants the answer
    hint.result_ = best;
    // Posted after result_ is written. The pointer carries the serial as a number and must not be
    // dereferenced.
    postUserEvent(HintReady, reinterpret_cast<void*>(std::uintptr_t(serial)));
    return 0;
}

bool HintSearch::start(const Game& game) { return start(game, positionCommand(game)); }

bool HintSearch::start(const GameRecord& record) {
    if (record.moves().empty()) return start(record.game());
    std::string command = positionCommand(record.before(0)) + " moves";
    for (const Move& move : record.moves()) {
        command += ' ';
        command += move.text();
    }
    return start(record.game(), std::move(command));
}

// The order matters: cancel leaves stop_ true and ends the old thread, so only afterwards can the
// flag be cleared and the shared fields written. The raised serial outdates an event still queued:
// with 4 waiting and serial_ now 5, take(4) gives nothing.
bool HintSearch::start(const Game& game, std::string command) {
    cancel();
    stop_ = false;
    position_ = game.position();
    side_ = game.sideToMove();
    positionCommand_ = std::move(command);
    result_ = Move();
    ++serial_;
    // The engine process is started here, on the main thread, and lives as long as it.
    if (!engine_ && !program_.empty() && !engineGivenUp_) {
        engine_ = std::make_unique<UciEngine>(program_);
        engineReady_ = false;
        skillSent_ = -1;
    }
    thread_ = SDL_CreateThread(threadMain, this);
    if (!thread_) std::fprintf(stderr, "Unable to create hint thread: %s\n", SDL_GetError());
    return thread_ != nullptr;
}

// A thread that has finished but was not taken is collected here too.
void HintSearch::cancel() {
    if (!thread_) return;
    stop_ = true;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
}

// thread_ stays set after the search ends, so running() holds until take or cancel. Waiting comes
// before reading result_.
std::optional<Move> HintSearch::take(std::uintptr_t serial) {
    if (!thread_ || serial != serial_) return std::nullopt;
    SDL_WaitThread(thread_, nullptr);
    thread_ = nullptr;
    if (!result_.from.onBoard()) return std::nullopt;
    return result_;
}

}  // namespace tarn
