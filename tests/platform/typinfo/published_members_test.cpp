/*
 * Tests finding published methods and fields by name and binding events to them. MethodAddress
 * looks a method up on an object or a class, a TMethod pairs that method with the object it runs
 * on, SetMethodProp stores the pair in an event property, and calling the event runs the method.
 * Fields declared with Publish are filled when a component owned by the form takes the field's
 * name. A last test shows that TComponent publishes Name and Tag and that a write to Name still
 * goes through the component's own naming rules.
 */
#include "platform/typinfo/published_members.h"

#include <gtest/gtest.h>

#include "platform/classes/component.h"
#include "platform/rtl/exception.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"
#include "tests/platform/typinfo/test_classes.h"

namespace plat::test {
namespace {

TEST(PublishedMethodsTest, FoundByNameIgnoringCaseWithInheritedOnes) {
  TTestDerived obj;
  // Lookup ignores case; Name() and MethodName return the spelling given to Method in the class
  // description.
  PMethodInfo click = MethodAddress(&obj, "buttonclick");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->Name(), "ButtonClick");
  EXPECT_EQ(MethodName(click), "ButtonClick");
  // Object lookup and class lookup return the same descriptor pointer, so descriptors can be
  // compared by identity.
  EXPECT_EQ(MethodAddress(TTestDerived::StaticClass(), "ButtonClick"), click);

  PMethodInfo inherited = MethodAddress(&obj, "BaseHandler");
  ASSERT_NE(inherited, nullptr);
  EXPECT_EQ(inherited, MethodAddress(TTestBase::StaticClass(), "BaseHandler"));
  // An inherited method keeps TTestBase as its declaring class even when it is found through a
  // derived object.
  EXPECT_EQ(inherited->DeclaringClass(), TTestBase::StaticClass());

  // Lookup walks only toward base classes, so the base does not see a method that a descendant
  // publishes.
  EXPECT_EQ(MethodAddress(TTestBase::StaticClass(), "ButtonClick"), nullptr);
  // A property name is not found as a method.
  EXPECT_EQ(MethodAddress(&obj, "Caption"), nullptr);
  // A null object, and a null descriptor in MethodName, give an empty result instead of raising.
  EXPECT_EQ(MethodAddress(static_cast<TObject*>(nullptr), "ButtonClick"), nullptr);
  EXPECT_EQ(MethodName(nullptr), "");
}

TEST(PublishedMethodsTest, EventBoundByNameCallsTheMethodOnItsObject) {
  TTestBase button;   // holds the event
  TTestDerived form;  // publishes the handler
  // Both the method and the object come from form, so the handler runs on form although the event
  // lives on button.
  const TMethod method{MethodAddress(&form, "ButtonClick"), &form};
  SetMethodProp(&button, "OnClick", method);

  ASSERT_TRUE(button.on_click.Assigned());
  EXPECT_EQ(GetMethodProp(&button, "OnClick"), method);
  EXPECT_EQ(MethodName(GetMethodProp(&button, "OnClick").Code), "ButtonClick");
  // Calling the event runs TTestDerived::ButtonClick, which records the sender it receives.
  button.on_click(&button);
  ASSERT_EQ(form.clicks.size(), 1u);
  EXPECT_EQ(form.clicks[0], &button);

  // An inherited method bound through a descendant's object.
  SetMethodProp(&button, "OnClick", TMethod{MethodAddress(&form, "basehandler"), &form});
  // BaseHandler appends to base_calls; clicks staying at one shows that this binding replaced the
  // earlier one.
  button.on_click(nullptr);
  EXPECT_EQ(form.base_calls.size(), 1u);
  EXPECT_EQ(form.clicks.size(), 1u);

  // Two parameters.
  SetMethodProp(&form, "OnChange", TMethod{MethodAddress(&form, "ValueChanged"), &form});
  // ValueChanged takes a TObject* and an int, matching TChangeEvent, and keeps only the int.
  form.on_change(&form, 42);
  EXPECT_EQ(form.changes, std::vector<int>{42});

  // An empty TMethod clears the event, and reading it back gives the empty pair again.
  SetMethodProp(&button, "OnClick", TMethod{});
  EXPECT_FALSE(button.on_click.Assigned());
  EXPECT_EQ(GetMethodProp(&button, "OnClick"), TMethod{});
}

TEST(PublishedMethodsTest, MismatchedMethodOrObjectIsRefused) {
  TTestDerived form;
  const TMethod click{MethodAddress(&form, "ButtonClick"), &form};
  SetMethodProp(&form, "OnClick", click);
  try {
    // OnClick is a TNotifyEvent with one parameter, while ValueChanged takes two, so their
    // signatures differ.
    SetMethodProp(&form, "OnClick", TMethod{MethodAddress(&form, "ValueChanged"), &form});
    FAIL() << "a method of another signature must be refused";
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Method ValueChanged does not match property OnClick");
  }
  // The reverse case: a one-parameter method offered to the two-parameter OnChange.
  EXPECT_THROW(SetMethodProp(&form, "OnChange", click), EPropertyError);
  TTestBase not_a_form;
  // The test expects the bound object to be an instance of the method's class: a TTestBase or a
  // null object raises EInvalidCast instead of EPropertyError.
  EXPECT_THROW(SetMethodProp(&form, "OnClick", TMethod{click.Code, &not_a_form}), EInvalidCast);
  EXPECT_THROW(SetMethodProp(&form, "OnClick", TMethod{click.Code, nullptr}), EInvalidCast);
  EXPECT_EQ(GetMethodProp(&form, "OnClick"), click);  // untouched by the refused writes

  // An event bound in code has no published identity.
  form.on_click = [](TObject*) {};
  EXPECT_EQ(GetMethodProp(&form, "OnClick"), TMethod{});
}

// A form-like component with published fields for the components it owns.
class TTestButton : public TComponent {
  QL_CLASS(TTestButton, TComponent)

 public:
  using TComponent::TComponent;
};
// Registered without a describe function, so it publishes only what TComponent publishes, as the
// property list test shows.
TClass TTestButton::StaticClass() {
  return DefineClass<TTestButton>("TTestButton");
}

class TTestForm : public TComponent {
  QL_CLASS(TTestForm, TComponent)

 public:
  using TComponent::TComponent;
  // The declared pointer type fixes which class of component may be stored in this field.
  TTestButton* button1 = nullptr;
  TComponent* helper = nullptr;
};
void DescribeTestForm(TTypeBuilder& b) {
  // The published names are matched against component names without regard to case.
  Publish<TTestForm>(b).Field("Button1", &TTestForm::button1).Field("Helper", &TTestForm::helper);
}
TClass TTestForm::StaticClass() {
  return DefineClass<TTestForm>("TTestForm", &DescribeTestForm);
}

TEST(PublishedFieldsTest, ComponentsFillTheOwnersFieldsByName) {
  Owned<TTestForm> form(new TTestForm(nullptr));
  // Field lookup also ignores case.
  PFieldInfo field = FieldAddress(form.get(), "BUTTON1");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->FieldClass(), TTestButton::StaticClass());
  EXPECT_EQ(FieldAddress(form.get(), "Button2"), nullptr);

  auto* button = new TTestButton(form.get());
  // Naming the component after the field, in any case, stores it in the owner's matching field.
  button->SetName("button1");
  EXPECT_EQ(form->button1, button);
  EXPECT_EQ(field->Get(form.get()), button);

  // Renaming clears the old field and fills the new one (any component fits a TComponent field).
  button->SetName("Helper");
  // The old field is cleared before the new one is filled, so the button is never held in two
  // fields.
  EXPECT_EQ(form->button1, nullptr);
  EXPECT_EQ(form->helper, button);

  // A component of another class than the field's is not stored.
  auto* plain = new TComponent(form.get());
  // The name matches Button1, but a plain TComponent is not a TTestButton, so the field stays
  // empty.
  plain->SetName("Button1");
  EXPECT_EQ(form->button1, nullptr);
  // SetPublishedField returns false instead of raising when the class does not fit, the field name
  // is unknown, or the instance is null.
  EXPECT_FALSE(SetPublishedField(form.get(), "Button1", plain));
  EXPECT_FALSE(SetPublishedField(form.get(), "Nothing", button));
  EXPECT_FALSE(SetPublishedField(nullptr, "Button1", button));

  // Freeing the component clears the field.
  TObject::Free(button);
  EXPECT_EQ(form->helper, nullptr);
}

TEST(ComponentPropertiesTest, NameAndTagArePublished) {
  Owned<TComponent> owner(new TComponent(nullptr));
  auto* child = new TTestButton(owner.get());
  std::vector<std::string> names;
  // Only Name and Tag appear, in that order, because TTestButton adds no properties.
  for (PPropInfo prop : GetPropList(child)) names.push_back(prop->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag"}));

  // Property lookup ignores case, and Tag has the declared default 0.
  PPropInfo tag = GetPropInfo(child, "tag");
  EXPECT_EQ(tag->Kind(), tkInteger);
  EXPECT_TRUE(tag->HasDefault());
  EXPECT_EQ(tag->Default(), 0);
  SetOrdProp(child, tag, -12);
  EXPECT_EQ(child->Tag(), -12);
  EXPECT_EQ(GetOrdProp(child, tag), -12);

  SetStrProp(child, "Name", "OkButton");
  EXPECT_EQ(child->Name(), "OkButton");
  // The owner's FindComponent finds the renamed child, also without regard to case.
  EXPECT_EQ(owner->FindComponent("okbutton"), child);
  // The component's own rules still apply through the property.
  EXPECT_THROW(SetStrProp(child, "Name", "1st"), EComponentError);
  // The name beginning with a digit was refused, so the earlier name is still in place.
  EXPECT_EQ(GetStrProp(child, "Name"), "OkButton");
}

}  // namespace
}  // namespace plat::test
