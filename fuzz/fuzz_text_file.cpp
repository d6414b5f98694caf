// libFuzzer target: arbitrary bytes as a memory INI file's lines and as a text translation file
// loaded into the demo window; what was read must be written and read back the same.
#include <cstdio>
#include <cstdlib>

#include "engine/unit.h"
#include "fuzz/text_file_fuzz_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ql::StartEngineUnits();
  ql_fuzz::RegisterTextFileFuzzClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& problem :
       {ql_fuzz::CheckMemIniText(bytes), ql_fuzz::CheckTextTranslationFile(bytes)}) {
    if (!problem.empty()) {
      std::fprintf(stderr, "%s\n", problem.c_str());
      std::abort();
    }
  }
  return 0;
}
