// Reaching properties by name: the descriptor list, the look-ups, the entry component, entry and
// item paths, and the text access with wide strings.
#include <gtest/gtest.h>

#include "engine/apply/apply_language.h"
#include "engine/reflect/entry_paths.h"
#include "engine/reflect/prop_access.h"
#include "platform/graphics/font.h"
#include "platform/rtl/text_compare.h"
#include "platform/typinfo/prop_list.h"
#include "tests/engine/apply_fixture.h"

namespace ql::engine_test {
namespace {

using RefTest = ApplyTest;

// The wrapper must list exactly the descriptors of a fresh platform listing for the label, in the
// same order and only of string kinds, with each name strictly after the one before it under
// case-insensitive comparison. Strictly ascending also means no two names differ only by case.
TEST_F(RefTest, PropInfoListIsSortedFilteredAndEqualToAFreshListing) {
  TqlPropInfoList props(label, kStringKinds);
  auto fresh = plat::GetPropInfos(label, kStringKinds);
  ASSERT_EQ(props.Count(), static_cast<int>(fresh.size()));
  ASSERT_GT(props.Count(), 1);
  for (int i = 0; i < props.Count(); ++i) {
    EXPECT_EQ(props.Items(i), fresh[static_cast<size_t>(i)]);
    EXPECT_TRUE(kStringKinds.Contains(props.Items(i)->Kind()));
    if (i > 0) {
      EXPECT_LT(plat::CompareText(props.Items(i - 1)->Name(), props.Items(i)->Name()), 0);
    }
  }
  // FindProperty ignores case, so "cAPTION" finds the label's Caption.
  EXPECT_NE(props.FindProperty("cAPTION"), nullptr);
  EXPECT_EQ(props.FindProperty("Font"), nullptr);  // a class property is not of a string kind
  // A null object gives an empty list rather than an error, even with every kind but methods asked
  // for.
  EXPECT_EQ(TqlPropInfoList(nullptr, kAllButMethods).Count(), 0);
}

// Each row gives an object, a property name, the kinds it may have and a type name. An empty type
// name puts no demand on the type, as the caption rows show. Both the property name and the type
// name match in any case.
TEST_F(RefTest, HasProperty) {
  struct Row {
    const char* rule;
    plat::TObject* object;
    const char* name;
    plat::TTypeKinds kinds;
    const char* type_name;
    bool expected;
  };
  const Row rows[] = {
      {"form caption is a string", window.get(), "Caption", kStringKinds, "", true},
      {"form font is a TFont", window.get(), "Font", kClassKind, "TFont", true},
      {"control font is a TFont", label, "Font", kClassKind, "TFont", true},
      {"name in other case", label, "caption", kStringKinds, "", true},
      {"type name in other case", label, "Font", kClassKind, "tfont", true},
      {"wrong type name", label, "Font", kClassKind, "TBrush", false},
      {"wrong kind", label, "Font", kStringKinds, "", false},
      {"no such property", label, "Nope", kAllButMethods, "", false},
      {"events are not properties here", button, "OnClick", plat::tkAny, "", false},
      {"no component", nullptr, "Caption", kStringKinds, "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(HasProperty(row.object, row.name, row.kinds, row.type_name), row.expected);
  }
}

// The window is found by its class name or its component name, but only in their exact case:
// "window1" and "tapplywindow" give null. An empty name and unknown names give null too.
TEST_F(RefTest, ResolveEntryComponent) {
  struct Row {
    const char* name;
    plat::TComponent* expected;
  };
  const Row rows[] = {
      {"TApplyWindow", window.get()},
      {"Window1", window.get()},
      {"window1", nullptr},
      {"tapplywindow", nullptr},
      {"button1", button},
      {"Nobody", nullptr},
      {"", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(lang->ResolveEntryComponent(row.name), row.expected);
  }
}

// The font accessors read through the component's Font. The holder reads an empty name, and a null
// component reads charset 0 instead of failing.
TEST_F(RefTest, FontNameCharsetAndOwnerTranslatable) {
  label->Font()->SetName("Arial");
  label->Font()->SetCharset(plat::GREEK_CHARSET);
  EXPECT_EQ(GetFontName(label), "Arial");
  EXPECT_EQ(GetFontCharset(label), plat::GREEK_CHARSET);
  EXPECT_EQ(GetFontName(holder), "");
  EXPECT_EQ(GetFontCharset(nullptr), 0);

  // The check goes by the owner's class name. Putting that name into DoNotTranslate turns
  // translation of the owner off.
  EXPECT_TRUE(lang->IsOwnerTranslatable());
  lang->DoNotTranslate()->Add("tapplywindow");  // the list's own search ignores case
  EXPECT_FALSE(lang->IsOwnerTranslatable());
}

// Paths are resolved on the button: either a top-level property, or a class property followed by
// one property of the object it holds. A path that fails returns false, and its target is not
// examined.
TEST_F(RefTest, PropertyPathsOfMultiLineAndOtherStringEntries) {
  struct Row {
    const char* path;
    bool resolves;
    const char* property;
    const char* sub_property;
  };
  const Row rows[] = {
      {"Font.Name", true, "Font", "Name"},
      {"Caption", true, "Caption", ""},
      {"font.name", true, "Font", "Name"},
      {"Font.Style.X", false, "", ""},  // only one level of sub-property is followed
      {"Font.Nope", false, "", ""},
      {"Nope", false, "", ""},
      {"Caption.Length", false, "", ""},  // a string holds no object
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    TEntryTarget target;
    ASSERT_EQ(ResolvePropertyPath(button, row.path, target), row.resolves);
    if (!row.resolves) continue;
    EXPECT_EQ(target.prop->Name(), row.property);
    // A row with a sub-property must resolve into the button's own Font object. A plain row must
    // leave has_sub false.
    if (*row.sub_property != '\0') {
      EXPECT_EQ(target.sub_object, button->Font());
      EXPECT_EQ(target.sub_prop->Name(), row.sub_property);
    } else {
      EXPECT_FALSE(target.has_sub);
    }
  }
}

// Two items and one column exist, so Items[1] is the last valid item and Items[2] is out of range.
TEST_F(RefTest, ItemPathsOfCollectionEntries) {
  auto* first = grid->Items()->Add();
  grid->Items()->Add();
  grid->Properties()->Columns()->Add();
  struct Row {
    const char* ident;
    bool resolves;
    bool string_list;
  };
  const Row rows[] = {
      {"Grid1.Items[0].Caption", true, false},
      {"Grid1.Items[1].Values", true, true},
      {"Grid1.Properties.Columns[0].Caption", true, false},
      {"Grid1.Items[2].Caption", false, false},  // beyond the items
      {"Grid1.Items[0].Nope", false, false},     // no such item property
      {"Grid1.Properties.Rows[0].Caption", false, false},
      {"Grid1.Nope[0].Caption", false, false},
      {"Grid9.Items[0].Caption", false, false},         // no such component
      {"TApplyWindow.Items[0].Caption", false, false},  // the owner is not reachable here
      {"Grid1.Items[0].Values.Count", false, false},    // Values holds no "Count" property
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.ident);
    TItemTarget target;
    // Paths start from the window's components. string_list rows expect strings to be set, because
    // their final property is a string list such as Values.
    ASSERT_EQ(ResolveItemPath(window.get(), row.ident, target), row.resolves);
    if (row.resolves) {
      EXPECT_EQ(target.strings != nullptr, row.string_list);
    }
  }
  TItemTarget target;
  ASSERT_TRUE(ResolveItemPath(window.get(), "Grid1.Items[0].Caption", target));
  EXPECT_EQ(target.object, first);
  // A non-numeric index and misplaced brackets fail to parse rather than resolving to anything.
  EXPECT_FALSE(ResolveItemPath(window.get(), "Grid1.Items[x].Caption", target));
  EXPECT_FALSE(ResolveItemPath(window.get(), "Grid1.It]ems[0+.Caption", target));
}

// The charset comes from the owner class's CharSets line for the active language. Language 2 maps
// to RUSSIAN_CHARSET, so the code-page bytes convert to the wide caption and back unchanged.
TEST_F(RefTest, WideStringsUseTheActiveCharset) {
  // "Привет" in the Cyrillic code page, written while the window's language sets Cyrillic.
  const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2";
  lang->SetNumOfLanguages(2);
  SetLines(lang->CharSets(), {"TApplyWindow|DEFAULT_CHARSET|RUSSIAN_CHARSET|"});
  lang->SetActiveLanguage(2);
  ASSERT_EQ(ActiveCharsetOf(*lang), plat::RUSSIAN_CHARSET);
  lang->SetPropertyTextByName(wide, "Caption", cyrillic);
  EXPECT_EQ(wide->WideCaption(), u"Привет");
  EXPECT_EQ(lang->GetPropertyTextByName(wide, "Caption"), cyrillic);

  lang->SetActiveLanguage(1);  // the system code page has no Cyrillic letters
  EXPECT_EQ(lang->GetPropertyTextByName(wide, "Caption"), "??????");
  // Under language 1 the same bytes are converted by the system code page, so the wide caption no
  // longer equals the Cyrillic text.
  lang->SetPropertyTextByName(wide, "Caption", cyrillic);
  EXPECT_NE(wide->WideCaption(), u"Привет");

  // Missing components and properties are not errors.
  EXPECT_EQ(lang->GetPropertyTextByName(nullptr, "Caption"), "");
  // An unknown property reads as empty. The two writes below, to an unknown property and to a null
  // component, must return without throwing.
  EXPECT_EQ(lang->GetPropertyTextByName(label, "Nope"), "");
  lang->SetPropertyTextByName(label, "Nope", "x");
  lang->SetPropertyTextByName(nullptr, "Caption", "x");
}

}  // namespace
}  // namespace ql::engine_test
