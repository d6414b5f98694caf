// Speed of capturing a generated window being designed into lists that already hold its entries:
// N components, five translatable properties each (caption, hint, font name, another string
// property and a string list), two languages. Every iteration is one capture of the whole window
// in language 1, as every language switch in the designer runs it: pruning, one look-up of each
// property's entry, validation of every entry. The window's texts equal the stored ones, so the
// run finds every entry and writes nothing.
// Run with N = 1000 (5,000 entries), 2000 and 4000: the time should grow with N, not with N * N
// (each doubling at most 2.1 times the instructions). One measured capture's instructions, without
// the window's making and its first capture:
//   valgrind --tool=callgrind --toggle-collect='*CaptureUnchangedWindow*' \
//     build/bench/bench/capture_bench --benchmark_filter=/1000 --benchmark_min_time=0
// (one iteration at min_time 0; the total of the run is that capture's count).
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

// One measured capture, kept out of line so that callgrind can count it alone.
[[gnu::noinline]] void CaptureUnchangedWindow(ql::TqlCustomLang& lang) {
  lang.CaptureLanguage();
}

void BM_CaptureLanguage(benchmark::State& state) {
  ql::StartEngineUnits();
  const int count = static_cast<int>(state.range(0));
  Window window(count);
  const int entries = window.lang->Captions()->Count() + window.lang->Hints()->Count() +
                      window.lang->Fonts()->Count() + window.lang->OtherStrings()->Count() +
                      window.lang->MultiLines()->Count();
  for (auto _ : state) {
    CaptureUnchangedWindow(*window.lang);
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

BENCHMARK(BM_CaptureLanguage)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same window after a round of editing in the designer, before its capture: every caption
// edited (its language-1 column is rewritten), every string list shown in its own comma text
// (rewritten too), every fourth label following its parent's font (its font and charset entries
// are removed) and every tenth renamed (its entries become orphans that the new name takes over).
struct EditedWindow : ql_bench::TranslatedBenchWindow {
  int kept_fonts = 1;  // the owner's entry and those of the labels with a font of their own

  explicit EditedWindow(int count) : TranslatedBenchWindow(count) {
    const char d = lang->LangDelim();
    for (int i = 0; i < count; ++i) {
      TBenchLabel* label = labels[i];
      const BenchValues en = BenchValuesOf(i, 1);
      label->SetCaption("Edited " + std::to_string(i));
      label->SetHint(en.hint);
      label->Font()->SetName(en.font);
      label->prompt = en.prompt;
      label->Lines()->SetCommaText(en.lines);
      lang->CharSets()->Add(label->Name() + d + "DEFAULT_CHARSET" + d + "DEFAULT_CHARSET" + d);
      if (i % 4 == 3) {
        label->SetParentFont(true);
      } else {
        ++kept_fonts;
      }
      if (i % 10 == 9) label->SetName("Renamed" + std::to_string(i));
    }
    form->SetDesigning(true);
  }
};

[[gnu::noinline]] void CaptureEditedWindow(EditedWindow& window) {
  window.lang->CaptureLanguage();
}

// One capture of the edited window per iteration (the window is made anew outside the timing).
// Instructions of one capture, as above: --toggle-collect='*CaptureEditedWindow*'.
void BM_CaptureEditedWindow(benchmark::State& state) {
  ql::StartEngineUnits();
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto window = std::make_unique<EditedWindow>(count);
    state.ResumeTiming();
    CaptureEditedWindow(*window);
    state.PauseTiming();
    // Every label keeps one caption and one hint entry (the renamed under their new names) and
    // only the labels with a font of their own keep a font entry.
    const bool as_expected = window->lang->Captions()->Count() == count + 1 &&
                             window->lang->Hints()->Count() == count + 1 &&
                             window->lang->Fonts()->Count() == window->kept_fonts;
    window.reset();
    state.ResumeTiming();
    if (!as_expected) {
      state.SkipWithError("capture of the edited window left unexpected entries");
      break;
    }
  }
}

BENCHMARK(BM_CaptureEditedWindow)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
