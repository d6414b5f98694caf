// qlconvert's PO import and export beside gettext's own library doing only its part: reading a PO
// file of N units with libgettextpo (the floor under an import) and writing N messages with it
// (the floor under an export). Import and export should stay within twice their floor and grow
// linearly with N.
#include <benchmark/benchmark.h>
#include <gettext-po.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/unit.h"
#include "platform/rtl/replace_file.h"
#include "tools/qlconvert/exchange_units.h"
#include "tools/qlconvert/po_file.h"
#include "tools/qlconvert/translation_set.h"

namespace {

namespace fs = std::filesystem;

// One window with n Strings entries, English and German.
qlconvert::TTranslationSet Set(int n, bool translated) {
  qlconvert::TTranslationSet set;
  set.languages = {"English", "German"};
  qlconvert::TWindow window;
  window.class_name = "TForm1";
  for (int i = 0; i < n; ++i) {
    // With translated false the second text is empty, so the set starts with no German for an
    // import to fill.
    window.units.push_back(
        qlconvert::TUnit{ql::stStrings,
                         "IDS_TEXT_" + std::to_string(i),
                         plat::tkUnknown,
                         {"Source text number " + std::to_string(i),
                          translated ? "Zieltext Nummer " + std::to_string(i) : std::string()}});
  }
  set.windows.push_back(std::move(window));
  return set;
}

// The process id and n both go into the name, so concurrent runs and the two sizes each get a file
// of their own.
std::string PoPath(int n) {
  return (fs::temp_directory_path() /
          ("qlconvert_bench_" + std::to_string(::getpid()) + "_" + std::to_string(n) + ".po"))
      .string();
}

// A PO file of n units, written once per size.
const std::string& PoFile(int n) {
  // The file for each size is written on the first call only, and both reading benchmarks of that
  // size reuse it.
  static std::map<int, std::string> files;
  auto [it, fresh] = files.try_emplace(n, PoPath(n));
  if (fresh) {
    ql::StartEngineUnits();
    // The exported language is index 2, German, which is the same export the other tools benchmark
    // describes.
    plat::ReplaceFileContents(
        it->second, qlconvert::PoFileBytes(qlconvert::ExportLanguage(Set(n, true), 2, 0, nullptr)));
  }
  return it->second;
}

// Both handlers do nothing, so libgettextpo's reports of problems in the file are dropped and stay
// out of the benchmark output.
const po_xerror_handler kQuiet = {
    [](int, po_message_t, const char*, size_t, size_t, int, const char*) {},
    [](int, po_message_t, const char*, size_t, size_t, int, const char*, po_message_t, const char*,
       size_t, size_t, int, const char*) {}};

// The whole file is parsed and every message is walked, giving the floor under BM_ImportPo, which
// parses the same file.
void BM_ReadPo_LibraryAlone(benchmark::State& state) {
  const std::string& path = PoFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    po_file_t file = po_file_read(path.c_str(), &kQuiet);
    po_message_iterator_t it = po_message_iterator(file, nullptr);
    size_t bytes = 0;
    while (po_message_t message = po_next_message(it)) {
      // A message without a context gives a null msgctxt, so its length counts as 0.
      const char* context = po_message_msgctxt(message);
      bytes += (context != nullptr ? std::strlen(context) : 0) +
               std::strlen(po_message_msgid(message)) + std::strlen(po_message_msgstr(message));
    }
    po_message_iterator_free(it);
    po_file_free(file);
    // Summing the lengths and passing them to DoNotOptimize keeps the accessor calls from being
    // optimized away.
    benchmark::DoNotOptimize(bytes);
  }
  state.SetComplexityN(state.range(0));
}

// ReadPoFile runs inside the timing, so the import's cost includes parsing, as the library-alone
// floor does.
void BM_ImportPo(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& path = PoFile(n);
  const qlconvert::TTranslationSet untranslated = Set(n, false);
  for (auto _ : state) {
    // Each iteration starts from an untranslated copy, and making that copy is not timed, so every
    // import applies all n units afresh.
    state.PauseTiming();
    qlconvert::TTranslationSet set = untranslated;
    state.ResumeTiming();
    const qlconvert::TImportReport report =
        qlconvert::ImportLanguage(set, qlconvert::ReadPoFile(path), path, "", 0);
    benchmark::DoNotOptimize(report.applied);
  }
  state.SetComplexityN(state.range(0));
}

// The messages come from the same exported units that BM_ExportPo formats, so both benchmarks
// write the same content.
void BM_WritePo_LibraryAlone(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ql::StartEngineUnits();
  const qlconvert::TExchangeFile units = qlconvert::ExportLanguage(Set(n, true), 2, 0, nullptr);
  // The ".out" suffix keeps this output apart from the input file PoFile(n) that the reading
  // benchmarks use.
  const std::string path = PoPath(n) + ".out";
  for (auto _ : state) {
    po_file_t file = po_file_create();
    po_message_iterator_t it = po_message_iterator(file, nullptr);
    for (const qlconvert::TExchangeUnit& unit : units.units) {
      po_message_t message = po_message_create();
      po_message_set_msgctxt(message, unit.context.c_str());
      po_message_set_msgid(message, unit.source.c_str());
      po_message_set_msgstr(message, unit.target.c_str());
      po_message_insert(it, message);
    }
    po_message_iterator_free(it);
    po_file_write(file, path.c_str(), &kQuiet);
    po_file_free(file);
  }
  fs::remove(path);
  state.SetComplexityN(state.range(0));
}

void BM_ExportPo(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  ql::StartEngineUnits();
  const qlconvert::TTranslationSet set = Set(n, true);
  for (auto _ : state) {
    // The export is timed only up to the PO bytes in memory, and nothing is written to disk.
    const std::string bytes = qlconvert::PoFileBytes(qlconvert::ExportLanguage(set, 2, 0, nullptr));
    benchmark::DoNotOptimize(bytes.size());
  }
  state.SetComplexityN(state.range(0));
}

// The two sizes are ten times apart, so linear growth shows as about ten times the time at the
// larger size.
BENCHMARK(BM_ReadPo_LibraryAlone)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePo_LibraryAlone)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPo)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
