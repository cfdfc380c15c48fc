// Game record: start, moves, the game before each move, take back and the result.
#include "rules/GameRecord.h"

#include "rules/Fen.h"
#include "rules/MatingMaterial.h"

namespace tarn {

void GameRecord::newGame() {
    game_.newGame();
    moves_.clear();
    before_.clear();
    fromPosition_ = false;
    startFen_ = std::string(tarn::startFen);
    resigned_.reset();
    timeControl_ = {};
    clocks_.clear();
    timedOut_.reset();
}

void GameRecord::setUp(const Position& position, Colour toMove, std::int32_t halfMoveClock,
                       std::int32_t fullMoveNumber) {
    game_.setUp(position, toMove, halfMoveClock, fullMoveNumber);
    moves_.clear();
    before_.clear();
    fromPosition_ = true;
    // The counters are read back from game_, whose setUp raises a negative clock to 0 and a move
    // number below 1 to 1, so the text agrees with the game being played.
    startFen_ = writeFen(position, toMove, game_.halfMoveClock(), game_.fullMoveNumber());
    resigned_.reset();
    timeControl_ = {};
    clocks_.clear();
    timedOut_.reset();
}

void GameRecord::play(const Move& move, std::optional<Millis> moverClock) {
    // The copy has to be taken before makeMove: takeBack restores it, and its side to move
    // identifies who played the move.
    before_.push_back(game_);
    moves_.push_back(move);
    // An untimed move still gets an empty entry, keeping moves_, before_ and clocks_ the same
    // length and index.
    clocks_.push_back(timeControl_.timed() ? moverClock : std::nullopt);
    game_.makeMove(move);
}

Millis GameRecord::clockAfterLastMove(Colour side) const {
    // Searches back for the side's latest move. After three moves from the initial position,
    // Black's is found at i = 2, giving clocks_[1]; if that entry is empty the base is returned,
    // not an older reading.
    for (std::size_t i = moves_.size(); i > 0; --i)
        if (before_[i - 1].sideToMove() == side) return clocks_[i - 1].value_or(timeControl_.base);
    return timeControl_.base;
}

bool GameRecord::timeOutDrawn() const {
    return timedOut_ && !canEverMate(game_.board(), opponent(*timedOut_));
}

int GameRecord::takeBack(int plies) {
    int taken = 0;
    // Asking for 5 plies after 2 moves takes back 2; zero or a negative number takes none.
    while (taken < plies && !moves_.empty()) {
        game_ = before_.back();
        before_.pop_back();
        moves_.pop_back();
        clocks_.pop_back();
        ++taken;
    }
    // With no move taken back, a resignation, fallen flag or agreed draw stands.
    if (taken > 0) {
        resigned_.reset();
        timedOut_.reset();
        drawAgreed_ = false;
    }
    return taken;
}

std::string GameRecord::result() const {
    // Tested in the same order as in termination(), so score and reason match; the board decides
    // last.
    if (resigned_) return *resigned_ == White ? "0-1" : "1-0";
    if (timedOut_) return timeOutDrawn() ? "1/2-1/2" : *timedOut_ == White ? "0-1" : "1-0";
    if (drawAgreed_) return "1/2-1/2";
    switch (game_.ending()) {
    case GameEnd::WhiteWins: return "1-0";
    case GameEnd::BlackWins: return "0-1";
    case GameEnd::None: return "*";
    default: return "1/2-1/2";
    }
}

const char* endingName(GameEnd end) {
    switch (end) {
    case GameEnd::WhiteWins:
    case GameEnd::BlackWins: return "checkmate";
    case GameEnd::Stalemate: return "stalemate";
    case GameEnd::InsufficientMaterial: return "insufficient material";
    case GameEnd::FiftyMoveRule: return "fifty-move rule";
    case GameEnd::Repetition: return "threefold repetition";
    case GameEnd::None: break;
    }
    return "";
}

std::string GameRecord::termination() const {
    if (resigned_) return "resigned";
    if (timedOut_) return "time forfeit";
    if (drawAgreed_) return "draw agreed";
    return endingName(game_.ending());
}

}  // namespace tarn
