/*
 * Checks that the platform's component reader either rejects fuzz bytes with its exception or
 * reads a tree that survives writing, reading and writing again unchanged. Registration hands off
 * to the streaming test fixtures, and ReadsAsComponent is the plain accept-or-reject test used on
 * seeds.
 */
#include "fuzz/component_fuzz_checks.h"

#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/component_streams.h"
#include "tests/platform/streaming/component_fixtures.h"

namespace ql_fuzz {

void RegisterComponentFuzzClasses() {
  plat::streaming_test::RegisterTestStreamingClasses();
}

namespace {

std::string WriteToBytes(plat::TComponent* component) {
  plat::TStringStream out;
  plat::WriteComponent(out, component);
  return out.DataString();
}

}  // namespace

std::string CheckComponentStream(std::string_view bytes) {
  // The test classes record their hooks in a process-wide log; keep it from growing run by run.
  plat::streaming_test::Log().clear();
  plat::Owned<plat::TComponent> root;
  try {
    plat::TStringStream in(bytes);
    // A platform exception here is the accepted way to refuse input, so it yields an empty result.
    root.reset(plat::ReadComponent(in, nullptr));
  } catch (const plat::Exception&) {
    return {};
  }
  if (!root) return "the reader returned no component and raised nothing";
  try {
    // The input is never compared, only the writer's own output: if the input reads and writes as
    // B, then B must read and write as B again.
    const std::string first = WriteToBytes(root.get());
    plat::TStringStream again(first);
    plat::Owned<plat::TComponent> copy(plat::ReadComponent(again, nullptr));
    const std::string second = WriteToBytes(copy.get());
    if (first != second) return "a component written and read back wrote other bytes";
  } catch (const plat::Exception& e) {
    return "rewriting a component that was read failed: " + e.Message();
  }
  return {};
}

bool ReadsAsComponent(std::string_view bytes) {
  try {
    plat::TStringStream in(bytes);
    plat::Owned<plat::TComponent> root(plat::ReadComponent(in, nullptr));
    // A reader that returns null without raising counts as not reading.
    return root != nullptr;
  } catch (const plat::Exception&) {
    return false;
  }
}

}  // namespace ql_fuzz
