// Search benchmark: the suite of BenchPositions.h searched at the four strengths, a table of
// move, score, nodes and milliseconds per position, the median and slowest per strength, and
// the same for the reference search with the speed ratio. Then Google Benchmark timings of
// the whole suite per depth.
//
//   search_bench [--oracle-depth N] [--table-only] [benchmark flags]
// The reference search runs to depth 3 by default (depth 4 takes minutes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/search/BenchPositions.h"
#include "players/Search.h"
#include "rules/AttackTables.h"
#include "tests/players/oracle/ReferenceSearch.h"
#include "rules/Fen.h"
#include "tests/players/oracle/MoveName.h"

using namespace tarn;

namespace {

// Parses the suite and measures the search on it in two separate ways. main builds the attack
// tables, prints the table from one timed run per position and depth, and then, unless told to
// stop, passes the arguments it did not use to Google Benchmark, which runs searchSuite. In the
// table the reference search gets the same position and depth as the fast one, so the run also
// shows whether the two agree.
struct Loaded {
    Position position;
    Colour side;
};

// Keeps the order of benchPositions, which printTable relies on when it pairs suite[i] with
// benchPositions[i]. A bad FEN ends the program instead of being skipped, since a skip would shift
// every later label.
std::vector<Loaded> loadSuite() {
    std::vector<Loaded> suite;
    for (const BenchPosition& p : benchPositions) {
        const FenResult read = readFen(p.fen);
        if (!read.ok()) {
            std::fprintf(stderr, "bad FEN in the suite: %s: %s\n", p.fen, read.error.c_str());
            std::exit(1);
        }
        suite.push_back({read.position, read.toMove});
    }
    return suite;
}

struct Row {
    Move move;
    std::int32_t score;
    std::uint64_t nodes;
    double ms;
};

// fn returns the score and writes the move and node count straight into the row through
// references. The time is a single sample, with no warm-up or repeats.
template <typename Fn>
Row timed(Fn fn) {
    Row row{};
    const auto start = std::chrono::steady_clock::now();
    row.score = fn(row.move, row.nodes);
    row.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return row;
}

// Takes a copy, so sorting leaves the caller's times in suite order. v must not be empty. For 24
// times the result is the mean of v[11] and v[12].
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void printTable(const std::vector<Loaded>& suite, int oracleDepth) {
    // Indexed by depth, so slot 0 is only a filler.
    const char* names[] = {"", "Beginner", "Advanced", "Expert", "Grandmaster"};
    for (int depth = 1; depth <= 4; ++depth) {
        // With the default of 3 the reference runs at depths 1 to 3; a value of 0 or less turns it
        // off.
        const bool withOracle = depth <= oracleDepth;
        std::printf("\n%s (depth %d)\n", names[depth], depth);
        std::printf("%-3s %-10s %-6s %12s %10s %10s", "#", "kind", "move", "score", "nodes", "ms");
        if (withOracle) std::printf(" | %-6s %12s %10s %10s %7s", "ref", "ref score", "ref nodes", "ref ms", "ratio");
        std::printf("\n");
        std::vector<double> times, refTimes;
        double total = 0, refTotal = 0;
        int mismatches = 0;
        for (std::size_t i = 0; i < suite.size(); ++i) {
            const Loaded& l = suite[i];
            const Row fast = timed([&](Move& best, std::uint64_t& nodes) {
                SearchStats stats;
                const std::int32_t s = search(l.position, l.side, depth, best, nullptr, &stats);
                nodes = stats.nodes;
                return s;
            });
            times.push_back(fast.ms);
            total += fast.ms;
            std::printf("%-3zu %-10s %-6s %12d %10llu %10.2f", i + 1, benchPositions[i].kind,
                        moveName(fast.move).c_str(), fast.score, static_cast<unsigned long long>(fast.nodes),
                        fast.ms);
            if (withOracle) {
                const Row ref = timed([&](Move& best, std::uint64_t& nodes) {
                    return reference::search(l.position, l.side, depth, -scoreLimit, scoreLimit, best, nodes);
                });
                refTimes.push_back(ref.ms);
                refTotal += ref.ms;
                // Node counts are not compared; only the move and the score must agree.
                const bool same = ref.move == fast.move && ref.score == fast.score;
                if (!same) ++mismatches;
                // The floor of 0.001 ms keeps a search too short to measure from dividing by zero.
                // A ratio of 5 means the reference took five times as long.
                std::printf(" | %-6s %12d %10llu %10.2f %7.1f%s", moveName(ref.move).c_str(), ref.score,
                            static_cast<unsigned long long>(ref.nodes), ref.ms, ref.ms / std::max(fast.ms, 1e-3),
                            same ? "" : "  MISMATCH");
            }
            std::printf("\n");
        }
        std::printf("depth %d: median %.2f ms, max %.2f ms, total %.2f ms\n", depth, median(times),
                    *std::max_element(times.begin(), times.end()), total);
        // Without the reference refTimes is empty, and median and max_element both need a value.
        // The suite ratio divides the totals, so slow positions weigh most: 10 and 90 ms against 1
        // and 30 ms gives 100 / 31, about 3.2.
        if (withOracle)
            std::printf("reference depth %d: median %.2f ms, max %.2f ms, total %.2f ms; suite speed ratio %.1f; "
                        "mismatches %d\n",
                        depth, median(refTimes), *std::max_element(refTimes.begin(), refTimes.end()), refTotal,
                        refTotal / std::max(total, 1e-3), mismatches);
    }
}

void searchSuite(benchmark::State& state) {
    // Static because the library may call this function several times per depth; the parsing
    // happens once and outside the timed loop.
    static const std::vector<Loaded> suite = loadSuite();
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        for (const Loaded& l : suite) {
            Move best;
            SearchStats stats;
            // Keeps the compiler from dropping a search whose score nobody reads.
            benchmark::DoNotOptimize(search(l.position, l.side, depth, best, nullptr, &stats));
            nodes += stats.nodes;
        }
    }
    // nodes sums over all iterations, and kIsRate divides that sum by the measured time.
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(searchSuite)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    buildAttackTables();
    int oracleDepth = 3;
    bool tableOnly = false;
    // The program name stays first, where Initialize expects it.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // A trailing --oracle-depth with no value fails this test and goes on to the library with
        // the other arguments.
        if (!std::strcmp(argv[i], "--oracle-depth") && i + 1 < argc) {
            // The increment also consumes the value, so it never reaches rest. Text that is not a
            // number reads as 0.
            oracleDepth = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--table-only")) {
            tableOnly = true;
        } else {
            rest.push_back(argv[i]);
        }
    }
    printTable(loadSuite(), oracleDepth);
    if (tableOnly) return 0;
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
