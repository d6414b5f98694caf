// libFuzzer target: the bitmap, icon and picture-data readers must reject bad input with
// EInvalidGraphic, leave the graphic as it was, and write back what they read.
#include <cstdio>
#include <cstdlib>

#include "fuzz/image_fuzz_checks.h"
#include "platform/graphics/unit.h"
#include "platform/typinfo/unit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plat::StartCoreUnits();
  plat::InitializeGraphicsUnit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem =
      ql_fuzz::CheckImage(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
