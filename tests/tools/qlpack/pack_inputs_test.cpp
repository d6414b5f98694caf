// qlpack's inputs: the language component taken from a window's text form, packed under the
// window's class, and the forms it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/files/qlb_file_manager.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "tests/engine/engine_fixture.h"
#include "tools/qlpack/pack_inputs.h"

namespace ql::engine_test {
namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(QL_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class TForm1Owner : public TTestWindow {
  QL_CLASS(TForm1Owner, TTestWindow)

 public:
  using TTestWindow::TTestWindow;
};
plat::TClass TForm1Owner::StaticClass() {
  return plat::DefineClass<TForm1Owner>("TForm1");
}

class PackInputsTest : public EngineTest {};

TEST_F(PackInputsTest, PacksTheFormsLanguageComponentAsStored) {
  qlpack::TPackSet pack;
  pack.AddForm("Unit1.german.form", ReadSource("demo/translations/Unit1.german.form"));
  pack.AddForm("apply_window.form", ReadSource("tests/engine/forms/apply_window.form"));
  EXPECT_EQ(pack.WindowClasses(), (std::vector<std::string>{"TForm1", "TApplyWindow"}));
  plat::TStringStream file;
  pack.Manager().SaveToStream(file);

  plat::Owned<TTestWindow> window(new TForm1Owner());
  auto* lang = new TqlLang(window.get());
  TQLBFileManager reader;
  reader.LoadComponentFromStream(lang, "TForm1", file);
  EXPECT_EQ(Bars(lang->Captions()->Strings(1)), "Button1|Test with resource|Test mit Ressource|||");
  EXPECT_EQ(lang->Captions()->Count(), 3);
  // Stored as the form holds them: 15 dialog captions, not completed by a loaded hook.
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 15);
  EXPECT_EQ(lang->Strings()->Count(), 16);
  EXPECT_EQ(lang->LangNames()->Text(), "English\r\nGerman\r\n");
}

TEST_F(PackInputsTest, RefusesFormsWithoutExactlyOneLanguageComponent) {
  const std::string demo = ReadSource("demo/translations/Unit1.german.form");
  const size_t lang_at = demo.find("  object qlLang1: TqlLang");
  const size_t lang_end = demo.rfind("  end\n") + 6;
  ASSERT_NE(lang_at, std::string::npos);
  const std::string lang_object = demo.substr(lang_at, lang_end - lang_at);
  std::string twice = demo;
  std::string second = lang_object;
  second.replace(second.find("qlLang1"), 7, "qlLang2");
  twice.insert(lang_end, second);

  struct Row {
    const char* rule;
    std::string text;
    std::string message;
  };
  const Row rows[] = {
      {"not a form", "junk", "in.form: not a text form: "},
      {"no language component", demo.substr(0, lang_at) + "end\n",
       "in.form: the window TForm1 holds no language component"},
      {"two language components", twice,
       "in.form: the window TForm1 holds 2 language components; a window has one"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    qlpack::TPackSet pack;
    try {
      pack.AddForm("in.form", row.text);
      ADD_FAILURE() << "no error";
    } catch (const plat::Exception& e) {
      EXPECT_TRUE(e.Message().starts_with(row.message)) << e.Message();
    }
    EXPECT_EQ(pack.Count(), 0);
  }
}

}  // namespace
}  // namespace ql::engine_test
