// The search generates and plays moves at every node, so none of that may touch the heap.
// This test program counts every allocation made through operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "rules/Perft.h"
#include "tests/rules/BoardHelpers.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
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

TEST(Allocation, GenerationAndMoveExecutionNeverAllocate) {
    const FenResult r = tarn::testing::fen("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -");
    const long before = allocations.load();
    EXPECT_EQ(perft(r.position, r.toMove, 3), 97862u);
    EXPECT_FALSE(r.position.isCheckmated(White));
    EXPECT_FALSE(r.position.isStalemated(Black));
    EXPECT_NE(r.position.attackers(Square(4, 1), Black), 0u);
    EXPECT_EQ(allocations.load() - before, 0);

    // The counter does see allocations.
    int* volatile probe = new int(1);
    EXPECT_EQ(allocations.load() - before, 1);
    delete probe;
}
