// EnginePlayer: the engine's move when it gives a legal one in time, else the built-in search's.
#include "players/EnginePlayer.h"

#include <algorithm>
#include <cstdio>

#include "platform/ProcessorClaim.h"
#include "players/Search.h"
#include "rules/Fen.h"

namespace tarn {
namespace {

// The name the engine program gave in its last handshake in this run.
struct KnownName {
    // Guards both strings together, so a reader on another thread never pairs one program with
    // another's name.
    std::mutex mutex;
    std::string program, name;
};
// One instance serves every EnginePlayer in the process. It holds a single pair, so a handshake
// with a different program replaces it.
KnownName& knownName() {
    static KnownName known;
    return known;
}

}  // namespace

// ThinkTime counts from the mover's side, while the command names colours. With Black to move, own
// 5000 and opponent 8000 become "wtime 8000 btime 5000"; a negative clock is sent as 0.
std::string goCommand(EngineLevel level, const std::optional<ThinkTime>& time, Colour mover) {
    if (!time) return "go movetime " + std::to_string(level.moveTimeMs);
    const auto ms = [](Millis t) { return std::to_string(t < 0 ? 0 : t); };
    const Millis white = mover == White ? time->own : time->opponent;
    const Millis black = mover == White ? time->opponent : time->own;
    return "go wtime " + ms(white) + " btime " + ms(black) + " winc " + ms(time->increment) + " binc " +
           ms(time->increment);
}

UciEngine::Answer searchAtLevel(UciEngine& engine, bool& ready, EngineLevel level, int& skillSent,
                                const std::string& positionCommand, EngineTimeouts timeouts,
                                const std::atomic<bool>& stop, const std::optional<ThinkTime>& time,
                                Colour mover) {
    if (!ready) {
        UciEngine::Answer answer;
        if (!engine.handshake({}, timeouts.handshake, stop, answer.error)) {
            // An empty error is what tells a stopped handshake from a failed one. Either way ready
            // stays false.
            answer.outcome = answer.error.empty() ? UciEngine::Outcome::Stopped : UciEngine::Outcome::Failed;
            return answer;
        }
        ready = true;
    }
    std::vector<std::string> commands;
    // The player's skillSent_ begins at -1, which matches no level in the table, so its first
    // search sends the skill.
    if (level.skill != skillSent) commands.push_back("setoption name Skill Level value " + std::to_string(level.skill));
    commands.push_back(positionCommand);
    commands.push_back(goCommand(level, time, mover));
    // At strength 3 this is 400 + 10000 = 10400 ms. In a timed game with 60000 ms left it is
    // 70000, and an overrun clock counts as 0 before the margin is added.
    const auto limit = std::chrono::milliseconds(time ? std::max<Millis>(time->own, 0) : level.moveTimeMs) +
                       timeouts.margin;
    UciEngine::Answer answer = engine.search(commands, limit, stop);
    skillSent = level.skill;
    return answer;
}

EnginePlayer::EnginePlayer(const std::string& program, std::int32_t depth, EngineTimeouts timeouts)
    : ComputerPlayer(depth), program_(program), timeouts_(timeouts), engine_(std::make_unique<UciEngine>(program)) {}

EngineLevel EnginePlayer::level(std::int32_t strength) const {
    if (fixedLevel_) return *fixedLevel_;
    // Strength 3 takes index 2, skill 10 and 400 ms; a strength outside 1 to 4 falls back to index
    // 1, "Advanced".
    return engineLevels[static_cast<std::size_t>(strength >= 1 && strength <= 4 ? strength - 1 : 1)];
}

std::string EnginePlayer::engineName() const {
    {
        const std::lock_guard lock(nameMutex_);
        if (!name_.empty()) return name_;
    }
    {
        KnownName& known = knownName();
        const std::lock_guard lock(known.mutex);
        if (known.program == program_ && !known.name.empty()) return known.name;
    }
    // "/usr/games/stockfish" gives "stockfish". Without a slash rfind returns npos, and adding 1
    // wraps to 0, so the whole string is kept.
    return program_.substr(program_.rfind('/') + 1);
}

void EnginePlayer::loseEngine(const std::string& why) {
    std::fprintf(stderr, "Engine %s: %s; the built-in computer plays on\n", program_.c_str(), why.c_str());
    // With the pointer empty, askEngine returns nothing at once and chooseMove goes straight to
    // the built-in search.
    engine_.reset();
}

std::string EnginePlayer::positionCommand(const Game& game) {
    const Position now = game.position();
    // The game went on from where the engine last moved by one move of the other side: the
    // line grows. Anything else (the first move, a move taken back) starts a line here.
    bool follows = false;
    if (lineKnown_ && game.lastMove().squaresOnBoard()) {
        Position next = afterOwnMove_;
        // The last move is read afresh as a reply to the position after this player's own move;
        // one that is not legal there cannot continue the line.
        if (auto reply = readUciMove(next, opponent(colour()), game.lastMove().text())) {
            next.applyMove(*reply);
            // Being legal is not enough: after a take-back the same reply may fit while the game
            // stands elsewhere, so the resulting positions must match too.
            if (next.repetitionKey() == now.repetitionKey()) {
                moves_.push_back(reply->text());
                follows = true;
            }
        }
    }
    if (!follows) {
        // The new base already contains everything played so far, so the old moves must go or the
        // engine would apply them twice.
        baseFen_ = writeFen(now, colour(), game.halfMoveClock(), game.fullMoveNumber());
        moves_.clear();
    }
    // Joining as White, playing e2e4 and being answered e7e5 makes the next command end in "moves
    // e2e4 e7e5", after the position it joined at.
    std::string command = "position fen " + baseFen_;
    if (!moves_.empty()) command += " moves";
    for (const std::string& m : moves_) command += " " + m;
    return command;
}

void EnginePlayer::remember(const Position& position, const Move& played) {
    // Takes the position before the move and plays it on the copy, which positionCommand compares
    // with the game at the next turn.
    afterOwnMove_ = position;
    afterOwnMove_.applyMove(played);
    moves_.push_back(played.text());
    lineKnown_ = true;
}

std::optional<Move> EnginePlayer::askEngine(const Game& game, std::int32_t strength) {
    if (!engine_) return std::nullopt;
    // 1. The handshake at the first search; its strength, when it changed; the position; the time.
    const bool wasReady = ready_;
    const UciEngine::Answer answer =
        searchAtLevel(*engine_, ready_, level(strength), skillSent_, positionCommand(game), timeouts_, stop_,
                      thinkTime(), colour());
    // 2. The name it gave in its handshake, for the records.
    if (!wasReady && ready_ && !engine_->name().empty()) {
        {
            const std::lock_guard lock(nameMutex_);
            name_ = engine_->name();
        }
        KnownName& known = knownName();
        const std::lock_guard lock(known.mutex);
        known.program = program_;
        known.name = engine_->name();
    }
    // 3. Its answer, which must be a legal move of this position.
    switch (answer.outcome) {
    case UciEngine::Outcome::Stopped:
        // positionCommand may already have added the opponent's reply, but no own move will follow
        // it, so the next think must start a new line.
        lineKnown_ = false;
        return std::nullopt;
    case UciEngine::Outcome::Failed:
        loseEngine(answer.error);
        return std::nullopt;
    case UciEngine::Outcome::BestMove:
        break;
    }
    const std::optional<Move> move = readUciMove(game.board(), colour(), answer.move);
    // Unlike a failure, an illegal answer does not give the engine up: it is asked again next
    // turn.
    if (!move)
        std::fprintf(stderr, "Engine %s: %s is not a legal move here; the built-in computer plays this move\n",
                     program_.c_str(), quoteEngineText(answer.move).c_str());
    return move;
}

void EnginePlayer::chooseMove(const Game& game) {
    const Position position = game.position();
    // One strength for the whole choice, whichever of the engine and the built-in search makes it.
    const std::int32_t strength = depth();
    choosingAt(strength);
    std::optional<Move> move = askEngine(game, strength);
    if (!move && !stopRequested()) {
        Move best;
        const ProcessorClaim claim;
        if (thinkTime())
            searchWithin(position, colour(), strength, thinkBudget(strength, *thinkTime()), steadyMillis, best,
                         &stop_);
        else
            search(position, colour(), strength, best, &stop_);
        // With no legal move best stays off the board, move stays empty, and the branch below
        // stores an empty move.
        if (best.squaresOnBoard()) move = best;
    }
    if (stopRequested() || !move) {
        lineKnown_ = false;
        storeMove(Move());
        return;
    }
    // A move found by the built-in search is remembered as well, so a running engine is told it as
    // its own side's move and the line goes on.
    remember(position, *move);
    storeMove(*move);
}

}  // namespace tarn
