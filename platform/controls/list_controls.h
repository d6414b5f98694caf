// List controls: TCustomListBox/TListBox and TCustomComboBox/TComboBox. Each holds its item
// strings (Items; assigning copies them) and the selected index (ItemIndex, -1 for none; a value
// outside the items selects nothing). Setting ItemIndex in code raises no event; a selection by the
// user raises OnClick and then OnSelect (a combo box raises OnChange instead when OnSelect is
// unassigned).
//
// Owner drawing: in an owner-drawn style the window system asks the control for each row's height
// (ItemHeightFor: ItemHeight, or MeasureItem's answer in the variable style) and has each row
// painted by PaintItem, which prepares the canvas (the control's font and colour; for a selected
// row the highlight colours), calls DrawItem (for index -1, the empty face of a combo box, it
// only fills the row), and draws the focus rectangle of a focused row.
// DrawItem and MeasureItem call OnDrawItem and OnMeasureItem; without a handler DrawItem fills the
// row and writes the item's text, and MeasureItem keeps the height.
#pragma once

#include <string>

#include "platform/classes/strings.h"
#include "platform/controls/win_control.h"
#include "platform/graphics/canvas.h"

namespace plat {

enum TListBoxStyle : uint8_t {
  lbStandard,
  lbOwnerDrawFixed,
  lbOwnerDrawVariable,
  lbVirtual,
  lbVirtualOwnerDraw
};
inline constexpr std::string_view kListBoxStyleNames[] = {
    "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual", "lbVirtualOwnerDraw"};
constexpr TEnumNames DescribeEnum(TListBoxStyle) {
  return {"TListBoxStyle", kListBoxStyleNames};
}

enum TComboBoxStyle : uint8_t {
  csDropDown,
  csSimple,
  csDropDownList,
  csOwnerDrawFixed,
  csOwnerDrawVariable
};
inline constexpr std::string_view kComboBoxStyleNames[] = {
    "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"};
constexpr TEnumNames DescribeEnum(TComboBoxStyle) {
  return {"TComboBoxStyle", kComboBoxStyleNames};
}

// What list boxes and combo boxes share: items, selection, sorting, owner drawing.
class TCustomListControl : public TWinControl {
  QL_CLASS(TCustomListControl, TWinControl)

 public:
  explicit TCustomListControl(TComponent* owner);
  ~TCustomListControl() override;

  TStrings* Items() noexcept { return &items_; }
  void SetItems(TStrings* value) { items_.Assign(value); }
  int ItemIndex() const noexcept { return item_index_; }
  virtual void SetItemIndex(int value);
  bool Sorted() const noexcept { return items_.Sorted(); }
  void SetSorted(bool value);
  int ItemHeight() const noexcept { return item_height_; }
  void SetItemHeight(int value);
  TCanvas* Canvas() noexcept { return &canvas_; }

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

  // Whether rows are drawn by the control, and whether their heights vary.
  virtual bool IsOwnerDrawn() const = 0;
  virtual bool IsVariableHeight() const = 0;

  virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
  virtual void MeasureItem(int index, int& height);
  // The row height the window system uses for item index.
  int ItemHeightFor(int index);
  // Paints row index on device (see the file comment).
  void PaintItem(TCanvasDevice& device, int index, const TRect& rect, TOwnerDrawState state);

  // The user selected row index in the window.
  virtual void SelectFromPeer(int index);
  void Loaded() override;

 protected:
  virtual void ItemsChanged();

 private:
  TStringList items_;
  int item_index_ = -1;
  int item_height_ = 16;
  TCanvas canvas_;
};

class TCustomListBox : public TCustomListControl {
  QL_CLASS(TCustomListBox, TCustomListControl)

 public:
  explicit TCustomListBox(TComponent* owner);

  TListBoxStyle Style() const noexcept { return style_; }
  void SetStyle(TListBoxStyle v);
  bool MultiSelect() const noexcept { return multi_select_; }
  void SetMultiSelect(bool v) noexcept { multi_select_ = v; }
  bool IntegralHeight() const noexcept { return integral_height_; }
  void SetIntegralHeight(bool v) noexcept { integral_height_ = v; }

  bool IsOwnerDrawn() const override { return style_ != lbStandard && style_ != lbVirtual; }
  bool IsVariableHeight() const override { return style_ == lbOwnerDrawVariable; }

 private:
  TListBoxStyle style_ = lbStandard;
  bool multi_select_ = false;
  bool integral_height_ = false;
};

class TListBox : public TCustomListBox {
  QL_CLASS(TListBox, TCustomListBox)

 public:
  explicit TListBox(TComponent* owner) : TCustomListBox(owner) {}
};

class TCustomComboBox : public TCustomListControl {
  QL_CLASS(TCustomComboBox, TCustomListControl)

 public:
  explicit TCustomComboBox(TComponent* owner);

  TComboBoxStyle Style() const noexcept { return style_; }
  void SetStyle(TComboBoxStyle v);
  // The edit text; in the list styles, the selected item's text.
  std::string Text() const override;
  void SetText(const std::string& value) override;
  void SetItemIndex(int value) override;

  bool AutoComplete() const noexcept { return auto_complete_; }
  void SetAutoComplete(bool v) noexcept { auto_complete_ = v; }
  bool AutoDropDown() const noexcept { return auto_drop_down_; }
  void SetAutoDropDown(bool v) noexcept { auto_drop_down_ = v; }
  TEditCharCase CharCase() const noexcept { return char_case_; }
  void SetCharCase(TEditCharCase v) noexcept { char_case_ = v; }
  int DropDownCount() const noexcept { return drop_down_count_; }
  void SetDropDownCount(int v);
  int MaxLength() const noexcept { return max_length_; }
  void SetMaxLength(int v) noexcept { max_length_ = v; }

  bool IsOwnerDrawn() const override {
    return style_ == csOwnerDrawFixed || style_ == csOwnerDrawVariable;
  }
  bool IsVariableHeight() const override { return style_ == csOwnerDrawVariable; }

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;

  // Raises OnChange.
  virtual void Change();
  void SelectFromPeer(int index) override;
  // The user edited the text in the window.
  void EditFromPeer(const std::string& text);
  void DropDownFromPeer() { OnDropDown(this); }
  void CloseUpFromPeer() { OnCloseUp(this); }

 private:
  TComboBoxStyle style_ = csDropDown;
  bool auto_complete_ = true;
  bool auto_drop_down_ = false;
  TEditCharCase char_case_ = ecNormal;
  int drop_down_count_ = 8;
  int max_length_ = 0;
};

class TComboBox : public TCustomComboBox {
  QL_CLASS(TComboBox, TCustomComboBox)

 public:
  explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
};

}  // namespace plat
