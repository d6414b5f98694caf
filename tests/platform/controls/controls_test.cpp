// The parent relation, parent fonts, action links and keyboard order of controls.
#include <gtest/gtest.h>

#include "platform/controls/actions.h"
#include "platform/controls/form.h"
#include "platform/controls/menus.h"
#include "platform/controls/std_controls.h"

namespace plat {
namespace {

class ControlsTest : public ::testing::Test {
 protected:
  // Each test gets a fresh form with a known font, Tahoma at height -11, which the parent-font
  // checks compare against.
  void SetUp() override {
    form_.reset(new TForm(nullptr));
    form_->Font()->SetName("Tahoma");
    form_->Font()->SetHeight(-11);
  }
  Owned<TForm> form_;
};

TEST_F(ControlsTest, ParentFontFollowsTheParentUntilTheControlsOwnFontChanges) {
  // Controls are created with the form as owner and never deleted by the tests.
  auto* panel = new TWinControl(form_.get());
  panel->SetParent(form_.get());
  auto* button = new TButton(form_.get());
  button->SetParent(panel);
  EXPECT_TRUE(button->ParentFont());
  EXPECT_EQ(button->Font()->Name(), "Tahoma") << "taken when the parent is set";

  form_->Font()->SetName("Arial");
  EXPECT_EQ(panel->Font()->Name(), "Arial");
  EXPECT_EQ(button->Font()->Name(), "Arial") << "passed down through the tree";

  // Changing only the height counts as the button's own font change.
  button->Font()->SetHeight(-20);
  EXPECT_FALSE(button->ParentFont()) << "a font change of its own ends following";
  form_->Font()->SetName("Verdana");
  EXPECT_EQ(button->Font()->Name(), "Arial");
  EXPECT_EQ(panel->Font()->Name(), "Verdana");

  // Following the parent again takes its whole font, name and height, dropping the -20.
  button->SetParentFont(true);
  EXPECT_EQ(button->Font()->Name(), "Verdana");
  EXPECT_EQ(button->Font()->Height(), -11);
  EXPECT_TRUE(button->ParentFont());
}

TEST_F(ControlsTest, ParentColorAndShowHint) {
  auto* label = new TLabel(form_.get());
  label->SetParent(form_.get());
  form_->SetColor(clWindow);
  EXPECT_EQ(label->Color(), clWindow);
  form_->SetShowHint(true);
  EXPECT_TRUE(label->ShowHint());
  // A color of its own ends ParentColor, as with the font.
  label->SetColor(clRed);
  EXPECT_FALSE(label->ParentColor());
  form_->SetColor(clBtnFace);
  EXPECT_EQ(label->Color(), clRed);
}

TEST_F(ControlsTest, ActionsGiveCaptionAndHintAndFollowChanges) {
  auto* action = new TAction(form_.get());
  action->SetCaption("&Open");
  action->SetHint("Open a file");
  auto* button = new TButton(form_.get());
  button->SetParent(form_.get());
  button->SetCaption("old");
  auto* menu = new TMainMenu(form_.get());
  auto* item = new TMenuItem(form_.get());
  menu->Items()->Add(item);

  // Linking the action replaces the button's "old" caption with the action's.
  button->SetAction(action);
  item->SetAction(action);
  EXPECT_EQ(button->Caption(), "&Open");
  EXPECT_EQ(button->Hint(), "Open a file");
  EXPECT_EQ(item->Caption(), "&Open");

  action->SetCaption("&Save");
  action->SetEnabled(false);
  EXPECT_EQ(button->Caption(), "&Save");
  EXPECT_FALSE(button->Enabled());
  EXPECT_EQ(item->Caption(), "&Save");
  EXPECT_FALSE(item->Enabled());

  int executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  button->Click();
  item->Click();
  EXPECT_EQ(executed, 2) << "a click without OnClick executes the action";
  int clicked = 0;
  button->OnClick = [&](TObject*) { ++clicked; };
  button->Click();
  EXPECT_EQ(executed, 2);
  EXPECT_EQ(clicked, 1);

  // Freeing the action clears the link in both the button and the menu item, after which the
  // caption can be set freely.
  TObject::Free(action);
  EXPECT_EQ(button->Action(), nullptr);
  EXPECT_EQ(item->Action(), nullptr);
  button->SetCaption("free again");
  EXPECT_EQ(button->Caption(), "free again");
}

TEST_F(ControlsTest, MenuItemsAndSeparators) {
  auto* menu = new TMainMenu(form_.get());
  auto* file = new TMenuItem(form_.get());
  auto* line = new TMenuItem(form_.get());
  line->SetCaption("-");
  menu->Items()->Add(file);
  file->Add(line);
  EXPECT_TRUE(line->IsLine());
  EXPECT_FALSE(file->IsLine());
  EXPECT_EQ(line->GetParentMenu(), menu);
  EXPECT_EQ(line->GetParentComponent(), file);
  EXPECT_EQ(file->GetParentComponent(), menu);
  // The line already has a parent item, so adding it again is refused.
  EXPECT_THROW(file->Add(line), EMenuError);
}

TEST_F(ControlsTest, ParentRelationForTheFormReaderAndWriter) {
  auto* a = new TButton(form_.get());
  a->SetName("A");
  auto* b = new TButton(form_.get());
  b->SetName("B");
  auto* list = new TActionList(form_.get());
  list->SetName("Actions");
  // B gets its parent before A, and GetChildren lists them in that order, then the action list.
  b->SetParentComponent(form_.get());
  a->SetParentComponent(form_.get());
  EXPECT_EQ(a->GetParentComponent(), form_.get());
  EXPECT_TRUE(a->HasParent());
  std::vector<std::string> children;
  form_->GetChildren([&](TComponent* c) { children.push_back(c->Name()); }, form_.get());
  EXPECT_EQ(children, (std::vector<std::string>{"B", "A", "Actions"}));

  // Moving A to tab order 0 pushes B to 1.
  a->SetTabOrder(0);
  EXPECT_EQ(a->TabOrder(), 0);
  EXPECT_EQ(b->TabOrder(), 1);
  // A form cannot be made its own parent.
  EXPECT_THROW(form_->SetParent(form_.get()), EInvalidOperation);

  TObject::Free(a);
  EXPECT_EQ(form_->ControlCount(), 1) << "a freed control leaves its parent";
}

}  // namespace
}  // namespace plat
