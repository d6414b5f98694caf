// Translating the second demo's windows in place, without a screen: the entries each kind of
// control has, an edit applied to every window of its class and saved into the shipped file,
// which then differs from the old one by exactly the edited value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/translate_in_place/in_place_edit.h"
#include "platform/rtl/replace_file.h"
#include "tests/demo/demo2_fixture.h"

namespace {

using demo2_test::InCodePage;
using plat::Owned;
namespace fs = std::filesystem;

// Only the first match is replaced. A missing match is recorded as a failure naming the text, and
// the text comes back unchanged, so the file comparison that follows fails too.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class Demo2InPlaceTest : public demo2_test::Demo2WindowsTest {
 protected:
  // The extra customer window is closed before the base class closes the other windows and leaves
  // the folder.
  void TearDown() override {
    second_customer.reset();
    Demo2WindowsTest::TearDown();
  }
  static ql::TqlLang* LangOf(plat::TComponent* form) {
    return plat::CastTo<ql::TqlLang>(form->FindComponent("qlLang1"));
  }
  static plat::TControl* Control(plat::TComponent* form, const char* name) {
    return plat::CastTo<plat::TControl>(form->FindComponent(name));
  }

  Owned<TForm3> second_customer;
};

TEST_F(Demo2InPlaceTest, EachKindOfControlHasItsEntries) {
  OpenWindows(true);
  // Language 2 is the German column, so the entry values and captions below are the German texts.
  Switch(2);
  struct Row {
    const char* rule;
    plat::TComponent* form;
    const char* control;  // null: the window itself
    // One line per entry: "<list>:<identifier>:<property>:<exists>:<language 1>:<German>".
    std::vector<std::string> entries;
  };
  // The string is broken right after \xE4 because the following f would otherwise be read as part
  // of the same hex escape; the other split literals in this file are broken for the same reason.
  const Row rows[] = {
      {"a window: its own caption, named by its class",
       customer.get(),
       nullptr,
       {"0:TForm3:Caption:1:Customer:Kunde"}},
      {"a button", customer.get(), "Button1", {"0:Button1:Caption:1:Save:Speichern"}},
      {"a label without a German text", customer.get(), "Label2", {"0:Label2:Caption:1:Address::"}},
      {"a check box", main.get(), "CheckBox1", {"0:CheckBox1:Caption:1:Test mode:Testmodus"}},
      {"a list box: its items",
       customer.get(),
       "ListBox1",
       {"4:ListBox1.Items:Items:1:\"Private customer\",\"Business customer\":"
        "\"Privatkunde\",\"Gesch\xE4"
        "ftskunde\""}},
      {"a label the program fills: its caption offered as a new entry",
       main.get(),
       "Label3",
       {"0:Label3:Caption:0:" + main->Label3->Caption() + ":"}},
      {"a combo box the program fills, and the language combo box: none",
       main.get(),
       "KindBox",
       {}},
      {"the language combo box", main.get(), "qlLangCombo1", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::TComponent* control =
        row.control != nullptr ? row.form->FindComponent(row.control) : row.form;
    ASSERT_NE(control, nullptr);
    const ql::TInPlaceEdit edit(*LangOf(row.form), control);
    std::vector<std::string> found;
    // Each entry is flattened into the row's line format, so all of a control's entries compare at
    // once, in order.
    for (const ql::TControlEntry& e : edit.Entries()) {
      found.push_back(std::to_string(e.kind) + ":" + e.identifier + ":" + e.property + ":" +
                      (e.exists ? "1" : "0") + ":" + e.source + ":" + e.value);
    }
    EXPECT_EQ(found, row.entries);
  }
}

TEST_F(Demo2InPlaceTest, ItemsOfAListAreEditedOneALine) {
  OpenWindows(true);
  Switch(2);
  ql::TInPlaceEdit edit(*LangOf(customer.get()), customer->FindComponent("ListBox1"));
  ASSERT_EQ(edit.Count(), 1);
  // A list's items are shown one per line, joined with CR LF, while the stored value holds them as
  // comma-separated quoted strings.
  EXPECT_EQ(edit.SourceText(0), "Private customer\r\nBusiness customer");
  EXPECT_EQ(edit.ValueText(0),
            "Privatkunde\r\nGesch\xE4"
            "ftskunde");
  edit.SetValueText(0, "Privat\r\nFirma, GmbH");
  // When written back, a line containing a comma is quoted and a plain one is not: "Privat" stays
  // bare, and "Firma, GmbH" gets quotes.
  EXPECT_EQ(edit.Entries()[0].value, "Privat,\"Firma, GmbH\"");
  edit.Apply();
  auto* list = plat::CastTo<plat::TListBox>(customer->FindComponent("ListBox1"));
  ASSERT_EQ(list->Items()->Count(), 2);
  EXPECT_EQ(list->Items()->Strings(1), "Firma, GmbH");
}

TEST_F(Demo2InPlaceTest, EditIsShownByEveryWindowOfItsClassAndSavedAsTheOnlyChange) {
  OpenWindows(true);
  // A second customer window linked to the same dispatcher shows the same texts.
  second_customer.reset(plat::CastTo<TForm3>(plat::CreateForm(TForm3::StaticClass(), nullptr)));
  // Linking the second window's language component to the main dispatcher makes it follow the same
  // language switches.
  LangOf(second_customer.get())->SetLangDispatcher(main->qlLangDispatcher1);
  Switch(2);
  const std::string old_file = plat::ReadFileContents("Project2.lng");

  ql::TInPlaceEdit edit(*LangOf(customer.get()), customer->FindComponent("Button1"));
  // Because Project2.lng is in the current folder, the edit goes to that text file.
  EXPECT_EQ(edit.Target(), ql::TEditTarget::TextFile);
  EXPECT_EQ(edit.TargetFile(), "Project2.lng");
  ASSERT_EQ(edit.Count(), 1);
  // An edit counts as modified only once a value has been set.
  EXPECT_FALSE(edit.Modified());
  edit.SetValueText(0, "Sichern");
  EXPECT_TRUE(edit.Modified());
  EXPECT_EQ(Control(customer.get(), "Button1")->Caption(), "Speichern") << "nothing before OK";
  edit.Apply();
  EXPECT_EQ(Control(customer.get(), "Button1")->Caption(), "Sichern");
  EXPECT_EQ(Control(second_customer.get(), "Button1")->Caption(), "Sichern");
  // The settings window's Button1 has the same name but belongs to another window class, so it
  // keeps its own text.
  EXPECT_EQ(Control(settings.get(), "Button1")->Caption(),
            "\xDC"
            "bernehmen")
      << "other class";
  edit.Save();
  // The saved file equals the old one with only the German column of TForm3.Button1 changed.
  EXPECT_EQ(plat::ReadFileContents("Project2.lng"),
            ReplaceOnce(old_file, "TForm3.Button1=Save~!@#Speichern~!@#",
                        "TForm3.Button1=Save~!@#Sichern~!@#"));

  // Russian, in its own code page, into an empty window caption column of the same file.
  Switch(3);
  ql::TInPlaceEdit russian(*LangOf(settings.get()), settings.get());
  ASSERT_EQ(russian.Count(), 1);
  // The caption is held as code-page 1251 bytes, and the edit, the window and the file all carry
  // those same bytes.
  const std::string caption = InCodePage("Параметры", 1251);
  russian.SetValueText(0, caption);
  russian.Apply();
  EXPECT_EQ(settings->Caption(), caption);
  russian.Save();
  // The German text in front anchors the second replacement, so only the column after it on that
  // line changes, on top of the first edit.
  EXPECT_EQ(plat::ReadFileContents("Project2.lng"),
            ReplaceOnce(ReplaceOnce(old_file, "TForm3.Button1=Save~!@#Speichern~!@#",
                                    "TForm3.Button1=Save~!@#Sichern~!@#"),
                        "Einstellungen~!@#" + InCodePage("Настройки", 1251),
                        "Einstellungen~!@#" + caption));

  // Windows opened afterwards read both edits from the file.
  second_customer.reset();
  settings.reset();
  customer.reset();
  main.reset();
  // New windows read the saved file from the current folder, so both edits appear after switching.
  MakeWindows();
  Switch(2);
  EXPECT_EQ(Control(customer.get(), "Button1")->Caption(), "Sichern");
  Switch(3);
  EXPECT_EQ(settings->Caption(), caption);
}

TEST_F(Demo2InPlaceTest, CaptionWithoutEntryGetsOneWhenEdited) {
  OpenWindows(true);
  Switch(2);
  const std::string old_file = plat::ReadFileContents("Project2.lng");
  ql::TInPlaceEdit edit(*LangOf(settings.get()), settings->FindComponent("Button2"));
  ASSERT_EQ(edit.Count(), 1);
  edit.SetValueText(0,
                    "Schlie\xDF"
                    "en");
  edit.Apply();
  EXPECT_EQ(Control(settings.get(), "Button2")->Caption(),
            "Schlie\xDF"
            "en");
  edit.Save();
  // This line's German column was empty, and saving fills it with the new text.
  EXPECT_EQ(plat::ReadFileContents("Project2.lng"),
            ReplaceOnce(old_file, "TForm4.Button2=Close~!@#~!@#",
                        "TForm4.Button2=Close~!@#Schlie\xDF"
                        "en~!@#"));
}

TEST_F(Demo2InPlaceTest, TheWidthOfATextIsCheckedAgainstItsControl) {
  OpenWindows(true);
  Switch(2);
  // Form4's label neither sizes itself nor wraps: its width is the room.
  ql::TInPlaceEdit edit(*LangOf(settings.get()), settings->FindComponent("Label1"));
  ASSERT_EQ(edit.Count(), 1);
  // The short text is measured and fits the 190 pixels, while appending words raises the needed
  // width past the room.
  const ql::TWidthCheck short_text = edit.CheckWidth(0, "Auto");
  EXPECT_TRUE(short_text.measured);
  EXPECT_EQ(short_text.room, 190);
  EXPECT_TRUE(short_text.Fits());
  const ql::TWidthCheck long_text = edit.CheckWidth(0, edit.ValueText(0) + " und installieren");
  EXPECT_GT(long_text.needed, short_text.needed);
  EXPECT_FALSE(long_text.Fits());
  // The ampersand of an accelerator takes no room.
  ql::TInPlaceEdit button(*LangOf(settings.get()), settings->FindComponent("Button1"));
  EXPECT_EQ(button.CheckWidth(0, "&Anwenden").needed, button.CheckWidth(0, "Anwenden").needed);
}

TEST_F(Demo2InPlaceTest, WindowsWithoutATranslationFileSayWhereTheEditWouldGo) {
  OpenWindows(false);
  ql::TInPlaceEdit edit(*LangOf(customer.get()), customer->FindComponent("Button1"));
  // Without the file, the edit's target is the window's form resource and it has no target file
  // name.
  EXPECT_EQ(edit.Target(), ql::TEditTarget::FormResource);
  EXPECT_EQ(edit.TargetFile(), "");
  edit.SetValueText(0, "Store");
  edit.Apply();
  EXPECT_EQ(Control(customer.get(), "Button1")->Caption(), "Store");
  // Saving then throws and creates no file, although Apply above has already changed the control.
  EXPECT_THROW(edit.Save(), ql::ELanguageError);
  EXPECT_FALSE(fs::exists("Project2.lng"));
  // Offered instead: the window's translations written to a file of the translator's choice.
  edit.SaveWindowToFile("Customer.lng");
  EXPECT_NE(plat::ReadFileContents("Customer.lng").find("TForm3.Button1=Store~!@#"),
            std::string::npos);
}

}  // namespace
