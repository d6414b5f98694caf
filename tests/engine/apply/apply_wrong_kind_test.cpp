// Entries that name a property of the wrong kind (a number or an object where text or a string
// list is expected, an object of another class than a font): the switch goes on past them to its
// end, Collections drops them and the other lists keep them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/extended/extended_items.h"
#include "platform/graphics/font.h"
#include "platform/typinfo/publish.h"
#include "tests/engine/apply_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

// A component whose Caption, Hint, DisplayLabel and Font are not what the lists of those names
// expect: a number, a font, a floating-point number and a string list.
class TOddControl : public plat::TComponent {
  QL_CLASS(TOddControl, plat::TComponent)

 public:
  explicit TOddControl(plat::TComponent* owner) : TComponent(owner) {}
  int32_t caption = 7;
  double display_label = 1.5;
  plat::TFont* Hint() const { return hint_.get(); }
  void SetHint(plat::TFont* value) { hint_->Assign(value); }
  plat::TStrings* Font() const { return font_.get(); }
  void SetFont(plat::TStrings* value) { font_->Assign(value); }

 private:
  plat::Owned<plat::TFont> hint_{new plat::TFont()};
  plat::Owned<plat::TStringList> font_{new plat::TStringList()};
};

void DescribeOddControl(plat::TTypeBuilder& b) {
  plat::Publish<TOddControl>(b)
      .Property("Caption", &TOddControl::caption)
      .Property("DisplayLabel", &TOddControl::display_label)
      .Property("Hint", &TOddControl::Hint, &TOddControl::SetHint)
      .Property("Font", &TOddControl::Font, &TOddControl::SetFont);
}

plat::TClass TOddControl::StaticClass() {
  return plat::DefineClass<TOddControl>("TOddControl", &DescribeOddControl);
}

class WrongKindTest : public ApplyTest {
 protected:
  void SetUp() override {
    ApplyTest::SetUp();
    lang->SetNumOfLanguages(2);
    odd = new TOddControl(window.get());
    odd->SetName("Odd1");
    odd->Font()->SetCommaText("x,y");
    column = static_cast<apply_window::TColumn*>(grid->Items()->Add());
    column->caption = "Size";
    column->Font()->SetName("Arial");
    // Extended translations run after the lists, and the handler after them.
    TqlExtendedItem* width = lang->ExtendedTranslations()->Add();
    width->SetIdentifier("Button1.Width");
    width->SetValues(D("75|90|"));
    TqlExtendedItem* font = lang->ExtendedTranslations()->Add();
    font->SetIdentifier("Label1.Font");  // an object that takes no text: skipped
    font->SetValues(D("a|b|"));
    lang->SetOnChangeLanguage([this](plat::TObject*) { ++fired; });
  }

  TOddControl* odd = nullptr;
  apply_window::TColumn* column = nullptr;
  int fired = 0;
};

TEST_F(WrongKindTest, SwitchRunsToItsEndPastEntriesOfTheWrongKind) {
  using ListGetter = plat::TStrings* (TqlCustomLang::*)() const;
  struct Row {
    const char* rule;
    ListGetter list;
    Strings entries;                     // wrong-kind entries, then (mostly) one that applies
    std::function<std::string()> shown;  // what the last entry writes to (null: none)
    const char* expected;
    bool dropped;  // Collections drops the wrong-kind entries
  };
  const Row rows[] = {
      {"Captions: a number",
       &TqlCustomLang::Captions,
       {"Odd1|1|2|", "Label1|Name|Vorname|"},
       [this] { return label->Caption(); },
       "Vorname",
       false},
      {"Hints: an object",
       &TqlCustomLang::Hints,
       {"Odd1|a|b|", "Label1|tip|Tipp|"},
       [this] { return label->Hint(); },
       "Tipp",
       false},
      {"DisplayLabels: a floating-point number",
       &TqlCustomLang::DisplayLabels,
       {"Odd1|1|2|"},
       nullptr,
       "",
       false},
      {"Fonts: an object of another class than a font",
       &TqlCustomLang::Fonts,
       {"Odd1|Arial|Verdana|", "Label1|Arial|Verdana|"},
       [this] { return label->Font()->Name(); },
       "Verdana",
       false},
      {"MultiLines: a number, an object, a sub-property of text",
       &TqlCustomLang::MultiLines,
       {"Label1.Tag|1|2|", "Label1.Font|a|b|", "Label1.Font.Name|a,b|c,d|",
        "ListBox1.Items|one|eins,zwei|"},
       [this] { return list_box->Items()->CommaText(); },
       "eins,zwei",
       false},
      {"OtherStrings: a number, an object, a number sub-property",
       &TqlCustomLang::OtherStrings,
       {"Label1.Tag|1|2|", "Label1.Font|a|b|", "Label1.Font.Size|8|12|", "Label1.Hint|h|Tipp|"},
       [this] { return label->Hint(); },
       "Tipp",
       false},
      {"Collections: a number, an object, a number sub-property",
       &TqlCustomLang::Collections,
       {"Grid1.Items[0].Width|64|80|", "Grid1.Items[0].Font|a|b|", "Grid1.Items[0].Font.Size|8|12|",
        "Grid1.Items[0].Font.Name|Arial|Verdana|"},
       [this] { return column->Font()->Name(); },
       "Verdana",
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    lang->SetActiveLanguage(1);
    for (const Row& other : rows) (lang->*other.list)()->Clear();
    label->SetCaption("Name");
    label->SetHint("");
    label->Font()->SetName("Arial");  // its own font: ParentFont goes off
    label->Font()->SetSize(8);
    list_box->Items()->Clear();
    column->Font()->SetName("Arial");
    column->Font()->SetSize(8);
    button->SetWidth(75);
    fired = 0;
    plat::TStrings* list = (lang->*row.list)();
    for (const std::string& entry : row.entries) list->Add(D(entry));

    ASSERT_NO_THROW(lang->SetActiveLanguage(2));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(button->Width(), 90);  // the extended translations ran
    if (row.shown) {
      EXPECT_EQ(row.shown(), row.expected);
    }
    EXPECT_EQ(label->Tag(), 0);
    EXPECT_EQ(label->Font()->Size(), 8);
    EXPECT_EQ(odd->caption, 7);
    EXPECT_EQ(odd->display_label, 1.5);
    EXPECT_EQ(odd->Font()->CommaText(), "x,y");
    EXPECT_EQ(column->width, 64);
    EXPECT_EQ(column->Font()->Size(), 8);
    Strings expected = row.entries;
    if (row.dropped) expected = {row.entries.back()};
    EXPECT_EQ(Lines(list), expected);
  }
}

}  // namespace
}  // namespace ql::engine_test
