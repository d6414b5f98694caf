// The registry of form resources, and the resources that the build generated from a text form.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "form_resources_streaming_tests.h"
#include "platform/streaming/form_resource.h"
#include "platform/streaming/form_text.h"

namespace plat {
namespace {

// Lookup matches ASCII letters regardless of case but needs the whole name: a shorter prefix or a
// trailing space finds nothing and yields an empty string, and registering a name that differs
// only in case replaces the earlier bytes.
TEST(FormResourceTest, LookupIgnoresAsciiCase) {
  RegisterFormResource("TProbeForm", "first");
  RegisterFormResource("TProbeFormTwo", "second");
  struct Row {
    const char* name;
    const char* expected;
  } rows[] = {
      {"TProbeForm", "first"},     {"TPROBEFORM", "first"}, {"tprobeform", "first"},
      {"TProbeFormtwo", "second"}, {"TProbeFor", ""},       {"TProbeForm ", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FindFormResource(row.name), row.expected);
  }
  RegisterFormResource("TPROBEFORM", "replaced");
  EXPECT_EQ(FindFormResource("TProbeForm"), "replaced");
}

// Reads the file as raw bytes; if it cannot be opened the result is just empty, which the next
// test catches with its ASSERT.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The generated registration must store the demo window under "TFORM1" with exactly the bytes the
// text converter makes from the corpus file.
TEST(FormResourceTest, GeneratedRegistrationHoldsTheConvertedForm) {
  const std::string text = ReadFile(QL_FUZZ_CORPUS_DIR "/text/demo_window.form");
  ASSERT_FALSE(text.empty());
  RegisterFormResources_streaming_tests();
  EXPECT_EQ(FindFormResource("TFORM1"), ObjectTextToBinary(text));
}

// The corpus text must be exactly what the writer emits, so any change to the writer's layout
// fails here.
TEST(FormResourceTest, DemoWindowTextIsTheWritersOwn) {
  const std::string text = ReadFile(QL_FUZZ_CORPUS_DIR "/text/demo_window.form");
  const std::string binary = ObjectTextToBinary(text);
  EXPECT_EQ(ObjectBinaryToText(binary), text);
}

}  // namespace
}  // namespace plat
