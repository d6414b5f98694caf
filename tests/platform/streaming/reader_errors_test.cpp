// Bad component streams: each raises the platform's read errors with a clear message, reads
// nothing out of bounds, frees what the failed read created and leaves no component loading.
#include <gtest/gtest.h>

#include <functional>

#include "component_fixtures.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "stream_bytes.h"
#include "test_forms.h"

namespace plat::streaming_test {
namespace {

using plat::testing::Bytes;

// Each test starts by registering the test streaming classes, so class names met in a stream
// resolve to the fixture classes.
class ReaderErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestStreamingClasses(); }
};

// The header of a TTestForm root named Form1, then the given bytes.
std::string Root(std::string_view rest) {
  // Bytes takes quoted text as-is, and each hex pair is one byte. So the header is the signature,
  // then 09 followed by the nine letters of TTestForm, then 05 followed by the five letters of
  // Form1. Callers append the property bytes after it.
  return Bytes("'TPF0' 09 'TTestForm' 05 'Form1'") + std::string(rest);
}

// One bad stream: the rule it breaks, the stream's bytes, the exception type it must raise, and
// the exact message expected from Message().
struct ErrorRow {
  const char* rule;
  std::string binary;
  // Checks the exception's kind.
  std::function<bool(const Exception&)> kind;
  const char* message;
  // False where a given root makes the stream valid (its stored class name is not used).
  bool fails_into_given_root = true;
};

// Uses dynamic_cast on the caught exception, so the check passes for E and for any class derived
// from E.
template <class E>
std::function<bool(const Exception&)> KindIs() {
  return [](const Exception& e) { return dynamic_cast<const E*>(&e) != nullptr; };
}

// Compiles a text form to binary, so most rows stay readable. Only the rows about damaged lengths
// or bytes are written with Bytes.
std::string Text(const char* form_text) {
  return ObjectTextToBinary(form_text);
}

std::vector<ErrorRow> ErrorRows() {
  // Most rows are text forms with one bad value, child, name or method. The last five are raw
  // bytes that damage the signature, a length, a value byte or the end of the stream. The two
  // length rows declare a four-byte length far larger than the two bytes that follow, so the
  // reader must stop with a read error instead of reading past the data.
  return {
      {"unknown property", Text("object Form1: TTestForm\n  Bogus = 1\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Bogus: Property Bogus does not exist"},
      {"unknown nested property",
       Text("object Form1: TTestForm\n  object Comp1: TTestComp\n    Text = 'a'\n  end\n"
            "  object Comp2: TTestComp\n    Font.Bogus = 1\n  end\nend\n"),
       KindIs<EReadError>(), "Error reading Comp2.Font.Bogus: Property Bogus does not exist"},
      {"path through a non-object", Text("object Form1: TTestForm\n  Count.Size = 1\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Count.Size: Property Count does not exist"},
      {"unknown child class",
       Text("object Form1: TTestForm\n  object Comp1: TTestComp\n  end\n"
            "  object X: TNoSuchClass\n  end\nend\n"),
       KindIs<EClassNotFound>(), "Class TNoSuchClass not found"},
      {"unknown root class", Text("object Form1: TNoSuchForm\nend\n"), KindIs<EClassNotFound>(),
       "Class TNoSuchForm not found", false},
      {"string for an integer", Text("object Form1: TTestForm\n  Count = 'abc'\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Count: Invalid property value"},
      {"unknown enumeration value", Text("object Form1: TTestForm\n  Kind = kdDelta\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Kind: Invalid property value"},
      {"unknown set element", Text("object Form1: TTestForm\n  Flags = [tfFour]\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Flags: Invalid property value"},
      {"unknown integer identifier", Text("object Form1: TTestForm\n  Color = clBlue\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Color: Invalid property value"},
      {"integer for a string list", Text("object Form1: TTestForm\n  Lines.Strings = 5\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Lines.Strings: Invalid property value"},
      {"collection for a plain object", Text("object Form1: TTestForm\n  Font = <>\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Font: Invalid property value"},
      {"string for a binary property", Text("object Form1: TTestForm\n  Data = 'x'\nend\n"),
       KindIs<EReadError>(), "Error reading Form1.Data: Invalid property value"},
      {"method the root lacks",
       Text("object Form1: TTestForm\n  object Comp1: TTestComp\n    OnClick = Nowhere\n"
            "  end\nend\n"),
       KindIs<EMethodNotFound>(), "Error reading Comp1.OnClick: Method 'Nowhere' not found"},
      {"inherited child missing",
       Text("object Form1: TTestForm\n  object Comp1: TTestComp\n  end\n"
            "  inherited Comp9: TTestComp\n  end\nend\n"),
       KindIs<EReadError>(), "Ancestor for 'Comp9' not found"},
      {"duplicate component name",
       Text("object Form1: TTestForm\n  object Comp1: TTestComp\n  end\n"
            "  object comp1: TTestComp\n  end\nend\n"),
       KindIs<EComponentError>(), "A component named comp1 already exists"},
      {"wrong signature", Bytes("'TPF1' 09 'TTestForm' 05 'Form1' 00 00"), KindIs<EReadError>(),
       "Invalid stream format"},
      {"string length past the end", Root(Bytes("04 'Text' 0C FF FF FF 7F 'ab'")),
       KindIs<EReadError>(), "Error reading Form1.Text: Stream read error"},
      {"binary length past the end", Root(Bytes("04 'Data' 0A 10 00 00 00 01 02")),
       KindIs<EReadError>(), "Error reading Form1.Data: Stream read error"},
      {"unknown value kind", Root(Bytes("04 'Text' 7F 00 00 00")), KindIs<EReadError>(),
       "Error reading Form1.Text: Invalid stream format"},
      {"missing end of children", Root(Bytes("00")), KindIs<EReadError>(), "Stream read error"},
  };
}

// Every row is read twice: once into a new root and once into a root that already exists.
TEST_F(ReaderErrorsTest, BadStreamsRaiseReadErrorsAndLeaveNothingBehind) {
  for (const ErrorRow& row : ErrorRows()) {
    SCOPED_TRACE(row.rule);
    // Into a new root: everything created, the root included, is freed (checked under ASan).
    {
      TStringStream stream(row.binary);
      try {
        // With a null root the reader creates the root itself from the class name stored in the
        // stream. That is why an unknown root class fails only in this half.
        ReadComponent(stream, nullptr);
        ADD_FAILURE() << "no exception";
      } catch (const Exception& e) {
        // The type is checked first, and the message is printed on failure so a wrong exception
        // can be identified.
        EXPECT_TRUE(row.kind(e)) << e.Message();
        EXPECT_EQ(e.Message(), row.message);
      }
    }
    // Into a given root: the components created by the read are gone and nothing stays loading.
    if (!row.fails_into_given_root) continue;
    // This root lives on the stack and owns whatever the read creates. A count of zero afterwards
    // shows that the failed read freed each child it had added.
    TTestForm root(nullptr);
    TStringStream stream(row.binary);
    // The exception type was already checked in the first half, so any Exception is accepted here.
    EXPECT_THROW(ReadComponent(stream, &root), Exception);
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_EQ(root.Comp1, nullptr);
    // Neither loading flag may stay set after a failure, even though the root was not created by
    // the read.
    EXPECT_FALSE(root.ComponentState().Contains(csLoading));
    EXPECT_FALSE(root.ComponentState().Contains(csReading));
  }
}

// A name whose length byte was damaged takes in the bytes after it, NUL and line breaks
// included; messages show them as #N outside the quotes so that the whole message reaches the
// person.
TEST_F(ReaderErrorsTest, MessagesShowControlBytesOfTheStreamEscaped) {
  struct Row {
    const char* rule;
    std::function<void()> read;
    const char* message;
  };
  // The stream bytes are captured by value, so the closure keeps its own copy. Owned frees the
  // component if the read unexpectedly succeeds.
  auto read = [](std::string binary) {
    return [binary] {
      TStringStream stream(binary);
      Owned<TComponent> component(ReadComponent(stream, nullptr));
    };
  };
  // Here the converter to text must reject the name, not the reader.
  auto to_text = [](std::string binary) { return [binary] { ObjectBinaryToText(binary); }; };
  // A length byte takes in whatever follows it. In the first row, 04 takes T, NUL, X and byte 0A,
  // which the message shows as 'T'#0'X'#10. In the second row, 06 takes 'Tag' plus three more
  // bytes, shown as 'Tag'#2#5#0.
  const Row rows[] = {
      {"class name", read(Bytes("'TPF0' 04 'T' 00 'X' 0A 05 'Form1' 00 00")),
       "Class 'T'#0'X'#10 not found"},
      {"property name with a damaged length", read(Root(Bytes("06 'Tag' 02 05 00 00 00 00"))),
       "Error reading Form1.'Tag'#2#5#0: Property 'Tag'#2#5#0 does not exist"},
      {"component name", read(Bytes("'TPF0' 09 'TTestForm' 04 'if' 0A 00 00 00")),
       "'if'#10#0 is not a valid component name"},
      {"name converted to text",
       to_text(Bytes("'TPF0' 02 'TA' 01 'A' 05 'if' 0A 00 'x' 02 01 00 00")),
       "Invalid name in stream: 'if'#10#0'x'"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    try {
      row.read();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), row.message);
      // what() must return the same escaped text as Message(), so a handler that only knows
      // std::exception sees the same message.
      EXPECT_STREQ(e.what(), row.message);
    }
  }
}

TEST_F(ReaderErrorsTest, EveryTruncationOfAValidStreamRaisesAReadError) {
  const std::string full = ObjectTextToBinary(kRoundTripForm);
  // Every prefix shorter than the full stream is read, from the empty stream up to one byte short.
  for (size_t length = 0; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    TStringStream stream(std::string_view(full).substr(0, length));
    // A cut-off stream must raise EReadError specifically, not another exception type.
    EXPECT_THROW(ReadComponent(stream, nullptr), EReadError);
  }
}

// A reference to a name that is not in the tree is ignored: the read succeeds and the link stays
// null.
TEST_F(ReaderErrorsTest, UnresolvedReferenceStaysUnsetWithoutError) {
  TStringStream stream(Text("object Form1: TTestForm\n  Link = Elsewhere\nend\n"));
  Owned<TTestForm> form(CastTo<TTestForm>(ReadComponent(stream, nullptr)));
  EXPECT_EQ(form->Link(), nullptr);
}

}  // namespace
}  // namespace plat::streaming_test
