// think DEPTH FEN: runs the computer player's search for the side to move at that depth and
// prints one line: the chosen move ("e2e4", "e7e8q", or "none" without a legal move), the
// score, the nodes searched and the milliseconds. The FEN may be one quoted argument or its
// fields one by one. Bad arguments give a usage line and exit status 2.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "players/Search.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"

using namespace tarn;

namespace {

constexpr int maxDepth = 12;

int usage() {
    std::fprintf(stderr, "usage: think DEPTH FEN   (DEPTH 0 to %d; Beginner 1 ... Grandmaster 4)\n", maxDepth);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    int depth = -1;
    const std::string_view depthText = argv[1];
    const auto [end, ec] = std::from_chars(depthText.data(), depthText.data() + depthText.size(), depth);
    if (ec != std::errc() || end != depthText.data() + depthText.size() || depth < 0 || depth > maxDepth)
        return usage();
    std::string fen;
    for (int i = 2; i < argc; ++i) {
        if (!fen.empty()) fen += ' ';
        fen += argv[i];
    }

    buildAttackTables();
    const FenResult read = readFen(fen);
    if (!read.ok()) {
        std::fprintf(stderr, "think: %s\n", read.error.c_str());
        return usage();
    }

    Move best;
    SearchStats stats;
    const auto start = std::chrono::steady_clock::now();
    const std::int32_t score = search(read.position, read.toMove, depth, best, nullptr, &stats);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    const std::string move = best.squaresOnBoard() ? best.text() : "none";
    std::printf("%s %d %llu %lld\n", move.c_str(), score, static_cast<unsigned long long>(stats.nodes),
                static_cast<long long>(ms));
    return 0;
}
