// qlpack's inputs: the language component taken from a window's text form, packed under the
// window's class; the windows of a text translation file; and the inputs it refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/qlb_file_manager.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "tests/engine/engine_fixture.h"
#include "tools/qlpack/pack_inputs.h"

namespace ql::engine_test {
namespace {

// Tests that forms and text translation files go into a qlpack TPackSet, which is saved to a
// string stream and read back by TQLBFileManager into a TqlLang. Each TqlLang is given a test
// window whose class name is the packed window class. ReadSource reads a file below QL_SOURCE_DIR
// byte for byte. The two owner classes exist only to carry the names TForm1 and TForm2. The
// refusal tests check that each rejected input throws plat::Exception and leaves the pack with no
// entries.
std::string ReadSource(const std::string& path) {
  std::ifstream in(std::string(QL_SOURCE_DIR) + "/" + path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// A test window whose registered class name is "TForm1", so a language component owned by it
// matches that packed window.
class TForm1Owner : public TTestWindow {
  QL_CLASS(TForm1Owner, TTestWindow)

 public:
  using TTestWindow::TTestWindow;
};
// The name given to DefineClass is what Name() returns, and the loop below passes it to
// LoadComponentFromStream.
plat::TClass TForm1Owner::StaticClass() {
  return plat::DefineClass<TForm1Owner>("TForm1");
}

class TForm2Owner : public TTestWindow {
  QL_CLASS(TForm2Owner, TTestWindow)

 public:
  using TTestWindow::TTestWindow;
};
plat::TClass TForm2Owner::StaticClass() {
  return plat::DefineClass<TForm2Owner>("TForm2");
}

using Strings = std::vector<std::string>;

class PackInputsTest : public EngineTest {};

TEST_F(PackInputsTest, PacksTheFormsLanguageComponentAsStored) {
  qlpack::TPackSet pack;
  pack.AddForm("Unit1.german.form", ReadSource("demo/translations/Unit1.german.form"));
  pack.AddForm("apply_window.form", ReadSource("tests/engine/forms/apply_window.form"));
  // Window classes are listed in the order the forms were added.
  EXPECT_EQ(pack.WindowClasses(), (std::vector<std::string>{"TForm1", "TApplyWindow"}));
  plat::TStringStream file;
  pack.SaveToStream(file);

  plat::Owned<TTestWindow> window(new TForm1Owner());
  auto* lang = new TqlLang(window.get());
  TQLBFileManager reader;
  reader.LoadComponentFromStream(lang, "TForm1", file);
  // Strings(1) is the second caption: identifier, English, German, then the empty fields the form
  // stores.
  EXPECT_EQ(Bars(lang->Captions()->Strings(1)), "Button1|Test with resource|Test mit Ressource|||");
  EXPECT_EQ(lang->Captions()->Count(), 3);
  // Stored as the form holds them: 15 dialog captions, not completed by a loaded hook.
  EXPECT_EQ(lang->DlgsCaptions()->Count(), 15);
  EXPECT_EQ(lang->Strings()->Count(), 16);
  EXPECT_EQ(lang->LangNames()->Text(), "English\r\nGerman\r\n");
}

// Two windows' keys in one text file, with names, a fixed language, the owner's own entry after
// another, a collection item and an extended translation. CR LF line ends as the writer makes.
constexpr std::string_view kTwoWindows =
    "[Captions]\r\n"
    "TForm1.Button1=OK~!@#Gut~!@#\r\n"
    "TForm1.TForm1=Main~!@#Haupt~!@#\r\n"
    "TForm2.Label1=Name~!@#Name~!@#\r\n"
    "tform2.Label2=Line 1\x1A"
    "Line 2~!@#Zeile~!@#\r\n"
    "\r\n[Collections]\r\n"
    "TForm2.Grid1.Columns-0+.Title=Col~!@#Spalte~!@#\r\n"
    "\r\n[Strings]\r\n"
    "TForm1.IDS_1=one~!@#eins~!@#\r\n"
    "\r\n[Extended]\r\n"
    "TForm2.Label1.Font.Name=Arial~!@#Tahoma~!@#\r\n"
    "TForm2.Label1.Font.Name_TypeKind=tkLString\r\n"
    "\r\n[Language names - for internal use only!]\r\n"
    "Language_1=English\r\nLanguage_2=German\r\n"
    "\r\n[OPTIONS]\r\nDELIMITER=~!@#\r\nLanguage_Fixed2=1\r\n";

// The file's keys carry their window as a prefix before the first dot, so one text file yields one
// packed entry per window.
TEST_F(PackInputsTest, PacksEveryWindowOfATextFile) {
  qlpack::TPackSet pack;
  pack.AddTextFile("two.lng", kTwoWindows);
  EXPECT_EQ(pack.WindowClasses(), (Strings{"TForm1", "TForm2"}));
  plat::TStringStream file;
  pack.SaveToStream(file);

  struct Expected {
    plat::TClass window_class;
    Strings captions, collections, strings;
    int extended;
  };
  // In TForm1's captions the owner's own entry comes first, although it follows Button1 in the
  // file. The lower-case "tform2." key still lands in TForm2. The \x1A in its value is read back
  // as a line break. The collection key "Columns-0+" is read back as "Columns[0]".
  const Expected windows[] = {
      {TForm1Owner::StaticClass(),
       {"TForm1|Main|Haupt|", "Button1|OK|Gut|"},
       {},
       {"IDS_1|one|eins|"},
       0},
      {TForm2Owner::StaticClass(),
       {"Label1|Name|Name|", "Label2|Line 1\nLine 2|Zeile|"},
       {"Grid1.Columns[0].Title|Col|Spalte|"},
       {},
       1},
  };
  for (const Expected& expected : windows) {
    SCOPED_TRACE(expected.window_class->Name());
    // Each window is built from its class alone, so the loader sees only the class name, just as
    // for a real window.
    plat::Owned<plat::TComponent> window(
        plat::CastTo<plat::TComponent>(expected.window_class->Create(nullptr)));
    auto* lang = new TqlLang(window.get());
    TQLBFileManager reader;
    reader.LoadComponentFromStream(lang, expected.window_class->Name(), file);
    EXPECT_EQ(Lines(lang->Captions()), expected.captions);
    EXPECT_EQ(Lines(lang->Collections()), expected.collections);
    EXPECT_EQ(Lines(lang->Strings()), expected.strings);
    EXPECT_EQ(lang->Hints()->Count(), 0);
    EXPECT_EQ(lang->LangNames()->Text(), "English\r\nGerman\r\n");
    // Only TForm2 has the Font.Name entry; its _TypeKind line becomes the item's property type and
    // not a second item.
    ASSERT_EQ(lang->ExtendedTranslations()->Count(), expected.extended);
    if (expected.extended == 1) {
      TqlExtendedItem* item = lang->ExtendedTranslations()->Items(0);
      EXPECT_EQ(item->StoredIdentifier(), "Label1.Font.Name");
      EXPECT_EQ(Bars(item->Values()), "Arial|Tahoma|");
      EXPECT_EQ(item->PropertyType(), plat::tkLString);
    }
    // Language_Fixed2=1 marks the second language, German, as fixed, and each window's load
    // reports it.
    EXPECT_EQ(reader.FixedLanguageNames()->Text(), "German\r\n");
  }
}

// The texts are an empty file, a key with no window prefix, and a key whose prefix before the dot
// is empty. All three get the same message.
TEST_F(PackInputsTest, RefusesATextFileThatNamesNoWindow) {
  for (std::string_view text :
       {std::string_view(""), std::string_view("[Captions]\r\nButton1=x\r\n"),
        std::string_view("[Other]\r\nno dot=x\r\n[Hints]\r\n.Button1=x\r\n")}) {
    SCOPED_TRACE(text);
    qlpack::TPackSet pack;
    try {
      pack.AddTextFile("in.lng", text);
      ADD_FAILURE() << "no error";
    } catch (const plat::Exception& e) {
      EXPECT_EQ(e.Message(), "in.lng: the text translation file holds no window's translations");
    }
    // A refused file adds nothing, even partly.
    EXPECT_EQ(pack.Count(), 0);
  }
}

TEST_F(PackInputsTest, RefusesFormsWithoutExactlyOneLanguageComponent) {
  const std::string demo = ReadSource("demo/translations/Unit1.german.form");
  const size_t lang_at = demo.find("  object qlLang1: TqlLang");
  // The language object is taken to end at the last two-space-indented "end" line; the +6 keeps
  // that whole line.
  const size_t lang_end = demo.rfind("  end\n") + 6;
  ASSERT_NE(lang_at, std::string::npos);
  const std::string lang_object = demo.substr(lang_at, lang_end - lang_at);
  std::string twice = demo;
  std::string second = lang_object;
  second.replace(second.find("qlLang1"), 7, "qlLang2");
  // The copy, renamed qlLang2, goes right after the first object, so the form holds two language
  // components.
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
      // A prefix test, since the "not a text form" message goes on with further detail.
      EXPECT_TRUE(e.Message().starts_with(row.message)) << e.Message();
    }
    EXPECT_EQ(pack.Count(), 0);
  }
}

}  // namespace
}  // namespace ql::engine_test
