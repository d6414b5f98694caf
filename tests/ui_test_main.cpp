// Test entry of the user-interface layers: starts the platform's units in link order (with the Qt
// back end when built for it), runs the tests, then ends the units.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/controls/unit.h"
#ifdef QL_TEST_WITH_QT
#include "platform/qt/unit.h"
#endif

int main(int argc, char** argv) {
#ifdef QL_TEST_WITH_QT
  // Tests run on Qt's offscreen platform unless told otherwise, also when the build lists them.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  plat::StartPlatformUnits([&] { plat::InitializeQtUnit(&argc, argv); });
#else
  plat::StartPlatformUnits();
#endif
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  plat::FinalizeControlsUnit();
#ifdef QL_TEST_WITH_QT
  plat::FinalizeQtUnit();
#endif
  return result;
}
