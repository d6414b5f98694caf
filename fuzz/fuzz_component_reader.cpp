// libFuzzer target: the component reader must reject bad input with the platform's exception,
// free what it created, and read what it wrote.
#include <cstdio>
#include <cstdlib>

#include "fuzz/component_fuzz_checks.h"
#include "platform/typinfo/unit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plat::StartCoreUnits();
  ql_fuzz::RegisterComponentFuzzClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem =
      ql_fuzz::CheckComponentStream(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
