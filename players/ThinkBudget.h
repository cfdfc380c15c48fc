// What the clock allows a computer player for one move. The application tells the player to
// move how its clock and its opponent's stand before the think begins (ThinkTime); the
// built-in search turns that into a budget (thinkBudget) that it never outruns, searching
// less deep when the budget is short, and an outside engine is handed both clocks to manage
// itself (go wtime ... btime ... winc ... binc ...).
#pragma once

#include <cstdint>

#include "rules/ChessClock.h"

namespace tarn {

// Both clocks as they stand when a timed think begins.
struct ThinkTime {
    Millis own = 0;            // the mover's time left
    Millis opponent = 0;       // the other side's
    Millis increment = 0;      // added after each move, the same for both
};

// The longest a strength thinks however much time it has: "Beginner" 0.1 s to "Grandmaster"
// 1 s, as the engine is asked to at those strengths without a clock.
Millis strengthThinkLimit(std::int32_t strength);

// The time the built-in search may spend on this move: a thirtieth of the time left and three
// quarters of the increment, never more than half the time left nor the strength's limit.
// With little time it may come to 0: the search then looks only one ply ahead.
Millis thinkBudget(std::int32_t strength, const ThinkTime& time);

}  // namespace tarn
