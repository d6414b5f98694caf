// libFuzzer target: arbitrary bytes loaded as a binary translation file into the language
// component of a TForm1 window must be refused with the platform's exception or load twice alike.
#include <cstdio>
#include <cstdlib>

#include "fuzz/qlb_fuzz_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ql_fuzz::StartQLBFuzzUnits();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem =
      ql_fuzz::CheckQLBFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
