/*
 * Tests the type descriptors that TypeInfo returns for C++ types, and the helpers that turn
 * enumeration and set values into text and back. TTypeKind is itself described as an enumeration.
 * Named kind sets are checked by membership, and each supported C++ type is mapped to a kind and a
 * name. NamedTypeInfo gives one shared descriptor per base type and name. The text tests cover
 * range limits, lookup without regard to case, set text with brackets and blanks, and the errors
 * raised for unknown elements or a type of the wrong kind.
 */
#include "platform/typinfo/type_info.h"

#include <gtest/gtest.h>

#include "platform/rtl/exception.h"
#include "tests/platform/typinfo/test_classes.h"

namespace plat::test {
namespace {

TEST(TypeKindTest, KindsAreAnEnumerationWithTheirNames) {
  // TTypeKind describes itself, so the same name functions used for user enumerations work on the
  // kinds.
  PTypeInfo kinds = TypeInfo<TTypeKind>();
  EXPECT_EQ(kinds->Kind(), tkEnumeration);
  EXPECT_EQ(kinds->Name(), "TTypeKind");
  EXPECT_EQ(GetEnumName(kinds, tkClass), "tkClass");
  EXPECT_EQ(GetEnumName(kinds, tkUnknown), "tkUnknown");
  EXPECT_EQ(GetEnumName(kinds, tkDynArray), "tkDynArray");
  EXPECT_EQ(GetEnumValue(kinds, "TKMETHOD"), tkMethod);
  // tkDynArray is the last kind and so the enumeration's maximum.
  EXPECT_EQ(kinds->MaxValue(), tkDynArray);
}

TEST(TypeKindTest, NamedKindSets) {
  // tkAny spans the whole kind range, both ends included.
  EXPECT_TRUE(tkAny.Contains(tkUnknown));
  EXPECT_TRUE(tkAny.Contains(tkDynArray));
  // tkProperties leaves out tkUnknown and tkMethod but includes the class and dynamic array kinds.
  EXPECT_FALSE(tkProperties.Contains(tkUnknown));
  EXPECT_FALSE(tkProperties.Contains(tkMethod));
  EXPECT_TRUE(tkProperties.Contains(tkClass));
  EXPECT_TRUE(tkProperties.Contains(tkDynArray));
  // tkStrings is exactly the three string kinds.
  EXPECT_EQ(tkStrings, (TTypeKinds{tkString, tkLString, tkWString}));
}

TEST(TypeInfoTest, DeducedFromCppTypes) {
  struct Row {
    const char* rule;
    PTypeInfo type;
    TTypeKind kind;
    const char* name;
  };
  // Integer types get distinct names by width and sign, long long shares Int64 with int64_t, and
  // an event other than TNotifyEvent is named TEvent whatever its parameters.
  const Row rows[] = {
      {"bool is the Boolean enumeration", TypeInfo<bool>(), tkEnumeration, "Boolean"},
      {"int32", TypeInfo<int32_t>(), tkInteger, "Integer"},
      {"uint8", TypeInfo<uint8_t>(), tkInteger, "Byte"},
      {"int8", TypeInfo<int8_t>(), tkInteger, "ShortInt"},
      {"int16", TypeInfo<int16_t>(), tkInteger, "Smallint"},
      {"uint16", TypeInfo<uint16_t>(), tkInteger, "Word"},
      {"uint32", TypeInfo<uint32_t>(), tkInteger, "Cardinal"},
      {"char", TypeInfo<char>(), tkChar, "Char"},
      {"char16_t", TypeInfo<char16_t>(), tkWChar, "WideChar"},
      {"int64", TypeInfo<int64_t>(), tkInt64, "Int64"},
      {"long long is also Int64", TypeInfo<long long>(), tkInt64, "Int64"},
      {"double", TypeInfo<double>(), tkFloat, "Double"},
      {"float", TypeInfo<float>(), tkFloat, "Single"},
      {"long double", TypeInfo<long double>(), tkFloat, "Extended"},
      {"std::string", TypeInfo<std::string>(), tkLString, "string"},
      {"std::u16string", TypeInfo<std::u16string>(), tkWString, "WideString"},
      {"object pointer by class name", TypeInfo<TTestFont*>(), tkClass, "TTestFont"},
      {"described enumeration", TypeInfo<TTestAlign>(), tkEnumeration, "TTestAlign"},
      {"set with a declared set name", TypeInfo<TTestStyles>(), tkSet, "TTestStyles"},
      {"set without a set name", TypeInfo<TSet<TTestAlign>>(), tkSet, "set of TTestAlign"},
      {"notify event", TypeInfo<TNotifyEvent>(), tkMethod, "TNotifyEvent"},
      {"other event", TypeInfo<TChangeEvent>(), tkMethod, "TEvent"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(row.type->Kind(), row.kind);
    EXPECT_EQ(row.type->Name(), row.name);
  }
}

TEST(TypeInfoTest, DetailsOfEachKind) {
  // Integer types report the limits of their C++ type.
  EXPECT_EQ(TypeInfo<uint8_t>()->MinValue(), 0);
  EXPECT_EQ(TypeInfo<uint8_t>()->MaxValue(), 255);
  EXPECT_EQ(TypeInfo<int32_t>()->MinValue(), INT32_MIN);
  EXPECT_EQ(TypeInfo<uint32_t>()->MaxValue(), UINT32_MAX);
  // For an enumeration, MaxValue is its last value.
  EXPECT_EQ(TypeInfo<TTestAlign>()->MaxValue(), 2);
  // A set's CompType is the same descriptor pointer TypeInfo returns for the element enumeration.
  EXPECT_EQ(TypeInfo<TTestStyles>()->CompType(), TypeInfo<TTestStyle>());
  EXPECT_EQ(TypeInfo<TTestFont*>()->ClassType(), TTestFont::StaticClass());
  // Signatures compare equal when the parameter lists match, so TNotifyEvent and TEvent<TObject*>
  // share one.
  EXPECT_EQ(TypeInfo<TNotifyEvent>()->MethodSignature(),
            TypeInfo<TEvent<TObject*>>()->MethodSignature());
  // A second parameter gives a different signature.
  EXPECT_NE(TypeInfo<TNotifyEvent>()->MethodSignature(),
            TypeInfo<TChangeEvent>()->MethodSignature());
  // One handle per type.
  EXPECT_EQ(TypeInfo<const int32_t>(), TypeInfo<int32_t>());
}

TEST(TypeInfoTest, NamedTypeInfoKeepsTheTypeUnderAnotherName) {
  // The new descriptor has the new name but keeps the kind and range of the base type.
  PTypeInfo color = NamedTypeInfo(TypeInfo<int32_t>(), "TColor");
  EXPECT_EQ(color->Name(), "TColor");
  EXPECT_EQ(color->Kind(), tkInteger);
  EXPECT_EQ(color->MinValue(), INT32_MIN);
  // The same base and name return the same handle, while another base under the same name gives a
  // different one.
  EXPECT_EQ(NamedTypeInfo(TypeInfo<int32_t>(), "TColor"), color);
  EXPECT_NE(NamedTypeInfo(TypeInfo<uint8_t>(), "TColor"), color);
  // An empty name, or the base type's own name, returns the base descriptor itself.
  EXPECT_EQ(NamedTypeInfo(TypeInfo<int32_t>(), ""), TypeInfo<int32_t>());
  EXPECT_EQ(NamedTypeInfo(TypeInfo<int32_t>(), "Integer"), TypeInfo<int32_t>());
}

TEST(EnumTextTest, NamesAndValues) {
  PTypeInfo align = TypeInfo<TTestAlign>();
  struct Row {
    const char* rule;
    PTypeInfo type;
    int64_t value;
    const char* name;
  };
  // Out-of-range values and kinds without names give an empty string instead of raising, and
  // integer kinds format the number in decimal.
  const Row names[] = {
      {"first value", align, taLeft, "taLeft"},
      {"last value", align, taRight, "taRight"},
      {"below the range", align, -1, ""},
      {"above the range", align, 3, ""},
      {"Boolean", TypeInfo<bool>(), 1, "True"},
      {"integer types give decimal text", TypeInfo<int32_t>(), -42, "-42"},
      {"no names for other kinds", TypeInfo<std::string>(), 0, ""},
  };
  for (const Row& row : names) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(GetEnumName(row.type, row.value), row.name);
  }
  // Lookup ignores case and returns -1 for an unknown or empty name, or for a kind that has no
  // names.
  EXPECT_EQ(GetEnumValue(align, "TACENTER"), taCenter);
  EXPECT_EQ(GetEnumValue(align, "taCentre"), -1);
  EXPECT_EQ(GetEnumValue(align, ""), -1);
  EXPECT_EQ(GetEnumValue(TypeInfo<bool>(), "false"), 0);
  EXPECT_EQ(GetEnumValue(TypeInfo<int32_t>(), "taLeft"), -1);
}

TEST(EnumTextTest, SetsToTextAndBack) {
  PTypeInfo styles = TypeInfo<TTestStyles>();
  // The elements are listed in reverse order; the mask does not depend on that order.
  const int64_t bold_underline = TTestStyles{TTestStyle::tsUnderline, TTestStyle::tsBold}.Bits();
  // Text follows declaration order, not the order in which the set was built.
  EXPECT_EQ(SetToString(styles, bold_underline), "tsBold,tsUnderline");
  EXPECT_EQ(SetToString(styles, bold_underline, true), "[tsBold,tsUnderline]");
  // An empty set gives empty text, or [] when brackets are asked for.
  EXPECT_EQ(SetToString(styles, 0), "");
  EXPECT_EQ(SetToString(styles, 0, true), "[]");

  struct Row {
    const char* rule;
    const char* text;
    int64_t bits;
  };
  // Parsing strips brackets and blanks around names, ignores case, and accepts a name given twice.
  const Row rows[] = {
      {"plain list", "tsBold,tsUnderline", bold_underline},
      {"brackets and blanks", " [ tsUnderline , tsBold ] ", bold_underline},
      {"names ignore case", "TSBOLD,tsunderline", bold_underline},
      {"empty text", "", 0},
      {"empty brackets", "[]", 0},
      {"a name twice", "tsItalic,tsItalic", TTestStyles{TTestStyle::tsItalic}.Bits()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(StringToSet(styles, row.text), row.bits);
  }
  try {
    StringToSet(styles, "[tsBold, tsStrong]");
    FAIL() << "an unknown element must raise";
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Invalid property element: tsStrong");
  }
  // Neither an enumeration nor an integer is a set type, so each conversion raises.
  EXPECT_THROW(SetToString(TypeInfo<TTestAlign>(), 1), EPropertyError);
  EXPECT_THROW(StringToSet(TypeInfo<int32_t>(), "x"), EPropertyError);
}

}  // namespace
}  // namespace plat::test
