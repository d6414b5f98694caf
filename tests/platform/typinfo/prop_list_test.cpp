/*
 * Tests the published-property tables built by DefineClass and Publish. Properties are listed
 * sorted by name ignoring case and filtered by kind, or in declaration order with ancestors first.
 * Republishing or redeclaring a property in a descendant replaces the entry at the same index
 * without changing the ancestor's table. Lookup ignores case, descriptors report type, access,
 * defaults and stored conditions, and a description that fails raises on every use. Threads racing
 * on a class's first use must all get the same table.
 */
#include "platform/typinfo/prop_list.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/rtl/exception.h"
#include "tests/platform/typinfo/test_classes.h"

namespace plat::test {
namespace {

// Turns descriptors into names so whole lists can be compared in one expectation.
std::vector<std::string> Names(const std::vector<PPropInfo>& props) {
  std::vector<std::string> names;
  for (PPropInfo prop : props) names.push_back(prop->Name());
  return names;
}

using Strings = std::vector<std::string>;

// Ignoring case, "Align" sorts before "alpha" because i comes before p.
TEST(PropListTest, SortedListingByKindIgnoresCase) {
  struct Row {
    const char* rule;
    TClass cls;
    TTypeKinds kinds;
    Strings names;
  };
  // A descendant that republishes a property lists it under its own spelling, as caption shows.
  const Row rows[] = {
      {"base, all but methods",
       TTestBase::StaticClass(),
       tkProperties,
       {"Align", "alpha", "Caption", "Enabled", "Font", "Hint", "ItemCount", "Width"}},
      {"derived adds its own and keeps the re-published spelling",
       TTestDerived::StaticClass(),
       tkProperties,
       {"Align", "alpha", "Big", "caption", "Color", "Enabled", "Font", "Hint", "ItemCount",
        "Letter", "Precise", "Ratio", "Scale", "WideLetter", "WideText", "Width"}},
      {"string kinds",
       TTestDerived::StaticClass(),
       tkStrings,
       {"alpha", "caption", "Hint", "WideText"}},
      {"events only", TTestDerived::StaticClass(), tkMethods, {"OnChange", "OnClick"}},
      {"class kind", TTestDerived::StaticClass(), TTypeKinds{tkClass}, {"Font"}},
      {"no kinds", TTestDerived::StaticClass(), TTypeKinds{}, {}},
      {"a class without published properties", TPersistent::StaticClass(), tkAny, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(Names(GetPropInfos(row.cls, row.kinds)), row.names);
  }
  TTestDerived derived;
  // Asking through an object gives the same descriptors as asking through its class.
  EXPECT_EQ(GetPropInfos(&derived, tkStrings),
            GetPropInfos(TTestDerived::StaticClass(), tkStrings));
  // A null object has no class and yields an empty list.
  EXPECT_TRUE(GetPropInfos(static_cast<TObject*>(nullptr)).empty());
}

TEST(PropListTest, DeclarationOrderPutsAncestorsFirst) {
  const std::vector<PPropInfo> props = GetPropList(TTestDerived::StaticClass());
  EXPECT_EQ(Names(props), (Strings{"caption", "Width", "Align", "Enabled", "Font", "ItemCount",
                                   "Hint", "alpha", "OnClick", "Ratio", "Scale", "Precise", "Big",
                                   "WideText", "Letter", "WideLetter", "Color", "OnChange"}));
  // A property's Index equals its position in declaration order, so a replaced ancestor entry
  // keeps its slot.
  for (size_t i = 0; i < props.size(); ++i) {
    SCOPED_TRACE(props[i]->Name());
    EXPECT_EQ(props[i]->Index(), static_cast<int>(i));
  }
  // Filtering by kind keeps declaration order.
  EXPECT_EQ(Names(GetPropList(TTestDerived::StaticClass(), TTypeKinds{tkFloat})),
            (Strings{"Ratio", "Scale", "Precise"}));
}

TEST(PropListTest, RepublishedPropertyHidesTheInheritedOne) {
  PPropInfo base_caption = GetPropInfo(TTestBase::StaticClass(), "Caption");
  PPropInfo derived_caption = GetPropInfo(TTestDerived::StaticClass(), "Caption");
  ASSERT_NE(base_caption, nullptr);
  ASSERT_NE(derived_caption, nullptr);
  EXPECT_NE(base_caption, derived_caption);
  EXPECT_EQ(base_caption->DeclaringClass(), TTestBase::StaticClass());
  EXPECT_EQ(derived_caption->DeclaringClass(), TTestDerived::StaticClass());
  // The republished descriptor takes the inherited one's index, so it replaces it in place.
  EXPECT_EQ(derived_caption->Index(), base_caption->Index());

  // A redeclared property keeps its access and changes only its default.
  PPropInfo base_width = GetPropInfo(TTestBase::StaticClass(), "Width");
  PPropInfo derived_width = GetPropInfo(TTestDerived::StaticClass(), "Width");
  EXPECT_EQ(base_width->Default(), 0);
  EXPECT_EQ(derived_width->Default(), 64);
  // The redeclaration shares the base descriptor's access object; only the default differs.
  EXPECT_EQ(&derived_width->Access(), &base_width->Access());
  EXPECT_EQ(derived_width->Index(), base_width->Index());
  // The ancestor's own table is untouched by its descendant.
  EXPECT_EQ(GetPropInfo(TTestBase::StaticClass(), "Caption"), base_caption);
}

TEST(PropListTest, LookupIgnoresCaseAndFiltersByKind) {
  TTestDerived derived;
  PPropInfo ratio = GetPropInfo(&derived, "Ratio");
  ASSERT_NE(ratio, nullptr);
  EXPECT_EQ(GetPropInfo(&derived, "RATIO"), ratio);
  EXPECT_EQ(GetPropInfo(&derived, "ratio"), ratio);
  EXPECT_EQ(GetPropInfo(&derived, "Ratio", TTypeKinds{tkFloat}), ratio);
  // The name matches, but the kind filter excludes it, so the lookup gives null.
  EXPECT_EQ(GetPropInfo(&derived, "Ratio", tkStrings), nullptr);
  // Only whole names match; a prefix gives null.
  EXPECT_EQ(GetPropInfo(&derived, "Rati"), nullptr);
  EXPECT_EQ(GetPropInfo(&derived, ""), nullptr);
  EXPECT_EQ(GetPropInfo(static_cast<TObject*>(nullptr), "Ratio"), nullptr);
  // Methods are not properties.
  EXPECT_EQ(GetPropInfo(&derived, "ButtonClick"), nullptr);

  EXPECT_TRUE(IsPublishedProp(&derived, "wIDTH"));
  EXPECT_FALSE(IsPublishedProp(&derived, "Height"));
  EXPECT_TRUE(PropIsType(&derived, "onclick", tkMethod));
  EXPECT_FALSE(PropIsType(&derived, "Width", tkInt64));
  EXPECT_EQ(PropType(&derived, "big"), tkInt64);
  // Unlike GetPropInfo, PropType raises EPropertyError for an unknown name.
  try {
    PropType(&derived, "Height");
    FAIL() << "an unknown property must raise";
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Property Height does not exist");
  }
}

TEST(PropListTest, DescriptorsShowTypeAccessAndDefaults) {
  struct Row {
    const char* rule;
    const char* name;
    TTypeKind kind;
    const char* type_name;
    bool can_write;
    bool has_default;
    int64_t default_value;
  };
  const Row rows[] = {
      {"string without default", "Caption", tkLString, "string", true, false, 0},
      {"enumeration default", "Align", tkEnumeration, "TTestAlign", true, true, taLeft},
      {"Boolean default true", "Enabled", tkEnumeration, "Boolean", true, true, 1},
      {"class type named by its class", "Font", tkClass, "TTestFont", true, false, 0},
      {"getter without setter is read-only", "ItemCount", tkInteger, "Integer", false, false, 0},
      {"explicit type name", "Color", tkInteger, "TColor", true, true, -16777201},
      {"event with explicit type name", "OnChange", tkMethod, "TChangeEvent", true, false, 0},
      {"64-bit default", "Big", tkInt64, "Int64", true, true, 0},
      {"wide string", "WideText", tkWString, "WideString", true, false, 0},
      {"Single", "Scale", tkFloat, "Single", true, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Every row is read from the derived class, so inherited properties are described as the
    // descendant sees them.
    PPropInfo prop = GetPropInfo(TTestDerived::StaticClass(), row.name);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->Kind(), row.kind);
    EXPECT_EQ(prop->TypeName(), row.type_name);
    EXPECT_TRUE(prop->CanRead());
    EXPECT_EQ(prop->CanWrite(), row.can_write);
    EXPECT_EQ(prop->HasDefault(), row.has_default);
    // A property without a default reports 0.
    EXPECT_EQ(prop->Default(), row.default_value);
  }
  // A subrange type gives its upper bound through PropType.
  PPropInfo charset = GetPropInfo(TTestFont::StaticClass(), "Charset");
  EXPECT_EQ(charset->TypeName(), "TFontCharset");
  EXPECT_EQ(charset->PropType()->MaxValue(), 255);
}

TEST(PropListTest, StoredConditions) {
  TTestBase base;
  PPropInfo caption = GetPropInfo(&base, "Caption");
  PPropInfo hint = GetPropInfo(&base, "Hint");
  PPropInfo alpha = GetPropInfo(&base, "alpha");
  // Whether a property is stored can depend on its value: Caption is stored and alpha is not,
  // while Hint changes once it gets a value.
  EXPECT_TRUE(caption->IsStored(&base));
  EXPECT_FALSE(alpha->IsStored(&base));
  EXPECT_FALSE(hint->IsStored(&base));
  base.hint = "tip";
  EXPECT_TRUE(hint->IsStored(&base));
}

// Publishing fails for a redeclaration of a property the ancestors lack; the class then has no
// table, and the next use describes it again.
class TBadRedeclare : public TTestBase {
  // A descendant whose description is meant to fail.
  QL_CLASS(TBadRedeclare, TTestBase)
};
int bad_describe_calls = 0;
// Counts the calls, so the test can see that the description ran again.
void DescribeBadRedeclare(TTypeBuilder& b) {
  ++bad_describe_calls;
  // Height is not declared by any ancestor, so redeclaring it raises.
  Publish<TBadRedeclare>(b).Redeclare("Height").Default(1);
}
TClass TBadRedeclare::StaticClass() {
  return DefineClass<TBadRedeclare>("TBadRedeclare", &DescribeBadRedeclare);
}

TEST(PropListTest, FailingDescriptionRaisesOnEveryUse) {
  EXPECT_THROW(GetPropInfos(TBadRedeclare::StaticClass()), EPropertyError);
  EXPECT_THROW(GetPropInfo(TBadRedeclare::StaticClass(), "Width"), EPropertyError);
  // Two calls show that the failed description left no table behind: each use describes the class
  // again.
  EXPECT_EQ(bad_describe_calls, 2);
}

// A class first reflected by several threads at once: all see one table.
class TRaceTarget : public TTestBase {
  // Its table is built only on first use, which the threads race for.
  QL_CLASS(TRaceTarget, TTestBase)

 public:
  int extra = 0;
};
void DescribeRaceTarget(TTypeBuilder& b) {
  // Publishes one extra property on top of what TTestBase publishes.
  Publish<TRaceTarget>(b).Property("Extra", &TRaceTarget::extra);
}
TClass TRaceTarget::StaticClass() {
  return DefineClass<TRaceTarget>("TRaceTarget", &DescribeRaceTarget);
}

TEST(PropListTest, FirstUseFromManyThreadsPublishesOneTable) {
  constexpr int kThreads = 8;
  std::vector<PPropInfo> seen(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    // Each thread writes only its own slot, so the vector needs no lock.
    threads.emplace_back(
        [i, &seen] { seen[i] = GetPropInfo(TRaceTarget::StaticClass(), "extra"); });
  }
  for (auto& t : threads) t.join();
  ASSERT_NE(seen[0], nullptr);
  // Every thread must get the same descriptor object, not just equal data.
  for (PPropInfo prop : seen) EXPECT_EQ(prop, seen[0]);
  // Extra is declared by the most derived class, so it comes last in declaration order.
  EXPECT_EQ(GetPropList(TRaceTarget::StaticClass()).back(), seen[0]);
}

}  // namespace
}  // namespace plat::test
