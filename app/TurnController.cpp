// The turn cycle: think threads, the moves they bring, and the games' starts and ends.
#include "app/TurnController.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "app/MoveLog.h"
#include "app/Settings.h"
#include "platform/Translation.h"
#include "players/PlayerFactory.h"
#include "rules/Pgn.h"
#include "ui/UserEvent.h"

namespace tarn {
namespace {

// The "Game Over" heading for the way the game ended.
const char* headingFor(GameEnd end) {
    switch (end) {
    case GameEnd::WhiteWins: return N_("Checkmate - White Wins");
    case GameEnd::BlackWins: return N_("Checkmate - Black Wins");
    case GameEnd::Stalemate: return N_("Stalemate");
    case GameEnd::InsufficientMaterial: return N_("Draw - Insufficient Material");
    case GameEnd::FiftyMoveRule: return N_("Draw - Fifty-Move Rule");
    case GameEnd::Repetition: return N_("Draw - Threefold Repetition");
    case GameEnd::None: break;
    }
    return "";
}

// A player of that kind for a new game at `strength`; an unknown kind plays as a person for
// White and as the computer for Black, the stored defaults.
std::unique_ptr<ChessPlayer> makeSide(const std::string& kind, std::int32_t strength, bool white) {
    std::unique_ptr<ChessPlayer> player = makePlayer(kind, strength);
    if (!player) player = makePlayer(white ? "Human" : "Computer", strength);
    player->setWhite(white);
    return player;
}

}  // namespace

TurnController::TurnController(MoveReadyPost post) : post_(std::move(post)) {
    if (!post_) post_ = [](ChessPlayer& player) { (void)postUserEvent(MoveReady, &player); };
    // The keeper hears of every change first: a game is on disk before anything shows it.
    listen([this](const GameChange& change) { keepGame(change); });
}

TurnController::~TurnController() {
    stopThinking();
    hint_.cancel();
    drawOffer_.cancel();
}

void TurnController::notify(const GameChange& change) {
    if (change.kind != GameChange::LowClock) notice_.clear();  // it was of the game as it stood
    for (const Listener& listener : listeners_) listener(change);
}

// Saving follows the notice alone: the game in progress after every change, the game left
// or ended into the archive.
void TurnController::keepGame(const GameChange& change) {
    switch (change.kind) {
    case GameChange::Leaving: keeper_.leave(*match_); break;
    case GameChange::Started:
        if (!change.continued) keeper_.gameStarted();
        keeper_.update(*match_);
        break;
    case GameChange::Played:
    case GameChange::TakenBack:
    case GameChange::Resigned:
    case GameChange::TimedOut:
    case GameChange::DrawAgreed: keeper_.update(*match_); break;
    case GameChange::ShowResult:
    case GameChange::LowClock: break;
    }
}

void TurnController::continueGame(const GameRecord& record, std::vector<std::int32_t> strengths) {
    firstGame_ = record;
    firstGameStrengths_ = std::move(strengths);
}

void TurnController::setUpFirstGame() {
    match_->newGame();
    match_->setTimeControl(timeControl_);
    if (firstGame_) {
        match_->setRecord(*firstGame_, firstGameStrengths_);
        firstTurnWaits_ = true;
        const GameEnd end = match_->game().ending();
        if (end != GameEnd::None) {
            resultHeading_ = headingFor(end);
            resultPause_.setDuration(1.0);
            resultPause_.start();
        }
    }
    setClockFromRecord();
    GameChange started(GameChange::Started);
    started.continued = firstGame_.has_value();
    notify(started);
    match_->start();
}

void TurnController::startWaitingTurn() {
    if (!firstTurnWaits_) return;
    firstTurnWaits_ = false;
    startThinking();
}

int TurnController::thinkThreadMain(void* self) {
    static_cast<TurnController*>(self)->think();
    return 0;
}

// The think thread: the side to move chooses on its own copy of the game.
void TurnController::think() {
    const std::uint32_t serial = thinkSerial_;
    ChessPlayer& player = match_->currentPlayer();
    const Game copy = match_->game();
    player.chooseMove(copy);
    chosenAt_ = clock_.now();
    // A computer's move waits for its due time, so that two computers play at a pace one can
    // follow, and while their game is paused; stopping the think ends the wait too.
    while (!player.isHuman() && !player.stopRequested() &&
           (paused_.load() || static_cast<std::int32_t>(SDL_GetTicks() - computerMoveDue_) < 0))
        SDL_Delay(5);
    if (player.stopRequested()) return;  // abandoned: its move is never used
    postedSerial_ = serial;
    post_(player);
}

void TurnController::startThinking() {
    // No turn in a game that is over (by a rule or by resignation), and one at a time.
    if (!match_ || thinkThread_ || match_->record().isOver()) return;
    match_->whitePlayer().clearStop();
    match_->blackPlayer().clearStop();
    ++thinkSerial_;
    startClockForTurn();
    computerMoveDue_ = SDL_GetTicks() + computerMovePace_;
    thinkThread_ = SDL_CreateThread(thinkThreadMain, this);
    if (!thinkThread_) std::fprintf(stderr, "Unable to create think thread: %s\n", SDL_GetError());
}

void TurnController::stopThinking() {
    if (!thinkThread_) return;
    match_->whitePlayer().requestStop();
    match_->blackPlayer().requestStop();
    SDL_WaitThread(thinkThread_, nullptr);
    thinkThread_ = nullptr;
}

void TurnController::onMoveReady() {
    if (!thinkThread_ || postedSerial_ != thinkSerial_) return;  // from a think that was stopped
    // Posted just before the pause began: the move waits for resume, as one chosen later would.
    if (paused_) {
        readyWhilePaused_ = true;
        return;
    }
    const Move move = match_->currentPlayer().getMove();
    // The think thread has posted its last event; wait for it to end before the match changes.
    SDL_WaitThread(thinkThread_, nullptr);
    thinkThread_ = nullptr;
    // A move chosen once the mover's time was up comes too late.
    const Millis chosenAt = chosenAt_ >= 0 ? chosenAt_.load() : clock_.now();
    if (clock_.flagFallen(chosenAt)) {
        timeOut();
        return;
    }
    const Game before = match_->game();
    if (match_->playMove(move)) {
        if (const auto left = clock_.press(chosenAt)) match_->setLastMoveClock(*left);
        dropHint();  // it was for the position before this move
        drawOffer_.cancel();  // an offer not yet answered lapses with the move
        GameChange played(GameChange::Played);
        played.before = &before;
        played.move = move;
        notify(played);
        const Game copy = match_->game();
        match_->currentPlayer().onMoveMade(move, copy);
    }
    const GameEnd end = match_->game().ending();
    if (end == GameEnd::None) {
        startThinking();  // after a refused move the same player is asked again
        return;
    }
    clock_.stop();
    endGame(headingFor(end));
    resultPause_ = Tween(Tween::Linear);
    resultPause_.setDuration(1.0);
    resultPause_.start();
}

void TurnController::endGame(const std::string& heading) {
    resultHeading_ = heading;
    std::fprintf(stderr, "Game over: %s\n", resultHeading_.c_str());
}

void TurnController::clearResult() {
    resultPause_ = Tween(Tween::Linear);
    resultHeading_.clear();
}

void TurnController::setClockFromRecord() {
    clock_.setFrom(match_->record());
    armLowClock();
}

void TurnController::armLowClock() {
    for (const Colour side : {White, Black})
        lowClockGiven_[side] = !clock_.timed() || clock_.remaining(side) < lowClockMs;
}

void TurnController::checkLowClock() {
    if (!thinking() || !clock_.timed() || !match_->currentPlayer().isHuman()) return;
    const Colour side = match_->game().sideToMove();
    if (lowClockGiven_[side] || clock_.remaining(side) >= lowClockMs) return;
    lowClockGiven_[side] = true;
    notify(GameChange::LowClock);
}

std::optional<Millis> TurnController::untilClockDue() const {
    std::optional<Millis> due = untilFlag();
    if (!due || !match_->currentPlayer().isHuman()) return due;
    const Colour side = match_->game().sideToMove();
    if (!lowClockGiven_[side]) due = std::min<Millis>(*due, std::max<Millis>(clock_.remaining(side) - lowClockMs + 1, 0));
    return due;
}

void TurnController::pauseClock() {
    videoPaused_ = true;
    clock_.pause();
}

void TurnController::resumeClock() {
    videoPaused_ = false;
    if (!paused_) clock_.resume();  // a paused game's clocks stand on
}

bool TurnController::canPause() const {
    return match_ && !match_->record().isOver() && !match_->whitePlayer().isHuman() &&
           !match_->blackPlayer().isHuman();
}

void TurnController::pause() {
    if (paused_ || !canPause()) return;
    // A move chosen already stopped its clock at that instant: the clock stands from there.
    const Millis chosen = chosenAt_;
    clock_.pauseAt(chosen >= 0 ? chosen : clock_.now());
    paused_ = true;
}

void TurnController::resume() {
    if (!paused_) return;
    paused_ = false;
    // A move chosen before or during the pause is played now, as if chosen now: the pause
    // runs on neither clock.
    if (chosenAt_ >= 0) chosenAt_ = clock_.now();
    if (!videoPaused_) clock_.resume();
    if (std::exchange(readyWhilePaused_, false)) onMoveReady();
}

void TurnController::stepPace(int direction) {
    const std::uint32_t* begin = std::begin(paceSteps);
    const std::uint32_t* end = std::end(paceSteps);
    // The first step at or past the pace now, then one along.
    const std::uint32_t* at = std::lower_bound(begin, end, computerMovePace_);
    if (direction > 0 && at != end && *at == computerMovePace_) ++at;
    if (direction < 0 && at != begin) --at;
    if (at == end) --at;
    computerMovePace_ = *at;
    notice_ = trFormat("One move every %g s", computerMovePace_ / 1000.0);
}

std::string TurnController::notice() const { return paused_ ? N_("Paused") : notice_; }

void TurnController::startClockForTurn() {
    chosenAt_ = -1;
    const Colour side = match_->game().sideToMove();
    clock_.startTurn(side);
    match_->currentPlayer().setThinkTime(clock_.thinkTime(side));
}

void TurnController::timeOut() {
    const Colour side = match_->game().sideToMove();
    stopThinking();
    dropHint();
    drawOffer_.cancel();
    clock_.stop();
    match_->timeOut();
    if (match_->record().timeOutDrawn())
        endGame(N_("Draw - Timeout Vs Insufficient Material"));
    else
        endGame(side == White ? N_("Black Wins On Time") : N_("White Wins On Time"));
    notify(GameChange::TimedOut);
}

bool TurnController::checkFlag() {
    if (!thinking() || !clock_.timed()) return false;
    const Millis chosen = chosenAt_;
    if (!clock_.flagFallen(chosen >= 0 ? chosen : clock_.now())) return false;
    timeOut();
    return true;
}

std::optional<Millis> TurnController::untilFlag() const {
    const auto flag = clock_.clock().flagTime();
    if (!flag || !thinking()) return std::nullopt;
    return std::max<Millis>(*flag - clock_.now(), 0);
}

void TurnController::update() {
    // A flag falls on the first frame at or past its instant.
    checkLowClock();
    (void)checkFlag();
    if (resultPause_.isRunning()) resultPause_.update();
    if (!resultPause_.isFinished()) return;
    resultPause_.clearFinished();  // shown once
    notify(GameChange::ShowResult);
}

void TurnController::setStrength(Colour side, std::int32_t strength) {
    if (!match_) return;
    (side == White ? match_->whitePlayer() : match_->blackPlayer()).setStrength(strength);
}

void TurnController::startNewGame(bool repeat) {
    auto white = makeSide(whiteKind_, settings().whiteStrength, true);
    auto black = makeSide(blackKind_, settings().blackStrength, false);
    const bool fromPosition = repeat && match_->record().fromPosition();
    const std::string startFen = match_->record().startFen();
    stopThinking();
    dropHint();
    drawOffer_.cancel();
    clearResult();
    endPause();
    notify(GameChange::Leaving);  // the game left goes to the archive
    match_->replaceWhite(std::move(white));
    match_->replaceBlack(std::move(black));
    match_->newGame();
    PgnGame start;
    std::string error;
    if (fromPosition && pgnGameFromFen(startFen, start, error)) {
        match_->setRecord(start.record());
        logRecord(match_->record());  // "Set up: FEN", as for the first game
    }
    match_->setTimeControl(timeControl_);
    setClockFromRecord();
    firstTurnWaits_ = false;
    notify(GameChange::Started);
    startThinking();
}

// A game given up or lost on time stays over.
bool TurnController::canTakeBack() const {
    const GameRecord& record = match_->record();
    return match_->pliesToTakeBack() > 0 && !record.resigned() && !record.timedOut() && !record.drawAgreed();
}

void TurnController::takeBack() {
    if (!canTakeBack()) return;
    // 1. The think of the side to move ends first; its move, if posted, is then stale. So is a
    // hint, shown or still searched for: it was for the position being taken back.
    stopThinking();
    dropHint();
    drawOffer_.cancel();
    clearResult();
    endPause();
    // 2. The game as it was before the person's last move.
    match_->takeBack(match_->pliesToTakeBack());
    setClockFromRecord();  // as the clocks stood after the last move kept
    notify(GameChange::TakenBack);
    firstTurnWaits_ = false;
    startThinking();
}

// Once a move has been made: before it there is no game to give up.
bool TurnController::canResign() const {
    if (match_->record().isOver() || match_->record().moves().empty() || !match_->currentPlayer().isHuman())
        return false;
    const ChessPlayer& other = match_->game().whiteToMove() ? match_->blackPlayer() : match_->whitePlayer();
    return !other.isHuman();
}

void TurnController::resign() {
    if (!canResign()) return;
    stopThinking();
    drawOffer_.cancel();
    const Colour side = match_->game().sideToMove();
    clock_.stop();
    match_->resign();
    endGame(side == White ? N_("White Resigns") : N_("Black Resigns"));
    notify(GameChange::Resigned);
}

bool TurnController::canOfferDraw() const {
    return !match_->record().isOver() && !match_->record().moves().empty() && match_->currentPlayer().isHuman() &&
           !drawOffer_.running();
}

bool TurnController::drawOfferToPerson() const {
    const ChessPlayer& other = match_->game().whiteToMove() ? match_->blackPlayer() : match_->whitePlayer();
    return other.isHuman();
}

void TurnController::offerDraw() {
    if (!canOfferDraw() || drawOfferToPerson()) return;
    const ChessPlayer& other = match_->game().whiteToMove() ? match_->blackPlayer() : match_->whitePlayer();
    notice_.clear();
    (void)drawOffer_.start(match_->game(), other.colour(), std::max(other.strength(), 1));
}

void TurnController::takeDrawAnswer(std::uintptr_t serial) {
    const std::optional<DrawDecision> answer = drawOffer_.take(serial);
    if (!answer || match_->record().isOver()) return;
    std::fprintf(stderr, "Draw offer %s: the computer scores %+.2f for itself\n",
                 answer->accepted ? "accepted" : "declined", answer->score / 100.0);
    if (answer->accepted) acceptDraw();
    else declineDraw();
}

void TurnController::acceptDraw() {
    if (match_->record().isOver()) return;
    stopThinking();
    dropHint();
    drawOffer_.cancel();
    clock_.stop();
    match_->agreeDraw();
    endGame(N_("Draw - Agreed"));
    notify(GameChange::DrawAgreed);
}

void TurnController::declineDraw() { notice_ = N_("Draw declined"); }

// A pause ends with the game it held.
void TurnController::endPause() {
    paused_ = false;
    readyWhilePaused_ = false;
    if (!videoPaused_) clock_.resume();
}

bool TurnController::personToMove() const {
    return !match_->record().isOver() && match_->currentPlayer().isHuman();
}

void TurnController::requestHint() {
    if (hintMove_ || hint_.running() || !personsTurn()) return;
    (void)hint_.start(match_->record());
}

void TurnController::takeHint(std::uintptr_t serial) {
    if (auto move = hint_.take(serial)) hintMove_ = move;
}

void TurnController::dropHint() {
    hint_.cancel();
    hintMove_.reset();
}

}  // namespace tarn
