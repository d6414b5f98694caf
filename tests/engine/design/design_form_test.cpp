// A window read for design: every component is in the designer before its settings are read, the
// language component takes its design-time paths, and the designer's renames and removals keep the
// translations in step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/design/designer_renames.h"
#include "platform/controls/design_form.h"
#include "platform/controls/std_controls.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using Strings = std::vector<std::string>;

constexpr std::string_view kForm = R"(object Form1: TForm1
  Caption = 'Form1'
  Font.Name = 'Tahoma'
  object Button1: TButton
    Caption = 'OK'
    OnClick = Button1Click
  end
  object Label1: TLabel
    Caption = 'Name'
  end
  object qlLang1: TqlLang
    NumOfLanguages = 2
    LangDelim = 1
    LangNames.Strings = (
      'English'
      'German')
    Language = 'English'
    StringsTypes.Strings = (
      'TSTRINGLIST')
  end
end
)";

class DesignFormTest : public EngineTest {
 protected:
  void SetUp() override {
    plat::TStringStream stream(plat::ObjectTextToBinary(kForm));
    form.reset(plat::ReadDesignForm(stream));
    lang = plat::As<TqlLang>(form->FindComponent("qlLang1"));
    ASSERT_NE(lang, nullptr);
  }

  plat::Owned<plat::TDesignForm> form;
  TqlLang* lang = nullptr;
};

TEST_F(DesignFormTest, EveryComponentIsDesignedAndTheFormKeepsItsStoredClass) {
  EXPECT_EQ(form->ClassName(), "TForm1");
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_TRUE(form->Is<plat::TForm>());
  EXPECT_TRUE(form->ComponentState().Contains(plat::csDesigning));
  for (int i = 0; i < form->ComponentCount(); ++i) {
    SCOPED_TRACE(form->Components(i)->Name());
    EXPECT_TRUE(form->Components(i)->ComponentState().Contains(plat::csDesigning));
    EXPECT_FALSE(form->Components(i)->ComponentState().Contains(plat::csLoading));
  }
  // An event without code behind it stays unassigned in the designer.
  auto* button = plat::As<plat::TButton>(form->FindComponent("Button1"));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->OnClick.Assigned());
  // The designer pads the columns of the by-identifier lists.
  EXPECT_TRUE(Bars(lang->DlgsCaptions()->Strings(0)).ends_with("||"));
}

TEST_F(DesignFormTest, ReadingForRunningStillRefusesMissingMethods) {
  plat::TStringStream stream(plat::ObjectTextToBinary(kForm));
  plat::Owned<plat::TForm> plain(new plat::TForm(nullptr));
  EXPECT_THROW(plat::ReadComponent(stream, plain.get()), plat::Exception);
}

TEST_F(DesignFormTest, CaptureRenameAndRemovalInTheDesigner) {
  FollowRenamesInDesigner(form.get());
  lang->CaptureLanguage();
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TForm1|Form1||", "Button1|OK||", "Label1|Name||"}));

  // A rename moves the entries before the new name takes effect.
  form->FindComponent("Label1")->SetName("NameLabel");
  EXPECT_EQ(Lines(lang->Captions()),
            (Strings{"TForm1|Form1||", "Button1|OK||", "NameLabel|Name||"}));
  form->SetName("MainForm");
  EXPECT_EQ(form->ClassName(), "TMainForm");
  EXPECT_EQ(Bars(lang->Captions()->Strings(0)), "TMainForm|Form1||");
  EXPECT_EQ(Bars(lang->Fonts()->Strings(0)), "TMainForm|Tahoma||");

  // A removal deletes the component's entries.
  plat::TObject::Free(form->FindComponent("Button1"));
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"TMainForm|Form1||", "NameLabel|Name||"}));
}

TEST_F(DesignFormTest, BadStreamsAreRefusedCleanly) {
  plat::TStringStream empty{std::string_view()};
  EXPECT_THROW(plat::ReadDesignForm(empty), plat::Exception);
  plat::TStringStream unknown(
      plat::ObjectTextToBinary("object Form1: TForm1\n"
                               "  object X1: TNoSuchClass\n"
                               "  end\n"
                               "end\n"));
  EXPECT_THROW(plat::ReadDesignForm(unknown), plat::Exception);
}

}  // namespace
}  // namespace ql::engine_test
