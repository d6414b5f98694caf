// The start-up of the platform's units and the engine's, once per process, for every benchmark
// program.
#pragma once

#include "engine/unit.h"
#include "platform/classes/unit.h"
#include "platform/controls/unit.h"
#include "platform/graphics/unit.h"
#include "platform/rtl/unit.h"
#include "platform/typinfo/unit.h"

namespace ql_bench {

inline void StartUnits() {
  static const bool started = [] {
    plat::InitializeRtlUnit();
    plat::InitializeClassesUnit();
    plat::InitializeTypInfoUnit();
    plat::InitializeGraphicsUnit();
    plat::InitializeControlsUnit();
    ql::InitializeEngineUnit();
    return true;
  }();
  (void)started;
}

}  // namespace ql_bench
