// Speed of reading one window's translations, 10^4 caption entries in two languages, from a
// binary translation file, and the same translations from a text translation file. The pairs
// compare like with like: both sides read the same window into the same component, and either
// both or neither prune the lists and rebuild the string collections.
//   BinaryRead       TQLBFileManager::LoadComponentFromFile of a file that holds that window
//                    only: the lists, names and extended translations, nothing more;
//   HundredWindows   the same from a file of 100 windows of that size, the window read being the
//                    51st: the directory lets the reader take only that block's bytes, so the goal
//                    is at most 1.2 times BinaryRead;
//   TextRead         the same from the text file: every kind and the extended translations read
//                    from the file's model under batch loading, so nothing is pruned or rebuilt;
//   BinaryLoad       BinaryRead, then every list pruned and the string collections rebuilt;
//   TextLoad         TqlLang::LoadAllFromFileNoApply (read, pruning, string collections);
//   QLBFile          TqlLang::LoadFromQLBFile of the one-window file (read, string collections,
//                    apply);
//   TextFile         TqlLang::LoadAllFromFile of the text file (read, pruning, string
//                    collections, apply).
// Goal: the binary file at most 0.3 times the text file, both without (BinaryRead against
// TextRead) and with (BinaryLoad against TextLoad) the pruning and rebuilding. QLBFile against
// TextFile adds the apply of 10^4 captions to both sides (and pruning to the text side only, as
// the two loads are specified), which then weighs more than either read. Every load goes into a
// window that has the 10^4 labels the entries name.
//
// Instruction counts of one call of a measured function (the benchmark runs it once with
// --benchmark_min_time=0; the open parenthesis keeps each pattern off every other function whose
// name merely contains the words):
//   valgrind --tool=callgrind --toggle-collect='*ReadWindowFromBinary(*' qlb_bench
//       --benchmark_filter='BM_BinaryRead$' --benchmark_min_time=0
//   valgrind --tool=callgrind --toggle-collect='*ReadWindowFromText(*' qlb_bench
//       --benchmark_filter='BM_TextRead$' --benchmark_min_time=0
//   valgrind --tool=callgrind --toggle-collect='*LoadWindowFromBinary(*' qlb_bench
//       --benchmark_filter='BM_BinaryLoad$' --benchmark_min_time=0
//   valgrind --tool=callgrind --toggle-collect='*LoadWindowFromText(*' qlb_bench
//       --benchmark_filter='BM_TextLoad$' --benchmark_min_time=0
// Each file is written once, by the engine's writers, to the system's temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/engine/bench_window.h"
#include "engine/component/lang_component.h"
#include "engine/files/batch_loading.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "platform/rtl/replace_file.h"

namespace {

using ql_bench::AddBenchLabels;
using ql_bench::TBenchWindow;

constexpr int kEntries = 10000;
constexpr int kWindows = 100;
constexpr int kTargetIndex = 50;

// The window read is TBenchWindow; the others are TBenchWindow000, TBenchWindow001, ...
std::string WindowClass(int index) {
  if (index == kTargetIndex) return "TBenchWindow";
  char name[32];
  std::snprintf(name, sizeof name, "TBenchWindow%03d", index);
  return name;
}

// Fills lang with kEntries captions in two languages, made different per window.
void FillComponent(ql::TqlLang* lang, int window) {
  lang->LangNames()->SetText("English\r\nGerman\r\n");
  lang->SetNumOfLanguages(2);
  plat::TStrings* captions = lang->Captions();
  captions->BeginUpdate();
  const std::string w = std::to_string(window);
  const char d = lang->LangDelim();
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    captions->Add("Label" + n + d + "Caption " + n + " of " + w + d + "Beschriftung " + n +
                  " von " + w + d);
  }
  captions->EndUpdate();
}

ql::TqlLang* MakeComponent(int window) {
  auto* lang = new ql::TqlLang(nullptr);
  lang->SetName("qlLang1");
  FillComponent(lang, window);
  return lang;
}

// A window with the labels the entries name and its language component.
struct Window {
  plat::Owned<TBenchWindow> form{new TBenchWindow(nullptr)};
  ql::TqlLang* lang = nullptr;
  Window() {
    form->SetName("BenchWindow");
    AddBenchLabels(form.get(), kEntries);
    lang = new ql::TqlLang(form.get());
  }
};

// A file in the system's temporary folder, written by write on first use and removed at exit.
struct BenchFile {
  std::string path;
  template <class Write>
  BenchFile(const std::string& name, Write write) {
    ql::StartEngineUnits();
    path = (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name))
               .string();
    write(path);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;
  ~BenchFile() { std::remove(path.c_str()); }
};

const std::string& OneWindowFile() {
  static const BenchFile file("ql_bench_one.qlb", [](const std::string& path) {
    ql::TQLBFileManager single;
    single.AddStoredComponent(WindowClass(kTargetIndex), MakeComponent(kTargetIndex));
    single.SaveToFile(path);
  });
  return file.path;
}

const std::string& HundredWindowsFile() {
  static const BenchFile file("ql_bench_hundred.qlb", [](const std::string& path) {
    ql::TQLBFileManager many;
    for (int w = 0; w < kWindows; ++w) many.AddStoredComponent(WindowClass(w), MakeComponent(w));
    many.SaveToFile(path);
  });
  return file.path;
}

// The same translations as the one-window file, written by the text file writer.
const std::string& TextFile() {
  static const BenchFile file("ql_bench_text.lng", [](const std::string& path) {
    Window window;
    FillComponent(window.lang, kTargetIndex);
    window.lang->SaveAllToFile(path, "~!@#");
  });
  return file.path;
}

// Runs load on a fresh window once per iteration and checks that every entry arrived.
template <class Load>
void Run(benchmark::State& state, const std::string& file, Load load) {
  Window window;
  for (auto _ : state) {
    load(window.lang, file);
    benchmark::DoNotOptimize(window.lang->Captions()->Count());
  }
  if (window.lang->Captions()->Count() != kEntries) state.SkipWithError("entries missing");
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

// The lists, language names and extended translations of the window's block, nothing more.
[[gnu::noinline]] void ReadWindowFromBinary(ql::TqlLang* lang, const std::string& file) {
  ql::TQLBFileManager manager;
  manager.LoadComponentFromFile(lang, WindowClass(kTargetIndex), file);
}

// The same from the text file: every kind and the extended translations, read from the file's
// model under batch loading, which leaves pruning, rebuilding and applying out.
[[gnu::noinline]] void ReadWindowFromText(ql::TqlLang* lang, const std::string& file) {
  ql::TBatchLoadingRun batch(lang);
  const ql::TTextFileModel model(plat::ReadFileContents(file));
  for (int k = 0; k < ql::kStringsTypeCount; ++k) {
    ql::LoadKindFromTextModel(*lang, static_cast<ql::TStringsType>(k), model, true);
  }
  ql::LoadExtendedFromTextModel(*lang, model, true);
}

// ReadWindowFromBinary, then what LoadAllFromFileNoApply does after reading: every list pruned,
// the string collections rebuilt.
[[gnu::noinline]] void LoadWindowFromBinary(ql::TqlLang* lang, const std::string& file) {
  ReadWindowFromBinary(lang, file);
  for (int k = 0; k < ql::kStringsTypeCount; ++k) {
    const auto kind = static_cast<ql::TStringsType>(k);
    if (plat::TStrings* list = lang->GetTranslationList(kind))
      lang->PruneTranslationList(list, kind);
  }
  lang->RebuildStringCollections();
}

[[gnu::noinline]] void LoadWindowFromText(ql::TqlLang* lang, const std::string& file) {
  lang->LoadAllFromFileNoApply(file, true);
}

void BM_HundredWindows(benchmark::State& state) {
  Run(state, HundredWindowsFile(), ReadWindowFromBinary);
}
void BM_BinaryRead(benchmark::State& state) {
  Run(state, OneWindowFile(), ReadWindowFromBinary);
}
void BM_TextRead(benchmark::State& state) {
  Run(state, TextFile(), ReadWindowFromText);
}
void BM_BinaryLoad(benchmark::State& state) {
  Run(state, OneWindowFile(), LoadWindowFromBinary);
}
void BM_TextLoad(benchmark::State& state) {
  Run(state, TextFile(), LoadWindowFromText);
}
void BM_QLBFile(benchmark::State& state) {
  Run(state, OneWindowFile(),
      [](ql::TqlLang* lang, const std::string& file) { lang->LoadFromQLBFile(file); });
}
void BM_TextFile(benchmark::State& state) {
  Run(state, TextFile(),
      [](ql::TqlLang* lang, const std::string& file) { lang->LoadAllFromFile(file, true); });
}

BENCHMARK(BM_BinaryRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLBFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFile)->Unit(benchmark::kMillisecond);

}  // namespace
