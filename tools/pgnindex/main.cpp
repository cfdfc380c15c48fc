// pgnindex FILE [ROUNDS]: how long the quick index of a file of games takes (rules/PgnIndex.h)
// beside the full reader, which checks every move, each ROUNDS (3) times; prints the games
// found, each round's milliseconds and the newest game's line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/SafeFile.h"
#include "rules/AttackTables.h"
#include "rules/Pgn.h"
#include "rules/PgnIndex.h"

using namespace tarn;

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: pgnindex FILE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 3;
    buildAttackTables();
    std::string text, error;
    if (readWholeFile(argv[1], std::size_t(1) << 30, text, error) != ReadResult::Read) {
        std::fprintf(stderr, "pgnindex: cannot read %s %s\n", argv[1], error.c_str());
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("%zu bytes\n", text.size());
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        const std::vector<PgnIndexEntry> index = indexPgn(text);
        const auto t1 = Clock::now();
        const PgnReading full = readPgn(text);
        const auto t2 = Clock::now();
        std::printf("round %d: index %zu games in %.1f ms; full reader %zu games in %.1f ms%s\n", r + 1, index.size(),
                    ms(t1 - t0), full.games.size(), ms(t2 - t1), full.ok() ? "" : (" (" + full.error + ")").c_str());
        if (r == 0 && !index.empty())
            std::printf("newest: %s %s - %s %s, %zu moves, %s %s\n", index[0].date.c_str(), index[0].white.c_str(),
                        index[0].black.c_str(), index[0].result.c_str(), index[0].moves(), index[0].eco.c_str(),
                        index[0].opening.c_str());
    }
    return 0;
}
