// Peers of forms, buttons, labels, images, memos and plain windowed containers.
#include "platform/qt/qt_peers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVariant>
#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/check_box.h"
#include "platform/controls/form.h"
#include "platform/controls/image.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menus.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/text_layout.h"
#include "platform/qt/qt_internal.h"
#include "platform/rtl/codepage.h"

namespace plat::qt_internal {

namespace {

// The name of the widget property that holds the address of the widget's control; ControlOfWidget
// reads it back.
constexpr const char* kControlProperty = "plat_control";

TShiftState ShiftOf(Qt::KeyboardModifiers m) {
  TShiftState s;
  if (m & Qt::ShiftModifier) s.Include(ssShift);
  if (m & Qt::AltModifier) s.Include(ssAlt);
  if (m & Qt::ControlModifier) s.Include(ssCtrl);
  return s;
}

// The form's window: the frame holding the menu bar and the client area. Keys the focused control
// leaves unhandled (Enter, Escape) arrive here and go to the form's dialog-key handling; the close
// box asks the form to close.
class TFormWidget final : public QWidget {
 public:
  explicit TFormWidget(TCustomForm& form) : form_(form) {}
  // Set through SetFormModalLoop; Changed quits it once ModalResult is no longer mrNone.
  QEventLoop* modal_loop = nullptr;
  QWidget* client = nullptr;
  QWidget* menu_bar = nullptr;
  // Zero while there is no menu bar; PlaceChildren and moveEvent both offset by it.
  int menu_height = 0;

  // The menu bar along the top, the client area below it.
  void PlaceChildren() {
    if (menu_bar != nullptr) menu_bar->setGeometry(0, 0, width(), menu_height);
    // The client area fills the frame below the menu bar, so the frame is always ClientHeight plus
    // menu_height tall.
    if (client != nullptr) client->setGeometry(0, menu_height, width(), height() - menu_height);
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    PlaceChildren();
  }
  // A move of a normal window by the user or the window manager: the form's Left and Top follow
  // (the inverse of the form peer's ApplyBounds).
  void moveEvent(QMoveEvent* e) override {
    QWidget::moveEvent(e);
    // The geometry of a minimized, maximized or full-screen window must not overwrite the form's
    // normal Left and Top.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    TRect n = form_.NonClientInsets();
    // An example with insets Left 8 and Top 30 and a 20-pixel menu: a frame at (108, 110) gives
    // Left 100 and Top 110 - 30 + 20 = 100, which ApplyBounds maps back to (108, 110).
    int left = geometry().x() - n.Left;
    int top = geometry().y() - n.Top + menu_height;
    // Only a real difference is reported, so the move that ApplyBounds itself causes does not call
    // back into the form.
    if (left != form_.Left() || top != form_.Top()) {
      Guarded(&form_, [&] { form_.MoveFromPeer(left, top); });
    }
  }
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    Qt::WindowStates s = windowState();
    // Full screen without minimize or maximize counts as wsNormal.
    TWindowState state = (s & Qt::WindowMinimized)   ? wsMinimized
                         : (s & Qt::WindowMaximized) ? wsMaximized
                                                     : wsNormal;
    if (state != form_.WindowState()) Guarded(&form_, [&] { form_.WindowStateFromPeer(state); });
  }
  void closeEvent(QCloseEvent* e) override {
    // The window is never closed by Qt here; whether it closes is left to CloseFromPeer.
    e->ignore();
    Guarded(&form_, [this] { form_.CloseFromPeer(); });
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Only keys VirtualKeyOf maps (Return, Enter, Escape, Tab, F1) go to the form; any other key
    // takes Qt's default handling.
    uint16_t vk = VirtualKeyOf(e->key());
    bool handled = false;
    if (vk != 0) {
      // With no active control, the form itself handles the key.
      TWinControl* target = form_.ActiveControl() != nullptr ? form_.ActiveControl() : &form_;
      Guarded(&form_, [&] { handled = target->KeyDownFromPeer(vk, ShiftOf(e->modifiers())); });
    }
    if (handled) {
      e->accept();
    } else {
      QWidget::keyPressEvent(e);
    }
  }

 private:
  TCustomForm& form_;
};

// Above the form's controls: the form's outlines, each a frame around its area and, when it has
// one, a label in a box of the frame's colour below it (above it when there is no room below).
// The pointer passes through to the controls.
class TOutlineWidget final : public QWidget {
 public:
  TOutlineWidget(TCustomForm& form, QWidget* parent) : QWidget(parent), form_(form) {
    // Pointer events pass through to the controls below; with no system background, only the
    // frames and labels are drawn over them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QFont font = ToQFont(form_.Font()->Data());
    p.setFont(font);
    const QFontMetrics metrics(font);
    for (const TOutline& outline : form_.Outlines()) {
      const QColor color = ToQColor(outline.color);
      const QRect area = ToQRect(outline.bounds);
      // A width of w draws w rectangles, each one pixel further out, so the frame grows outward
      // and never covers the area; a width of 0 or less still draws one.
      for (int inset = 1; inset <= std::max(outline.width, 1); ++inset) {
        p.setPen(color);
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(-inset, -inset, inset - 1, inset - 1));
      }
      if (outline.label.empty()) continue;
      const QString text = DecodeText(outline.label, form_.Font()->Charset());
      // The label box has 3 pixels of padding each side horizontally and 1 above and below.
      const int w = metrics.horizontalAdvance(text) + 6;
      const int h = metrics.height() + 2;
      int top = area.bottom() + outline.width + 2;
      // A box that would pass the overlay's bottom goes above the frame instead; a negative top is
      // raised to 0 on the next lines.
      if (top + h > height()) top = area.top() - outline.width - 1 - h;
      // The box stays inside the overlay horizontally; the std::max keeps clamp's upper bound from
      // dropping below 0 when the box is wider than the overlay.
      const int left = std::clamp(area.left() - outline.width, 0, std::max(0, width() - w));
      const QRect box(left, std::max(top, 0), w, h);
      p.fillRect(box, color);
      // Dark text on light outline colours and light text on dark ones, split at a lightness of
      // 160 out of 255.
      p.setPen(color.lightness() > 160 ? Qt::black : Qt::white);
      p.drawText(box, Qt::AlignCenter, text);
    }
  }

 private:
  TCustomForm& form_;
};

// The client area: the parent of the form's controls, painted with the form's colour and OnPaint.
class TClientWidget final : public QWidget {
 public:
  TClientWidget(TCustomForm& form, QWidget* parent) : QWidget(parent), form_(form) {}
  // Made when the form first has outlines; kept above the controls and as large as the client.
  TOutlineWidget* outlines = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The form's colour is filled first, so PaintFromPeer draws over it.
    p.fillRect(rect(), ToQColor(form_.Color()));
    TPainterDevice device(p);
    Guarded(&form_, [&] { form_.PaintFromPeer(device); });
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    // The outline overlay always covers the whole client area.
    if (outlines != nullptr) outlines->setGeometry(rect());
    // Only a size that differs from the form's is reported, so a resize caused by ApplyBounds does
    // not feed back.
    if (e->size().width() != form_.ClientWidth() || e->size().height() != form_.ClientHeight()) {
      Guarded(&form_, [&] { form_.ResizeFromPeer(e->size().width(), e->size().height()); });
    }
  }

 private:
  TCustomForm& form_;
};

class TFormPeer final : public TQtPeer {
 public:
  // The frame is created first so that the client widget handed to the TQtPeer base can already be
  // its child.
  explicit TFormPeer(TCustomForm& form) : TFormPeer(form, new TFormWidget(form)) {}
  // The frame has no parent, so the peer deletes it, and the client area goes with it; frame_ is a
  // QPointer, so a frame already gone gives delete of null.
  ~TFormPeer() override { delete frame_; }

  TFormWidget* frame() const { return frame_; }

  void Changed(TPeerChange what) override {
    if (frame_ == nullptr || Widget() == nullptr) return;
    switch (what) {
      case TPeerChange::Visible:
        if (form_.Visible()) {
          // Modality is set before ApplyWindowState shows the frame.
          frame_->setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
          ApplyWindowState();
          frame_->activateWindow();
        } else {
          frame_->hide();
        }
        return;
      case TPeerChange::WindowState:
        if (form_.Visible()) ApplyWindowState();
        return;
      case TPeerChange::ModalResult:
        // Quitting the loop returns to whoever runs it, which happens only for a result other than
        // mrNone.
        if (frame_->modal_loop != nullptr && form_.ModalResult() != mrNone) {
          frame_->modal_loop->quit();
        }
        return;
      case TPeerChange::Style:
        ApplyBorder();
        return;
      case TPeerChange::Menu:
        ApplyMenu();
        // Adding or removing the menu bar changes the frame's top and height, so bounds are
        // applied again afterwards.
        ApplyBounds();
        return;
      case TPeerChange::Enabled:
        // The frame rather than the client is enabled or disabled, so the menu bar follows the
        // form too.
        frame_->setEnabled(form_.Enabled());
        return;
      case TPeerChange::Outlines:
        ApplyOutlines();
        return;
      default:
        TQtPeer::Changed(what);
    }
  }

 protected:
  void ApplyText() override { frame_->setWindowTitle(DisplayText(form_.Caption())); }
  void ApplyBounds() override {
    // The menu bar sits above the client area, inside the frame's top inset: the client area
    // keeps its place and size.
    TRect n = form_.NonClientInsets();
    // With Top 100, inset Top 30 and a menu, the frame goes to y 110 and is ClientHeight + 20
    // tall, and the client area starts 20 pixels lower at the same place it would have without a
    // menu.
    int menu = form_.Menu() != nullptr ? kMenuBarHeight : 0;
    frame_->setGeometry(form_.Left() + n.Left, form_.Top() + n.Top - menu, form_.ClientWidth(),
                        form_.ClientHeight() + menu);
    frame_->PlaceChildren();
  }

 private:
  TFormPeer(TCustomForm& form, TFormWidget* frame)
      : TQtPeer(form, new TClientWidget(form, frame)), form_(form), frame_(frame) {
    // The same property as on the other peer widgets, put on the frame too, so ControlOfWidget
    // finds the form from the menu bar.
    frame_->setProperty("plat_control",
                        QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&form)));
    // Closing must not delete the frame, because the peer owns it.
    frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    frame_->setFocusPolicy(Qt::StrongFocus);
    // client is set before ApplyAll, so the PlaceChildren call in ApplyBounds already places it.
    frame_->client = Widget();
    ApplyBorder();
    // The menu comes before ApplyAll so that ApplyBounds already counts the menu bar's height.
    ApplyMenu();
    ApplyAll();
    // ApplyAll gave the client the form's own visibility; it is shown regardless, so the frame
    // alone governs what is seen.
    Widget()->show();  // the client area shows whenever the frame does
  }

  void ApplyOutlines() {
    auto* client = static_cast<TClientWidget*>(Widget());
    // The overlay is made only once the form has outlines; after that it is kept and hidden while
    // the list is empty.
    if (client->outlines == nullptr) {
      if (form_.Outlines().empty()) return;
      client->outlines = new TOutlineWidget(form_, client);
    }
    client->outlines->setGeometry(client->rect());
    // Controls made since keep their place below the outlines.
    client->outlines->raise();
    client->outlines->setVisible(!form_.Outlines().empty());
    client->outlines->update();
  }

  void ApplyWindowState() {
    switch (form_.WindowState()) {
      case wsMaximized:
        frame_->showMaximized();
        break;
      case wsMinimized:
        frame_->showMinimized();
        break;
      default:
        frame_->showNormal();
        break;
    }
  }
  void ApplyBorder() {
    Qt::WindowFlags flags = Qt::Window;
    switch (form_.BorderStyle()) {
      case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
      case bsDialog:
        // A dialog's flags replace Qt::Window entirely: a title and a close button only.
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
      case bsToolWindow:
      case bsSizeToolWin:
        flags = Qt::Tool;
        break;
      default:
        break;
    }
    // setWindowFlags hides a visible window, so a window that was shown is shown again.
    bool visible = frame_->isVisible();
    frame_->setWindowFlags(flags);
    if (visible) frame_->show();
  }
  void ApplyMenu() {
    TMainMenu* menu = form_.Menu();
    if (menu == nullptr) {
      delete menu_bar_;
      menu_bar_ = nullptr;
      // The frame's pointer is cleared with the bar, so PlaceChildren no longer touches it and the
      // client moves back to the top.
      frame_->menu_bar = nullptr;
      frame_->menu_height = 0;
      return;
    }
    if (menu_bar_ == nullptr) {
      menu_bar_ = new QMenuBar(frame_);
      frame_->menu_bar = menu_bar_;
      frame_->menu_height = kMenuBarHeight;
      menu_bar_->show();
    }
    // The whole menu is rebuilt from the items on every Menu change.
    menu_bar_->clear();
    menu_bar_->setFont(ToQFont(form_.Font()->Data()));
    TMenuItem* root = menu->Items();
    for (int i = 0; i < root->Count(); ++i) AddItem(menu_bar_, nullptr, root->Items(i));
  }
  // Adds item to the menu bar (bar) or to a drop-down menu (menu).
  void AddItem(QMenuBar* bar, QMenu* menu, TMenuItem* item) {
    QString text = DisplayText(item->Caption());
    if (item->IsLine()) {
      // Separators are added only inside drop-down menus; a line item at the bar's top level is
      // dropped.
      if (menu != nullptr) menu->addSeparator();
      return;
    }
    QAction* action = nullptr;
    if (item->Count() > 0) {
      // An item with children becomes a submenu, filled recursively; its menu action then carries
      // the enabled, visible and checked state.
      QMenu* sub = bar != nullptr ? bar->addMenu(text) : menu->addMenu(text);
      for (int i = 0; i < item->Count(); ++i) AddItem(nullptr, sub, item->Items(i));
      action = sub->menuAction();
    } else {
      action = bar != nullptr ? bar->addAction(text) : menu->addAction(text);
      // Only leaf items are connected to Click.
      QObject::connect(action, &QAction::triggered,
                       [item] { Guarded(item, [item] { item->Click(); }); });
    }
    action->setEnabled(item->Enabled());
    action->setVisible(item->Visible());
    // Only checked items are made checkable; an unchecked item stays a plain action.
    if (item->Checked()) {
      action->setCheckable(true);
      action->setChecked(true);
    }
  }

  static constexpr int kMenuBarHeight = 20;

  TCustomForm& form_;
  QPointer<TFormWidget> frame_;
  // A child of the frame, so Qt deletes it with the frame; ApplyMenu deletes it explicitly when
  // the form loses its menu.
  QMenuBar* menu_bar_ = nullptr;
};

class TButtonPeer final : public TQtPeer {
 public:
  explicit TButtonPeer(TButton& button)
      : TQtPeer(button, new QPushButton(WidgetOf(button.Parent()))), button_(button) {
    QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked,
                     [this] { Guarded(&button_, [this] { button_.ClickFromPeer(); }); });
    ApplyAll();
  }
  void Changed(TPeerChange what) override {
    if (what == TPeerChange::Style && Widget() != nullptr) {
      // A Style change on a button updates only its default-button flag.
      static_cast<QPushButton*>(Widget())->setDefault(button_.Default());
      return;
    }
    TQtPeer::Changed(what);
  }

 protected:
  void ApplyText() override {
    static_cast<QPushButton*>(Widget())->setText(DisplayText(button_.Caption()));
    static_cast<QPushButton*>(Widget())->setDefault(button_.Default());
  }
  // The base palette fill is left out, so the button keeps the style's colours.
  void ApplyColor() override {}

 private:
  TButton& button_;
};

// A label draws its caption itself, with the same layout that measured it.
class TLabelWidget final : public QWidget {
 public:
  TLabelWidget(TLabel& label, QWidget* parent) : QWidget(parent), label_(label) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TPainterDevice device(p);
    // The caption is drawn through a TCanvas over the painter, so painting follows the same text
    // layout as the DT_CALCRECT measuring.
    TCanvas canvas;
    canvas.SetDevice(&device);
    canvas.Font()->Assign(label_.Font());
    if (!label_.Transparent()) {
      canvas.Brush()->SetColor(label_.Color());
      canvas.FillRect(label_.ClientRect());
    }
    TRect r = label_.ClientRect();
    uint32_t flags = label_.TextFormat();
    if (label_.Layout() != tlTop) {
      TRect calc = r;
      // DT_CALCRECT on a copy measures the caption without drawing: for a 40-pixel client and a
      // 16-pixel text the offset is 24, moving the text down 12 for tlCenter and 24 for tlBottom.
      canvas.DrawText(label_.Caption(), calc, flags | DT_CALCRECT);
      // A caption taller than the label gives a negative offset, moving the text above the top.
      int offset = r.Height() - calc.Height();
      r.Top += label_.Layout() == tlCenter ? offset / 2 : offset;
    }
    canvas.DrawText(label_.Caption(), r, flags);
  }

 private:
  TLabel& label_;
};

class TLabelPeer final : public TQtPeer {
 public:
  explicit TLabelPeer(TLabel& label)
      : TQtPeer(label, new TLabelWidget(label, WidgetOf(label.Parent()))), label_(label) {
    ApplyAll();
  }
  void Changed(TPeerChange what) override {
    // For a label, style and text changes need nothing but a repaint.
    if (Widget() != nullptr && (what == TPeerChange::Style || what == TPeerChange::Text)) {
      Repaint();
      return;
    }
    TQtPeer::Changed(what);
  }

 protected:
  void ApplyText() override { Repaint(); }
  void ApplyColor() override { Repaint(); }

 private:
  // The label paints no opaque background of Qt's kind, so its parent's whole repaint at the end
  // of an update draws it too: during the parent's update its own repaint is left out (many small
  // repaint regions cost Qt more than the one of the whole parent).
  void Repaint() {
    TWinControl* parent = label_.Parent();
    if (parent != nullptr && parent->InUpdate()) return;
    Widget()->update();
  }

  TLabel& label_;
};

class TImageWidget final : public QWidget {
 public:
  TImageWidget(TImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    TPainterDevice device(p);
    // The image draws itself through the painter device.
    image_.PaintOn(device);
  }

 private:
  TImage& image_;
};

class TImagePeer final : public TQtPeer {
 public:
  explicit TImagePeer(TImage& image)
      : TQtPeer(image, new TImageWidget(image, WidgetOf(image.Parent()))) {
    ApplyAll();
  }
  void Changed(TPeerChange what) override {
    if (what == TPeerChange::Picture && Widget() != nullptr) {
      // A new picture only needs a repaint.
      Widget()->update();
      return;
    }
    TQtPeer::Changed(what);
  }

 protected:
  // The base palette fill is left out, so the image widget fills no background of its own.
  void ApplyColor() override {}
};

class TMemoPeer final : public TQtPeer {
 public:
  explicit TMemoPeer(TMemo& memo)
      : TQtPeer(memo, new QPlainTextEdit(WidgetOf(memo.Parent()))), memo_(memo) {
    QObject::connect(edit(), &QPlainTextEdit::textChanged, [this] {
      // updating_ is set while ApplyText loads the text, so loading it does not echo back as an
      // edit.
      if (updating_) return;
      std::u16string wide = edit()->toPlainText().toStdU16String();
      // The edited text is encoded back to 8-bit text with the font's charset, the inverse of
      // DisplayText.
      std::string text = WideToAnsi(wide, CharsetToCodePage(memo_.Font()->Charset()));
      Guarded(&memo_, [&] { memo_.EditFromPeer(text); });
    });
    ApplyAll();
    ApplyStyle();
  }
  void Changed(TPeerChange what) override {
    if (what == TPeerChange::Style && Widget() != nullptr) {
      ApplyStyle();
      return;
    }
    TQtPeer::Changed(what);
  }

 protected:
  void ApplyText() override {
    std::string text = memo_.Text();
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
      // A CR is dropped only when an LF follows: "a\r\nb\r\n" becomes "a\nb\n", and a lone CR is
      // kept.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      plain.push_back(text[i]);
    }
    // One final line break is dropped, so "a\nb\n" shows as two lines with no empty third line.
    if (!plain.empty() && plain.back() == '\n') plain.pop_back();
    updating_ = true;
    edit()->setPlainText(DisplayText(plain));
    updating_ = false;
  }

 private:
  QPlainTextEdit* edit() const { return static_cast<QPlainTextEdit*>(Widget()); }
  void ApplyStyle() {
    edit()->setReadOnly(memo_.ReadOnly());
    edit()->setLineWrapMode(memo_.WordWrap() ? QPlainTextEdit::WidgetWidth
                                             : QPlainTextEdit::NoWrap);
    // ScrollBars says which bars the memo has; ssNone: none.
    const TScrollStyle bars = memo_.ScrollBars();
    // The horizontal bar appears as needed for ssHorizontal and ssBoth and is otherwise off; the
    // vertical bar follows ssVertical and ssBoth the same way.
    edit()->setHorizontalScrollBarPolicy(
        bars == ssHorizontal || bars == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    edit()->setVerticalScrollBarPolicy(
        bars == ssVertical || bars == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  }

  TMemo& memo_;
  bool updating_ = false;
};

class TContainerPeer final : public TQtPeer {
 public:
  explicit TContainerPeer(TWinControl& control)
      : TQtPeer(control, new QWidget(WidgetOf(control.Parent()))) {
    ApplyAll();
  }
};

}  // namespace

// --- TQtPeer

TQtPeer::TQtPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
  // The control's address is stored on its widget, so ControlOfWidget can map Qt widgets back to
  // controls.
  widget->setProperty(kControlProperty,
                      QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&control)));
}

TQtPeer::~TQtPeer() {
  // A child's widget goes with its parent's; delete it here only while it still exists.
  if (widget_ != nullptr && widget_->parentWidget() != nullptr) {
    widget_->disconnect();  // no signal reaches the control from here on
    // Clearing the property stops ControlOfWidget from returning this control while the widget
    // waits for deletion.
    widget_->setProperty(kControlProperty, QVariant());
    widget_->hide();
    // deleteLater leaves the deletion to the event loop, so a peer destroyed from one of its
    // widget's own signals does not delete the sender during the emission.
    widget_->deleteLater();
  }
}

void TQtPeer::ApplyAll() {
  // Bounds come first; ApplyColor then edits the palette already holding the font colours, so that
  // order keeps both.
  ApplyBounds();
  widget_->setFont(ToQFont(control_.Font()->Data()));
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::WindowText, ToQColor(control_.Font()->Color()));
  pal.setColor(QPalette::Text, ToQColor(control_.Font()->Color()));
  widget_->setPalette(pal);
  ApplyColor();
  // The text is applied after the font because DisplayText decodes with the font's charset.
  ApplyText();
  widget_->setEnabled(control_.Enabled());
  widget_->setToolTip(control_.ShowHint() ? DisplayText(control_.Hint()) : QString());
  widget_->setLayoutDirection(control_.UseRightToLeftReading() ? Qt::RightToLeft : Qt::LeftToRight);
  // Visibility is applied only to widgets with a parent; a top-level widget is left as it is.
  if (widget_->parentWidget() != nullptr) widget_->setVisible(control_.Visible());
}

QString TQtPeer::DisplayText(const std::string& text) const {
  return DecodeText(text, control_.Font()->Charset());
}

void TQtPeer::ApplyColor() {
  QPalette pal = widget_->palette();
  pal.setColor(QPalette::Window, ToQColor(control_.Color()));
  pal.setColor(QPalette::Base, ToQColor(control_.Color()));
  widget_->setPalette(pal);
  // Without auto-fill, the Window colour set above would not be painted.
  widget_->setAutoFillBackground(true);
}

void TQtPeer::ApplyBounds() {
  widget_->setGeometry(control_.Left(), control_.Top(), control_.Width(), control_.Height());
}

void TQtPeer::Changed(TPeerChange what) {
  if (widget_ == nullptr) return;
  switch (what) {
    case TPeerChange::Bounds:
      ApplyBounds();
      break;
    case TPeerChange::Text:
      ApplyText();
      break;
    case TPeerChange::Font: {
      widget_->setFont(ToQFont(control_.Font()->Data()));
      QPalette pal = widget_->palette();
      pal.setColor(QPalette::WindowText, ToQColor(control_.Font()->Color()));
      pal.setColor(QPalette::Text, ToQColor(control_.Font()->Color()));
      widget_->setPalette(pal);
      ApplyText();  // the charset decides how the text decodes
      widget_->update();
      break;
    }
    case TPeerChange::Color:
      ApplyColor();
      widget_->update();
      break;
    case TPeerChange::Visible:
      widget_->setVisible(control_.Visible());
      break;
    case TPeerChange::Enabled:
      widget_->setEnabled(control_.Enabled());
      break;
    case TPeerChange::Hint:
      widget_->setToolTip(control_.ShowHint() ? DisplayText(control_.Hint()) : QString());
      break;
    case TPeerChange::BiDiMode:
      widget_->setLayoutDirection(control_.UseRightToLeftReading() ? Qt::RightToLeft
                                                                   : Qt::LeftToRight);
      widget_->update();
      break;
    case TPeerChange::Focus:
      widget_->setFocus(Qt::OtherFocusReason);
      break;
    case TPeerChange::Parent:
      // Reparenting hides a widget in Qt, so bounds and visibility are applied again afterwards.
      widget_->setParent(WidgetOf(control_.Parent()));
      ApplyBounds();
      widget_->setVisible(control_.Visible());
      break;
    case TPeerChange::Repaint:
    default:
      widget_->update();
      break;
  }
}

bool TQtPeer::SaveToPng(const std::string& file_name) {
  if (widget_ == nullptr) return false;
  QPixmap pixmap = widget_->grab();
  return pixmap.save(QString::fromStdString(file_name), "PNG");
}

QWidget* WidgetOf(TControl* control) {
  if (control == nullptr) return nullptr;
  // A control with no peer, or a peer that is not a TQtPeer, gives null.
  auto* peer = dynamic_cast<TQtPeer*>(control->Peer());
  return peer != nullptr ? peer->Widget() : nullptr;
}

TControl* ControlOfWidget(QWidget* widget) {
  // The walk goes up the parents, so a child that Qt creates inside a peer's widget (a combo box's
  // line edit, a list's viewport) maps to that peer's control.
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    QVariant v = w->property(kControlProperty);
    if (v.isValid()) return reinterpret_cast<TControl*>(v.value<quintptr>());
  }
  return nullptr;
}

void Guarded(TObject* sender, const std::function<void()>& work) {
  // Without an Application, any exception from work is caught and dropped unreported.
  if (Application != nullptr) {
    Application->Protect(sender, work);
    return;
  }
  try {
    work();
  } catch (...) {
  }
}

uint16_t VirtualKeyOf(int qt_key) {
  // Only these five Qt keys map; every other key gives 0.
  switch (qt_key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return VK_RETURN;
    case Qt::Key_Escape:
      return VK_ESCAPE;
    case Qt::Key_Tab:
      return VK_TAB;
    case Qt::Key_F1:
      return VK_F1;
    default:
      return 0;
  }
}

void SetFormModalLoop(TControlPeer* form_peer, QEventLoop* loop) {
  // A peer that is not a form's, or a form peer whose frame is already gone, is left alone.
  if (auto* peer = dynamic_cast<TFormPeer*>(form_peer); peer != nullptr && peer->frame()) {
    peer->frame()->modal_loop = loop;
  }
}

class TCheckBoxPeer final : public TQtPeer {
 public:
  explicit TCheckBoxPeer(TCheckBox& box)
      : TQtPeer(box, new QCheckBox(WidgetOf(box.Parent()))), box_(box) {
    QObject::connect(static_cast<QCheckBox*>(Widget()), &QCheckBox::clicked,
                     [this] { Guarded(&box_, [this] { box_.ToggleFromPeer(); }); });
    ApplyAll();
  }
  void Changed(TPeerChange what) override {
    if (what == TPeerChange::Style && Widget() != nullptr) {
      // A Style change on a check box syncs only its checked state.
      static_cast<QCheckBox*>(Widget())->setChecked(box_.Checked());
      return;
    }
    TQtPeer::Changed(what);
  }

 protected:
  void ApplyText() override {
    static_cast<QCheckBox*>(Widget())->setText(DisplayText(box_.Caption()));
    static_cast<QCheckBox*>(Widget())->setChecked(box_.Checked());
  }
  // The base palette fill is left out, so the check box keeps the style's colours.
  void ApplyColor() override {}

 private:
  TCheckBox& box_;
};

std::unique_ptr<TControlPeer> CreateQtPeer(TControl& control) {
  // Forms are top-level and need no parent; any other control gets no peer until its parent has a
  // widget.
  if (auto* form = As<TCustomForm>(&control)) return std::make_unique<TFormPeer>(*form);
  if (control.Parent() == nullptr || WidgetOf(control.Parent()) == nullptr) return nullptr;
  // The checks run from specific to general, and TWinControl comes last as the catch-all for
  // windowed controls not matched above.
  if (auto* button = As<TButton>(&control)) return std::make_unique<TButtonPeer>(*button);
  if (auto* label = As<TLabel>(&control)) return std::make_unique<TLabelPeer>(*label);
  if (auto* box = As<TCheckBox>(&control)) return std::make_unique<TCheckBoxPeer>(*box);
  if (auto* image = As<TImage>(&control)) return std::make_unique<TImagePeer>(*image);
  if (auto* memo = As<TMemo>(&control)) return std::make_unique<TMemoPeer>(*memo);
  if (control.Is<TCustomComboBox>()) return CreateComboBoxPeer(control);
  if (control.Is<TCustomListBox>()) return CreateListBoxPeer(control);
  if (auto* wc = As<TWinControl>(&control)) return std::make_unique<TContainerPeer>(*wc);
  // A control matched by none of the checks gets no peer.
  return nullptr;
}

}  // namespace plat::qt_internal
