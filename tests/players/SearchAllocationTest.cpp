// The search must not touch the heap: move lists and positions live on the stack. This test
// binary counts every allocation made through operator new while a search runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "players/Search.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replacement operator new above takes its memory from malloc, so free is its match; GCC
// cannot see that through the replacement and warns in instrumented builds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace tarn;

TEST(SearchAllocation, NoHeapUseWhileSearching) {
    buildAttackTables();
    const FenResult read = readFen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    ASSERT_TRUE(read.ok());
    Move best;
    SearchStats stats;
    counting = true;
    search(read.position, read.toMove, 3, best, nullptr, &stats);
    counting = false;
    EXPECT_GT(stats.nodes, 1000u);
    EXPECT_EQ(allocations.load(), 0);
    // The counter works: a vector allocates.
    counting = true;
    std::vector<int>* v = new std::vector<int>(8);
    counting = false;
    delete v;
    EXPECT_GE(allocations.load(), 1);
}
