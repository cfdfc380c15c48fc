#include "players/Search.h"

#include <gtest/gtest.h>

#include "rules/AttackTables.h"
#include "tests/players/oracle/ReferenceSearch.h"
#include "tests/players/oracle/TestFen.h"

using namespace tarn;

namespace {

class SearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { buildAttackTables(); }
};

TEST_F(SearchTest, Smoke) {
    Position p;
    Colour side;
    ASSERT_TRUE(testfen::readFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", p, side));
    for (int d = 0; d <= 3; ++d) {
        Move fast, slow;
        std::uint64_t nodes = 0;
        const auto a = search(p, side, d, fast);
        const auto b = reference::search(p, side, d, -scoreLimit, scoreLimit, slow, nodes);
        EXPECT_EQ(a, b);
        EXPECT_EQ(fast, slow);
        std::printf("%d %s %d %llu\n", d, testfen::moveName(slow).c_str(), b, (unsigned long long)nodes);
    }
}

}  // namespace
