// Forms: modal showing through the hook, closing, deferred release, and reading and writing a
// form with its controls through the component streams.
#include <gtest/gtest.h>

#include <string>

#include "platform/classes/streams.h"
#include "platform/controls/application.h"
#include "platform/controls/image.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/screen.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/icon.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_resource.h"
#include "platform/streaming/form_text.h"
#include "platform/typinfo/publish.h"
#include "tests/support/scoped_modal_hook.h"

namespace plat {

using plat::test::ScopedModalHook;
namespace {

TEST(FormTest, ShowModalReturnsTheResultTheHookGives) {
  // Owned frees the form at the end of the test; the button is owned by the form and goes with it.
  Owned<TForm> form(new TForm(nullptr));
  auto* ok = new TButton(form.get());
  ok->SetParent(form.get());
  // Clicking a button that has a modal result passes that result to its form, which ends
  // ShowModal.
  ok->SetModalResult(mrOk);
  int shown = 0;
  {
    // The hook runs while the form is shown, modal and active, and acts for the user.
    ScopedModalHook hook([&](TCustomForm& f) {
      ++shown;
      EXPECT_TRUE(f.Visible());
      EXPECT_TRUE(f.Modal());
      EXPECT_EQ(Screen->ActiveForm(), &f);
      ok->Click();
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
  }
  EXPECT_EQ(shown, 1);
  // ShowModal hides the form and clears Modal before it returns.
  EXPECT_FALSE(form->Visible()) << "hidden after the modal loop";
  EXPECT_FALSE(form->Modal());

  // The same form shown a second time: Close inside the modal run gives mrCancel because no button
  // set a result.
  ScopedModalHook close_hook([](TCustomForm& f) { f.Close(); });
  EXPECT_EQ(form->ShowModal(), mrCancel) << "closing a modal form gives mrCancel";
}

TEST(FormTest, CloseQueryAndCloseActions) {
  Owned<TForm> form(new TForm(nullptr));
  // The form is shown first so that each Close below has a visible form it could hide.
  form->Show();
  bool allow = false;
  // OnCloseQuery runs first; can_close false stops Close before OnClose is asked.
  form->OnCloseQuery = [&](TObject*, bool& can_close) { can_close = allow; };
  form->Close();
  EXPECT_TRUE(form->Visible()) << "OnCloseQuery refused";
  allow = true;
  // allow is now true, so the query passes and OnClose decides; caNone cancels the close.
  form->OnClose = [](TObject*, TCloseAction& action) { action = caNone; };
  form->Close();
  EXPECT_TRUE(form->Visible()) << "caNone keeps the form open";
  form->OnClose = nullptr;
  // With no handlers, Close simply hides the form.
  form->Close();
  EXPECT_FALSE(form->Visible());
}

TEST(FormTest, ReleaseFreesTheFormOnlyOnceBackInTheMessageLoop) {
  // Owned by Application and counted among Screen's forms; the deferred release frees it, not the
  // test.
  auto* form = new TForm(Application);
  int count = Screen->FormCount();
  auto* button = new TButton(form);
  button->SetParent(form);
  bool released_inside = false;
  // Release inside the form's own button handler must not free the form yet, because that handler
  // is still running on the button.
  button->OnClick = [&](TObject*) {
    form->Release();
    released_inside = true;
    // The form and this button are still alive while the handler runs.
    EXPECT_EQ(button->Parent(), form);
  };
  button->Click();
  ASSERT_TRUE(released_inside);
  EXPECT_EQ(Screen->FormCount(), count) << "not freed yet";
  EXPECT_EQ(Application->PendingReleaseCount(), 1);
  // ProcessMessages runs the pending releases, freeing the form and its button with it.
  Application->ProcessMessages();
  EXPECT_EQ(Screen->FormCount(), count - 1);
  EXPECT_EQ(Application->PendingReleaseCount(), 0);
}

TEST(FormTest, ReleasedFormFreedMeanwhileIsNotFreedTwice) {
  auto* form = new TForm(Application);
  form->Release();
  // Freeing the form directly takes it out of the release queue, so the ProcessMessages below has
  // nothing left to free twice.
  TObject::Free(form);
  EXPECT_EQ(Application->PendingReleaseCount(), 0);
  Application->ProcessMessages();
}

TEST(FormTest, ClientAreaAndNonClientInsets) {
  Owned<TForm> form(new TForm(nullptr));
  // A sizeable form's frame takes 696 − 688 = 8 across and 480 − 446 = 34 down.
  form->SetBounds(192, 114, 696, 480);
  EXPECT_EQ(form->ClientWidth(), 688);
  EXPECT_EQ(form->ClientHeight(), 446);
  // bsDialog has smaller insets, 293 − 287 = 6 and 125 − 97 = 28, so setting the client size grows
  // the outer size by those amounts.
  form->SetBorderStyle(bsDialog);
  form->SetClientWidth(287);
  form->SetClientHeight(97);
  EXPECT_EQ(form->Width(), 293);
  EXPECT_EQ(form->Height(), 125);
}

TEST(FormTest, PositionCentresOnFirstShow) {
  Owned<TForm> form(new TForm(nullptr));
  form->SetBounds(5, 5, 400, 300);
  // poScreenCenter takes effect at Show: (1280 − 400) / 2 = 440 and (1024 − 300) / 2 = 362,
  // replacing the 5, 5 position.
  form->SetPosition(poScreenCenter);
  form->Show();
  EXPECT_EQ(form->BoundsRect(), Bounds((1280 - 400) / 2, (1024 - 300) / 2, 400, 300));
  Owned<TForm> designed(new TForm(nullptr));
  designed->SetBounds(5, 6, 400, 300);
  // poDesigned keeps the bounds exactly as set.
  designed->SetPosition(poDesigned);
  designed->Show();
  EXPECT_EQ(designed->BoundsRect(), Bounds(5, 6, 400, 300));
}

// A form in the text form syntax; ObjectTextToBinary turns it into the binary stream that
// ReadComponent reads. The children are listed in the order Button1, Label1, ListBox1, ComboBox1.
constexpr const char* kFormText = R"(object Form1: TForm
  Left = 192
  Top = 114
  Width = 696
  Height = 480
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Button1: TButton
    Left = 256
    Top = 88
    Width = 169
    Height = 25
    Caption = 'Test with resource'
    TabOrder = 0
  end
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 40
    Height = 13
    Caption = 'Hello'
  end
  object ListBox1: TListBox
    Left = 8
    Top = 200
    Width = 121
    Height = 97
    ItemHeight = 13
    Items.Strings = (
      'one'
      'two')
    TabOrder = 1
  end
  object ComboBox1: TComboBox
    Left = 32
    Top = 60
    Width = 145
    Height = 22
    Style = csOwnerDrawVariable
    ItemHeight = 16
    TabOrder = 2
  end
end
)";

TEST(FormTest, ReadAndWriteAFormWithItsControls) {
  std::string binary = ObjectTextToBinary(kFormText);
  TMemoryStream in;
  in.WriteBuffer(binary.data(), static_cast<int64_t>(binary.size()));
  // Rewinds the stream so ReadComponent starts at its first byte.
  in.SetPosition(0);
  Owned<TForm> form(new TForm(nullptr));
  // Reads into a form that already exists: the root's properties go to that form, and each nested
  // object becomes a child that the form owns and parents.
  ReadComponent(in, form.get());

  EXPECT_EQ(form->BoundsRect(), Bounds(192, 114, 696, 480));
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(form->Color(), clBtnFace);
  EXPECT_EQ(form->Font()->Name(), "Tahoma");
  EXPECT_EQ(form->TextHeight(), 13);
  auto* button = As<TButton>(form->FindComponent("Button1"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Parent(), form.get());
  EXPECT_EQ(button->BoundsRect(), Bounds(256, 88, 169, 25));
  // The text sets no ParentFont, so the default of true holds and the button takes Tahoma from the
  // form.
  EXPECT_TRUE(button->ParentFont());
  EXPECT_EQ(button->Font()->Name(), "Tahoma") << "the parent's font";
  auto* list = As<TListBox>(form->FindComponent("ListBox1"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Items()->CommaText(), "one,two");
  EXPECT_EQ(list->TabOrder(), 1);
  auto* combo = As<TComboBox>(form->FindComponent("ComboBox1"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Style(), csOwnerDrawVariable);
  EXPECT_EQ(combo->ItemHeight(), 16);
  EXPECT_EQ(combo->TabOrder(), 2);
  auto* label = As<TLabel>(form->FindComponent("Label1"));
  ASSERT_NE(label, nullptr);
  // The text gives Label1 a width of 40, but AutoSize, applied after loading, sets it to 5
  // characters of 5 pixels.
  EXPECT_EQ(label->Width(), 5 * 5) << "AutoSize applied once loaded";

  TMemoryStream out;
  // Writing keeps only values that differ from the defaults, so ParentFont is absent, and the
  // children keep the order they were read in.
  WriteComponent(out, form.get());
  std::string text = ObjectBinaryToText(
      std::string_view(static_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size())));
  EXPECT_NE(text.find("Font.Name = 'Tahoma'"), std::string::npos) << text;
  EXPECT_NE(text.find("Color = clBtnFace"), std::string::npos) << text;
  EXPECT_NE(text.find("Caption = 'Test with resource'"), std::string::npos) << text;
  EXPECT_NE(text.find("TabOrder = 2"), std::string::npos) << text;
  EXPECT_EQ(text.find("ParentFont"), std::string::npos) << "defaults are not written\n" << text;
  EXPECT_LT(text.find("object Button1"), text.find("object ComboBox1")) << text;
}

TEST(FormTest, PicturesTravelThroughTheComponentStream) {
  Owned<TForm> form(new TForm(nullptr));
  // Three images: a 32-bit bitmap, a system icon and one with no picture, each named so
  // FindComponent can find it in the copy.
  auto* photo = new TImage(form.get());
  photo->SetName("Photo");
  photo->SetParent(form.get());
  TBitmap* bmp = photo->Picture()->Bitmap();
  bmp->SetPixelFormat(pf32bit);
  bmp->SetSize(19, 12);
  bmp->SetPixel(3, 4, 0xFF3222C8u);
  auto* icon = new TImage(form.get());
  icon->SetName("Icon");
  icon->SetParent(form.get());
  icon->Picture()->Icon()->LoadSystemIcon(IDI_ASTERISK);
  auto* empty = new TImage(form.get());
  empty->SetName("Empty");
  empty->SetParent(form.get());

  TMemoryStream stream;
  WriteComponent(stream, form.get());
  std::string text = ObjectBinaryToText(std::string_view(static_cast<const char*>(stream.Memory()),
                                                         static_cast<size_t>(stream.Size())));
  // Pictures are written as a binary Picture.Data property.
  EXPECT_NE(text.find("Picture.Data"), std::string::npos) << text;
  // The same stream is rewound and read into a new form.
  stream.SetPosition(0);
  Owned<TForm> copy(new TForm(nullptr));
  ReadComponent(stream, copy.get());

  auto* photo2 = As<TImage>(copy->FindComponent("Photo"));
  ASSERT_NE(photo2, nullptr);
  auto* bmp2 = As<TBitmap>(photo2->Picture()->Graphic());
  ASSERT_NE(bmp2, nullptr);
  EXPECT_EQ(bmp2->Width(), 19);
  EXPECT_EQ(bmp2->Pixel(3, 4), 0xFF3222C8u);
  auto* icon2 = As<TIcon>(As<TImage>(copy->FindComponent("Icon"))->Picture()->Graphic());
  ASSERT_NE(icon2, nullptr);
  // One pixel from the middle of the icon is compared with the same pixel of the source icon.
  EXPECT_EQ(icon2->Image().Pixel(16, 16), icon->Picture()->Icon()->Image().Pixel(16, 16));
  EXPECT_EQ(As<TImage>(copy->FindComponent("Empty"))->Picture()->Graphic(), nullptr)
      << "an empty picture writes no data";
}

// A program's form class: its components are published fields, its handlers published methods.
class TTestForm1 : public TForm {
  QL_CLASS(TTestForm1, TForm)

 public:
  explicit TTestForm1(TComponent* owner) : TForm(owner) {}
  // Given the same name as the component in the resource, so reading the resource stores the new
  // button here.
  TButton* Button1 = nullptr;
  int clicks = 0;
  // Published as "Button1Click", the name that the resource's OnClick line gives.
  void Button1Click(TObject*) { ++clicks; }
};

// The reader finds the field Button1 and the handler Button1Click by name through this
// description.
void DescribeTestForm1(TTypeBuilder& b) {
  Publish<TTestForm1>(b)
      .Field("Button1", &TTestForm1::Button1)
      .Method("Button1Click", &TTestForm1::Button1Click);
}

// Defines the class with its name and its describe function; CreateForm is passed the class to
// build and fill.
TClass TTestForm1::StaticClass() {
  return DefineClass<TTestForm1>("TTestForm1", &DescribeTestForm1);
}

class TTestFormWithoutResource : public TForm {
  QL_CLASS(TTestFormWithoutResource, TForm)

 public:
  explicit TTestFormWithoutResource(TComponent* owner) : TForm(owner) {}
};

// Defined with no describe function and given no form resource, for the missing-resource case.
TClass TTestFormWithoutResource::StaticClass() {
  return DefineClass<TTestFormWithoutResource>("TTestFormWithoutResource");
}

TEST(FormTest, CreateFormReadsTheFormResourceOfItsClass) {
  // Resources are found by class name, so the key must equal "TTestForm1".
  RegisterFormResource("TTestForm1", ObjectTextToBinary(R"(object TestForm1: TTestForm1
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = 'Resource form'
  object Button1: TButton
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Go'
    TabOrder = 0
    OnClick = Button1Click
  end
end
)"));
  // CreateForm builds the class and reads that class's registered resource into it.
  Owned<TCustomForm> form(CreateForm(TTestForm1::StaticClass(), nullptr));
  auto* f = As<TTestForm1>(form.get());
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Caption(), "Resource form");
  ASSERT_NE(f->Button1, nullptr) << "the published field holds the read component";
  EXPECT_EQ(f->Button1->Parent(), f);
  f->Button1->Click();
  EXPECT_EQ(f->clicks, 1) << "OnClick bound to the published method by name";

  try {
    // This class has no resource, so CreateForm raises EResNotFound with the class name in its
    // message.
    CreateForm(TTestFormWithoutResource::StaticClass(), nullptr);
    ADD_FAILURE() << "no error";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TTestFormWithoutResource not found");
  }
  // A plain TForm reads no resource, so it starts with no components.
  Owned<TCustomForm> plain(CreateForm(TForm::StaticClass(), nullptr));
  EXPECT_EQ(plain->ComponentCount(), 0) << "the platform's own form class reads no resource";
}

}  // namespace
}  // namespace plat
