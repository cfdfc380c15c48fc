// Speed of the rules where the computer player spends its time: whole perft trees, move
// generation alone (the fast generator beside the reference one), the end-of-game test,
// move execution on a copy, and the attacker query. Leaves or moves per second are
// reported as items per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Perft.h"
#include "rules/ReferenceMoves.h"

using namespace tarn;

namespace {

constexpr const char* kiwipete = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";
// A quiet middlegame with every kind of piece still on the board.
constexpr const char* middlegame = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
// White to move and in check, with several ways out.
constexpr const char* inCheck = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR b KQkq - 4 4";

FenResult load(const char* text) {
    static const bool tables = (buildAttackTables(), true);
    (void)tables;
    FenResult r = readFen(text);
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        std::exit(1);
    }
    return r;
}

void perftFrom(benchmark::State& state, const char* text) {
    const FenResult r = load(text);
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        const std::uint64_t n = perft(r.position, r.toMove, depth);
        benchmark::DoNotOptimize(n);
        leaves += n;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(leaves));
}

void BM_PerftStart(benchmark::State& state) { perftFrom(state, startFen.data()); }
void BM_PerftKiwipete(benchmark::State& state) { perftFrom(state, kiwipete); }

template <bool reference>
void BM_GenerateMoves(benchmark::State& state) {
    const FenResult r = load(middlegame);
    std::int64_t moves = 0;
    for (auto _ : state) {
        const MoveList list = reference ? referenceMoves(r.position, r.toMove) : r.position.generateMoves(r.toMove);
        benchmark::DoNotOptimize(list.size());
        moves += static_cast<std::int64_t>(list.size());
    }
    state.SetItemsProcessed(moves);
}

// The evaluation asks this for both kings at every leaf; most of the time nobody is in check.
void BM_IsCheckmated(benchmark::State& state) {
    const FenResult quiet = load(middlegame), checked = load(inCheck);
    for (auto _ : state) {
        benchmark::DoNotOptimize(quiet.position.isCheckmated(White));
        benchmark::DoNotOptimize(quiet.position.isCheckmated(Black));
        benchmark::DoNotOptimize(checked.position.isCheckmated(checked.toMove));
    }
    state.SetItemsProcessed(3 * static_cast<std::int64_t>(state.iterations()));
}

// The search's step from a node to each child: a block copy of the position and applyMove.
void BM_CopyAndApplyMove(benchmark::State& state) {
    const FenResult r = load(kiwipete);
    const MoveList moves = r.position.generateMoves(r.toMove);
    for (auto _ : state) {
        for (const Move& m : moves) {
            Position child = r.position;
            child.applyMove(m);
            benchmark::DoNotOptimize(child);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(moves.size()) * static_cast<std::int64_t>(state.iterations()));
}

void BM_Attackers(benchmark::State& state) {
    const FenResult r = load(kiwipete);
    for (auto _ : state) {
        Bitboard all = 0;
        for (int i = 0; i < 64; ++i) all |= r.position.attackers(Square(i), White);
        benchmark::DoNotOptimize(all);
    }
    state.SetItemsProcessed(64 * static_cast<std::int64_t>(state.iterations()));
}

}  // namespace

BENCHMARK(BM_PerftStart)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateMoves<false>)->Name("BM_GenerateMoves");
BENCHMARK(BM_GenerateMoves<true>)->Name("BM_GenerateMovesReference");
BENCHMARK(BM_IsCheckmated);
BENCHMARK(BM_CopyAndApplyMove);
BENCHMARK(BM_Attackers);

BENCHMARK_MAIN();
