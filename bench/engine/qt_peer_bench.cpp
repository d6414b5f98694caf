// A language switch of a window of 1,000 controls, ours beside the way a Qt program does it, both
// shown on one QApplication (on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise):
//   Ours      a form of 499 labels, 500 buttons and a list box of 20 items, each label and
//             button with a caption and a hint, on the Qt back end, so that every text reaches
//             a real Qt widget; TqlLang::SetActiveLanguage with Captions, Hints and MultiLines;
//   Direct    the same form with the same texts written through the controls' own setters
//             inside one BeginUpdate/EndUpdate of the form, no engine: what the platform and its
//             Qt peers cost by themselves;
//   OursFixedLabels  Ours with the labels' AutoSize off, so that they keep their geometry as
//             QLabel does: how much of the difference to Qt the labels' resizing makes;
//   Qt        the same controls as plain QLabel, QPushButton and QListWidget; a QTranslator
//             loaded from a .qm file that lrelease compiles from a .ts written at start, installed
//             or removed, the QEvent::LanguageChange that this posts, and a retranslateUi in the
//             form uic writes: every text through QCoreApplication::translate.
// Every iteration switches to the other language and then lets the event loop run until the
// window's posted events (the language change, repaints) are done, the same for all three. Our
// labels size themselves to their captions (AutoSize, on by default) and so move their edges on
// a switch; QLabel keeps its geometry. bench/setup-peers.sh installs lrelease.
// Goal: Ours at most Qt.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/unit.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/std_controls.h"
#include "platform/controls/unit.h"
#include "platform/qt/unit.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLabels = 499;
constexpr int kButtons = 500;
constexpr int kListItems = 20;
constexpr const char* kContext = "BenchWindow";

// The texts of one language: language 0 is English (the source texts), 1 German.
struct Texts {
  std::vector<std::string> captions, hints;  // labels first, then buttons
  std::vector<std::string> items;
};

Texts TextsOf(int lang) {
  Texts t;
  for (int i = 0; i < kLabels + kButtons; ++i) {
    const std::string n = std::to_string(i);
    const bool label = i < kLabels;
    if (lang == 0) {
      t.captions.push_back((label ? "Label " : "Button ") + n);
      t.hints.push_back("Hint " + n);
    } else {
      t.captions.push_back((label ? "Beschriftung " : "Knopf ") + n);
      t.hints.push_back("Hinweis " + n);
    }
  }
  for (int k = 0; k < kListItems; ++k) {
    t.items.push_back((lang == 0 ? "Item " : "Eintrag ") + std::to_string(k));
  }
  return t;
}

const Texts& English() {
  static const Texts texts = TextsOf(0);
  return texts;
}
const Texts& German() {
  static const Texts texts = TextsOf(1);
  return texts;
}

// Runs the event loop until nothing posted is left (the language change, layout, repaints).
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// Where control i sits: a grid of 40 columns.
void Place(int i, int& left, int& top) {
  left = (i % 40) * 30;
  top = (i / 40) * 24;
}

// --- Ours ----------------------------------------------------------------------------------------

class TBenchForm : public plat::TForm {
  QL_CLASS(TBenchForm, plat::TForm)

 public:
  explicit TBenchForm(plat::TComponent* owner) : TForm(owner) {}
};
plat::TClass TBenchForm::StaticClass() {
  return plat::DefineClass<TBenchForm>("TBenchForm");
}

struct OurWindow {
  plat::TForm* form = nullptr;
  ql::TqlLang* lang = nullptr;
  std::vector<plat::TControl*> controls;  // labels, then buttons
  plat::TListBox* list = nullptr;

  explicit OurWindow(const std::string& name, bool auto_size_labels = true) {
    form = new TBenchForm(plat::Application);
    form->SetName(name);
    form->SetBounds(0, 0, 1220, 700);
    const Texts& en = English();
    const Texts& de = German();
    for (int i = 0; i < kLabels + kButtons; ++i) {
      plat::TControl* control = nullptr;
      if (i < kLabels) {
        auto* label = new plat::TLabel(form);
        label->SetAutoSize(auto_size_labels);
        control = label;
      } else {
        control = new plat::TButton(form);
      }
      control->SetName("Control" + std::to_string(i));
      int left = 0, top = 0;
      Place(i, left, top);
      control->SetBounds(left, top, 28, 22);
      control->SetShowHint(true);
      control->SetCaption(en.captions[static_cast<size_t>(i)]);
      control->SetHint(en.hints[static_cast<size_t>(i)]);
      control->SetParent(form);
      controls.push_back(control);
    }
    list = new plat::TListBox(form);
    list->SetName("List1");
    list->SetBounds(0, 610, 200, 80);
    list->SetParent(form);
    for (const std::string& item : en.items) list->Items()->Add(item);

    lang = new ql::TqlLang(form);
    lang->SetNumOfLanguages(2);
    const char d = lang->LangDelim();
    for (size_t i = 0; i < controls.size(); ++i) {
      const std::string& name = controls[i]->Name();
      lang->Captions()->Add(name + d + en.captions[i] + d + de.captions[i] + d);
      lang->Hints()->Add(name + d + en.hints[i] + d + de.hints[i] + d);
    }
    plat::TStringList en_items, de_items;
    for (int k = 0; k < kListItems; ++k) {
      en_items.Add(en.items[static_cast<size_t>(k)]);
      de_items.Add(de.items[static_cast<size_t>(k)]);
    }
    lang->MultiLines()->Add("List1.Items" + std::string(1, d) + en_items.CommaText() + d +
                            de_items.CommaText() + d);
    form->Show();
    Settle();
  }
  ~OurWindow() { plat::TObject::Free(form); }

  // Writes the texts of t through the controls' own setters, inside one update of the window
  // as the engine's switch does.
  void WriteDirect(const Texts& t) {
    form->BeginUpdate();
    for (size_t i = 0; i < controls.size(); ++i) {
      controls[i]->SetCaption(t.captions[i]);
      controls[i]->SetHint(t.hints[i]);
    }
    plat::TStrings* items = list->Items();
    items->BeginUpdate();
    for (int k = 0; k < kListItems; ++k) items->SetStrings(k, t.items[static_cast<size_t>(k)]);
    items->EndUpdate();
    form->EndUpdate();
  }

  bool Shows(const Texts& t) const {
    return controls.back()->Caption() == t.captions.back() &&
           controls.front()->Hint() == t.hints.front() &&
           list->Items()->Strings(kListItems - 1) == t.items.back();
  }
};

// --- Qt's way ------------------------------------------------------------------------------------

// A window as uic writes it: the widgets, and retranslateUi on every language change.
class QtWindow : public QWidget {
 public:
  QtWindow() {
    setObjectName(kContext);
    setGeometry(0, 0, 1220, 700);
    const Texts& en = English();
    for (int i = 0; i < kLabels + kButtons; ++i) {
      QWidget* widget = nullptr;
      if (i < kLabels) {
        auto* label = new QLabel(this);
        labels_.push_back(label);
        widget = label;
      } else {
        auto* button = new QPushButton(this);
        buttons_.push_back(button);
        widget = button;
      }
      int left = 0, top = 0;
      Place(i, left, top);
      widget->setGeometry(left, top, 28, 22);
    }
    list_ = new QListWidget(this);
    list_->setGeometry(0, 610, 200, 80);
    for (int k = 0; k < kListItems; ++k) new QListWidgetItem(list_);
    // uic keeps the source texts as literals in the generated code; here they stay in memory.
    sources_ = &en;
    retranslateUi();
    show();
    Settle();
  }

  void retranslateUi() {
    const Texts& s = *sources_;
    for (size_t i = 0; i < labels_.size(); ++i) {
      labels_[i]->setText(QCoreApplication::translate(kContext, s.captions[i].c_str()));
      labels_[i]->setToolTip(QCoreApplication::translate(kContext, s.hints[i].c_str()));
    }
    for (size_t i = 0; i < buttons_.size(); ++i) {
      const size_t at = labels_.size() + i;
      buttons_[i]->setText(QCoreApplication::translate(kContext, s.captions[at].c_str()));
      buttons_[i]->setToolTip(QCoreApplication::translate(kContext, s.hints[at].c_str()));
    }
    const bool sorting = list_->isSortingEnabled();
    list_->setSortingEnabled(false);
    for (int k = 0; k < kListItems; ++k) {
      list_->item(k)->setText(
          QCoreApplication::translate(kContext, s.items[static_cast<size_t>(k)].c_str()));
    }
    list_->setSortingEnabled(sorting);
  }

  bool Shows(const Texts& t) const {
    return buttons_.back()->text().toStdString() == t.captions.back() &&
           labels_.front()->toolTip().toStdString() == t.hints.front() &&
           list_->item(kListItems - 1)->text().toStdString() == t.items.back();
  }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    QWidget::changeEvent(event);
  }

 private:
  const Texts* sources_ = nullptr;
  std::vector<QLabel*> labels_;
  std::vector<QPushButton*> buttons_;
  QListWidget* list_ = nullptr;
};

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Lrelease() {
  if (fs::exists("/usr/lib/qt6/bin/lrelease")) return "/usr/lib/qt6/bin/lrelease";
  return "lrelease";
}

// The German catalogue, written as a .ts and compiled by lrelease into a .qm; main loads it.
std::unique_ptr<QTranslator> german_translator;

std::unique_ptr<QTranslator> LoadGermanTranslator() {
  const fs::path dir = fs::temp_directory_path() / ("ql_qt_peer_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path ts = dir / "bench_de.ts", qm = dir / "bench_de.qm";
  {
    std::ofstream out(ts);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
           "<TS version=\"2.1\" language=\"de_DE\">\n<context>\n<name>"
        << kContext << "</name>\n";
    auto message = [&out](const std::string& source, const std::string& translation) {
      out << "<message><source>" << XmlEscaped(source) << "</source><translation>"
          << XmlEscaped(translation) << "</translation></message>\n";
    };
    const Texts& en = English();
    const Texts& de = German();
    for (size_t i = 0; i < en.captions.size(); ++i) message(en.captions[i], de.captions[i]);
    for (size_t i = 0; i < en.hints.size(); ++i) message(en.hints[i], de.hints[i]);
    for (size_t k = 0; k < en.items.size(); ++k) message(en.items[k], de.items[k]);
    out << "</context>\n</TS>\n";
  }
  const std::string command =
      Lrelease() + " -silent '" + ts.string() + "' -qm '" + qm.string() + "' > /dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  auto tr = std::make_unique<QTranslator>();
  if (!tr->load(QString::fromStdString(qm.string()))) {
    throw std::runtime_error("QTranslator cannot load " + qm.string());
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
  return tr;
}

// --- The benchmarks ------------------------------------------------------------------------------

// One switch each, kept out of line so that a profile can be limited to them, one contender at a
// time: valgrind --tool=callgrind --toggle-collect='*SwitchOurs(*' qt_peer_bench
// --benchmark_filter='BM_Ours$' --benchmark_min_time=0 (and '*SwitchDirect(*' with BM_Direct,
// '*SwitchQt(*' with BM_Qt). The open parenthesis keeps the pattern off every other function whose
// name merely contains the word, such as the window's set-up.
[[gnu::noinline]] void SwitchOurs(OurWindow& window, int lang) {
  window.lang->SetActiveLanguage(lang);
  Settle();
}
[[gnu::noinline]] void SwitchDirect(OurWindow& window, const Texts& texts) {
  window.WriteDirect(texts);
  Settle();
}
[[gnu::noinline]] void SwitchQt(QTranslator& translator, bool german) {
  if (german) {
    QCoreApplication::installTranslator(&translator);
  } else {
    QCoreApplication::removeTranslator(&translator);
  }
  Settle();
}

// Each benchmark shows its own window only while it runs: a language change reaches every window
// of the application, and the window of another contender must not take a share of it. The
// window is built before the timed loop and freed after it, its deferred deletions included.
template <class W>
void Close(std::unique_ptr<W>& window) {
  window.reset();
  Settle();
}

// Switches our window between the two languages, its labels sized to their captions or not.
void RunOurWindow(benchmark::State& state, const std::string& name, bool auto_size_labels) {
  auto window = std::make_unique<OurWindow>(name, auto_size_labels);
  int lang = 1;
  for (auto _ : state) {
    lang = 3 - lang;
    SwitchOurs(*window, lang);
  }
  if (!window->Shows(lang == 2 ? German() : English())) {
    state.SkipWithError("the language was not applied");
  }
  state.counters["texts"] = 2 * (kLabels + kButtons) + kListItems;
  Close(window);
}

void BM_Ours(benchmark::State& state) {
  RunOurWindow(state, "OurWindow", true);
}
void BM_OursFixedLabels(benchmark::State& state) {
  RunOurWindow(state, "FixedWindow", false);
}

void BM_Direct(benchmark::State& state) {
  auto window = std::make_unique<OurWindow>("DirectWindow");
  bool german = false;
  for (auto _ : state) {
    german = !german;
    SwitchDirect(*window, german ? German() : English());
  }
  if (!window->Shows(german ? German() : English())) {
    state.SkipWithError("the texts were not written");
  }
  state.counters["texts"] = 2 * (kLabels + kButtons) + kListItems;
  Close(window);
}

void BM_Qt(benchmark::State& state) {
  auto window = std::make_unique<QtWindow>();
  bool german = false;
  for (auto _ : state) {
    german = !german;
    SwitchQt(*german_translator, german);
  }
  if (!window->Shows(german ? German() : English())) {
    state.SkipWithError("the language was not applied");
  }
  QCoreApplication::removeTranslator(german_translator.get());
  state.counters["texts"] = 2 * (kLabels + kButtons) + kListItems;
  Close(window);
}

BENCHMARK(BM_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OursFixedLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Qt)->Unit(benchmark::kMillisecond);

}  // namespace

// The units start before the benchmarks and end after them, the Qt back end last, as in a program.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ql::StartEngineUnits([] { plat::InitializeQtUnit(); });
  german_translator = LoadGermanTranslator();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  german_translator.reset();
  plat::FinalizeControlsUnit();
  plat::FinalizeQtUnit();
  return 0;
}
