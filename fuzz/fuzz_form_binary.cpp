// libFuzzer target: the binary form converter must reject bad input with the platform's exception
// and convert good input consistently.
#include <cstdio>
#include <cstdlib>

#include "fuzz/form_fuzz_checks.h"
#include "platform/rtl/unit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  plat::InitializeRtlUnit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem =
      ql_fuzz::CheckBinaryForm(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
