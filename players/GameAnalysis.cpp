// The analysis thread: the engine position by position, the built-in search where the engine
// is missing or gives up.
#include "players/GameAnalysis.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <charconv>
#include <chrono>

#include "players/Search.h"
#include "players/UciEngine.h"
#include "rules/Fen.h"

namespace tarn {

namespace {

using std::chrono::milliseconds;

constexpr std::int32_t grandmasterDepth = 4;
constexpr int backgroundNice = 10;
// A mate score of the built-in search lies within this many plies of its limit.
constexpr std::int32_t mateRange = 1000;

// Lowers the calling thread (and what it starts) below the program's other threads.
void lowerPriority() {
    const pid_t thread = static_cast<pid_t>(::syscall(SYS_gettid));
    (void)::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), backgroundNice);
}

// The game as it stood after `ply` moves.
const Game& gameAt(const GameRecord& record, std::size_t ply) {
    return ply < record.moves().size() ? record.before(ply) : record.game();
}

// The number after `word` in the text, if there is one.
std::optional<std::int32_t> numberAfter(std::string_view text, std::string_view word) {
    std::size_t at = 0;
    while ((at = text.find(word, at)) != std::string_view::npos) {
        const bool starts = at == 0 || text[at - 1] == ' ';
        at += word.size();
        if (!starts || at >= text.size() || text[at] != ' ') continue;
        ++at;
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        if (ec == std::errc() && (end == text.data() + text.size() || *end == ' ')) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PositionEval> evalFromUciInfo(std::string_view info, Colour toMove) {
    const std::size_t score = info.find(" score ");
    if (score == std::string_view::npos) return std::nullopt;
    const std::string_view rest = info.substr(score);
    const int sign = toMove == White ? 1 : -1;
    if (const auto cp = numberAfter(rest, "cp")) return PositionEval::cp(sign * *cp);
    if (const auto mate = numberAfter(rest, "mate")) {
        // "mate 0" is the side to move mated, which the rules say before any engine is asked.
        if (*mate == 0) return PositionEval::mated(opponent(toMove));
        return PositionEval::mateIn(sign * *mate);
    }
    return std::nullopt;
}

PositionEval evalFromSearchScore(std::int32_t score, Colour toMove) {
    const int sign = toMove == White ? 1 : -1;
    const std::int32_t magnitude = score < 0 ? -score : score;
    if (magnitude > scoreLimit - mateRange) {
        // The search scores a mate at `plies` plies from the root as scoreLimit - plies: the
        // side to move mates with its own last move (odd plies) or is mated (even plies).
        const std::int32_t plies = scoreLimit - magnitude;
        const std::int32_t moves = score > 0 ? (plies + 1) / 2 : -(plies / 2);
        if (moves == 0) return PositionEval::mated(opponent(toMove));
        return PositionEval::mateIn(sign * moves);
    }
    return PositionEval::cp(sign * score);
}

std::optional<PositionEval> evalOfEnding(const Game& game) {
    switch (game.ending()) {
    case GameEnd::None: return std::nullopt;
    case GameEnd::WhiteWins: return PositionEval::mated(White);
    case GameEnd::BlackWins: return PositionEval::mated(Black);
    default: return PositionEval::cp(0);
    }
}

GameAnalysis::GameAnalysis(const GameRecord& record, AnalysisOptions options)
    : record_(record), options_(std::move(options)) {
    for (std::size_t ply = 0; ply <= record_.moves().size(); ++ply)
        if (ply >= options_.known.size() || !options_.known[ply]) plies_.push_back(ply);
    total_ = plies_.size();
    thread_ = std::thread([this] { run(); });
}

GameAnalysis::~GameAnalysis() {
    cancel();
    thread_.join();
}

void GameAnalysis::cancel() { stop_.store(true); }

std::vector<PositionAnalysis> GameAnalysis::take() {
    const std::lock_guard lock(mutex_);
    std::vector<PositionAnalysis> out;
    out.swap(ready_);
    return out;
}

std::string GameAnalysis::analyser() const {
    const std::lock_guard lock(mutex_);
    return analyser_;
}

std::string GameAnalysis::problem() const {
    const std::lock_guard lock(mutex_);
    return problem_;
}

void GameAnalysis::deliver(PositionAnalysis result) {
    {
        const std::lock_guard lock(mutex_);
        ready_.push_back(std::move(result));
    }
    done_.fetch_add(1);
    if (options_.onResult) options_.onResult();
}

void GameAnalysis::run() {
    if (options_.background) lowerPriority();
    std::size_t from = 0;
    if (!options_.engine.empty()) {
        // The positions up to the first the engine could not answer are its; the built-in
        // search takes the rest.
        if (analyseWithEngine(0)) {
            finished_.store(true);
            if (options_.onResult) options_.onResult();
            return;
        }
        from = done_.load();
    }
    analyseWithSearch(from);
    finished_.store(true);
    if (options_.onResult) options_.onResult();
}

bool GameAnalysis::analyseWithEngine(std::size_t from) {
    // Started on this thread, so that it runs at this thread's priority and ends with it.
    UciEngine engine(options_.engine);
    std::string error;
    const auto giveUp = [&](const std::string& why) {
        const std::lock_guard lock(mutex_);
        problem_ = "Engine " + options_.engine + ": " + why + "; the built-in search analyses the rest";
        return false;
    };
    if (!engine.handshake({{"Threads", "1"}, {"Hash", "16"}}, milliseconds(30000), stop_, error))
        return stop_.load() ? true : giveUp(error);
    {
        const std::lock_guard lock(mutex_);
        analyser_ = engine.name().empty() ? options_.engine.substr(options_.engine.rfind('/') + 1) : engine.name();
    }
    const std::string start = record_.fromPosition() ? "position fen " + record_.startFen() : "position startpos";
    const bool byNodes = options_.limit.nodes > 0;
    const std::string go = byNodes ? "go nodes " + std::to_string(options_.limit.nodes)
                                   : "go movetime " + std::to_string(options_.limit.moveTimeMs);
    const milliseconds limit = byNodes ? milliseconds(60000) : milliseconds(options_.limit.moveTimeMs + 10000);
    for (std::size_t i = from; i < plies_.size(); ++i) {
        if (stop_.load()) return true;
        const std::size_t ply = plies_[i];
        const Game& game = gameAt(record_, ply);
        if (const auto ended = evalOfEnding(game)) {
            deliver({ply, *ended, std::nullopt});
            continue;
        }
        // The moves that led here, so that the engine sees the repetitions; a fresh hash for
        // each position when counting nodes, so that each answer depends on its position alone.
        std::string position = start;
        for (std::size_t m = 0; m < ply; ++m) position += (m == 0 ? " moves " : " ") + record_.moves()[m].text();
        std::vector<std::string> commands;
        if (byNodes) commands.push_back("ucinewgame");
        commands.push_back(position);
        commands.push_back(go);
        const UciEngine::Answer answer = engine.search(commands, limit, stop_);
        if (answer.outcome == UciEngine::Outcome::Stopped) return true;
        if (answer.outcome == UciEngine::Outcome::Failed) return giveUp(answer.error);
        const Colour side = game.sideToMove();
        const std::optional<Move> best = readUciMove(game.board(), side, answer.move);
        const std::optional<PositionEval> eval = evalFromUciInfo(answer.scoreInfo, side);
        if (!best) return giveUp("bestmove " + quoteEngineText(answer.move) + " is no legal move here");
        if (!eval) return giveUp("no score before its bestmove");
        deliver({ply, *eval, best});
    }
    return true;
}

void GameAnalysis::analyseWithSearch(std::size_t from) {
    {
        const std::lock_guard lock(mutex_);
        analyser_ = "built-in search";
    }
    for (std::size_t i = from; i < plies_.size(); ++i) {
        if (stop_.load()) return;
        const std::size_t ply = plies_[i];
        const Game& game = gameAt(record_, ply);
        if (const auto ended = evalOfEnding(game)) {
            deliver({ply, *ended, std::nullopt});
            continue;
        }
        Move best;
        const std::int32_t score = search(game.board(), game.sideToMove(), grandmasterDepth, best, &stop_);
        if (stop_.load()) return;
        deliver({ply, evalFromSearchScore(score, game.sideToMove()), best});
    }
}

}  // namespace tarn
