// Speed of switching the language of many windows through one dispatcher against switching each
// window's language component on its own: 50 windows of 200 labels each, a caption and a hint
// entry per label, two languages. Every iteration switches to the other language, so every entry's
// value is written.
//   Dispatcher   TqlLangDispatcher::SetActiveLanguage, passed on to the 50 linked components;
//   EachAlone    TqlLang::SetActiveLanguage of each of the 50 components in turn (no dispatcher).
// Goal: Dispatcher at most 1.1 times EachAlone.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/unit.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"

namespace {

constexpr int kWindows = 50;
constexpr int kComponents = 200;

struct Window {
  plat::Owned<plat::TForm> form{new plat::TForm(nullptr)};
  ql::TqlLang* lang = nullptr;
  plat::TLabel* last = nullptr;

  explicit Window(int number) {
    form->SetName("Window" + std::to_string(number));
    lang = new ql::TqlLang(form.get());
    lang->SetNumOfLanguages(2);
    const char d = lang->LangDelim();
    for (int i = 0; i < kComponents; ++i) {
      auto* label = new plat::TLabel(form.get());
      const std::string name = "Label" + std::to_string(i);
      label->SetName(name);
      label->SetParent(form.get());
      last = label;
      const std::string n = std::to_string(i);
      lang->Captions()->Add(name + d + "Caption " + n + d + "Beschriftung " + n + d);
      lang->Hints()->Add(name + d + "Hint " + n + d + "Hinweis " + n + d);
    }
  }
};

std::vector<std::unique_ptr<Window>> MakeWindows() {
  std::vector<std::unique_ptr<Window>> windows;
  for (int w = 0; w < kWindows; ++w) windows.push_back(std::make_unique<Window>(w));
  return windows;
}

bool Shows(const std::vector<std::unique_ptr<Window>>& windows, int lang) {
  const std::string expected =
      (lang == 1 ? "Caption " : "Beschriftung ") + std::to_string(kComponents - 1);
  for (const auto& window : windows) {
    if (window->last->Caption() != expected) return false;
  }
  return true;
}

void BM_SwitchThroughDispatcher(benchmark::State& state) {
  ql::StartEngineUnits();
  auto windows = MakeWindows();
  plat::Owned<ql::TqlLangDispatcher> dispatcher(new ql::TqlLangDispatcher(nullptr));
  dispatcher->SetNumOfLanguages(2);
  for (const auto& window : windows) window->lang->SetLangDispatcher(dispatcher.get());
  int lang = 1;
  for (auto _ : state) {
    lang = 3 - lang;
    dispatcher->SetActiveLanguage(lang);
  }
  if (!Shows(windows, lang)) state.SkipWithError("the language was not applied");
  state.counters["entries"] = 2.0 * kWindows * kComponents;
}

void BM_SwitchEachWindowAlone(benchmark::State& state) {
  ql::StartEngineUnits();
  auto windows = MakeWindows();
  int lang = 1;
  for (auto _ : state) {
    lang = 3 - lang;
    for (const auto& window : windows) window->lang->SetActiveLanguage(lang);
  }
  if (!Shows(windows, lang)) state.SkipWithError("the language was not applied");
  state.counters["entries"] = 2.0 * kWindows * kComponents;
}

BENCHMARK(BM_SwitchThroughDispatcher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchEachWindowAlone)->Unit(benchmark::kMillisecond);

}  // namespace
