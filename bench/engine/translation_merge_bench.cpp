// Speed of merging a text translation file into a list and of importing one language from it,
// for N keys (10^4 and 10^5) of the Strings kind: the list holds N entries in two languages, the
// file N keys of which half replace entries and half are new. Both must grow linearly with N.
//   Load    TqlLang::LoadKindFromFile: the plain read of the same kind, the floor under a merge;
//   Merge   TqlLang::MergeKindFromFile: the file read into the list, the old entries kept behind;
//   Import  TqlLang::ImportLanguageKind: the file's second language into the list's second column.
// Each run starts from the same list (restored outside the timing).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/unit.h"
#include "platform/classes/component.h"
#include "platform/classes/strings.h"
#include "platform/rtl/replace_file.h"

namespace {

class TMergeBenchOwner : public plat::TComponent {
  QL_CLASS(TMergeBenchOwner, plat::TComponent)

 public:
  explicit TMergeBenchOwner(plat::TComponent* owner) : TComponent(owner) {}
};
plat::TClass TMergeBenchOwner::StaticClass() {
  return plat::DefineClass<TMergeBenchOwner>("TMergeBenchOwner");
}

// A window with a language component of n Strings entries and the file to merge or import.
class TMergeBenchSetup {
 public:
  explicit TMergeBenchSetup(int n)
      : file_((std::filesystem::temp_directory_path() /
               ("ql_merge_bench_" + std::to_string(::getpid()) + ".lng"))
                  .string()) {
    ql::StartEngineUnits();
    lang_ = new ql::TqlLang(owner_.get());
    plat::TStringList names;
    names.SetText("English\r\nGerman\r\n");
    lang_->SetLangNames(&names);
    std::string text =
        "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n"
        "[Strings]\r\n";
    for (int i = 0; i < n; ++i) {
      const std::string id = "IDS_" + std::to_string(i);
      list_.Add(id + "\x01text " + std::to_string(i) + "\x01\x01");
      const std::string file_id = "IDS_" + std::to_string(i % 2 == 0 ? i : n + i);
      text += "TMergeBenchOwner." + file_id + "=text~!@#Text " + std::to_string(i) + "~!@#\r\n";
    }
    plat::ReplaceFileContents(file_, text);
  }
  ~TMergeBenchSetup() { std::filesystem::remove(file_); }

  void Reset() { lang_->Strings()->Assign(&list_); }
  ql::TqlLang* Lang() const { return lang_; }
  const std::string& File() const { return file_; }

 private:
  plat::Owned<TMergeBenchOwner> owner_{new TMergeBenchOwner(nullptr)};
  ql::TqlLang* lang_ = nullptr;
  plat::TStringList list_;
  std::string file_;
};

void BM_Load(benchmark::State& state) {
  TMergeBenchSetup setup(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    setup.Reset();
    state.ResumeTiming();
    if (setup.Lang()->LoadKindFromFile(ql::stStrings, setup.File(), true) < 0) {
      state.SkipWithError("the load failed");
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Load)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Merge(benchmark::State& state) {
  TMergeBenchSetup setup(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    setup.Reset();
    state.ResumeTiming();
    if (!setup.Lang()->MergeKindFromFile(ql::stStrings, setup.File())) {
      state.SkipWithError("the merge failed");
    }
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Merge)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Import(benchmark::State& state) {
  TMergeBenchSetup setup(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    setup.Reset();
    state.ResumeTiming();
    setup.Lang()->ImportLanguageKind(ql::stStrings, setup.File(), "German");
  }
  if (setup.Lang()->Strings()->Count() != state.range(0) + state.range(0) / 2) {
    state.SkipWithError("the import did not add the new keys");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
