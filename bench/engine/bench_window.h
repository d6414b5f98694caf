// The generated window that the engine's benchmarks translate: a form of class TBenchWindow whose
// labels carry one more string property ("Prompt") and a string list ("Lines"), as windows of real
// programs do (the start-up of the units is ql::StartEngineUnits).
#pragma once

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/unit.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"
#include "platform/typinfo/publish.h"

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

// A window of count labels ("Label0" ...) and a language component of two languages whose
// Captions, Hints, Fonts, OtherStrings (".Prompt") and MultiLines (".Lines") hold each label's
// BenchValuesOf in languages 1 and 2. The labels' own texts are left as they are.
struct TranslatedBenchWindow {
  plat::Owned<TBenchWindow> form{new TBenchWindow(nullptr)};
  ql::TqlLang* lang = nullptr;
  std::vector<TBenchLabel*> labels;

  explicit TranslatedBenchWindow(int count) {
    form->SetName("BenchWindow");
    lang = new ql::TqlLang(form.get());
    lang->SetNumOfLanguages(2);
    const char d = lang->LangDelim();
    auto entry = [d](const std::string& ident, const std::string& a, const std::string& b) {
      return ident + d + a + d + b + d;
    };
    for (int i = 0; i < count; ++i) {
      auto* label = new TBenchLabel(form.get());
      const std::string name = "Label" + std::to_string(i);
      label->SetName(name);
      label->SetParent(form.get());
      label->SetParentFont(false);
      labels.push_back(label);
      const BenchValues en = BenchValuesOf(i, 1);
      const BenchValues de = BenchValuesOf(i, 2);
      lang->Captions()->Add(entry(name, en.caption, de.caption));
      lang->Hints()->Add(entry(name, en.hint, de.hint));
      lang->Fonts()->Add(entry(name, en.font, de.font));
      lang->OtherStrings()->Add(entry(name + ".Prompt", en.prompt, de.prompt));
      lang->MultiLines()->Add(entry(name + ".Lines", en.lines, de.lines));
    }
  }
};

}  // namespace ql_bench
