// perft DEPTH [FEN] [--divide]: counts the leaves of the tree of legal moves from the
// initial position or the given one. With --divide, one line per root move ("e2e4: 20")
// before the total. Time and leaves per second go to standard error, by the wall clock and
// by the process's CPU time (the two differ when other programs load the machine).
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Perft.h"

using namespace tarn;

namespace {

constexpr int maxDepth = 15;

int usage() {
    std::cerr << "usage: perft DEPTH [FEN] [--divide]   (DEPTH 0 to " << maxDepth << ")\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    int depth = -1;
    const std::string_view depthText = argv[1];
    const auto [end, ec] = std::from_chars(depthText.data(), depthText.data() + depthText.size(), depth);
    if (ec != std::errc() || end != depthText.data() + depthText.size() || depth < 0 || depth > maxDepth)
        return usage();

    // The FEN may come as one quoted argument or as its fields one by one.
    bool divide = false;
    std::string fen;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--divide") {
            divide = true;
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            if (!fen.empty()) fen += ' ';
            fen += arg;
        }
    }
    if (fen.empty()) fen = startFen;

    buildAttackTables();
    const FenResult start = readFen(fen);
    if (!start.ok()) {
        std::cerr << start.error << "\n";
        return usage();
    }

    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    std::uint64_t total = 0;
    if (divide && depth > 0) {
        for (const Move& m : start.position.generateMoves(start.toMove)) {
            Position child = start.position;
            child.applyMove(m);
            const std::uint64_t n = perft(child, opponent(start.toMove), depth - 1);
            std::cout << m.text() << ": " << n << "\n";
            total += n;
        }
        std::cout << "\n";
    } else {
        total = perft(start.position, start.toMove, depth);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpuSeconds = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    std::cout << total << "\n" << std::flush;
    auto rate = [total](double s) { return s > 0 ? static_cast<double>(total) / s : 0.0; };
    char line[160];
    std::snprintf(line, sizeof line, "%.3f s, %.0f leaves/s (CPU time %.3f s, %.0f leaves/s)\n", seconds,
                  rate(seconds), cpuSeconds, rate(cpuSeconds));
    std::cerr << line;
    return 0;
}
