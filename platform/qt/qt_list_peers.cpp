// Peers of list boxes and combo boxes, with owner-drawn rows measured and painted by the control.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "platform/controls/list_controls.h"
#include "platform/qt/qt_internal.h"
#include "platform/qt/qt_peers.h"
#include "platform/rtl/codepage.h"

namespace plat::qt_internal {

namespace {

// Disabled is derived from the absence of State_Enabled; selection and focus map directly.
TOwnerDrawState StateOf(const QStyleOptionViewItem& option) {
  TOwnerDrawState state;
  if (option.state & QStyle::State_Selected) state.Include(odSelected);
  if (option.state & QStyle::State_HasFocus) state.Include(odFocused);
  if (!(option.state & QStyle::State_Enabled)) state.Include(odDisabled);
  return state;
}

// Rows of an owner-drawn list: the control says how high each is and paints it.
class TOwnerDrawDelegate final : public QStyledItemDelegate {
 public:
  // The delegate is given the view as its Qt parent, so it is deleted with the widget.
  TOwnerDrawDelegate(TCustomListControl& control, QObject* parent)
      : QStyledItemDelegate(parent), control_(control) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // A list that is not owner-drawn sizes its rows like a plain styled item.
    if (!control_.IsOwnerDrawn()) return QStyledItemDelegate::sizeHint(option, index);
    // ItemHeight is the fallback: if ItemHeightFor throws, Guarded reports the exception and
    // height keeps this value.
    int height = control_.ItemHeight();
    Guarded(&control_, [&] { height = control_.ItemHeightFor(index.row()); });
    // Only the height comes from the control; the width is the one Qt offered.
    return QSize(option.rect.width(), height);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!control_.IsOwnerDrawn()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    TPainterDevice device(*painter);
    // The row's rectangle in the view's coordinates, passed as is to PaintItem.
    TRect rect =
        Bounds(option.rect.x(), option.rect.y(), option.rect.width(), option.rect.height());
    // Whatever pen, brush, font or clip the control sets while painting is undone before Qt paints
    // the next row.
    painter->save();
    Guarded(&control_, [&] { control_.PaintItem(device, index.row(), rect, StateOf(option)); });
    painter->restore();
  }

 private:
  TCustomListControl& control_;
};

// Each item is decoded with the control's current font charset, so a font change must re-add the
// items; the Font cases in Changed do that.
QStringList DecodedItems(TCustomListControl& control) {
  QStringList list;
  TStrings* items = control.Items();
  for (int i = 0; i < items->Count(); ++i) {
    list << DecodeText(items->Strings(i), control.Font()->Charset());
  }
  return list;
}

class TListBoxPeer final : public TQtPeer {
 public:
  explicit TListBoxPeer(TCustomListBox& box)
      : TQtPeer(box, new QListWidget(WidgetOf(box.Parent()))), box_(box) {
    list()->setItemDelegate(new TOwnerDrawDelegate(box, list()));
    // Owner-drawn rows can differ in height, so Qt must ask sizeHint for each row rather than the
    // first.
    list()->setUniformItemSizes(false);
    // Every programmatic change of the current row in this peer runs under a QSignalBlocker, so
    // only the user's changes reach SelectFromPeer.
    QObject::connect(list(), &QListWidget::currentRowChanged,
                     [this](int row) { Guarded(&box_, [&] { box_.SelectFromPeer(row); }); });
    ApplyAll();
    ApplyItems();
  }
  void Changed(TPeerChange what) override {
    if (Widget() == nullptr) return;
    switch (what) {
      case TPeerChange::Items:
      // A Style change can switch owner drawing on or off, which changes row heights, so the rows
      // are rebuilt and laid out again.
      case TPeerChange::Style:
        ApplyItems();
        return;
      case TPeerChange::ItemIndex: {
        QSignalBlocker block(list());
        list()->setCurrentRow(box_.ItemIndex());
        return;
      }
      case TPeerChange::Font:
        TQtPeer::Changed(what);
        ApplyItems();
        return;
      default:
        TQtPeer::Changed(what);
    }
  }

 private:
  QListWidget* list() const { return static_cast<QListWidget*>(Widget()); }
  void ApplyItems() {
    // Clearing resets the current row; the blocker keeps that transient change from reaching the
    // control.
    QSignalBlocker block(list());
    list()->clear();
    list()->addItems(DecodedItems(box_));
    list()->setCurrentRow(box_.ItemIndex());
    // This makes the view ask the delegate's sizeHint again for each row.
    list()->doItemsLayout();
  }

  TCustomListBox& box_;
};

// The combo box draws its closed face itself when owner-drawn: the frame and arrow from the style,
// the selected row by the control (state odComboBoxEdit).
class TComboWidget final : public QComboBox {
 public:
  TComboWidget(TCustomComboBox& combo, QWidget* parent) : QComboBox(parent), combo_(combo) {}

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!combo_.IsOwnerDrawn()) {
      QComboBox::paintEvent(e);
      return;
    }
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are emptied so the style draws only the frame and the arrow, leaving the edit
    // field to the control.
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect edit =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state{odComboBoxEdit};
    // A focused closed combo box paints its row as selected and focused.
    if (hasFocus()) state += TOwnerDrawState{odSelected, odFocused};
    TPainterDevice device(p);
    TRect rect = Bounds(edit.x(), edit.y(), edit.width(), edit.height());
    p.save();
    // ItemIndex is passed unchanged, including -1 when no row is selected.
    Guarded(&combo_, [&] { combo_.PaintItem(device, combo_.ItemIndex(), rect, state); });
    p.restore();
  }

 private:
  TCustomComboBox& combo_;
};

class TComboBoxPeer final : public TQtPeer {
 public:
  explicit TComboBoxPeer(TCustomComboBox& combo)
      : TQtPeer(combo, new TComboWidget(combo, WidgetOf(combo.Parent()))), combo_(combo) {
    box()->setItemDelegate(new TOwnerDrawDelegate(combo, box()));
    // activated is emitted for the user's choices and not for setCurrentIndex, so ItemIndex
    // changes made by the peer do not echo back.
    QObject::connect(box(), QOverload<int>::of(&QComboBox::activated), [this](int index) {
      Guarded(&combo_, [&] { combo_.SelectFromPeer(index); });
    });
    ApplyAll();
    ApplyStyle();
  }
  void Changed(TPeerChange what) override {
    if (Widget() == nullptr) return;
    switch (what) {
      case TPeerChange::Items:
        ApplyItems();
        return;
      case TPeerChange::Style:
        ApplyStyle();
        return;
      case TPeerChange::ItemIndex: {
        QSignalBlocker block(box());
        box()->setCurrentIndex(combo_.ItemIndex());
        // The owner-drawn face shows the ItemIndex row, so it is repainted after the index
        // changes.
        box()->update();
        return;
      }
      case TPeerChange::Font:
        TQtPeer::Changed(what);
        ApplyItems();
        return;
      default:
        TQtPeer::Changed(what);
    }
  }

 protected:
  void ApplyText() override {
    if (box()->isEditable()) {
      QSignalBlocker block(box());
      box()->setEditText(DisplayText(combo_.Text()));
    }
  }
  // The base palette fill is left out, so the combo box keeps the style's colours.
  void ApplyColor() override {}

 private:
  QComboBox* box() const { return static_cast<QComboBox*>(Widget()); }
  void ApplyStyle() {
    // csDropDown and csSimple have an edit field; any other style gives a non-editable list.
    bool editable = combo_.Style() == csDropDown || combo_.Style() == csSimple;
    // The editable state is toggled only when it changes; each switch to editable creates a new
    // line edit, which gets its own connection.
    if (editable != box()->isEditable()) {
      QSignalBlocker block(box());
      box()->setEditable(editable);
      if (editable) {
        // textEdited fires only for the user's typing, so setEditText in ApplyText does not call
        // EditFromPeer.
        QObject::connect(box()->lineEdit(), &QLineEdit::textEdited, [this](const QString& s) {
          // The typed text is encoded back to 8-bit text with the font's charset, the inverse of
          // DecodeText.
          std::string text =
              WideToAnsi(s.toStdU16String(), CharsetToCodePage(combo_.Font()->Charset()));
          Guarded(&combo_, [&] { combo_.EditFromPeer(text); });
        });
      }
    }
    box()->setMaxVisibleItems(combo_.DropDownCount());
    ApplyItems();
  }
  void ApplyItems() {
    QSignalBlocker block(box());
    box()->clear();
    box()->addItems(DecodedItems(combo_));
    box()->setCurrentIndex(combo_.ItemIndex());
    // Clearing an editable combo box empties its edit text, so ApplyText restores it after the
    // refill.
    ApplyText();
    box()->update();
  }

  TCustomComboBox& combo_;
};

}  // namespace

std::unique_ptr<TControlPeer> CreateListBoxPeer(TControl& control) {
  // The cast relies on CreateQtPeer having checked Is<TCustomListBox>; CreateComboBoxPeer likewise
  // relies on the TCustomComboBox check.
  return std::make_unique<TListBoxPeer>(static_cast<TCustomListBox&>(control));
}

std::unique_ptr<TControlPeer> CreateComboBoxPeer(TControl& control) {
  return std::make_unique<TComboBoxPeer>(static_cast<TCustomComboBox&>(control));
}

}  // namespace plat::qt_internal
