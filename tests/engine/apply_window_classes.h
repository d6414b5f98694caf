// The classes of the second test window that the platform does not have: a label whose caption
// is a wide string, a holder of a sorted string list with a float setting, and a grid whose
// columns sit behind "Properties". Shared by the engine tests and the window's screenshot program.
#pragma once

#include <cstdint>
#include <string>

#include "platform/classes/class_registry.h"
#include "platform/classes/collection.h"
#include "platform/classes/strings.h"
#include "platform/controls/form.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/font.h"
#include "platform/rtl/codepage.h"
#include "platform/typinfo/publish.h"

namespace ql::apply_window {

// A label with a wide-string caption. The label shows its 8-bit caption in its font's charset, so
// the wide text is kept and encoded again in the code page of every new charset.
class TWideLabel : public plat::TLabel {
  QL_CLASS(TWideLabel, plat::TLabel)

 public:
  explicit TWideLabel(plat::TComponent* owner) : TLabel(owner) {}
  std::u16string WideCaption() const { return wide_; }
  void SetWideCaption(const std::u16string& value) {
    wide_ = value;
    Encode();
  }

 protected:
  void FontChanged() override {
    inherited::FontChanged();
    if (!wide_.empty()) Encode();
  }

 private:
  void Encode() { SetCaption(plat::WideToAnsi(wide_, plat::CharsetToCodePage(Font()->Charset()))); }
  std::u16string wide_;
};
inline void DescribeWideLabel(plat::TTypeBuilder& b) {
  plat::Publish<TWideLabel>(b).Property("Caption", &TWideLabel::WideCaption,
                                        &TWideLabel::SetWideCaption);
}
inline plat::TClass TWideLabel::StaticClass() {
  return plat::DefineClass<TWideLabel>("TWideLabel", &DescribeWideLabel);
}

// A non-visual holder of a sorted string list and a floating-point setting.
class TSortedHolder : public plat::TComponent {
  QL_CLASS(TSortedHolder, plat::TComponent)

 public:
  explicit TSortedHolder(plat::TComponent* owner) : TComponent(owner) { lines_->SetSorted(true); }
  plat::TStrings* Lines() const { return lines_.get(); }
  void SetLines(plat::TStrings* value) { lines_->Assign(value); }
  double ratio = 1.5;
  int64_t big = 0;

 private:
  plat::Owned<plat::TStringList> lines_{new plat::TStringList()};
};
inline void DescribeSortedHolder(plat::TTypeBuilder& b) {
  plat::Publish<TSortedHolder>(b)
      .Property("Lines", &TSortedHolder::Lines, &TSortedHolder::SetLines)
      .Property("Ratio", &TSortedHolder::ratio)
      .Property("Big", &TSortedHolder::big);
}
inline plat::TClass TSortedHolder::StaticClass() {
  return plat::DefineClass<TSortedHolder>("TSortedHolder", &DescribeSortedHolder);
}

class TColumn : public plat::TCollectionItem {
  QL_CLASS(TColumn, plat::TCollectionItem)

 public:
  explicit TColumn(plat::TCollection* collection) : TCollectionItem(collection) {}
  std::string caption;
  int32_t width = 64;
  plat::TStrings* Values() const { return values_.get(); }
  void SetValues(plat::TStrings* value) { values_->Assign(value); }
  plat::TFont* Font() const { return font_.get(); }
  void SetFont(plat::TFont* value) { font_->Assign(value); }

 private:
  plat::Owned<plat::TStringList> values_{new plat::TStringList()};
  plat::Owned<plat::TFont> font_{new plat::TFont()};
};
inline void DescribeColumn(plat::TTypeBuilder& b) {
  plat::Publish<TColumn>(b)
      .Property("Caption", &TColumn::caption)
      .Property("Width", &TColumn::width)
      .Property("Values", &TColumn::Values, &TColumn::SetValues)
      .Property("Font", &TColumn::Font, &TColumn::SetFont);
}
inline plat::TClass TColumn::StaticClass() {
  return plat::DefineClass<TColumn>("TColumn", &DescribeColumn);
}

class TGridProperties : public plat::TPersistent {
  QL_CLASS(TGridProperties, plat::TPersistent)

 public:
  plat::TCollection* Columns() const { return columns_.get(); }
  void SetColumns(plat::TCollection* value) { columns_->Assign(value); }

 private:
  plat::Owned<plat::TCollection> columns_{new plat::TCollection(TColumn::StaticClass())};
};
inline void DescribeGridProperties(plat::TTypeBuilder& b) {
  plat::Publish<TGridProperties>(b).Property("Columns", &TGridProperties::Columns,
                                             &TGridProperties::SetColumns);
}
inline plat::TClass TGridProperties::StaticClass() {
  return plat::DefineClass<TGridProperties>("TGridProperties", &DescribeGridProperties);
}

// A non-visual grid: columns directly ("Items") and behind "Properties".
class TColumnsGrid : public plat::TComponent {
  QL_CLASS(TColumnsGrid, plat::TComponent)

 public:
  explicit TColumnsGrid(plat::TComponent* owner) : TComponent(owner) {}
  plat::TCollection* Items() const { return items_.get(); }
  void SetItems(plat::TCollection* value) { items_->Assign(value); }
  TGridProperties* Properties() const { return properties_.get(); }
  void SetProperties(TGridProperties* value) { properties_->Assign(value); }

 private:
  plat::Owned<plat::TCollection> items_{new plat::TCollection(TColumn::StaticClass())};
  plat::Owned<TGridProperties> properties_{new TGridProperties()};
};
inline void DescribeColumnsGrid(plat::TTypeBuilder& b) {
  plat::Publish<TColumnsGrid>(b)
      .Property("Items", &TColumnsGrid::Items, &TColumnsGrid::SetItems)
      .Property("Properties", &TColumnsGrid::Properties, &TColumnsGrid::SetProperties);
}
inline plat::TClass TColumnsGrid::StaticClass() {
  return plat::DefineClass<TColumnsGrid>("TColumnsGrid", &DescribeColumnsGrid);
}

// The window's own class.
class TApplyWindow : public plat::TForm {
  QL_CLASS(TApplyWindow, plat::TForm)

 public:
  explicit TApplyWindow(plat::TComponent* owner) : TForm(owner) {}
};
inline plat::TClass TApplyWindow::StaticClass() {
  return plat::DefineClass<TApplyWindow>("TApplyWindow");
}

// Makes the classes known to the form reader (once).
inline void RegisterApplyWindowClasses() {
  for (plat::TClass cls : {TWideLabel::StaticClass(), TSortedHolder::StaticClass(),
                           TColumnsGrid::StaticClass(), TApplyWindow::StaticClass()}) {
    if (plat::GetClass(cls->Name()) == nullptr) plat::RegisterClass(cls);
  }
}

}  // namespace ql::apply_window
