/*
 * Tests the typed accessors that read and write published properties by name or by descriptor,
 * using the TTestDerived and TTestFont objects from the shared test classes. Each test writes
 * through one family of accessors (ordinal, enumeration and set text, string, 64-bit, float,
 * object) and checks the object's own member, or sets the member directly and checks what the
 * getter returns. Refused calls are checked in two ways: by the exception type and exact message
 * they raise, and by the member still holding its earlier value afterward.
 */
#include "platform/typinfo/prop_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/exception.h"
#include "platform/typinfo/prop_list.h"
#include "tests/platform/typinfo/test_classes.h"

namespace plat::test {
namespace {

// Each write goes through the property to the object's own state, and each read comes back from it.
TEST(PropValuesTest, OrdinalKinds) {
  // A fresh object starts from the member initializers in the test classes, so later checks rely
  // on those defaults, such as align taLeft and enabled true.
  TTestDerived obj;
  SetOrdProp(&obj, "Width", 120);
  EXPECT_EQ(obj.width, 120);
  SetOrdProp(&obj, "Align", taRight);
  EXPECT_EQ(obj.align, taRight);
  // 0 is false for a Boolean; the refusal test below shows that 2 is not accepted.
  SetOrdProp(&obj, "Enabled", 0);
  EXPECT_FALSE(obj.enabled);
  SetOrdProp(&obj, "Letter", 'Z');
  EXPECT_EQ(obj.letter, 'Z');
  // The ordinal 0x0416 fits in a char16_t, so the wide character receives that exact UTF-16 code
  // unit.
  SetOrdProp(&obj, "WideLetter", 0x0416);
  EXPECT_EQ(obj.wide_letter, u'\u0416');
  // Color is an int32_t published under the name TColor, so a negative ordinal is stored
  // unchanged.
  SetOrdProp(&obj, "Color", -5);
  EXPECT_EQ(obj.color, -5);

  obj.width = -7;
  obj.align = taCenter;
  obj.enabled = true;
  obj.letter = '\xE4';
  EXPECT_EQ(GetOrdProp(&obj, "Width"), -7);
  EXPECT_EQ(GetOrdProp(&obj, "Align"), taCenter);
  // true reads back as 1, the ordinal of the Boolean enumeration's second name.
  EXPECT_EQ(GetOrdProp(&obj, "Enabled"), 1);
  EXPECT_EQ(GetOrdProp(&obj, "Letter"), 0xE4);  // a char reads as its unsigned byte
  // ItemCount has only a getter, which returns the constant 3, so it can be read although writing
  // it raises (see AccessErrors).
  EXPECT_EQ(GetOrdProp(&obj, "ItemCount"), 3);

  // A set is its bit mask.
  TTestFont* font = obj.Font();
  // Bits() turns the set into the integer mask the ordinal setter takes; the single element
  // replaces the empty default.
  SetOrdProp(font, "Style", TTestStyles{TTestStyle::tsItalic}.Bits());
  EXPECT_EQ(font->Style(), TTestStyles{TTestStyle::tsItalic});
  // Integer types keep their low bits, as a Byte store does.
  SetOrdProp(font, "Charset", 300);
  // 300 is 0x12C; keeping the low 8 bits of the uint8_t charset leaves 0x2C, which is 44, that is
  // 300 - 256.
  EXPECT_EQ(font->charset, 300 - 256);
}

// Values outside an ordinal type's declared range raise, share one message, and leave the member
// as it was.
TEST(PropValuesTest, OrdinalValuesOutsideTheTypeAreRefused) {
  TTestDerived obj;
  struct Row {
    const char* rule;
    TObject* instance;
    const char* name;
    int64_t value;
  };
  // TTestAlign has the three values 0 to 2, so 3 and -1 fall just outside it; TTestStyle has three
  // elements, and the mask 8 is expected to set a bit that no element owns.
  const Row rows[] = {
      {"enumeration above its range", &obj, "Align", 3},
      {"enumeration below its range", &obj, "Align", -1},
      {"Boolean other than 0 and 1", &obj, "Enabled", 2},
      {"set bit that is no element", obj.Font(), "Style", 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    try {
      SetOrdProp(row.instance, row.name, row.value);
      // Reached only when the setter returned normally; ADD_FAILURE lets the loop go on, so every
      // row is checked.
      ADD_FAILURE() << "no error";
    } catch (const EPropertyError& e) {
      EXPECT_EQ(e.Message(), "Invalid property value");
    }
  }
  // These are the class defaults; none of the refused writes may have changed them.
  EXPECT_EQ(obj.align, taLeft);
  EXPECT_TRUE(obj.enabled);
  EXPECT_TRUE(obj.Font()->Style().Empty());
}

TEST(PropValuesTest, EnumerationAndSetText) {
  TTestDerived obj;
  // The name is matched without regard to case, but GetEnumProp returns the declared spelling.
  SetEnumProp(&obj, "Align", "TACENTER");
  EXPECT_EQ(obj.align, taCenter);
  EXPECT_EQ(GetEnumProp(&obj, "Align"), "taCenter");
  // Boolean is described as an enumeration with the names False and True, so the enumeration text
  // calls work on it too.
  SetEnumProp(&obj, "Enabled", "False");
  EXPECT_EQ(GetEnumProp(&obj, "Enabled"), "False");
  try {
    SetEnumProp(&obj, "Align", "taMiddle");
    FAIL() << "an unknown value name must raise";
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Invalid property element: taMiddle");
  }
  // The unknown name left the value set before the failing call.
  EXPECT_EQ(obj.align, taCenter);

  TTestFont* font = obj.Font();
  // Brackets, blanks and element order in the text do not change the resulting set.
  SetSetProp(font, "Style", "[tsUnderline, tsBold]");
  EXPECT_EQ(font->Style(), (TTestStyles{TTestStyle::tsBold, TTestStyle::tsUnderline}));
  // Output lists the elements in declaration order without spaces; passing true as the third
  // argument adds brackets.
  EXPECT_EQ(GetSetProp(font, "Style"), "tsBold,tsUnderline");
  EXPECT_EQ(GetSetProp(font, "Style", true), "[tsBold,tsUnderline]");
  // tsHeavy is unknown, so the whole write fails even though tsItalic alone would be valid.
  EXPECT_THROW(SetSetProp(font, "Style", "tsItalic,tsHeavy"), EPropertyError);
  EXPECT_EQ(GetSetProp(font, "Style"), "tsBold,tsUnderline");  // unchanged by the failed write
  // Empty text parses to the empty set and clears every element.
  SetSetProp(font, "Style", "");
  EXPECT_TRUE(font->Style().Empty());

  PPropInfo style = GetPropInfo(font, "Style");
  // 5 has two bits set, so SetToString names two elements, and parsing that text must give back 5.
  EXPECT_EQ(StringToSet(style, SetToString(style, 5)), 5);
}

TEST(PropValuesTest, StringKinds) {
  TTestDerived obj;
  // Hint is a plain std::string member, so the text goes in and comes back untouched.
  SetStrProp(&obj, "Hint", "tip");
  EXPECT_EQ(obj.hint, "tip");
  EXPECT_EQ(GetStrProp(&obj, "Hint"), "tip");

  // The re-published Caption runs the derived accessors; the base's runs on a base instance.
  SetStrProp(&obj, "Caption", "OK");
  // The set: prefix comes from SetDecoratedCaption and the angle brackets from DecoratedCaption.
  EXPECT_EQ(obj.caption, "set:OK");
  EXPECT_EQ(GetStrProp(&obj, "Caption"), "<set:OK>");
  TTestBase base;
  // On a TTestBase the plain Caption accessors run, so the text round-trips unchanged.
  SetStrProp(&base, "Caption", "OK");
  EXPECT_EQ(GetStrProp(&base, "Caption"), "OK");

  // Wide strings convert through the system code page (1252: 0xE4 is U+00E4, 0x80 is U+20AC).
  SetStrProp(&obj, "WideText", "K\xE4se \x80");
  // Each narrow byte becomes one UTF-16 unit; 0x80 maps to a code point above one byte.
  EXPECT_EQ(obj.wide_text, u"K\u00E4se \u20AC");
  EXPECT_EQ(GetStrProp(&obj, "WideText"), "K\xE4se \x80");
  SetWideStrProp(&obj, "WideText", u"\u0416");
  EXPECT_EQ(obj.wide_text, u"\u0416");
  EXPECT_EQ(GetWideStrProp(&obj, "WideText"), u"\u0416");
  EXPECT_EQ(GetStrProp(&obj, "WideText"), "?");  // not in code page 1252
  // The reverse direction: a std::string property takes wide text converted down, so U+00E9
  // becomes the single byte 0xE9.
  SetWideStrProp(&obj, "Hint", u"\u00E9t\u00E9");
  EXPECT_EQ(obj.hint, "\xE9t\xE9");
  EXPECT_EQ(GetWideStrProp(&obj, "Hint"), u"\u00E9t\u00E9");

  // Chars as one-character strings.
  SetStrProp(&obj, "Letter", "q");
  EXPECT_EQ(obj.letter, 'q');
  EXPECT_EQ(GetStrProp(&obj, "Letter"), "q");
  // A char16_t property set from narrow text goes through the same code page, so 0x80 gives U+20AC
  // as it did for WideText.
  SetStrProp(&obj, "WideLetter", "\x80");
  EXPECT_EQ(obj.wide_letter, u'\u20AC');
  EXPECT_EQ(GetWideStrProp(&obj, "WideLetter"), u"\u20AC");
  // Empty text stores the NUL character; text of two characters raises, for both char kinds.
  SetStrProp(&obj, "Letter", "");
  EXPECT_EQ(obj.letter, '\0');
  EXPECT_THROW(SetStrProp(&obj, "Letter", "ab"), EPropertyError);
  EXPECT_THROW(SetWideStrProp(&obj, "WideLetter", u"ab"), EPropertyError);
}

TEST(PropValuesTest, Int64AndFloat) {
  TTestDerived obj;
  // 2^40 + 3 does not fit in 32 bits, so the round trip exercises the full 64-bit path.
  const int64_t big = (int64_t{1} << 40) + 3;
  SetInt64Prop(&obj, "Big", big);
  EXPECT_EQ(obj.big, big);
  // The most negative 64-bit value has to read back without overflow.
  obj.big = INT64_MIN;
  EXPECT_EQ(GetInt64Prop(&obj, "Big"), INT64_MIN);
  // Integer properties are read widened and written with their low bits.
  obj.width = -3;
  EXPECT_EQ(GetInt64Prop(&obj, "Width"), -3);
  // 2^32 + 9 loses everything above bit 31 and leaves 9 in the int32_t width.
  SetInt64Prop(&obj, "Width", (int64_t{1} << 32) + 9);
  EXPECT_EQ(obj.width, 9);

  SetFloatProp(&obj, "Ratio", 0.1);
  EXPECT_EQ(obj.ratio, 0.1);
  EXPECT_EQ(GetFloatProp(&obj, "Ratio"), 0.1);
  SetFloatProp(&obj, "Scale", 0.1);
  // Scale is a float, so 0.1 is rounded to float precision when stored and widened when read; a
  // comparison with 0.1 itself would not be equal.
  EXPECT_EQ(obj.scale, 0.1f);
  EXPECT_EQ(GetFloatProp(&obj, "Scale"), static_cast<double>(0.1f));
  // Precise is a long double; 2.5 is exact in every floating type, so both directions compare
  // equal.
  SetFloatProp(&obj, "Precise", 2.5);
  EXPECT_EQ(obj.precise, 2.5L);
  EXPECT_EQ(GetFloatProp(&obj, "Precise"), 2.5);
}

TEST(PropValuesTest, ObjectProperties) {
  TTestDerived obj;
  // Without a class filter the getter returns the owned font object itself.
  EXPECT_EQ(GetObjectProp(&obj, "Font"), obj.Font());
  EXPECT_EQ(GetObjectProp(&obj, "Font", TTestFont::StaticClass()), obj.Font());
  // A filter class the value is not an instance of yields nullptr instead of an error.
  EXPECT_EQ(GetObjectProp(&obj, "Font", TTestBase::StaticClass()), nullptr);
  EXPECT_EQ(GetObjectPropClass(GetPropInfo(&obj, "Font")), TTestFont::StaticClass());

  TTestFont other;
  other.SetName("Arial");
  SetObjectProp(&obj, "Font", &other);  // the setter copies into the owned font
  EXPECT_EQ(obj.Font()->Name(), "Arial");
  // SetFont calls Assign, so the object keeps its own font and other remains a separate object.
  EXPECT_NE(obj.Font(), &other);

  TTestBase not_a_font;
  try {
    // TTestBase is not a TTestFont, so the write raises EInvalidCast and the font keeps the name
    // copied earlier.
    SetObjectProp(&obj, "Font", &not_a_font);
    FAIL() << "an object of another class must be refused";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Invalid class typecast");
  }
  EXPECT_EQ(obj.Font()->Name(), "Arial");
}

// Each row makes one misuse and checks the exact message; a type name in a message is the name
// TypeInfo gives, such as Integer, string or Double, or the declared enumeration or event name.
TEST(PropValuesTest, AccessErrors) {
  TTestDerived obj;
  TTestBase base;
  // Taken from the derived class so that the check after the table can use it on a base instance,
  // which raises EInvalidCast rather than EPropertyError.
  PPropInfo derived_only = GetPropInfo(&obj, "Ratio");
  struct Row {
    const char* rule;
    std::function<void()> call;
    const char* message;
  };
  // An unknown name puts that name in the message, while a null instance and a null descriptor
  // both give the message without a name.
  const Row rows[] = {
      {"writing a read-only property", [&] { SetOrdProp(&obj, "ItemCount", 1); },
       "Property ItemCount is read-only"},
      {"string read of an integer", [&] { GetStrProp(&obj, "Width"); },
       "Invalid property type: Integer"},
      {"ordinal read of a string", [&] { GetOrdProp(&obj, "Caption"); },
       "Invalid property type: string"},
      {"float write of a string", [&] { SetFloatProp(&obj, "Hint", 1); },
       "Invalid property type: string"},
      {"enumeration text on an integer", [&] { SetEnumProp(&obj, "Width", "taLeft"); },
       "Invalid property type: Integer"},
      {"set text on an enumeration", [&] { GetSetProp(&obj, "Align"); },
       "Invalid property type: TTestAlign"},
      {"object read of an event", [&] { GetObjectProp(&obj, "OnClick"); },
       "Invalid property type: TNotifyEvent"},
      {"64-bit read of a float", [&] { GetInt64Prop(&obj, "Ratio"); },
       "Invalid property type: Double"},
      {"unknown property name", [&] { GetOrdProp(&obj, "Height"); },
       "Property Height does not exist"},
      {"null instance", [&] { GetOrdProp(nullptr, GetPropInfo(&obj, "Width")); },
       "Property does not exist"},
      {"null descriptor", [&] { GetOrdProp(&obj, PPropInfo{nullptr}); }, "Property does not exist"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    try {
      row.call();
      ADD_FAILURE() << "no error";
    } catch (const EPropertyError& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
  }
  // A descriptor used on an instance of a class that does not have it.
  EXPECT_THROW(GetFloatProp(&base, derived_only), EInvalidCast);
}

}  // namespace
}  // namespace plat::test
