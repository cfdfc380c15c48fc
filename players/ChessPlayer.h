// The player interface: each side of a game is played by a ChessPlayer. The application calls
// chooseMove on the think thread and, once it has returned, collects the move with getMove
// on the main thread. setMove, getMove, requestStop and the notifications are called on the
// main thread. The held move is guarded by a mutex, so a waiting think thread sees either no
// move or the whole move.
//
// Stopping: requestStop() (main thread) makes a running chooseMove return promptly; the
// move it leaves is then empty and must not be used. The stop stays requested until
// clearStop(), which the application calls before it starts the next think.
#pragma once

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "players/ThinkBudget.h"
#include "rules/Game.h"
#include "rules/Move.h"
#include "rules/Types.h"

namespace tarn {

// Who plays a side: a person with the mouse and keys, the built-in computer, or an outside
// engine (which plays at a computer's strengths).
enum class PlayerKind { Human, Computer, Engine };

class ChessPlayer {
public:
    ChessPlayer() = default;
    ChessPlayer(const ChessPlayer&) = delete;
    ChessPlayer& operator=(const ChessPlayer&) = delete;

    // Virtual operations, in this order.
    virtual ~ChessPlayer() = default;
    virtual void onNewGame() {}
    virtual void onStart() {}
    virtual void onGameReset(const Game&) {}
    virtual void onMoveMade(const Move&, const Game&) {}
    virtual bool choosesPromotion() const { return promotionChooser_; }
    virtual void chooseMove(const Game& game) = 0;
    virtual Move getMove() const;
    virtual bool isHuman() const { return false; }
    virtual void setMove(const Move&) {}
    // What the application and the records ask of any player, so that none has to test its type.
    virtual PlayerKind kind() const = 0;
    // The strength it plays at, 1 ("Beginner") to 4 ("Grandmaster"); 0 for a person.
    virtual std::int32_t strength() const { return 0; }
    // Changes the strength; nothing for a person. Safe while its think runs: a search reads
    // the strength once, as it begins.
    virtual void setStrength(std::int32_t) {}
    // The strength its last chosen move was chosen at (its strength now while it has chosen
    // none): what the records name for that move.
    virtual std::int32_t moveStrength() const { return strength(); }
    // The name it gives itself for the records ("Stockfish 15.1"); empty when it has none of
    // its own. Safe from any thread.
    virtual std::string ownName() const { return {}; }

    // How both clocks stand as this player's next think begins, or nothing in an untimed
    // game. Set on the main thread before the think thread starts, read by that thread.
    void setThinkTime(std::optional<ThinkTime> time) { thinkTime_ = time; }
    const std::optional<ThinkTime>& thinkTime() const { return thinkTime_; }

    void setWhite(bool white) { white_ = white; }
    Colour colour() const { return white_ ? White : Black; }
    bool isComputer() const { return trustedMoves_; }

    // Asks a running chooseMove to return within a few milliseconds; safe from any thread.
    void requestStop();
    void clearStop() { stop_.store(false); }
    bool stopRequested() const { return stop_.load(std::memory_order_relaxed); }

protected:
    ChessPlayer(bool promotionChooser, bool trustedMoves)
        : promotionChooser_(promotionChooser), trustedMoves_(trustedMoves) {}

    void storeMove(const Move& move);

    // Guards heldMove_ and handedOver_; waitingThink_ is signalled when a move is handed over
    // or a stop comes.
    mutable std::mutex mutex_;
    std::condition_variable waitingThink_;
    Move heldMove_;
    // A move came through setMove and has not been collected by getMove yet.
    mutable bool handedOver_ = false;
    std::atomic<bool> stop_{false};

private:
    std::optional<ThinkTime> thinkTime_;
    bool white_ = false;
    bool promotionChooser_ = false;
    bool trustedMoves_ = false;
};

}  // namespace tarn
