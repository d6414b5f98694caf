// The demo's window reads its own block from a binary translation file that also holds another
// window's, and shows the file's German texts.
#include <gtest/gtest.h>

#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"
#include "form_resources_engine_tests.h"
#include "platform/classes/streams.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"
#include "platform/streaming/form_reading.h"
#include "tests/engine/apply_window_classes.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

// The demo's window class; its controls are found by name.
class TDemoForm1 : public plat::TForm {
  QL_CLASS(TDemoForm1, plat::TForm)

 public:
  explicit TDemoForm1(plat::TComponent* owner) : TForm(owner) {}
};
plat::TClass TDemoForm1::StaticClass() {
  return plat::DefineClass<TDemoForm1>("TForm1");
}

plat::Owned<TDemoForm1> LoadDemoWindow() {
  // The registrations run only once, on the first call, because the static is set by a lambda, so
  // repeated loads in one test do not register the resources and classes again.
  static const bool registered = [] {
    RegisterFormResources_engine_tests();
    apply_window::RegisterApplyWindowClasses();
    return true;
  }();
  (void)registered;
  // The window is created from resources with no owner, and Owned takes charge of it.
  return plat::Owned<TDemoForm1>(plat::CastTo<TDemoForm1>(
      plat::CreateComponentFromResources(TDemoForm1::StaticClass(), nullptr)));
}

class QLBDemoWindowTest : public EngineTest {};

TEST_F(QLBDemoWindowTest, LoadsItsOwnBlockAndShowsTheFilesGermanTexts) {
  auto stored = LoadDemoWindow();
  auto* stored_lang = plat::CastTo<TqlLang>(stored->FindComponent("qlLang1"));
  // Language 2 gets German captions for Button1 and for the window itself, whose entry is keyed by
  // its class name "TForm1".
  stored_lang->SetTranslation(stored_lang->Captions(), "Test mit Ressource", "Button1", 2);
  stored_lang->SetTranslation(stored_lang->Captions(), "Formular1", "TForm1", 2);
  // Another window's block comes first in the file.
  plat::Owned<TTestWindow> other_window(new TTestWindow());
  auto* other = new TqlLang(other_window.get());
  // The entry gives the name, then one text per language, each closed by a bar.
  SetLines(other->Captions(), {"Button1|Other|Anderes|"});

  plat::test::ScopedTempDir dir;
  TQLBFileManager writer;
  // "TForm2" is added first, so the loader has to pass over its block to reach the one stored
  // under "TForm1".
  writer.AddStoredComponent("TForm2", other);
  writer.AddStoredComponent("TForm1", stored_lang);
  writer.SaveToFile(dir.File("demo.qlb"));

  auto window = LoadDemoWindow();
  auto* lang = plat::CastTo<TqlLang>(window->FindComponent("qlLang1"));
  lang->LoadFromQLBFile(dir.File("demo.qlb"));
  lang->SetActiveLanguage(2);
  EXPECT_EQ(plat::CastTo<plat::TButton>(window->FindComponent("Button1"))->Caption(),
            "Test mit Ressource");
  EXPECT_EQ(window->Caption(), "Formular1");
  // This string is never set here; it reaches the file with the rest of the stored component's
  // lists.
  EXPECT_EQ(lang->LookupString("IDS_RES_65275"), "Test message in German!");
  // Switching back shows that the loaded captions follow the active language and were not left in
  // German.
  lang->SetActiveLanguage(1);
  EXPECT_EQ(plat::CastTo<plat::TButton>(window->FindComponent("Button1"))->Caption(),
            "Test with resource");
}

}  // namespace
}  // namespace ql::engine_test
