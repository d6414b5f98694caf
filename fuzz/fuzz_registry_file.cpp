// libFuzzer target: the registry file reader must reject bad input with ERegistryFileError naming
// the file and line, and write back what it reads so that it reads again the same.
#include <cstdio>
#include <cstdlib>

#include "fuzz/registry_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string problem =
      ql_fuzz::CheckRegistryFile(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
