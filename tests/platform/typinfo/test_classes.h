// A small published class hierarchy shared by the reflection tests: a font-like nested object, a
// base with the common property kinds, and a derived class that adds kinds and re-publishes two
// inherited properties.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/classes/event.h"
#include "platform/classes/persistent.h"
#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"
#include "platform/typinfo/publish.h"

namespace plat::test {

// Values 0 to 2; the names array below lists them in the same order, so each value's name sits at
// its own index.
enum TTestAlign : uint8_t { taLeft, taCenter, taRight };
inline constexpr std::string_view kTestAlignNames[] = {"taLeft", "taCenter", "taRight"};
// Chosen by the enum argument type, this overload gives the type name and the value names that
// TypeInfo and the text functions use.
constexpr TEnumNames DescribeEnum(TTestAlign) {
  return {"TTestAlign", kTestAlignNames};
}

enum class TTestStyle : uint8_t { tsBold, tsItalic, tsUnderline };
inline constexpr std::string_view kTestStyleNames[] = {"tsBold", "tsItalic", "tsUnderline"};
constexpr TEnumNames DescribeEnum(TTestStyle) {
  // The third entry names the set type; TSet<TTestAlign>, whose description has no such entry,
  // gets the name "set of TTestAlign" instead.
  return {"TTestStyle", kTestStyleNames, "TTestStyles"};
}
using TTestStyles = TSet<TTestStyle>;

class TTestFont : public TPersistent {
  QL_CLASS(TTestFont, TPersistent)

 public:
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int Size() const { return size_; }
  void SetSize(int size) { size_ = size; }
  TTestStyles Style() const { return style_; }
  void SetStyle(TTestStyles style) { style_ = style; }
  // Published as a plain field under the type name TFontCharset, so ordinal writes above 255 keep
  // only the low byte.
  uint8_t charset = 1;

  // Copies every state member from another TTestFont; any other source is handed to
  // TPersistent::Assign.
  void Assign(TPersistent* source) override {
    if (auto* font = As<TTestFont>(source)) {
      name_ = font->name_;
      size_ = font->size_;
      style_ = font->style_;
      charset = font->charset;
      return;
    }
    TPersistent::Assign(source);
  }

 private:
  std::string name_ = "Tahoma";
  int size_ = 8;
  TTestStyles style_;
};

// Properties are listed in publish order; each Default or TypeName modifies the Property just
// before it.
inline void DescribeTestFont(TTypeBuilder& b) {
  Publish<TTestFont>(b)
      .Property("Charset", &TTestFont::charset)
      .TypeName("TFontCharset")
      .Default(1)
      .Property("Name", &TTestFont::Name, &TTestFont::SetName)
      .Property("Size", &TTestFont::Size, &TTestFont::SetSize)
      .Default(8)
      .Property("Style", &TTestFont::Style, &TTestFont::SetStyle)
      .Default({});
}
inline TClass TTestFont::StaticClass() {
  return DefineClass<TTestFont>("TTestFont", &DescribeTestFont);
}

class TTestBase : public TPersistent {
  QL_CLASS(TTestBase, TPersistent)

 public:
  std::string Caption() const { return caption; }
  void SetCaption(std::string value) { caption = std::move(value); }
  int32_t Width() const { return width; }
  void SetWidth(int32_t value) { width = value; }
  TTestFont* Font() const { return font_.get(); }
  // Copies into the owned font instead of replacing the pointer, so Font() keeps returning the
  // same object.
  void SetFont(TTestFont* value) { font_->Assign(value); }
  // A constant with only a getter, so the published ItemCount is read-only.
  int ItemCount() const { return 3; }
  // Hint is stored only when it is non-empty; alpha is published with storing turned off.
  bool IsHintStored() const { return !hint.empty(); }
  void BaseHandler(TObject* sender) { base_calls.push_back(sender); }

  std::string caption;
  int32_t width = 0;
  TTestAlign align = taLeft;
  bool enabled = true;
  std::string hint;
  std::string alpha;
  // A TNotifyEvent member, published as OnClick and bound by name in the method tests.
  TNotifyEvent on_click;
  std::vector<TObject*> base_calls;

 private:
  // Each instance owns its own font, created with the font's defaults.
  Owned<TTestFont> font_{new TTestFont()};
};

// Members published directly are read and written as fields, pairs call the getter and setter, and
// a getter alone yields a read-only property; Stored takes either a flag or a predicate.
inline void DescribeTestBase(TTypeBuilder& b) {
  Publish<TTestBase>(b)
      .Property("Caption", &TTestBase::Caption, &TTestBase::SetCaption)
      .Property("Width", &TTestBase::Width, &TTestBase::SetWidth)
      .Default(0)
      .Property("Align", &TTestBase::align)
      .Default(taLeft)
      .Property("Enabled", &TTestBase::enabled)
      .Default(true)
      .Property("Font", &TTestBase::Font, &TTestBase::SetFont)
      .Property("ItemCount", &TTestBase::ItemCount)
      .Property("Hint", &TTestBase::hint)
      .Stored(&TTestBase::IsHintStored)
      .Property("alpha", &TTestBase::alpha)
      .Stored(false)
      .Property("OnClick", &TTestBase::on_click)
      .Method("BaseHandler", &TTestBase::BaseHandler);
}
inline TClass TTestBase::StaticClass() {
  return DefineClass<TTestBase>("TTestBase", &DescribeTestBase);
}

using TChangeEvent = TEvent<TObject*, int>;

class TTestDerived : public TTestBase {
  QL_CLASS(TTestDerived, TTestBase)

 public:
  const std::u16string& WideText() const { return wide_text; }
  void SetWideText(const std::u16string& value) { wide_text = value; }
  // The re-published Caption is decorated so a test can tell which accessor ran.
  std::string DecoratedCaption() const { return "<" + caption + ">"; }
  void SetDecoratedCaption(const std::string& value) { caption = "set:" + value; }
  void ButtonClick(TObject* sender) { clicks.push_back(sender); }
  // The sender is ignored; only the value is kept, so tests can compare against a vector of ints.
  void ValueChanged(TObject* sender, int value) { changes.push_back(value); }

  double ratio = 0;
  float scale = 0;
  long double precise = 0;
  int64_t big = 0;
  std::u16string wide_text;
  char letter = 'a';
  char16_t wide_letter = u'a';
  int32_t color = 0;
  TChangeEvent on_change;
  std::vector<TObject*> clicks;
  std::vector<int> changes;
};

// Adds the float, 64-bit, wide-string and character kinds, then re-publishes Caption with the
// decorated accessors under a name differing only in case, and redeclares Width with the default
// 64.
inline void DescribeTestDerived(TTypeBuilder& b) {
  Publish<TTestDerived>(b)
      .Property("Ratio", &TTestDerived::ratio)
      .Property("Scale", &TTestDerived::scale)
      .Property("Precise", &TTestDerived::precise)
      .Property("Big", &TTestDerived::big)
      .Default(int64_t{0})
      .Property("WideText", &TTestDerived::WideText, &TTestDerived::SetWideText)
      .Property("Letter", &TTestDerived::letter)
      .Property("WideLetter", &TTestDerived::wide_letter)
      .Property("Color", &TTestDerived::color)
      .TypeName("TColor")
      .Default(-16777201)
      .Property("OnChange", &TTestDerived::on_change)
      .TypeName("TChangeEvent")
      .Property("caption", &TTestDerived::DecoratedCaption, &TTestDerived::SetDecoratedCaption)
      .Redeclare("Width")
      .Default(64)
      .Method("ButtonClick", &TTestDerived::ButtonClick)
      .Method("ValueChanged", &TTestDerived::ValueChanged);
}
// Registers TTestDerived with its description on the first call and returns the class handle.
inline TClass TTestDerived::StaticClass() {
  return DefineClass<TTestDerived>("TTestDerived", &DescribeTestDerived);
}

}  // namespace plat::test
