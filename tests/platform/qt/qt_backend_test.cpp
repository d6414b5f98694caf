// The Qt back end on Qt's offscreen platform: measuring with real fonts, peers kept in step with
// their controls, owner-drawn combo rows, modal loops answering keys, deferred release, and
// pictures of forms.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextOption>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/dialogs.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menus.h"
#include "platform/controls/screen.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/text_layout.h"
#include "platform/qt/qt_internal.h"
#include "platform/rtl/codepage.h"
#include "tests/support/scoped_modal_hook.h"

namespace plat {

using plat::test::ScopedModalHook;
namespace {

using qt_internal::WidgetOf;

// With a real font, TextHeight must equal Qt's own line height and widths must be proportional.
// DT_CALCRECT measures without the mnemonic prefix unless DT_NOPREFIX keeps the "&".
TEST(QtMeasureTest, RealFontMetrics) {
  TCanvas canvas;
  canvas.Font()->SetName("DejaVu Sans");
  canvas.Font()->SetHeight(-12);
  QFontMetrics fm(qt_internal::ToQFont(canvas.Font()->Data()));
  EXPECT_EQ(canvas.TextHeight("x"), fm.height());
  EXPECT_GT(canvas.TextWidth("WWWW"), canvas.TextWidth("iiii")) << "proportional widths";

  TRect single = Rect(0, 0, 0, 0);
  canvas.DrawText("&Yes", single, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(single.Width(), canvas.TextWidth("Yes")) << "the mnemonic prefix takes no room";
  TRect literal = Rect(0, 0, 0, 0);
  canvas.DrawText("&Yes", literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(literal.Width(), canvas.TextWidth("&Yes"));

  const char* text = "The quick brown fox jumps over the lazy dog";
  int width = canvas.TextWidth("The quick brown");
  // The width is exactly that of "The quick brown", so those words fill the first line. The rest
  // of the sentence needs two more lines, giving three lines in all.
  TRect wrapped = Rect(0, 0, width, 0);
  int height = canvas.DrawText(text, wrapped, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(height, 3 * fm.height());
  EXPECT_LE(wrapped.Width(), width);
  // LayoutText takes UTF-16, so the 8-bit text goes through AnsiToWide first.
  TTextLayout layout = LayoutText(AnsiToWide(text), canvas.Font()->Data(), DT_WORDBREAK, width);
  ASSERT_EQ(layout.Lines.size(), 3u);
  EXPECT_EQ(layout.Lines[0].Runs[0].Text, u"The quick brown");
}

// A text is shaped once and kept: its width and its pixels must be what Qt's own measuring and
// drawing of the same text give, for every kind of text a caption holds.
TEST(QtMeasureTest, KeptShapesMeasureAndDrawAsQtDoes) {
  // Covers leading and trailing blanks, letter pairs such as "AV" and "Wo", accented letters and a
  // currency sign, Cyrillic, letter sequences a font may join, a single character, a tab and empty
  // text.
  const std::u16string texts[] = {
      u"Label 12",
      u"Beschriftung 7",
      u"  leading and trailing  ",
      u"AVATAR Wo Ta To",
      u"Gr\u00f6\u00dfe \u20ac",
      u"\u041a\u043e\u0440\u043f\u043e\u0440\u0430\u0442\u0438\u0432\u043d\u044b\u0439 "
      u"\u043a\u043b\u0438\u0435\u043d\u0442",
      u"fi ffl office",
      u"x",
      u"with\ttab",
      u""};
  // One positive Height sits among negative ones, so both signs go through ToQFont.
  const std::pair<const char*, int> fonts[] = {
      {"DejaVu Sans", -13}, {"MS Sans Serif", -11}, {"Tahoma", -11}, {"Arial", 12}};
  for (const auto& [name, height] : fonts) {
    TFontData font;
    font.Name = name;
    font.Height = height;
    QFont qfont = qt_internal::ToQFont(font);
    QFontMetrics fm(qfont);
    for (const std::u16string& text : texts) {
      QString s = QString::fromStdU16String(text);
      SCOPED_TRACE(std::string(name) + " " + std::to_string(height) + ": " + s.toStdString());
      // Twice: the first measuring shapes and keeps the text, the second reads what was kept.
      EXPECT_EQ(GraphicsBackend().TextWidth(font, text), fm.horizontalAdvance(s));
      EXPECT_EQ(GraphicsBackend().TextWidth(font, text), fm.horizontalAdvance(s));

      // Both images start white in the same format, so == at the end compares every pixel.
      QImage ours(300, 30, QImage::Format_ARGB32_Premultiplied);
      QImage qt(300, 30, QImage::Format_ARGB32_Premultiplied);
      ours.fill(Qt::white);
      qt.fill(Qt::white);
      {
        QPainter painter(&ours);
        qt_internal::TPainterDevice device(painter);
        // Our device draws at (3, 4) in black. The reference below draws Qt's own text
        // top-left-aligned at the same point.
        device.DrawText(TPoint{3, 4}, text, font, 0xFF000000u, false);
      }
      {
        QPainter painter(&qt);
        painter.setFont(qfont);
        painter.setPen(Qt::black);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::NoWrap);
        // The rectangle is one pixel wider than the advance and wrapping is off, so Qt neither
        // wraps nor clips the reference text.
        painter.drawText(QRectF(3, 4, fm.horizontalAdvance(s) + 1, fm.height()), s, option);
      }
      EXPECT_TRUE(ours == qt) << "the same pixels";
    }
  }
}

// Random texts of Latin, accented, Cyrillic and Greek letters, digits, punctuation and spaces:
// the kept shapes measure as the font's own measuring does.
TEST(QtMeasureTest, KeptShapesMeasureRandomTextsAsQtDoes) {
  const std::u16string pool =
      u"aAbBfiflWVTo.,;:!?-()[]' 0123456789 \u00e4\u00f6\u00fc\u00df\u00e9\u00c0"
      u"\u20ac \u041a\u043e\u0440\u0442\u044b\u0439\u0416\u0429 \u03b1\u03b2\u03a9";
  // The fixed seed makes the 4 * 300 texts the same on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
  std::uniform_int_distribution<int> length(1, 30);
  const std::pair<const char*, int> fonts[] = {
      {"DejaVu Sans", -13}, {"MS Sans Serif", -11}, {"Arial", 12}, {"DejaVu Serif", -17}};
  for (const auto& [name, height] : fonts) {
    TFontData font;
    font.Name = name;
    font.Height = height;
    QFontMetrics fm(qt_internal::ToQFont(font));
    for (int n = 0; n < 300; ++n) {
      std::u16string text;
      for (int i = length(rng); i > 0; --i) text += pool[pick(rng)];
      QString s = QString::fromStdU16String(text);
      // ASSERT stops at the first mismatch and prints its font and text, instead of reporting up
      // to 1200 failures.
      ASSERT_EQ(GraphicsBackend().TextWidth(font, text), fm.horizontalAdvance(s))
          << name << " " << height << ": " << s.toStdString();
    }
  }
}

// Each test gets a fresh 400 by 300 form at (100, 100), owned by Application. Tests create their
// controls with form_ as owner and never free them themselves; TearDown frees only the form.
class QtFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = new TForm(Application);
    form_->SetBounds(100, 100, 400, 300);
    form_->SetCaption("Peers");
  }
  void TearDown() override { TObject::Free(form_); }
  TForm* form_;
};

// What the window system does to a window reaches the form: a move of the normal window changes
// Left and Top (as the window system places the frame), a maximize or restore the window state.
TEST_F(QtFormTest, FormFollowsMovesAndStatesOfItsWindow) {
  // processEvents after each window change lets the form receive what the window system did.
  // Moving the frame by (50, 30) from (100, 100) gives Left 150 and Top 130. The frame must then
  // stay at that place plus the non-client insets, rather than being pushed back by the form.
  form_->Show();
  QWidget* window = WidgetOf(form_)->window();
  const TRect n = form_->NonClientInsets();
  window->setGeometry(window->geometry().translated(50, 30));
  QApplication::processEvents();
  EXPECT_EQ(form_->Left(), 150);
  EXPECT_EQ(form_->Top(), 130);
  EXPECT_EQ(window->geometry().topLeft(), QPoint(150 + n.Left, 130 + n.Top)) << "not moved back";

  // After maximizing and restoring, Left is still 150: the normal place survives the maximized
  // state.
  window->showMaximized();
  QApplication::processEvents();
  EXPECT_EQ(form_->WindowState(), wsMaximized);
  window->showNormal();
  QApplication::processEvents();
  EXPECT_EQ(form_->WindowState(), wsNormal);
  EXPECT_EQ(form_->Left(), 150) << "the normal place is kept";
}

TEST_F(QtFormTest, PeersFollowTheControlsBothWays) {
  auto* button = new TButton(form_);
  button->SetParent(form_);
  button->SetBounds(10, 20, 100, 25);
  button->SetCaption("&Go");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  form_->Show();
  auto* push = qobject_cast<QPushButton*>(WidgetOf(button));
  ASSERT_NE(push, nullptr);
  EXPECT_EQ(WidgetOf(form_)->window()->windowTitle(), QString("Peers"));
  EXPECT_EQ(push->text(), QString("&Go"));
  EXPECT_EQ(push->geometry(), QRect(10, 20, 100, 25));

  // With the default charset each byte decodes through code page 1252 into one Latin character, so
  // the expected value is those six characters in UTF-8.
  button->SetCaption("\xCF\xF0\xE8\xE2\xE5\xF2");  // "Привет" in code page 1251
  EXPECT_EQ(push->text(), QString::fromUtf8("\xC3\x8F\xC3\xB0\xC3\xA8\xC3\xA2\xC3\xA5\xC3\xB2"))
      << "DEFAULT_CHARSET decodes with the system code page 1252";
  // Changing only the font's charset re-decodes the peer's text; the caption is not set again.
  button->Font()->SetCharset(RUSSIAN_CHARSET);
  EXPECT_EQ(push->text(), QString::fromUtf8("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"));

  // SetLeft reaches the peer at once, without processing events.
  button->SetLeft(30);
  EXPECT_EQ(push->x(), 30);
  // click() raises OnClick synchronously, so the count is checked right after it.
  push->click();
  EXPECT_EQ(clicks, 1) << "a click in the window raises OnClick";

  // A control added after Show gets its widget at once.
  auto* list = new TListBox(form_);
  list->SetParent(form_);
  list->Items()->SetCommaText("a,b,c");
  auto* view = qobject_cast<QListWidget*>(WidgetOf(list));
  ASSERT_NE(view, nullptr) << "a control added to a shown form gets its window";
  EXPECT_EQ(view->count(), 3);
  int selected = -2;
  list->OnClick = [&](TObject*) { selected = list->ItemIndex(); };
  // Selecting a row on the Qt side raises OnClick with ItemIndex already updated. SetItemIndex
  // then checks the other direction.
  view->setCurrentRow(2);
  EXPECT_EQ(selected, 2);
  list->SetItemIndex(0);
  EXPECT_EQ(view->currentRow(), 0);
}

TEST_F(QtFormTest, MainMenuShowsItsItemsAndClicksThem) {
  auto* menu = new TMainMenu(form_);
  auto* file = new TMenuItem(form_);
  file->SetCaption("&File");
  menu->Items()->Add(file);
  auto* open = new TMenuItem(form_);
  open->SetCaption("&Open");
  file->Add(open);
  auto* line = new TMenuItem(form_);
  line->SetCaption("-");
  file->Add(line);
  int opened = 0;
  open->OnClick = [&](TObject*) { ++opened; };
  form_->SetMenu(menu);
  form_->Show();
  auto* bar = WidgetOf(form_)->window()->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), QString("&File"));
  QMenu* drop = bar->actions()[0]->menu();
  ASSERT_NE(drop, nullptr);
  // The drop-down holds Open and the separator.
  ASSERT_EQ(drop->actions().size(), 2);
  EXPECT_TRUE(drop->actions()[1]->isSeparator()) << "a caption \"-\" is a separator";
  drop->actions()[0]->trigger();
  EXPECT_EQ(opened, 1);
  // The menu bar sits outside the client widget, so the client widget keeps the form's client
  // size.
  EXPECT_EQ(WidgetOf(form_)->size(), QSize(form_->ClientWidth(), form_->ClientHeight()))
      << "the menu bar leaves the client area as it is";
  // A caption changed after Show reaches the existing action.
  open->SetCaption("&Save");
  EXPECT_EQ(bar->actions()[0]->menu()->actions()[0]->text(), QString("&Save"));
}

// An owner-drawn combo recording the platform's calls.
class TRecordingCombo : public TComboBox {
 public:
  explicit TRecordingCombo(TComponent* owner) : TComboBox(owner) {}
  std::vector<std::pair<int, TOwnerDrawState>> draws;
  std::vector<int> measures;
  // Records each row and state, then draws as the base combo does.
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override {
    draws.emplace_back(index, state);
    TComboBox::DrawItem(index, rect, state);
  }
  // Records the index and gives each row its own height of 30 + index, so the test can tell which
  // row Qt's view asked about.
  void MeasureItem(int index, int& height) override {
    measures.push_back(index);
    height = 30 + index;
  }
};

TEST_F(QtFormTest, OwnerDrawnComboRowsAreMeasuredAndDrawnByTheControl) {
  auto* combo = new TRecordingCombo(form_);
  combo->SetParent(form_);
  combo->SetBounds(32, 60, 145, 22);
  combo->SetStyle(csOwnerDrawVariable);
  combo->Items()->SetCommaText("English,German");
  combo->SetItemIndex(1);
  form_->Show();
  auto* box = qobject_cast<QComboBox*>(WidgetOf(combo));
  ASSERT_NE(box, nullptr);

  // grab() paints the closed combo off screen. That paint must go through DrawItem for the
  // selected row 1, with odComboBoxEdit in its state.
  box->grab();
  ASSERT_FALSE(combo->draws.empty()) << "the closed face is drawn by the control";
  EXPECT_EQ(combo->draws.back().first, 1);
  EXPECT_TRUE(combo->draws.back().second.Contains(odComboBoxEdit));

  combo->draws.clear();
  QAbstractItemView* view = box->view();
  // Qt's row heights come from MeasureItem: 30 for row 0 and 31 for row 1.
  EXPECT_EQ(view->sizeHintForRow(0), 30);
  EXPECT_EQ(view->sizeHintForRow(1), 31);
  EXPECT_NE(std::find(combo->measures.begin(), combo->measures.end(), 1), combo->measures.end());
  // Opening the popup and grabbing its viewport makes Qt paint the list rows, which must reach
  // DrawItem.
  box->showPopup();  // as the user opens the list
  QApplication::processEvents();
  view->viewport()->grab();
  box->hidePopup();
  std::vector<int> rows;
  for (auto& [index, state] : combo->draws) rows.push_back(index);
  EXPECT_NE(std::find(rows.begin(), rows.end(), 0), rows.end()) << "row 0 drawn";
  EXPECT_NE(std::find(rows.begin(), rows.end(), 1), rows.end()) << "row 1 drawn";

  int changes = 0;
  combo->OnChange = [&](TObject*) { ++changes; };
  // Emitting activated is what a user's pick does; it must set ItemIndex and raise OnChange once.
  emit box->activated(0);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(changes, 1) << "a user's selection raises OnChange";
}

// Presses and releases key in form's window as the user's keyboard would: on the focused widget
// when it is in the window, else on the window itself.
void PressKey(TCustomForm& form, Qt::Key key) {
  // The application's focus widget may belong to another window. In that case the key goes to the
  // form's window.
  QWidget* window = WidgetOf(&form);
  QWidget* target = QApplication::focusWidget();
  if (target == nullptr || (target != window && !window->isAncestorOf(target))) target = window;
  // Both events are sent synchronously with sendEvent, so the dialog has reacted before PressKey
  // returns.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
}

// The dialog offers No, OK, Cancel and Yes to All. Enter must answer mrOk, so OK is the default
// button; Escape must answer mrCancel.
TEST(QtModalTest, KeysAnswerTheDefaultAndCancelButtons) {
  struct Row {
    const char* rule;
    Qt::Key key;
    TModalResult result;
  } rows[] = {{"Enter presses the default button", Qt::Key_Return, mrOk},
              {"Escape presses the cancel button", Qt::Key_Escape, mrCancel}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    bool had_window = false;
    // The hook runs once the dialog is shown modally. had_window is recorded before the ASSERT, so
    // the later check still reports it if the ASSERT leaves the hook early.
    ScopedModalHook hook([&](TCustomForm& dlg) {
      had_window = dlg.Peer() != nullptr && WidgetOf(&dlg)->isVisible();
      ASSERT_NE(dlg.Peer(), nullptr);
      PressKey(dlg, row.key);
    });
    EXPECT_EQ(MessageDlg("Test message!", mtConfirmation, {mbNo, mbOK, mbCancel, mbYesToAll}, 0),
              row.result);
    EXPECT_TRUE(had_window) << "the hook sees the dialog shown in a real window";
  }
}

// The dialog's buttons are components found by name: "No" finds the button captioned "&No".
// Clicking its widget must end the modal loop with mrNo.
TEST(QtModalTest, ClickingAButtonWidgetEndsTheModalLoop) {
  ScopedModalHook hook([](TCustomForm& dlg) {
    auto* no = qobject_cast<QPushButton*>(WidgetOf(As<TControl>(dlg.FindComponent("No"))));
    ASSERT_NE(no, nullptr);
    EXPECT_EQ(no->text(), QString("&No"));
    no->click();
  });
  EXPECT_EQ(MessageDlg("m", mtConfirmation, mbYesNoCancel, 0), mrNo);
}

// The first form made by CreateForm becomes MainForm. Run handles the posted callbacks in order:
// it counts once, then closes the main form, which ends Run and marks the application terminated.
// Freeing the form clears MainForm again.
TEST(QtApplicationTest, RunHandlesEventsUntilTheMainFormCloses) {
  ASSERT_EQ(Application->MainForm(), nullptr);
  TCustomForm* form = Application->CreateForm(TForm::StaticClass());
  ASSERT_EQ(Application->MainForm(), form);
  int handled = 0;
  WindowSystem().Post([&] { ++handled; });
  WindowSystem().Post([form] { form->Close(); });
  Application->Run();
  EXPECT_EQ(handled, 1);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(form->Visible());
  TObject::Free(form);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// Release defers the freeing: the form count is unchanged until ProcessMessages runs the event
// loop, which frees the form.
TEST(QtReleaseTest, ReleaseWaitsForTheEventLoop) {
  auto* form = new TForm(Application);
  form->Show();
  int count = Screen->FormCount();
  form->Release();
  EXPECT_EQ(Screen->FormCount(), count);
  Application->ProcessMessages();
  EXPECT_EQ(Screen->FormCount(), count - 1);
}

// SaveToPng renders a form that has never been shown. The picture has the size of the client area.
TEST_F(QtFormTest, FormRendersToPng) {
  form_->SetColor(clWhite);
  auto* button = new TButton(form_);
  button->SetParent(form_);
  button->SetBounds(10, 10, 120, 30);
  button->SetCaption("Button");
  auto* label = new TLabel(form_);
  label->SetParent(form_);
  label->SetBounds(10, 60, 10, 10);
  label->Font()->SetHeight(-20);
  label->SetCaption("XXXX");
  std::string file = testing::TempDir() + "form_render.png";
  ASSERT_TRUE(form_->SaveToPng(file));
  QImage image(QString::fromStdString(file));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(form_->ClientWidth(), form_->ClientHeight()));
  // (300, 200) lies outside the button and the label, so it shows the form's colour.
  EXPECT_EQ(image.pixelColor(300, 200), QColor(Qt::white)) << "the form's colour";
  int dark = 0;
  // Counts dark pixels, with lightness below 100, within the label's bounds as they stand after
  // the caption is set.
  for (int x = label->Left(); x < label->Left() + label->Width(); ++x) {
    for (int y = label->Top(); y < label->Top() + label->Height(); ++y) {
      if (image.pixelColor(x, y).lightness() < 100) ++dark;
    }
  }
  EXPECT_GT(dark, 10) << "the label's text is drawn";
  std::remove(file.c_str());
}

// Labels changed while their window holds its repaints are drawn by the window's one repaint at
// the end: what the screen shows is their new text.
TEST_F(QtFormTest, LabelsChangedDuringAnUpdateShowTheirNewText) {
  form_->SetColor(clWhite);
  std::vector<TLabel*> labels;
  for (int i = 0; i < 3; ++i) {
    auto* label = new TLabel(form_);
    label->SetParent(form_);
    label->SetAutoSize(false);  // the labels keep their bounds: only a repaint shows a new text
    label->SetBounds(10, 10 + 30 * i, 150, 25);
    label->Font()->SetHeight(-16);
    label->SetCaption("Before " + std::to_string(i));
    labels.push_back(label);
  }
  form_->Show();
  Application->ProcessMessages();
  QWidget* client = WidgetOf(form_);
  // Grabs the frame from the screen and crops it to the client widget. Both sides are converted to
  // RGB32, so a difference in image format cannot fail the comparison.
  auto screen_shows = [client] {
    QWidget* frame = client->window();
    QPixmap shown = frame->screen()->grabWindow(frame->winId());
    QPoint at = client->mapTo(frame, QPoint(0, 0));
    return shown.copy(QRect(at, client->size())).toImage().convertToFormat(QImage::Format_RGB32);
  };
  ASSERT_EQ(screen_shows(), client->grab().toImage().convertToFormat(QImage::Format_RGB32))
      << "the screen shows what the window draws";

  // The two BeginUpdate calls nest, so only the second EndUpdate ends the update. A third
  // EndUpdate is ignored.
  form_->BeginUpdate();
  form_->BeginUpdate();
  for (int i = 0; i < 3; ++i) labels[i]->SetCaption("Nachher " + std::to_string(i));
  form_->EndUpdate();
  EXPECT_TRUE(form_->InUpdate()) << "pairs nest";
  form_->EndUpdate();
  EXPECT_FALSE(form_->InUpdate());
  form_->EndUpdate();  // one too many: nothing happens
  EXPECT_FALSE(form_->InUpdate());
  // Lets the window's single repaint run before the screen is compared.
  Application->ProcessMessages();
  EXPECT_EQ(screen_shows(), client->grab().toImage().convertToFormat(QImage::Format_RGB32))
      << "the new texts reached the screen";
}

// Screen's width is the primary monitor's. crHourGlass sets Qt's override cursor to the wait
// shape; crDefault removes the override entirely, so overrideCursor() returns null.
TEST(QtScreenTest, MonitorsComeFromTheScreens) {
  ASSERT_GE(Screen->MonitorCount(), 1);
  TMonitor* primary = Screen->PrimaryMonitor();
  EXPECT_TRUE(primary->Primary());
  EXPECT_EQ(Screen->Width(), primary->Width());
  EXPECT_GT(primary->Width(), 0);
  Screen->SetCursor(crHourGlass);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Screen->SetCursor(crDefault);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace plat
