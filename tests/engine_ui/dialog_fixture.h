// Shared fixture of the translated-dialog tests: the engine's start-up, a language component with
// English and German dialog captions on a window, a graphics back end with characters of unequal
// widths, and scoped installers for the modal-form hook and the window system.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/dialogs/translated_dialog.h"
#include "engine/unit.h"
#include "platform/controls/application.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/form.h"
#include "platform/controls/peer.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/graphics_backend.h"
#include "tests/support/scoped_modal_hook.h"

namespace plat {

// Rectangles print as (left, top, width x height) in failure messages.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "(" << r.Left << ", " << r.Top << ", " << r.Width() << " x " << r.Height() << ")";
}
}  // namespace plat

namespace ql::dialog_test {

using plat::test::ScopedModalHook;

// Letters measure base + (code % 5) pixels, base being the headless width of the font, so the
// dialog units (the 52 letters measured together) differ from the font's average character width
// and captions of equal length differ in width.
class TUnevenBackend : public plat::TGraphicsBackend {
 public:
  plat::TFontMetrics Metrics(const plat::TFontData& font) override {
    return plat::HeadlessMetrics(font);
  }
  int TextWidth(const plat::TFontData& font, std::u16string_view text) override {
    int base = plat::HeadlessMetrics(font).AveCharWidth;
    int width = 0;
    for (char16_t c : text) width += base + c % 5;
    return width;
  }
};

// The headless window system with other monitors.
class TMonitorsWindowSystem : public plat::TWindowSystem {
 public:
  TMonitorsWindowSystem(plat::TWindowSystem& inner, std::vector<plat::TMonitorInfo> monitors)
      : inner_(inner), monitors_(std::move(monitors)) {}
  std::unique_ptr<plat::TControlPeer> CreatePeer(plat::TControl& control) override {
    return inner_.CreatePeer(control);
  }
  void ProcessMessages() override { inner_.ProcessMessages(); }
  void RunUntil(const std::function<bool()>& done) override { inner_.RunUntil(done); }
  void RunModal(plat::TCustomForm& form, const std::function<void()>& on_start) override {
    inner_.RunModal(form, on_start);
  }
  void Post(std::function<void()> work) override { inner_.Post(std::move(work)); }
  void SetCursor(int cursor) override { inner_.SetCursor(cursor); }
  std::vector<plat::TMonitorInfo> Monitors() override { return monitors_; }

 private:
  plat::TWindowSystem& inner_;
  std::vector<plat::TMonitorInfo> monitors_;
};

// German captions of the demo's data; language 1 is the platform's own text as the component's
// constructor stores it.
struct TCaptionRow {
  const char* ident;
  const char* german;
};
inline constexpr TCaptionRow kGermanCaptions[] = {
    {"Confirm", "Best\xE4tigen"},
    {"Warning", "Warnung"},
    {"Error", "Fehler"},
    {"Information", "Information"},
    {"Yes", "&Ja"},
    {"No", "&Nein"},
    {"OK", "OK"},
    {"Cancel", "&Ausgang"},
    {"Abort", "A&bbrechen"},
    {"Retry", "&Wiederholen"},
    {"Ignore", "&Ignorieren"},
    {"All", "A&lle"},
    {"No To All", "N&ein zu allen"},
    {"Yes To All", "Ja zu &allen"},
    {"Help", "&Hilfe"},
};

// Each test gets a window owning a two-language component whose DlgsCaptions carry the German
// column, German active; the uneven back end is installed and the application reset.
class TranslatedDialogTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    InitializeEngineUnit();
    RegisterTranslatedDialogClasses();
  }

 protected:
  void SetUp() override {
    old_backend_ = plat::SetGraphicsBackend(&backend_);
    window_.reset(new plat::TForm(nullptr));
    lang_ = MakeGermanLang(window_.get());
  }
  void TearDown() override {
    window_.reset();
    plat::Application->ProcessMessages();  // frees the released dialogs
    plat::Application->SetBiDiMode(plat::bdLeftToRight);
    plat::Application->SetTitle("");
    plat::SetGraphicsBackend(old_backend_);
  }

  // A language component owned by owner, with German as language 2 and active.
  static TqlLang* MakeGermanLang(plat::TComponent* owner) {
    auto* lang = new TqlLang(owner);
    lang->SetNumOfLanguages(2);
    plat::TStrings* list = lang->DlgsCaptions();
    for (int i = 0; i < list->Count(); ++i) {
      std::string line = list->Strings(i);
      std::string ident = line.substr(0, line.find('\x01'));
      for (const TCaptionRow& row : kGermanCaptions) {
        if (ident == row.ident)
          list->SetStrings(i, ident + '\x01' + Column1(line) + '\x01' + row.german + '\x01');
      }
    }
    lang->SetActiveLanguage(2);
    return lang;
  }

  // The value of language 1 of an entry.
  static std::string Column1(const std::string& line) {
    size_t start = line.find('\x01') + 1;
    return line.substr(start, line.find('\x01', start) - start);
  }

  // Sets language 2's value of the entry ident in lang's DlgsCaptions.
  static void SetGerman(TqlLang* lang, std::string_view ident, const std::string& value) {
    plat::TStrings* list = lang->DlgsCaptions();
    for (int i = 0; i < list->Count(); ++i) {
      std::string line = list->Strings(i);
      if (line.substr(0, line.find('\x01')) == ident) {
        list->SetStrings(i, std::string(ident) + '\x01' + Column1(line) + '\x01' + value + '\x01');
      }
    }
  }

  TUnevenBackend backend_;
  plat::TGraphicsBackend* old_backend_ = nullptr;
  plat::Owned<plat::TForm> window_;
  TqlLang* lang_ = nullptr;
};

template <class T>
T* Named(plat::TComponent& owner, std::string_view name) {
  return plat::As<T>(owner.FindComponent(name));
}

}  // namespace ql::dialog_test
