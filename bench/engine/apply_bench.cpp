// Speed of applying a language to a generated window: N components, five translation entries each
// (caption, hint, font name, another string property and a string list), two languages. Every
// iteration switches to the other language, so every entry's value is written.
//   Apply      TqlLang::SetActiveLanguage: pruning, look-ups by name, reflection, writing;
//   ApplyCold  the first switch of a window just built: nothing the component keeps from one
//              switch to the next exists yet (a new window per iteration, built and freed while
//              the timer is paused); what the process keeps per class (the sorted property
//              listings) is built by the first window and shared by the later ones;
//   Baseline   the same 5 * N property values written directly through the platform's setters.
// Run with N = 1000 (5,000 entries) and N = 2000 to see how the cost grows with the window.
// Goal: ApplyCold at most 3 times Baseline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/engine/bench_window.h"
#include "engine/component/lang_component.h"
#include "platform/graphics/font.h"

namespace {

using ql_bench::BenchValues;
using ql_bench::BenchValuesOf;
using ql_bench::TBenchLabel;
using ql_bench::TBenchWindow;

using Window = ql_bench::TranslatedBenchWindow;

void BM_ApplyLanguage(benchmark::State& state) {
  ql::StartEngineUnits();
  Window window(static_cast<int>(state.range(0)));
  int lang = 1;
  for (auto _ : state) {
    lang = 3 - lang;
    window.lang->SetActiveLanguage(lang);
  }
  if (window.labels.back()->Caption() !=
      BenchValuesOf(static_cast<int>(state.range(0)) - 1, lang).caption) {
    state.SkipWithError("the language was not applied");
  }
  state.counters["entries"] = static_cast<double>(5 * state.range(0));
}

void BM_ApplyLanguageCold(benchmark::State& state) {
  ql::StartEngineUnits();
  const int count = static_cast<int>(state.range(0));
  std::unique_ptr<Window> window;
  bool applied = true;
  for (auto _ : state) {
    state.PauseTiming();
    window.reset();
    window = std::make_unique<Window>(count);
    state.ResumeTiming();
    window->lang->SetActiveLanguage(2);
    state.PauseTiming();
    applied = applied && window->labels.back()->Caption() == BenchValuesOf(count - 1, 2).caption;
    state.ResumeTiming();
  }
  if (!applied) state.SkipWithError("the language was not applied");
  state.counters["entries"] = static_cast<double>(5 * count);
}

// The baseline's writes, out of line so that a profile can be limited to them
// (valgrind --tool=callgrind --toggle-collect='*WriteValues*'; for the switches of the language
// component, --toggle-collect='ql::TqlCustomLang::SetActiveLanguage(int)').
[[gnu::noinline]] void WriteValues(Window& window, const std::vector<BenchValues>& v) {
  for (size_t i = 0; i < v.size(); ++i) {
    TBenchLabel* label = window.labels[i];
    label->SetCaption(v[i].caption);
    label->SetHint(v[i].hint);
    label->Font()->SetName(v[i].font);
    label->prompt = v[i].prompt;
    label->Lines()->SetCommaText(v[i].lines);
  }
}

void BM_Baseline(benchmark::State& state) {
  ql::StartEngineUnits();
  Window window(static_cast<int>(state.range(0)));
  const int count = static_cast<int>(state.range(0));
  std::vector<BenchValues> values[2];
  for (int i = 0; i < count; ++i) {
    values[0].push_back(BenchValuesOf(i, 1));
    values[1].push_back(BenchValuesOf(i, 2));
  }
  int lang = 1;
  for (auto _ : state) {
    lang = 3 - lang;
    WriteValues(window, values[lang - 1]);
  }
  state.counters["entries"] = static_cast<double>(5 * count);
}

BENCHMARK(BM_ApplyLanguage)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyLanguageCold)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
