// Every rules test process builds the attack tables once before its first test, as the
// program does at start-up.
#include <gtest/gtest.h>

#include "rules/AttackTables.h"

namespace {

class AttackTablesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { tarn::buildAttackTables(); }
};

const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new AttackTablesEnvironment);

}  // namespace
