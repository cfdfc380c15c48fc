// The search log: one file, opened for appending at the first search that finds the variable
// set, and one whole line per write.
#include "players/SearchLog.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rules/Fen.h"

namespace tarn {
namespace {

// The log's file, or null when it is off; looked at once, by the first search.
std::FILE* logFile() {
    static std::FILE* const file = [] () -> std::FILE* {
        const char* path = std::getenv("TARN_SEARCH_LOG");
        if (!path || !*path) return nullptr;
        std::FILE* opened = std::fopen(path, "a");
        if (!opened) std::fprintf(stderr, "Unable to open the search log %s\n", path);
        return opened;
    }();
    return file;
}

double millisecondsSince(clockid_t clock, const timespec& start) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec - start.tv_sec) * 1e3 + double(now.tv_nsec - start.tv_nsec) / 1e6;
}

}  // namespace

SearchTimer::SearchTimer() : on_(logFile() != nullptr) {
    if (!on_) return;
    clock_gettime(CLOCK_MONOTONIC, &wallStart_);
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart_);
}

void SearchTimer::record(const Position& position, Colour side, std::int32_t depth, const Move& best) const {
    if (!on_) return;
    // Both clocks are read before anything else is done, so the line's work is not counted.
    const double cpu = millisecondsSince(CLOCK_THREAD_CPUTIME_ID, cpuStart_);
    const double wall = millisecondsSince(CLOCK_MONOTONIC, wallStart_);
    const std::string move = best.squaresOnBoard() ? best.text() : "none";
    const std::string fen = writeFen(position, side);
    // One call per line: stdio locks the stream for it, so lines of two threads never mix.
    std::fprintf(logFile(), "%.3f %.3f %d %s %s\n", wall, cpu, depth, move.c_str(), fen.c_str());
    std::fflush(logFile());
}

}  // namespace tarn
