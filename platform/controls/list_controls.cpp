/*
 * Registers the properties TListBox and TComboBox publish and implements the list behaviour they
 * share. Outside loading, item_index_ is always -1 or a valid row; while loading it is stored as
 * given, and Loaded clamps it. Changes to the items, sorting, style or item height are pushed to
 * the peer through NotifyPeer. A combo box with an edit field (csDropDown, csSimple) copies the
 * selected item into its text, while the list styles derive their text from the selection.
 * Selections made by the user arrive through SelectFromPeer, which calls Click and then the combo
 * box's OnSelect or OnChange.
 */
#include "platform/controls/list_controls.h"

#include "platform/controls/publish_controls.h"
#include "platform/graphics/color.h"

namespace plat {

namespace {

void DescribeListBox(TTypeBuilder& b) {
  PublishBounds<TListBox>(b);
  PublishControlCommon<TListBox>(b);
  PublishWinControlCommon<TListBox>(b);
  Publish<TListBox>(b)
      .Property("IntegralHeight", &TCustomListBox::IntegralHeight,
                &TCustomListBox::SetIntegralHeight)
      .Default(false)
      .Property("ItemHeight", &TCustomListControl::ItemHeight, &TCustomListControl::SetItemHeight)
      .Default(16)
      .Property("ItemIndex", &TCustomListControl::ItemIndex, &TCustomListControl::SetItemIndex)
      .Default(-1)
      .Property("Items", &TCustomListControl::Items, &TCustomListControl::SetItems)
      .Property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect)
      .Default(false)
      .Property("Sorted", &TCustomListControl::Sorted, &TCustomListControl::SetSorted)
      .Default(false)
      .Property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle)
      .Default(lbStandard)
      .Property("OnDrawItem", &TCustomListControl::OnDrawItem)
      .Property("OnMeasureItem", &TCustomListControl::OnMeasureItem);
}

void DescribeComboBox(TTypeBuilder& b) {
  PublishComboBoxBase<TComboBox>(b);
  Publish<TComboBox>(b)
      .Property("ItemIndex", &TCustomListControl::ItemIndex, &TCustomListControl::SetItemIndex)
      .Default(-1)
      .Property("Items", &TCustomListControl::Items, &TCustomListControl::SetItems)
      .Property("Sorted", &TCustomListControl::Sorted, &TCustomListControl::SetSorted)
      .Default(false)
      .Property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
      .Default(csDropDown)
      .Property("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText)
      .TypeName("TCaption");
}

}  // namespace

TClass TCustomListControl::StaticClass() {
  return DefineClass<TCustomListControl>("TCustomListControl");
}
TClass TCustomListBox::StaticClass() {
  return DefineClass<TCustomListBox>("TCustomListBox");
}
TClass TListBox::StaticClass() {
  return DefineClass<TListBox>("TListBox", &DescribeListBox);
}
TClass TCustomComboBox::StaticClass() {
  return DefineClass<TCustomComboBox>("TCustomComboBox");
}
TClass TComboBox::StaticClass() {
  return DefineClass<TComboBox>("TComboBox", &DescribeComboBox);
}

TCustomListControl::TCustomListControl(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  // The callback captures this, so the destructor clears it before items_ is destroyed.
  items_.SetOnChange([this](TObject*) { ItemsChanged(); });
}

TCustomListControl::~TCustomListControl() {
  items_.SetOnChange(nullptr);
}

void TCustomListControl::ItemsChanged() {
  // During loading the index is kept even if the items have not arrived yet; Loaded checks it
  // afterwards.
  if (item_index_ >= items_.Count() && !IsLoading()) item_index_ = -1;
  NotifyPeer(TPeerChange::Items);
}

void TCustomListControl::SetItemIndex(int value) {
  // Example with 3 items: SetItemIndex(5) and SetItemIndex(-2) both become -1, which clears the
  // selection.
  if (!IsLoading() && (value < -1 || value >= items_.Count())) value = -1;
  // Setting the current value again sends nothing to the peer.
  if (value == item_index_) return;
  item_index_ = value;
  NotifyPeer(TPeerChange::ItemIndex);
}

void TCustomListControl::Loaded() {
  TWinControl::Loaded();
  if (item_index_ < -1 || item_index_ >= items_.Count()) item_index_ = -1;
}

void TCustomListControl::SetSorted(bool value) {
  if (value == items_.Sorted()) return;
  items_.SetSorted(value);
  NotifyPeer(TPeerChange::Items);
}

void TCustomListControl::SetItemHeight(int value) {
  // Zero or negative heights are ignored, so SetItemHeight(0) keeps the current height.
  if (value <= 0 || value == item_height_) return;
  item_height_ = value;
  NotifyPeer(TPeerChange::Style);
}

void TCustomListControl::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
  if (OnDrawItem.Assigned()) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  // Fills with the brush PaintItem prepared and writes the text 2 pixels in from the left; an
  // index outside the items only fills the row.
  canvas_.FillRect(rect);
  if (index >= 0 && index < items_.Count()) {
    canvas_.TextOut(rect.Left + 2, rect.Top, items_.Strings(index));
  }
}

void TCustomListControl::MeasureItem(int index, int& height) {
  if (OnMeasureItem.Assigned()) OnMeasureItem(this, index, height);
}

int TCustomListControl::ItemHeightFor(int index) {
  int height = item_height_;
  if (IsVariableHeight()) {
    // In the variable-height style the canvas gets the control's font, so OnMeasureItem can
    // measure text in it. In the fixed styles ItemHeight is returned without calling MeasureItem.
    canvas_.Font()->Assign(Font());
    MeasureItem(index, height);
  }
  return height;
}

void TCustomListControl::PaintItem(TCanvasDevice& device, int index, const TRect& rect,
                                   TOwnerDrawState state) {
  // The canvas is attached to the device only for this call and detached on both the normal and
  // the exception path, so it never keeps a device afterwards.
  canvas_.SetDevice(&device);
  try {
    canvas_.Font()->Assign(Font());
    canvas_.Brush()->SetColor(Color());
    canvas_.Brush()->SetStyle(bsSolid);
    if (state.Contains(odSelected)) {
      canvas_.Brush()->SetColor(clHighlight);
      canvas_.Font()->SetColor(clHighlightText);
    }
    // No row (an empty selection shown in a combo box's face): only the background.
    if (index < 0) {
      canvas_.FillRect(rect);
    } else {
      DrawItem(index, rect, state);
    }
    // Drawn after the row, so the focus rectangle stays on top of anything OnDrawItem paints.
    if (state.Contains(odFocused) && !state.Contains(odNoFocusRect)) canvas_.DrawFocusRect(rect);
  } catch (...) {
    canvas_.SetDevice(nullptr);
    throw;
  }
  canvas_.SetDevice(nullptr);
}

void TCustomListControl::SelectFromPeer(int index) {
  // Unlike SetItemIndex, this writes the field directly and sends no NotifyPeer, since the window
  // already shows the selection; an index outside the items becomes -1.
  item_index_ = (index < -1 || index >= items_.Count()) ? -1 : index;
  Click();
}

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomListControl(owner) {
  SetBounds(0, 0, 121, 97);
}

void TCustomListBox::SetStyle(TListBoxStyle v) {
  if (v == style_) return;
  style_ = v;
  NotifyPeer(TPeerChange::Style);
}

TCustomComboBox::TCustomComboBox(TComponent* owner) : TCustomListControl(owner) {
  SetBounds(0, 0, 145, 21);
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
  if (v == style_) return;
  style_ = v;
  NotifyPeer(TPeerChange::Style);
}

void TCustomComboBox::SetDropDownCount(int v) {
  // Zero or negative counts are ignored.
  if (v > 0) drop_down_count_ = v;
}

std::string TCustomComboBox::Text() const {
  // Only csDropDown and csSimple keep their own edit text. In the list styles the text is the
  // selected item's string, or empty when nothing is selected.
  if (style_ == csDropDown || style_ == csSimple) return TControl::Text();
  int index = ItemIndex();
  TStrings* items = const_cast<TCustomComboBox*>(this)->Items();
  return index >= 0 && index < items->Count() ? items->Strings(index) : std::string();
}

void TCustomComboBox::SetText(const std::string& value) {
  if (style_ == csDropDown || style_ == csSimple) {
    TControl::SetText(value);
    return;
  }
  // In the list styles, setting Text selects the item with that string; a string not in the items
  // clears the selection.
  SetItemIndex(Items()->IndexOf(value));
}

void TCustomComboBox::SetItemIndex(int value) {
  TCustomListControl::SetItemIndex(value);
  int index = ItemIndex();
  // In the editable styles a valid selection overwrites the edit text; with -1 the text is left as
  // it was.
  if ((style_ == csDropDown || style_ == csSimple) && index >= 0) {
    TControl::SetText(Items()->Strings(index));
  }
}

void TCustomComboBox::Change() {
  OnChange(this);
}

void TCustomComboBox::SelectFromPeer(int index) {
  TCustomListControl::SelectFromPeer(index);
  int selected = ItemIndex();
  if ((style_ == csDropDown || style_ == csSimple) && selected >= 0) {
    TControl::SetText(Items()->Strings(selected));
  }
  // A combo box raises OnChange for a user selection only when OnSelect is unassigned.
  if (OnSelect.Assigned()) {
    OnSelect(this);
  } else {
    Change();
  }
}

void TCustomComboBox::EditFromPeer(const std::string& text) {
  // Stores the typed text directly, without looking up an item, and then raises OnChange.
  TControl::SetText(text);
  Change();
}

}  // namespace plat
