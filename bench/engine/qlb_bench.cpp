// Speed of reading one window's translations, 10^4 caption entries in two languages, from a
// binary translation file, and the same translations from a text translation file:
//   OneWindow        TQLBFileManager::LoadComponentFromFile; the file holds that window only;
//   HundredWindows   the same from a file of 100 windows of that size, the window read being the
//                    51st: the directory lets the reader take only that block's bytes, so the goal
//                    is at most 1.2 times OneWindow;
//   TextNoApply      TqlLang::LoadAllFromFileNoApply of a text file holding the same window's
//                    entries (parse, every kind, pruning, string collections);
//   QLBFile          TqlLang::LoadFromQLBFile of the one-window file (read, string collections,
//                    apply);
//   TextFile         TqlLang::LoadAllFromFile of the text file (read, pruning, string
//                    collections, apply).
// Goal: reading the binary file at most 0.3 times reading the text file (OneWindow against
// TextNoApply). QLBFile against TextFile adds the same apply of 10^4 captions to both sides, which
// then weighs more than either read. Every load goes into a window that has the 10^4 labels the
// entries name.
// Each file is written once, by the engine's writers, to the system's temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/engine/bench_window.h"
#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"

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

void LoadBlock(ql::TqlLang* lang, const std::string& file) {
  ql::TQLBFileManager manager;
  manager.LoadComponentFromFile(lang, WindowClass(kTargetIndex), file);
}

void BM_OneWindow(benchmark::State& state) {
  Run(state, OneWindowFile(), LoadBlock);
}
void BM_HundredWindows(benchmark::State& state) {
  Run(state, HundredWindowsFile(), LoadBlock);
}
void BM_TextNoApply(benchmark::State& state) {
  Run(state, TextFile(),
      [](ql::TqlLang* lang, const std::string& file) { lang->LoadAllFromFileNoApply(file, true); });
}
void BM_QLBFile(benchmark::State& state) {
  Run(state, OneWindowFile(),
      [](ql::TqlLang* lang, const std::string& file) { lang->LoadFromQLBFile(file); });
}
void BM_TextFile(benchmark::State& state) {
  Run(state, TextFile(),
      [](ql::TqlLang* lang, const std::string& file) { lang->LoadAllFromFile(file, true); });
}

BENCHMARK(BM_OneWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredWindows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextNoApply)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLBFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFile)->Unit(benchmark::kMillisecond);

}  // namespace
