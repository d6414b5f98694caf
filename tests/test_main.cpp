// Test entry: starts the platform's core units, then runs the tests; suites that need the layers
// above start them (ql::StartEngineUnits) before their first test.
#include <gtest/gtest.h>

#include "platform/typinfo/unit.h"

int main(int argc, char** argv) {
  plat::StartCoreUnits();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
