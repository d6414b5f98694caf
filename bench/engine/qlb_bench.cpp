// Speed of reading one window's block of 10^4 translation entries from a binary translation file
// (TQLBFileManager::LoadComponentFromFile into the language component of that window):
//   OneWindow       the file holds that window only;
//   HundredWindows  the file holds 100 windows of the same size, the window read being the 51st;
//                   the directory lets the reader take only that block's bytes, so the goal is at
//                   most 1.2 times OneWindow.
// The files are written once, by the manager's writer, to the system's temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/unit.h"
#include "platform/classes/component.h"
#include "platform/classes/unit.h"
#include "platform/controls/unit.h"
#include "platform/graphics/unit.h"
#include "platform/rtl/unit.h"
#include "platform/typinfo/unit.h"

namespace {

constexpr int kEntries = 10000;
constexpr int kWindows = 100;
constexpr int kTargetIndex = 50;

class TBenchOwner : public plat::TComponent {
  QL_CLASS(TBenchOwner, plat::TComponent)

 public:
  explicit TBenchOwner(plat::TComponent* owner) : TComponent(owner) {}
};
plat::TClass TBenchOwner::StaticClass() {
  return plat::DefineClass<TBenchOwner>("TBenchWindow050");
}

void StartUnits() {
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

std::string WindowClass(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "TBenchWindow%03d", index);
  return name;
}

// A language component holding kEntries captions in two languages, made different per window.
ql::TqlLang* MakeComponent(int window) {
  auto* lang = new ql::TqlLang(nullptr);
  lang->SetName("qlLang1");
  lang->LangNames()->SetText("English\r\nGerman\r\n");
  lang->SetNumOfLanguages(2);
  plat::TStrings* captions = lang->Captions();
  captions->BeginUpdate();
  const std::string w = std::to_string(window);
  for (int i = 0; i < kEntries; ++i) {
    const std::string n = std::to_string(i);
    captions->Add("Label" + n + "\x01" + "Caption " + n + " of " + w + "\x01" + "Beschriftung " +
                  n + " von " + w + "\x01");
  }
  captions->EndUpdate();
  return lang;
}

struct Files {
  std::string one, hundred;
  Files() {
    StartUnits();
    const auto dir = std::filesystem::temp_directory_path();
    one = (dir / ("ql_bench_one_" + std::to_string(::getpid()) + ".qlb")).string();
    hundred = (dir / ("ql_bench_hundred_" + std::to_string(::getpid()) + ".qlb")).string();
    ql::TQLBFileManager single;
    single.AddStoredComponent(WindowClass(kTargetIndex), MakeComponent(kTargetIndex));
    single.SaveToFile(one);
    ql::TQLBFileManager many;
    for (int w = 0; w < kWindows; ++w) many.AddStoredComponent(WindowClass(w), MakeComponent(w));
    many.SaveToFile(hundred);
  }
  ~Files() {
    std::remove(one.c_str());
    std::remove(hundred.c_str());
  }
};

const Files& TheFiles() {
  static const Files files;
  return files;
}

void Load(benchmark::State& state, const std::string& file) {
  plat::Owned<TBenchOwner> window(new TBenchOwner(nullptr));
  auto* lang = new ql::TqlLang(window.get());
  for (auto _ : state) {
    ql::TQLBFileManager manager;
    manager.LoadComponentFromFile(lang, WindowClass(kTargetIndex), file);
    benchmark::DoNotOptimize(lang->Captions()->Count());
  }
  if (lang->Captions()->Count() != kEntries) state.SkipWithError("the block was not loaded");
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
}

void BM_OneWindow(benchmark::State& state) {
  Load(state, TheFiles().one);
}
void BM_HundredWindows(benchmark::State& state) {
  Load(state, TheFiles().hundred);
}

BENCHMARK(BM_OneWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredWindows)->Unit(benchmark::kMillisecond);

}  // namespace
