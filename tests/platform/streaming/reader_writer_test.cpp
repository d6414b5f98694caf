// Reading a component tree from a stream and writing it back: every value kind, references,
// events, nested objects, lists, collections and defined properties, the loading protocol, and the
// copy of a component.
#include <gtest/gtest.h>

#include "component_fixtures.h"
#include "platform/classes/streams.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/component_lookup.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "platform/streaming/reader.h"
#include "platform/streaming/writer.h"
#include "stream_bytes.h"
#include "test_forms.h"

namespace plat::streaming_test {
namespace {

using plat::testing::Hex;

// Helpers that read a binary stream into a new root and write a root back to bytes.
class ReaderWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestStreamingClasses();
    // Log is shared between tests, so it is cleared first. Each test then sees only the setter and
    // Loaded entries of its own read.
    Log().clear();
  }

  // Reads binary into a root created from the stored class name.
  static Owned<TTestForm> Read(const std::string& binary) {
    TStringStream stream(binary);
    // The null root makes the reader build the root from the stream's stored class name. CastTo
    // turns it into the TTestForm the form text declares.
    return Owned<TTestForm>(CastTo<TTestForm>(ReadComponent(stream, nullptr)));
  }
  // DataString returns the raw bytes written, which the tests compare in hex or turn into text.
  static std::string Write(TComponent* root) {
    TStringStream stream;
    WriteComponent(stream, root);
    return stream.DataString();
  }
};

TEST_F(ReaderWriterTest, ReadsEveryValueKind) {
  Owned<TTestForm> form = Read(ObjectTextToBinary(kRoundTripForm));
  ASSERT_EQ(form->ComponentCount(), 2);
  TTestComp* c1 = form->Comp1;
  TTestComp* c2 = form->Comp2;
  ASSERT_NE(c1, nullptr);
  ASSERT_NE(c2, nullptr);
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Text(), "Root");
  EXPECT_EQ(form->data, std::string("\x01\x02"));

  EXPECT_EQ(c1->Text(), "First");
  // The text 'Stra'#223'e' puts code point 223 between the quoted parts, which gives U+00DF in the
  // wide string.
  EXPECT_EQ(c1->wide, u"Stra\u00DFe");
  EXPECT_EQ(c1->count, -70000);
  EXPECT_EQ(c1->big, 5000000000);
  EXPECT_EQ(c1->ratio, 1.5);
  // The s and d suffixes in the form text select Single and the date type, so they read back as
  // 2.5f and 45000.5.
  EXPECT_EQ(c1->scale, 2.5f);
  EXPECT_EQ(c1->when, 45000.5);
  EXPECT_EQ(c1->letter, 'x');
  EXPECT_EQ(c1->kind, kdGamma);
  EXPECT_EQ(c1->flags, (TFlags{TFlag::tfOne, TFlag::tfThree}));
  EXPECT_FALSE(c1->enabled);
  // The identifier clRed is mapped to an integer while reading; the form text expects 255.
  EXPECT_EQ(c1->color, 255);
  EXPECT_EQ(c1->Font()->name, "Arial");
  EXPECT_EQ(c1->Font()->size, 12);
  EXPECT_EQ(c1->Font()->style, TFlags{TFlag::tfTwo});
  EXPECT_EQ(c1->Lines()->Text(), "alpha\r\nbeta\r\n");
  ASSERT_EQ(c1->Items()->Count(), 2);
  auto* item0 = CastTo<TTestItem>(c1->Items()->Items(0));
  auto* item1 = CastTo<TTestItem>(c1->Items()->Items(1));
  EXPECT_EQ(item0->caption, "one");
  EXPECT_EQ(item0->width, 5);
  // ItemsEx's hex block 41014201 fills values with its four bytes, as the expected string shows.
  EXPECT_EQ(item0->values, std::string("A\x01"
                                       "B\x01"));
  EXPECT_EQ(item1->caption, "two");
  EXPECT_EQ(item1->values, "");
  EXPECT_EQ(c1->data, "");
  EXPECT_EQ(c2->color, 77);

  // References, forward ones included, and the root named "Owner".
  EXPECT_EQ(form->Link(), c2);
  // Comp2 is read after Comp1, so this forward reference can only be resolved after the whole tree
  // has been read.
  EXPECT_EQ(c1->Link(), c2);
  EXPECT_EQ(c2->Link(), form.get());
  // Events are bound to the root's published method.
  c1->on_click(c1);
  EXPECT_EQ(form->clicked, c1);
  EXPECT_FALSE(c2->on_click.Assigned());
}

// Checks two round trips, binary to objects to binary and binary to text to binary. Both must give
// identical bytes.
TEST_F(ReaderWriterTest, BinaryObjectsBinaryAndBinaryTextBinaryAreByteExact) {
  const std::string original = ObjectTextToBinary(kRoundTripForm);
  Owned<TTestForm> form = Read(original);
  const std::string written = Write(form.get());
  // Hex makes a mismatch readable byte by byte.
  EXPECT_EQ(Hex(written), Hex(original));
  const std::string text = ObjectBinaryToText(written);
  EXPECT_EQ(text, kRoundTripForm);
  EXPECT_EQ(Hex(ObjectTextToBinary(text)), Hex(written));
}

TEST_F(ReaderWriterTest, ComponentWithoutBoundsKeepsItsDesignerPosition) {
  // A plain component publishes no Left or Top; its designer position travels as the defined
  // properties "Left" and "Top", each only when not 0.
  const char kForm[] = R"(object Form1: TTestForm
  Data = {}
  object Plain1: TComponent
    Left = 336
    Top = 228
  end
  object Plain2: TComponent
    Top = 5
  end
end
)";
  Owned<TTestForm> form = Read(ObjectTextToBinary(kForm));
  auto* plain1 = form->FindComponent("Plain1");
  auto* plain2 = form->FindComponent("Plain2");
  ASSERT_NE(plain1, nullptr);
  ASSERT_NE(plain2, nullptr);
  // DesignInfo packs Top into the high 16 bits and Left into the low 16. For Plain1 that is 228 ×
  // 65536 + 336 = 14942544. Plain2 stores only Top, so its Left is 0.
  EXPECT_EQ(plain1->DesignInfo(), (228 << 16) | 336);
  EXPECT_EQ(plain2->DesignInfo(), 5 << 16);
  EXPECT_EQ(ObjectBinaryToText(Write(form.get())), kForm);
}

TEST_F(ReaderWriterTest, WriterStoresOnlyWhatDiffersFromDefaults) {
  TTestForm form(nullptr);
  form.SetName("Form1");
  auto* comp = new TTestComp(&form);
  comp->SetName("Comp1");
  comp->data = "x";
  // An event bound in code is not a published method of the root, so no name exists to write.
  comp->on_click = [](TObject*) {};  // bound in code: not stored
  // Only values that differ from their defaults appear. The Data defined property is still written
  // as {} when empty, and Comp1's "x" appears as its hex byte.
  EXPECT_EQ(ObjectBinaryToText(Write(&form)),
            "object Form1: TTestForm\n"
            "  Data = {}\n"
            "  object Comp1: TTestComp\n"
            "    Data = {\n"
            "      78}\n"
            "  end\n"
            "end\n");
}

TEST_F(ReaderWriterTest, ParentIsHandedToComponentsThatHaveOne) {
  Owned<TTestForm> form =
      Read(ObjectTextToBinary("object Form1: TTestForm\n  object Box: TTestControl\n  end\n"
                              "  object Plain: TTestComp\n  end\nend\n"));
  ASSERT_EQ(form->ComponentCount(), 2);
  // The reader hands the root to a component as its parent; ownership is checked separately below.
  EXPECT_EQ(form->Components(0)->GetParentComponent(), form.get());
  EXPECT_EQ(form->Components(0)->Owner(), form.get());
}

// Log order shows that each setter ran while loading was under way. Each Loaded ran once, after
// the references were resolved, root first and then in reading order.
TEST_F(ReaderWriterTest, ComponentsStayLoadingUntilTheTreeIsReadThenLoadedRunsRootFirst) {
  Owned<TTestForm> form = Read(ObjectTextToBinary(kRoundTripForm));
  // Each Text setter saw its component and the root loading and reading; each Loaded hook ran once
  // after the references were resolved, the root first, then in reading order.
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "Set:Form1:LR/LR",
                       "Set:Comp1:LR/LR",
                       "Set:Comp2:LR/LR",
                       "Loaded:Form1->Comp2",
                       "Loaded:Comp1->Comp2",
                       "Loaded:Comp2->Form1",
                   }));
  for (TComponent* c :
       {static_cast<TComponent*>(form.get()), form->Components(0), form->Components(1)}) {
    EXPECT_FALSE(c->ComponentState().Contains(csLoading)) << c->Name();
    EXPECT_FALSE(c->ComponentState().Contains(csReading)) << c->Name();
  }
}

// Another component of the same owner already has the name Form1. The root read into is therefore
// renamed Form1_1, and its own references still resolve.
TEST_F(ReaderWriterTest, ReadingIntoAGivenRootMakesItsNameUniqueAmongItsOwnersComponents) {
  TComponent owner(nullptr);
  auto* other = new TComponent(&owner);
  other->SetName("Form1");
  auto* target = new TTestForm(&owner);
  TStringStream stream(ObjectTextToBinary(kRoundTripForm));
  // With a given root, the reader fills that object and returns the same pointer.
  EXPECT_EQ(ReadComponent(stream, target), target);
  EXPECT_EQ(target->Name(), "Form1_1");
  EXPECT_EQ(target->Comp1->Link(), target->Comp2);
  // The stream is left just past the component.
  EXPECT_EQ(stream.Position(), stream.Size());
}

// The one component that FindTestGlobal can return.
TComponent* g_global_form = nullptr;
// Compares names ignoring case and returns null when no global form is set.
TComponent* FindTestGlobal(std::string_view name) {
  return g_global_form != nullptr && SameText(name, g_global_form->Name()) ? g_global_form
                                                                           : nullptr;
}

TEST_F(ReaderWriterTest, CopyKeepsValuesAndReachesOtherRootsThroughGlobalComponents) {
  Owned<TTestForm> form = Read(ObjectTextToBinary(kRoundTripForm));
  g_global_form = form.get();
  RegisterFindGlobalComponentProc(&FindTestGlobal);
  TComponent* copy_component = nullptr;
  // Unregistering before rethrowing keeps the global lookup from outliving this test.
  try {
    copy_component = CopyComponent(form->Comp1, form.get());
  } catch (...) {
    UnregisterFindGlobalComponentProc(&FindTestGlobal);
    throw;
  }
  UnregisterFindGlobalComponentProc(&FindTestGlobal);
  g_global_form = nullptr;

  auto* copy = CastTo<TTestComp>(copy_component);
  EXPECT_EQ(copy->Owner(), form.get());
  // The original Comp1 still holds its name under the same owner, so the copy becomes Comp1_1.
  EXPECT_EQ(copy->Name(), "Comp1_1");
  EXPECT_EQ(copy->Text(), "First");
  EXPECT_EQ(copy->big, 5000000000);
  EXPECT_EQ(copy->Font()->name, "Arial");
  EXPECT_EQ(copy->Lines()->Count(), 2);
  ASSERT_EQ(copy->Items()->Count(), 2);
  EXPECT_EQ(CastTo<TTestItem>(copy->Items()->Items(0))->values, std::string("A\x01"
                                                                            "B\x01"));
  // Comp2 belongs to another root than the copied component: stored as "Form1.Comp2".
  EXPECT_EQ(copy->Link(), form->Comp2);
  // Its event was bound to a method of that other root, which the copy cannot name.
  EXPECT_FALSE(copy->on_click.Assigned());
}

// Names are matched ignoring case. "Owner" and the root's own name both mean the root, and dotted
// paths step through owners. Unknown or empty names give null.
TEST_F(ReaderWriterTest, ReferencesResolveByNamePath) {
  TTestForm root(nullptr);
  root.SetName("Main");
  auto* a = new TTestComp(&root);
  a->SetName("A");
  struct Row {
    const char* path;
    TComponent* expected;
  } rows[] = {
      {"A", a},      {"a", a},       {"Owner", &root},     {"Main", &root},
      {"Main.A", a}, {"A.Owner", a}, {"Missing", nullptr}, {"Main.B", nullptr},
      {"", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_EQ(ResolveComponentReference(&root, row.path), row.expected);
  }
}

TEST_F(ReaderWriterTest, StringListStoresItsLinesAsStrings) {
  TStringList list;
  list.Add("one");
  list.Add("two");
  TMemoryStream stream;
  {
    TWriter writer(stream);
    DefineAllProperties(&list, &writer);
  }
  TStringList back;
  // The stale line must be replaced by the stored lines, not kept in front of them.
  back.Add("stale");
  stream.SetPosition(0);
  {
    TReader reader(stream);
    // One property is read, and the final check shows that it consumed the whole stream.
    reader.ReadProperty(&back);
  }
  EXPECT_EQ(back.Text(), "one\r\ntwo\r\n");
  EXPECT_EQ(stream.Position(), stream.Size());
}

}  // namespace
}  // namespace plat::streaming_test
