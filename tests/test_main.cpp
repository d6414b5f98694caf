// Test entry: starts the platform's units in link order, then runs the tests.
#include <gtest/gtest.h>

#include "platform/classes/unit.h"
#include "platform/rtl/unit.h"
#include "platform/typinfo/unit.h"

int main(int argc, char** argv) {
  plat::InitializeRtlUnit();
  plat::InitializeClassesUnit();
  plat::InitializeTypInfoUnit();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
