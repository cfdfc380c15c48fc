// budget_bench [ROUNDS]: how the computer keeps to its clock. For each strength and each time
// left (60 s, 10 s, 3 s, 1 s, 0.3 s, 0.1 s and 0.03 s, no increment), searches the 24 positions of BenchPositions.h
// within the budget that the clock gives (thinkBudget) on the steady clock, ROUNDS times (3),
// and prints per strength and time: the budget, the slowest search, how many searches ran
// past their budget and by how much at most, and the depths reached (fewest, most).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/search/BenchPositions.h"
#include "players/ComputerPlayer.h"
#include "players/Search.h"
#include "players/ThinkBudget.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"

using namespace tarn;

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    buildAttackTables();
    std::printf("strength  time left  budget  slowest  over budget  worst over  depths\n");
    for (std::int32_t strength = 1; strength <= 4; ++strength) {
        for (const Millis left : {60000, 10000, 3000, 1000, 300, 100, 30}) {
            const Millis budget = thinkBudget(strength, {left, left, 0});
            double slowest = 0, worstOver = 0;
            int over = 0, searches = 0, fewest = 99, most = 0;
            for (int r = 0; r < rounds; ++r) {
                for (const BenchPosition& p : benchPositions) {
                    const FenResult f = readFen(p.fen);
                    Move best;
                    SearchStats stats;
                    const auto began = std::chrono::steady_clock::now();
                    (void)searchWithin(f.position, f.toMove, strength, budget, steadyMillis, best, nullptr, &stats);
                    const double ms =
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
                    slowest = std::max(slowest, ms);
                    if (ms > budget) {
                        ++over;
                        worstOver = std::max(worstOver, ms - budget);
                    }
                    fewest = std::min(fewest, int(stats.depth));
                    most = std::max(most, int(stats.depth));
                    ++searches;
                }
            }
            std::printf("%8d  %7.2f s  %4lld ms  %5.1f ms  %4d of %3d  %6.2f ms  %d-%d\n", strength, left / 1000.0,
                        static_cast<long long>(budget), slowest, over, searches, worstOver, fewest, most);
        }
    }
    return 0;
}
