// A small published component hierarchy for the reader and writer tests: a component with a
// property of every kind, a nested font-like object, a string list, a collection whose items carry
// a binary defined property, a component reference, an event, and a binary defined property whose
// has-data rule consults the ancestor. Loaded hooks and setters record what they see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/streams.h"
#include "platform/classes/strings.h"
#include "platform/rtl/enum_names.h"
#include "platform/rtl/set.h"
#include "platform/streaming/filer.h"
#include "platform/streaming/integer_consts.h"
#include "platform/typinfo/publish.h"

namespace plat::streaming_test {

enum TKind : uint8_t { kdAlpha, kdBeta, kdGamma };
inline constexpr std::string_view kKindNames[] = {"kdAlpha", "kdBeta", "kdGamma"};
constexpr TEnumNames DescribeEnum(TKind) {
  return {"TKind", kKindNames};
}

enum class TFlag : uint8_t { tfOne, tfTwo, tfThree };
inline constexpr std::string_view kFlagNames[] = {"tfOne", "tfTwo", "tfThree"};
constexpr TEnumNames DescribeEnum(TFlag) {
  return {"TFlag", kFlagNames, "TFlags"};
}
using TFlags = TSet<TFlag>;

// What hooks saw, in order: "Loaded:<name>" and "Set:<name>:<flags>".
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Integer identifiers of the "TTestColor" type: clBlack 0, clRed 255.
inline std::optional<int64_t> ColorIdentToInt(std::string_view ident) {
  if (ident == "clBlack") return 0;
  if (ident == "clRed") return 255;
  return std::nullopt;
}
inline std::optional<std::string> ColorIntToIdent(int64_t value) {
  if (value == 0) return "clBlack";
  if (value == 255) return "clRed";
  return std::nullopt;
}

class TTestFont : public TPersistent {
  QL_CLASS(TTestFont, TPersistent)

 public:
  std::string name;
  int32_t size = 8;
  TFlags style;
  void Assign(TPersistent* source) override {
    if (auto* font = As<TTestFont>(source)) {
      name = font->name;
      size = font->size;
      style = font->style;
      return;
    }
    TPersistent::Assign(source);
  }
};

inline void DescribeTestFont(TTypeBuilder& b) {
  Publish<TTestFont>(b)
      .Property("Name", &TTestFont::name)
      .Property("Size", &TTestFont::size)
      .Default(8)
      .Property("Style", &TTestFont::style)
      .Default({});
}
inline TClass TTestFont::StaticClass() {
  return DefineClass<TTestFont>("TTestFont", &DescribeTestFont);
}

// A collection item whose "ValuesEx" holds the bytes of values: written when not empty and, against
// an ancestor item, when it differs from that item's.
class TTestItem : public TCollectionItem {
  QL_CLASS(TTestItem, TCollectionItem)

 public:
  explicit TTestItem(TCollection* collection) : TCollectionItem(collection) {}
  std::string caption;
  int32_t width = 0;
  std::string values;

  void DefineProperties(TFiler* filer) override {
    inherited::DefineProperties(filer);
    bool has_data = !values.empty();
    if (auto* ancestor = As<TTestItem>(filer->Ancestor())) {
      has_data = has_data && values != ancestor->values;
    }
    filer->DefineBinaryProperty(
        "ValuesEx",
        [this](TStream& s) {
          values.assign(static_cast<size_t>(s.Size()), '\0');
          s.ReadBuffer(values.data(), s.Size());
        },
        [this](TStream& s) { s.WriteBuffer(values.data(), static_cast<int64_t>(values.size())); },
        has_data);
  }
};

inline void DescribeTestItem(TTypeBuilder& b) {
  Publish<TTestItem>(b)
      .Property("Caption", &TTestItem::caption)
      .Property("Width", &TTestItem::width)
      .Default(0);
}
inline TClass TTestItem::StaticClass() {
  return DefineClass<TTestItem>("TTestItem", &DescribeTestItem);
}

class TTestComp : public TComponent {
  QL_CLASS(TTestComp, TComponent)

 public:
  explicit TTestComp(TComponent* owner) : TComponent(owner) {
    items_.reset(new TOwnedCollection(this, TTestItem::StaticClass()));
  }

  // Records the loading flags of this component and of its owner when Text is set.
  const std::string& Text() const { return text_; }
  void SetText(const std::string& value) {
    text_ = value;
    TComponent* root = Owner() != nullptr ? Owner() : this;
    Log().push_back("Set:" + Name() + ":" + Flags(this) + "/" + Flags(root));
  }
  TTestComp* Link() const { return link_; }
  void SetLink(TTestComp* value) {
    link_ = value;
    if (value != nullptr) value->FreeNotification(this);
  }
  TTestFont* Font() const { return font_.get(); }
  void SetFont(TTestFont* value) { font_->Assign(value); }
  TStrings* Lines() const { return lines_.get(); }
  void SetLines(TStrings* value) { lines_->Assign(value); }
  TCollection* Items() const { return items_.get(); }
  void SetItems(TCollection* value) { items_->Assign(value); }

  void Loaded() override {
    inherited::Loaded();
    Log().push_back("Loaded:" + Name() + (link_ != nullptr ? "->" + link_->Name() : ""));
  }
  void Notification(TComponent* component, TOperation operation) override {
    inherited::Notification(component, operation);
    if (operation == opRemove && component == link_) link_ = nullptr;
  }
  // "Data": stored like a language component's translation data. With no ancestor it is always
  // written; against an ancestor only when it differs from the ancestor's.
  void DefineProperties(TFiler* filer) override {
    inherited::DefineProperties(filer);
    bool has_data = true;
    if (auto* ancestor = As<TTestComp>(filer->Ancestor())) has_data = data != ancestor->data;
    filer->DefineBinaryProperty(
        "Data",
        [this](TStream& s) {
          data.assign(static_cast<size_t>(s.Size()), '\0');
          s.ReadBuffer(data.data(), s.Size());
        },
        [this](TStream& s) { s.WriteBuffer(data.data(), static_cast<int64_t>(data.size())); },
        has_data);
  }

  std::u16string wide;
  int32_t count = 0;
  int64_t big = 0;
  double ratio = 0;
  float scale = 0;
  double when = 0;
  char letter = 0;
  TKind kind = kdAlpha;
  TFlags flags;
  bool enabled = true;
  int32_t color = 0;
  TNotifyEvent on_click;
  std::string data;

 private:
  static std::string Flags(TComponent* c) {
    std::string s;
    if (c->ComponentState().Contains(csLoading)) s += "L";
    if (c->ComponentState().Contains(csReading)) s += "R";
    return s;
  }
  std::string text_;
  TTestComp* link_ = nullptr;
  Owned<TTestFont> font_{new TTestFont()};
  Owned<TStringList> lines_{new TStringList()};
  Owned<TOwnedCollection> items_;
};

inline void DescribeTestComp(TTypeBuilder& b) {
  Publish<TTestComp>(b)
      .Property("Text", &TTestComp::Text, &TTestComp::SetText)
      .Property("Wide", &TTestComp::wide)
      .Property("Count", &TTestComp::count)
      .Default(0)
      .Property("Big", &TTestComp::big)
      .Default(0)
      .Property("Ratio", &TTestComp::ratio)
      .Property("Scale", &TTestComp::scale)
      .Property("When", &TTestComp::when)
      .TypeName("TDateTime")
      .Property("Letter", &TTestComp::letter)
      .Default('\0')
      .Property("Kind", &TTestComp::kind)
      .Default(kdAlpha)
      .Property("Flags", &TTestComp::flags)
      .Default({})
      .Property("Enabled", &TTestComp::enabled)
      .Default(true)
      .Property("Color", &TTestComp::color)
      .TypeName("TTestColor")
      .Default(0)
      .Property("Font", &TTestComp::Font, &TTestComp::SetFont)
      .Property("Lines", &TTestComp::Lines, &TTestComp::SetLines)
      .Property("Items", &TTestComp::Items, &TTestComp::SetItems)
      .Stored([](TTestComp& c) { return c.Items()->Count() > 0; })
      .Property("Link", &TTestComp::Link, &TTestComp::SetLink)
      .Property("OnClick", &TTestComp::on_click);
}
inline TClass TTestComp::StaticClass() {
  return DefineClass<TTestComp>("TTestComp", &DescribeTestComp);
}

// A form-like root: published fields for its components and a handler for their events.
class TTestForm : public TTestComp {
  QL_CLASS(TTestForm, TTestComp)

 public:
  explicit TTestForm(TComponent* owner) : TTestComp(owner) {}
  void HandleClick(TObject* sender) { clicked = sender; }
  void OtherClick(TObject* sender) { clicked = this; }
  TTestComp* Comp1 = nullptr;
  TTestComp* Comp2 = nullptr;
  TObject* clicked = nullptr;
};

inline void DescribeTestForm(TTypeBuilder& b) {
  Publish<TTestForm>(b)
      .Field("Comp1", &TTestForm::Comp1)
      .Field("Comp2", &TTestForm::Comp2)
      .Method("HandleClick", &TTestForm::HandleClick)
      .Method("OtherClick", &TTestForm::OtherClick);
}
inline TClass TTestForm::StaticClass() {
  return DefineClass<TTestForm>("TTestForm", &DescribeTestForm);
}

// A form that inherits TTestForm's stored form and adds a component.
class TTestDescForm : public TTestForm {
  QL_CLASS(TTestDescForm, TTestForm)

 public:
  explicit TTestDescForm(TComponent* owner) : TTestForm(owner) {}
  TTestComp* Comp3 = nullptr;
};

inline void DescribeTestDescForm(TTypeBuilder& b) {
  Publish<TTestDescForm>(b).Field("Comp3", &TTestDescForm::Comp3);
}
inline TClass TTestDescForm::StaticClass() {
  return DefineClass<TTestDescForm>("TTestDescForm", &DescribeTestDescForm);
}

// A component that lives inside a parent, as a control does.
class TTestControl : public TTestComp {
  QL_CLASS(TTestControl, TTestComp)

 public:
  explicit TTestControl(TComponent* owner) : TTestComp(owner) {}
  bool HasParent() override { return true; }
  TComponent* GetParentComponent() override { return parent_; }
  void SetParentComponent(TComponent* value) override { parent_ = value; }

 private:
  TComponent* parent_ = nullptr;
};
inline TClass TTestControl::StaticClass() {
  return DefineClass<TTestControl>("TTestControl");
}

// Registers the classes and the colour identifiers the tests' streams use.
inline void RegisterTestStreamingClasses() {
  RegisterClasses({TTestComp::StaticClass(), TTestForm::StaticClass(), TTestDescForm::StaticClass(),
                   TTestControl::StaticClass()});
  RegisterIntegerConsts("TTestColor", &ColorIdentToInt, &ColorIntToIdent);
}

}  // namespace plat::streaming_test
