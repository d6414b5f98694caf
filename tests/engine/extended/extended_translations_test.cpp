// Extended translations: the items, their identifiers in the designer, streaming of their values,
// removal, property paths and typed values, and applying them with a language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/extended/extended_items.h"
#include "platform/classes/streams.h"
#include "platform/graphics/font.h"
#include "platform/rtl/format_settings.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "tests/engine/apply_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

// Test fixture for extended translations; lang, window, button, label, grid, holder and list_box
// come from ApplyTest, so every test starts from that fixture's window and its controls.
class ExtendedTest : public ApplyTest {
 protected:
  // Appends a new item to lang's extended translations; values are written with '|' and D turns
  // each bar into byte 1, the delimiter the items hold.
  TqlExtendedItem* AddItem(const std::string& identifier, const std::string& values) {
    TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
    item->SetIdentifier(identifier);
    item->SetValues(D(values));
    return item;
  }
  // The text form of the language component as the form writer stores it.
  std::string StoredText(plat::TComponent* ancestor = nullptr) {
    // With an ancestor, WriteDescendent stores only what differs from that ancestor, which is how
    // an inherited window's language component is stored; without one, the whole component is
    // written.
    plat::TMemoryStream stream;
    if (ancestor != nullptr) {
      plat::WriteDescendent(stream, lang, ancestor);
    } else {
      plat::WriteComponent(stream, lang);
    }
    // The binary stream is turned into the form text, so tests can search it for property names
    // such as "ValuesEx".
    return plat::ObjectBinaryToText(
        std::string(static_cast<const char*>(stream.Memory()), stream.MemorySize()));
  }
};

// An item is a root when its first part is the owner's class name; Find matches the whole
// identifier without regard to letter case, so the bare component name "Button1" finds nothing.
TEST_F(ExtendedTest, IsRootAndSearchByIdentifier) {
  TqlExtendedItem* root = AddItem("TApplyWindow.Width", "400|500|");
  TqlExtendedItem* child = AddItem("Button1.Width", "1|2|");
  EXPECT_TRUE(root->IsRoot());
  EXPECT_FALSE(child->IsRoot());
  EXPECT_EQ(lang->ExtendedTranslations()->Find("button1.width"), child);
  EXPECT_EQ(lang->ExtendedTranslations()->Find("Button1"), nullptr);
  EXPECT_EQ(root->DisplayName(), "TApplyWindow.Width");
  // An item with no identifier shows its class name.
  EXPECT_EQ(lang->ExtendedTranslations()->Add()->DisplayName(), "TqlExtendedItem");

  TqlLang loose(nullptr);
  TqlExtendedItem* unowned = loose.ExtendedTranslations()->Add();
  unowned->SetIdentifier("TApplyWindow.Width");
  // Without an owner there is no class name to compare, so even "TApplyWindow.Width" is not a
  // root.
  EXPECT_FALSE(unowned->IsRoot());
}

// Assign takes identifier, values and property type but leaves the related component null, and
// ignores a source of another class.
TEST_F(ExtendedTest, AssignCopiesEverythingButTheRelatedComponent) {
  TqlExtendedItem* source = AddItem("Button1.Width", "1|2|");
  source->SetPropertyType(plat::tkInteger);
  source->SetRelatedComponent(button);
  TqlExtendedItem* copy = lang->ExtendedTranslations()->Add();
  copy->Assign(source);
  EXPECT_EQ(copy->StoredIdentifier(), "Button1.Width");
  EXPECT_EQ(copy->Values(), D("1|2|"));
  EXPECT_EQ(copy->PropertyType(), plat::tkInteger);
  EXPECT_EQ(copy->RelatedComponent(), nullptr);
  copy->Assign(window->Font());  // another class: nothing happens
  EXPECT_EQ(copy->StoredIdentifier(), "Button1.Width");

  TqlLang other(nullptr);
  other.SetExtendedTranslations(lang->ExtendedTranslations());
  // Two items: the source and its copy made above.
  ASSERT_EQ(other.ExtendedTranslations()->Count(), 2);
  EXPECT_EQ(other.ExtendedTranslations()->Items(0)->Values(), D("1|2|"));
}

// Loaded in design mode links each item to its component and deletes the item whose component
// "Gone1" is missing, leaving 2.
TEST_F(ExtendedTest, DesignerLinksItemsAndFollowsRenames) {
  AddItem("Button1.Width", "1|2|");
  AddItem("TApplyWindow.Caption", "a|b|");
  AddItem("Gone1.Width", "1|2|");
  window->SetDesigning(true);
  lang->SetLoading(true);
  lang->Loaded();
  TqlExtendedItems* items = lang->ExtendedTranslations();
  ASSERT_EQ(items->Count(), 2);  // the item of a missing component is deleted
  EXPECT_EQ(items->Items(0)->RelatedComponent(), button);
  EXPECT_EQ(items->Items(1)->RelatedComponent(), window.get());

  // After the renames Identifier follows the component's new name while StoredIdentifier keeps the
  // old one; the root item keeps the class name even though the window was renamed.
  button->SetName("OKButton");
  window->SetName("Renamed");
  EXPECT_EQ(items->Items(0)->Identifier(), "OKButton.Width");
  EXPECT_EQ(items->Items(0)->StoredIdentifier(), "Button1.Width");
  EXPECT_EQ(items->Items(1)->Identifier(), "TApplyWindow.Caption");
  // Design mode is switched off again before the fixture tears down.
  window->SetDesigning(false);
}

// Deleting Button1 removes both of its items, including the nested "Button1.Font.Size", but not
// "Button10.Width", so the match is on the whole component name, not on a prefix.
TEST_F(ExtendedTest, RemovingAComponentDeletesItsItems) {
  auto* ten = Add<plat::TButton>("Button10");
  AddItem("Button1.Width", "1|2|");
  AddItem("Button10.Width", "1|2|");
  AddItem("Button1.Font.Size", "8|9|");
  AddItem("TApplyWindow.Width", "1|2|");
  delete button;
  Strings left;
  for (int i = 0; i < lang->ExtendedTranslations()->Count(); ++i) {
    left.push_back(lang->ExtendedTranslations()->Items(i)->Identifier());
  }
  EXPECT_EQ(left, (Strings{"Button10.Width", "TApplyWindow.Width"}));
  (void)ten;
}

// All items' values go out together as one binary property "ValuesEx", written once, and no text
// "Values" property is stored.
TEST_F(ExtendedTest, ValuesTravelAsBinaryValuesEx) {
  AddItem("Button1.Width", "100|120|");
  AddItem("Label1.Caption", "");
  std::string text = StoredText();
  EXPECT_NE(text.find("ValuesEx = {\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("ValuesEx", text.find("ValuesEx") + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("Values ="), std::string::npos);

  // Round trip into a new TqlLang under another window: identifiers and values come back, and an
  // empty value stays empty.
  plat::TMemoryStream stream;
  plat::WriteComponent(stream, lang);
  stream.SetPosition(0);
  plat::Owned<TApplyWindow> other(new TApplyWindow(nullptr));
  auto* copy = new TqlLang(other.get());
  plat::ReadComponent(stream, copy);
  ASSERT_EQ(copy->ExtendedTranslations()->Count(), 2);
  EXPECT_EQ(copy->ExtendedTranslations()->Items(0)->Identifier(), "Button1.Width");
  EXPECT_EQ(copy->ExtendedTranslations()->Items(0)->Values(), D("100|120|"));
  EXPECT_EQ(copy->ExtendedTranslations()->Items(1)->Values(), "");
}

// The base component gets lang's name so it is taken as the ancestor of lang; equal values store
// nothing, a changed value stores ValuesEx, and UseInheritedData stops it again.
TEST_F(ExtendedTest, InheritedWindowsStoreOnlyValuesThatDiffer) {
  plat::Owned<TApplyWindow> base_window(new TApplyWindow(nullptr));
  auto* base = new TqlLang(base_window.get());
  base->SetName(lang->Name());
  TqlExtendedItem* theirs = base->ExtendedTranslations()->Add();
  theirs->SetIdentifier("Button1.Width");
  theirs->SetValues(D("100|120|"));
  AddItem("Button1.Width", "100|120|");
  EXPECT_EQ(StoredText(base).find("ValuesEx"), std::string::npos);
  lang->ExtendedTranslations()->Items(0)->SetValues(D("100|130|"));
  EXPECT_NE(StoredText(base).find("ValuesEx"), std::string::npos);
  lang->SetUseInheritedData(true);
  EXPECT_EQ(StoredText(base).find("ValuesEx"), std::string::npos);
}

// ResolvePathObject returns the object that holds the path's last property: the window for a root
// path, the font for "Font.Style", a collection item for "Items[0]".
TEST_F(ExtendedTest, PathResolution) {
  grid->Items()->Add();
  EXPECT_EQ(lang->ResolvePathObject("TApplyWindow.Width"), window.get());
  EXPECT_EQ(lang->ResolvePathObject("Button1.Font.Style"), button->Font());
  EXPECT_EQ(lang->ResolvePathObject("Grid1.Items[0].Caption"), grid->Items()->Items(0));
  EXPECT_EQ(lang->ResolvePathObject("Grid1.Properties.Columns"), grid->Properties());
  // Each failing path gives null: an unknown sub-object, an unknown component, a property that is
  // no object, and an index that is not a number, is empty, is past the one item or is negative.
  EXPECT_EQ(lang->ResolvePathObject("Label1.Sub.Caption"), nullptr);
  EXPECT_EQ(lang->ResolvePathObject("Nobody.Caption"), nullptr);
  EXPECT_EQ(lang->ResolvePathObject("Label1.Caption.Length"), nullptr);  // no object there
  // ResolvePathStep starts at the given object instead of at a component name.
  EXPECT_EQ(lang->ResolvePathStep("Font.Size", button), button->Font());
  EXPECT_EQ(lang->ResolvePathObject("Grid1.Items[x].Caption"), nullptr);
  EXPECT_EQ(lang->ResolvePathObject("Grid1.Items[].Caption"), nullptr);
  EXPECT_EQ(lang->ResolvePathObject("Grid1.Items[1].Caption"), nullptr);
  EXPECT_EQ(lang->ResolvePathObject("Grid1.Items[-1].Caption"), nullptr);
}

TEST_F(ExtendedTest, ValuesOfEveryKindReadAndWriteAsText) {
  struct Row {
    const char* kind;
    const char* path;
    const char* written;
    const char* read_back;
  };
  const Row rows[] = {
      {"integer", "Button1.Width", "123", "123"},
      {"negative integer", "Button1.Left", "-7", "-7"},
      {"enumeration", "Label1.Alignment", "taCenter", "taCenter"},
      {"Boolean", "Label1.Visible", "False", "False"},
      {"set", "Button1.Font.Style", "fsBold,fsItalic", "fsBold,fsItalic"},
      {"empty set", "Label1.Font.Style", "", ""},
      {"float", "Holder1.Ratio", "2.25", "2.25"},
      {"64-bit", "Holder1.Big", "-2147483648", "-2147483648"},
      {"string", "Label1.Caption", "Hallo", "Hallo"},
      {"font name", "TApplyWindow.Font.Name", "Verdana", "Verdana"},
      {"string list", "ListBox1.Items", "a,b", "a,b"},
      {"collection item", "Grid1.Items[0].Caption", "Spalte", "Spalte"},
  };
  // Gives the grid an item so that "Grid1.Items[0]" exists for the last row.
  grid->Items()->Add();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // Each row writes the text and reads it back through the same path; the 64-bit row uses the
    // lowest 32-bit value, which still fits.
    lang->WritePathValue(row.path, row.written);
    EXPECT_EQ(lang->ReadPathValue(row.path), row.read_back);
  }
  EXPECT_EQ(button->Width(), 123);
  EXPECT_EQ(label->Alignment(), plat::taCenter);
  EXPECT_EQ(holder->ratio, 2.25);
  // Events, objects other than string lists and unknown components all read as empty text.
  EXPECT_EQ(lang->ReadPathValue("Button1.OnClick"), "");  // events have no text
  EXPECT_EQ(lang->ReadPathValue("Button1.Font"), "");     // an object that is no string list
  EXPECT_EQ(lang->ReadPathValue("Nobody.Width"), "");
}

TEST_F(ExtendedTest, FailedWritesKeepTheValue) {
  // 2^40 = 1099511627776 is set directly, showing that reading keeps the full 64-bit range even
  // where writing refuses it.
  holder->big = (int64_t{1} << 40);
  EXPECT_EQ(lang->ReadPathValue("Holder1.Big"), "1099511627776");  // read with its full range
  struct Row {
    const char* rule;
    const char* path;
    const char* text;
    const char* kept;
  };
  const Row rows[] = {
      {"64-bit above the 32-bit range", "Holder1.Big", "2147483648", "1099511627776"},
      {"not a number", "Button1.Width", "wide", "75"},
      {"unknown enumeration name", "Label1.Alignment", "taNowhere", "taLeftJustify"},
      {"unknown set element", "Button1.Font.Style", "fsBold,fsNothing", ""},
      {"not a float", "Holder1.Ratio", "1.5.5", "1.5"},
      {"missing property", "Button1.Nope", "1", ""},
  };
  // Width is set before the loop, so the "not a number" row must still read 75 afterwards.
  button->SetWidth(75);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Each bad text is refused as a whole: one unknown set element leaves the empty style, "1.5.5"
    // leaves the ratio at 1.5.
    lang->WritePathValue(row.path, row.text);
    EXPECT_EQ(lang->ReadPathValue(row.path), row.kept);
  }
}

TEST_F(ExtendedTest, StringListsTakeTheLinesOfTheCommaText) {
  list_box->Items()->SetCommaText("x,y,z");
  plat::TStrings* items = list_box->Items();
  lang->WritePathValue("ListBox1.Items", "a,b");
  EXPECT_EQ(list_box->Items()->CommaText(), "a,b");
  // The list is filled in place; the control keeps the same TStrings object.
  EXPECT_EQ(list_box->Items(), items);
  // Quoted comma text keeps the space inside "c d" as one line.
  lang->WritePathValue("ListBox1.Items", "a,b,\"c d\"");
  EXPECT_EQ(list_box->Items()->Count(), 3);
  EXPECT_EQ(list_box->Items()->Strings(2), "c d");
}

TEST_F(ExtendedTest, ApplyingWritesTheActiveLanguagesValues) {
  // Three languages: an item's n-th field is the value for language n; the "Nobody.Width" item
  // names no component and is passed over.
  lang->SetNumOfLanguages(3);
  window->SetWidth(300);
  AddItem("TApplyWindow.Width", "400|500||");
  AddItem("Button1.Font.Style", "fsBold|fsBold,fsItalic||");
  AddItem("Holder1.Ratio", "1.5|2.5|3.5|");
  AddItem("ListBox1.Items", "one,two|eins,zwei||");
  AddItem("Label1.Alignment", "taLeftJustify|taRightJustify||");
  AddItem("Nobody.Width", "1|2|3|");
  lang->SetActiveLanguage(2);
  EXPECT_EQ(window->Width(), 500);
  EXPECT_EQ(lang->ReadPathValue("Button1.Font.Style"), "fsBold,fsItalic");
  EXPECT_EQ(holder->ratio, 2.5);
  EXPECT_EQ(list_box->Items()->CommaText(), "eins,zwei");
  EXPECT_EQ(label->Alignment(), plat::taRightJustify);

  // Language 3 has no values: ttNoChange keeps what is shown.
  lang->SetActiveLanguage(3);
  // Language 3's width field is empty, so the shown 500 stays, while the ratio has a third field
  // and becomes 3.5.
  EXPECT_EQ(window->Width(), 500);
  EXPECT_EQ(holder->ratio, 3.5);
  // UseDefaultLanguage takes the default language's field.
  lang->SetUseDefaultLanguage(true);
  lang->SetDefaultLanguage(2);
  // Going to language 1 first makes the change to 3 a real switch; 1 sets "one,two", and 3's empty
  // field then takes default language 2's "eins,zwei".
  lang->SetActiveLanguage(1);
  lang->SetActiveLanguage(3);
  EXPECT_EQ(list_box->Items()->CommaText(), "eins,zwei");
  // ttGetDefault takes the first word.
  lang->SetUseDefaultLanguage(false);
  lang->SetTranslateType(ttGetDefault);
  window->SetWidth(10);
  // Width is set to 10 and language 2 applied first (500); on language 3 its empty field takes the
  // first field, 400.
  lang->SetActiveLanguage(2);
  lang->SetActiveLanguage(3);
  EXPECT_EQ(window->Width(), 400);
}

TEST_F(ExtendedTest, ExtendedFirstOrLastAndOnlyForTheWholeLanguage) {
  lang->SetNumOfLanguages(2);
  AddItem("Label1.Caption", "ext1|ext2|");
  SetLines(lang->Captions(), {"Label1|list1|list2|"});
  lang->SetActiveLanguage(2);
  // By default extended translations are applied after the lists, so "ext2" overwrites "list2".
  EXPECT_EQ(label->Caption(), "ext2");  // after the lists
  lang->SetTranslateExtendedFirst(true);
  lang->SetActiveLanguage(1);
  EXPECT_EQ(label->Caption(), "list1");  // before the lists
  label->SetCaption("mine");
  // Changing the hints re-applies only that kind, so the caption set by hand is not overwritten by
  // the extended caption.
  SetLines(lang->Hints(), {"Label1|h1|h2|"});  // scope: hints only
  EXPECT_EQ(label->Caption(), "mine");
}

TEST_F(ExtendedTest, DelimiterChangesReachTheValues) {
  AddItem("Button1.Width", "1|2|");
  lang->SetLangDelim(2);
  // Changing LangDelim rewrites the delimiters already in the items' values, here from byte 1 to
  // byte 2.
  EXPECT_EQ(lang->ExtendedTranslations()->Items(0)->Values(), D("1|2|", '\x02'));
}

}  // namespace
}  // namespace ql::engine_test
