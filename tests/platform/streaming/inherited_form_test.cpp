// Forms built level by level from the form resources of their class and its ancestors, and
// descendants written against their ancestor.
#include <gtest/gtest.h>

#include "component_fixtures.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_reading.h"
#include "platform/streaming/form_resource.h"
#include "platform/streaming/form_text.h"
#include "platform/typinfo/prop_values.h"
#include "platform/typinfo/published_members.h"
#include "stream_bytes.h"
#include "test_forms.h"

namespace plat::streaming_test {
namespace {

using plat::testing::Hex;

class InheritedFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestStreamingClasses();
    RegisterFormResource("TTestForm", ObjectTextToBinary(kAncestorForm));
    RegisterFormResource("TTestDescForm", ObjectTextToBinary(kDescendantForm));
    Log().clear();
  }

  template <class T>
  static Owned<T> Create() {
    return Owned<T>(CastTo<T>(CreateComponentFromResources(T::StaticClass(), nullptr)));
  }
  static std::string Descendent(TComponent* root, TComponent* ancestor) {
    TStringStream stream;
    WriteDescendent(stream, root, ancestor);
    return stream.DataString();
  }
};

TEST_F(InheritedFormTest, DescendantLevelOverridesAncestorLevelAndAddsComponents) {
  Owned<TTestDescForm> form = Create<TTestDescForm>();
  ASSERT_EQ(form->ComponentCount(), 3);
  EXPECT_EQ(form->Text(), "Derived");
  EXPECT_EQ(form->count, 1);      // from the ancestor level only
  EXPECT_EQ(form->data, "\x0C");  // the descendant's defined property replaces it
  TTestComp* c1 = form->Comp1;
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->Text(), "C1 changed");  // found by name, not created again
  EXPECT_EQ(c1->count, 7);
  c1->on_click(c1);
  EXPECT_EQ(form->clicked, form.get());  // OtherClick replaced HandleClick
  EXPECT_EQ(form->Comp2->Text(), "C2");
  EXPECT_EQ(form->Comp2->Link(), c1);
  ASSERT_NE(form->Comp3, nullptr);
  EXPECT_EQ(form->Comp3->Link(), form->Comp2);
  // Each component loaded once, after both levels, root first.
  const std::vector<std::string> loaded(Log().begin() + (Log().size() - 4), Log().end());
  EXPECT_EQ(loaded, (std::vector<std::string>{"Loaded:Form1", "Loaded:Comp1", "Loaded:Comp2->Comp1",
                                              "Loaded:Comp3->Comp2"}));
  EXPECT_EQ(Log().size(), 10u);  // six Text setters, three per level, ran before them
}

TEST_F(InheritedFormTest, DescendantIsWrittenWithOnlyWhatDiffersFromItsAncestor) {
  Owned<TTestDescForm> form = Create<TTestDescForm>();
  Owned<TTestForm> ancestor = Create<TTestForm>();
  EXPECT_EQ(ObjectBinaryToText(Descendent(form.get(), ancestor.get())), kDescendantForm);

  // The defined property consults the ancestor: equal data is not stored.
  form->data = ancestor->data;
  const std::string text = ObjectBinaryToText(Descendent(form.get(), ancestor.get()));
  EXPECT_EQ(text.find("\n  Data"), std::string::npos) << text;
  // Changing a value back to the ancestor's leaves the inherited component out entirely.
  form->Comp1->SetText("C1");
  form->Comp1->on_click = ancestor->Comp1->on_click;  // bound to the ancestor root: not the same
  const std::string text2 = ObjectBinaryToText(Descendent(form.get(), ancestor.get()));
  EXPECT_NE(text2.find("inherited Comp1"), std::string::npos) << text2;
  form->Comp1->on_click.Clear();
  SetMethodProp(form->Comp1, "OnClick",
                TMethod{MethodAddress(form.get(), "HandleClick"), form.get()});
  const std::string text3 = ObjectBinaryToText(Descendent(form.get(), ancestor.get()));
  EXPECT_EQ(text3.find("Comp1"), std::string::npos) << text3;
}

TEST_F(InheritedFormTest, ChangedChildOrderIsStoredAndRestored) {
  Owned<TTestDescForm> form = Create<TTestDescForm>();
  Owned<TTestForm> ancestor = Create<TTestForm>();
  form->Comp3->SetComponentIndex(0);
  const std::string binary = Descendent(form.get(), ancestor.get());
  EXPECT_NE(ObjectBinaryToText(binary).find("object Comp3: TTestComp [0]"), std::string::npos);

  RegisterFormResource("TTestDescForm", binary);
  Owned<TTestDescForm> again = Create<TTestDescForm>();
  ASSERT_EQ(again->ComponentCount(), 3);
  EXPECT_EQ(again->Components(0)->Name(), "Comp3");
  EXPECT_EQ(again->Components(1)->Name(), "Comp1");
  EXPECT_EQ(again->Components(2)->Name(), "Comp2");
}

TEST_F(InheritedFormTest, ClassWithoutResourcesIsReported) {
  try {
    CreateComponentFromResources(TTestComp::StaticClass(), nullptr);
    FAIL() << "no resource exists for TTestComp";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TTestComp not found");
  }
}

TEST_F(InheritedFormTest, FailingDescendantLevelFreesItsComponentsAndClearsLoading) {
  RegisterFormResource("TTestDescForm", ObjectTextToBinary(R"(inherited Form1: TTestDescForm
  object Comp3: TTestComp
  end
  inherited Comp9: TTestComp
  end
end
)"));
  TTestDescForm form(nullptr);
  try {
    InitInheritedComponent(&form, TComponent::StaticClass());
    FAIL() << "Comp9 is not in the ancestor";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Ancestor for 'Comp9' not found");
  }
  // The ancestor level's components stay (the form frees them); the failed level's Comp3 is gone.
  ASSERT_EQ(form.ComponentCount(), 2);
  EXPECT_EQ(form.Comp3, nullptr);
  for (TComponent* c : {static_cast<TComponent*>(&form), form.Components(0), form.Components(1)}) {
    EXPECT_FALSE(c->ComponentState().Contains(csLoading)) << c->Name();
    EXPECT_FALSE(c->ComponentState().Contains(csReading)) << c->Name();
  }
}

}  // namespace
}  // namespace plat::streaming_test
