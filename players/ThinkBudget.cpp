// The computer's share of its clock.
#include "players/ThinkBudget.h"

#include <algorithm>
#include <array>

namespace tarn {

Millis strengthThinkLimit(std::int32_t strength) {
    constexpr std::array<Millis, 4> limits{100, 200, 400, 1000};
    // Clamping keeps the index inside the table, so strength 0 gets 100 and 9 gets 1000.
    return limits[static_cast<std::size_t>(std::clamp(strength, 1, 4) - 1)];
}

Millis thinkBudget(std::int32_t strength, const ThinkTime& time) {
    const Millis own = std::max<Millis>(time.own, 0);
    const Millis share = own / 30 + time.increment * 3 / 4;
    // Half the clock binds when the increment dominates: own 1000 and increment 2000 give a share
    // of 1533, but strength 4 gets 500.
    return std::min({share, own / 2, strengthThinkLimit(strength)});
}

}  // namespace tarn
