// The generated window that the engine's benchmarks translate: a form of class TBenchWindow whose
// labels carry one more string property ("Prompt") and a string list ("Lines"), as windows of real
// programs do, and the start-up of the units the engine needs.
#pragma once

#include <string>

#include "engine/unit.h"
#include "platform/classes/unit.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"
#include "platform/controls/unit.h"
#include "platform/graphics/unit.h"
#include "platform/rtl/unit.h"
#include "platform/typinfo/publish.h"
#include "platform/typinfo/unit.h"

namespace ql_bench {

// A label with a second string property and a string list.
class TBenchLabel : public plat::TLabel {
  QL_CLASS(TBenchLabel, plat::TLabel)

 public:
  explicit TBenchLabel(plat::TComponent* owner) : TLabel(owner) {}
  std::string prompt;
  plat::TStrings* Lines() const { return lines_.get(); }
  void SetLines(plat::TStrings* value) { lines_->Assign(value); }

 private:
  plat::Owned<plat::TStringList> lines_{new plat::TStringList()};
};

inline void DescribeBenchLabel(plat::TTypeBuilder& b) {
  plat::Publish<TBenchLabel>(b)
      .Property("Prompt", &TBenchLabel::prompt)
      .Property("Lines", &TBenchLabel::Lines, &TBenchLabel::SetLines);
}
inline plat::TClass TBenchLabel::StaticClass() {
  return plat::DefineClass<TBenchLabel>("TBenchLabel", &DescribeBenchLabel);
}

// The window: its entries and file keys carry the class name "TBenchWindow".
class TBenchWindow : public plat::TForm {
  QL_CLASS(TBenchWindow, plat::TForm)

 public:
  explicit TBenchWindow(plat::TComponent* owner) : TForm(owner) {}
};
inline plat::TClass TBenchWindow::StaticClass() {
  return plat::DefineClass<TBenchWindow>("TBenchWindow");
}

// Adds the labels "Label0" ... "Label<count - 1>" to window.
inline void AddBenchLabels(TBenchWindow* window, int count) {
  for (int i = 0; i < count; ++i) {
    auto* label = new TBenchLabel(window);
    label->SetName("Label" + std::to_string(i));
  }
}

// The texts of label i in language 1 or 2 (any other value counts as 2).
struct BenchValues {
  std::string caption, hint, font, prompt, lines;
};
inline BenchValues BenchValuesOf(int i, int lang) {
  const std::string n = std::to_string(i);
  if (lang == 1) {
    return {"Caption " + n, "Hint " + n, "Arial", "Prompt " + n, "one " + n + ",two,three"};
  }
  return {"Beschriftung " + n, "Hinweis " + n, "Verdana", "Eingabe " + n,
          "eins " + n + ",zwei,drei"};
}

// Starts the platform's units and the engine's, once per process.
inline void StartUnits() {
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

}  // namespace ql_bench
