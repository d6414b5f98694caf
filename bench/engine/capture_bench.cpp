// Speed of capturing a generated window being designed into lists that already hold its entries:
// N components, five translatable properties each (caption, hint, font name, another string
// property and a string list), two languages. Every iteration is one capture of the whole window
// in language 1, as every language switch in the designer runs it: pruning, one look-up of each
// property's entry, validation of every entry. The window's texts equal the stored ones, so the
// run finds every entry and writes nothing.
// Run with N = 1000 (5,000 entries) and N = 2000: the time should grow with N, not with N * N.
#include <benchmark/benchmark.h>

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

// The translated window with its labels showing language 1 and a CharSets entry each, after the
// first capture (which adds the window's own entries; the measured ones find everything).
struct Window : ql_bench::TranslatedBenchWindow {
  explicit Window(int count) : TranslatedBenchWindow(count) {
    const char d = lang->LangDelim();
    for (int i = 0; i < count; ++i) {
      TBenchLabel* label = labels[i];
      const BenchValues en = BenchValuesOf(i, 1);
      label->SetCaption(en.caption);
      label->SetHint(en.hint);
      label->Font()->SetName(en.font);
      label->prompt = en.prompt;
      label->Lines()->SetCommaText(en.lines);
      lang->CharSets()->Add(label->Name() + d + "DEFAULT_CHARSET" + d + "DEFAULT_CHARSET" + d);
    }
    form->SetDesigning(true);
    lang->CaptureLanguage();
  }
};

void BM_CaptureLanguage(benchmark::State& state) {
  ql::StartEngineUnits();
  const int count = static_cast<int>(state.range(0));
  Window window(count);
  const int entries = window.lang->Captions()->Count() + window.lang->Hints()->Count() +
                      window.lang->Fonts()->Count() + window.lang->OtherStrings()->Count() +
                      window.lang->MultiLines()->Count();
  for (auto _ : state) {
    window.lang->CaptureLanguage();
  }
  // Every component kept its entries and nothing was added.
  if (window.lang->Captions()->Count() != count + 1 ||
      window.lang->Captions()->Count() + window.lang->Hints()->Count() +
              window.lang->Fonts()->Count() + window.lang->OtherStrings()->Count() +
              window.lang->MultiLines()->Count() !=
          entries) {
    state.SkipWithError("capture changed the lists of an unchanged window");
  }
  state.counters["entries"] = static_cast<double>(entries);
}

BENCHMARK(BM_CaptureLanguage)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
