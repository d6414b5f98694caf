/*
 * Tests for the resource-string tables. Each module maps 16-bit identifiers to texts given to
 * RegisterResStrings. LoadStr looks up an identifier in the program module; LoadResString reads a
 * record through the optional hook; ReadResString reads a record without it. Setting a language
 * resource module for the program replaces the table read, and FmtLoadStr formats a loaded text.
 * The fixture registers the program's own entries once per suite, and TearDown clears the hook and
 * the language module so neither carries over into the next test.
 */
#include "platform/classes/resstrings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/exception.h"

namespace plat {
namespace {

// Identifiers of the program's own entries used here; far from the platform's.
constexpr uint16_t kTestMessage = 65275;
constexpr uint16_t kLong = 60001;
constexpr uint16_t kExactLimit = 60002;
constexpr uint16_t kFormat = 60003;
// Never registered, used for the not-found cases.
constexpr uint16_t kUnknown = 60999;

class ResStringTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // kLong gets all 1500 characters of LongText and kExactLimit its first 1023. The string views
    // point into the function-local static, which lives as long as the program.
    RegisterResStrings(MainInstance(), {{kTestMessage, "Test message!"},
                                        {kLong, std::string_view(LongText())},
                                        {kExactLimit, std::string_view(LongText()).substr(0, 1023)},
                                        {kFormat, "%s has %d items"}});
  }
  void TearDown() override {
    SetResStringHook(nullptr);
    SetLanguageResourceModule(MainInstance(), nullptr);
  }

  static const std::string& LongText() {
    // 1500 letters that run a to z over and over.
    static const std::string text = [] {
      std::string s;
      for (int i = 0; i < 1500; ++i) s += static_cast<char>('a' + i % 26);
      return s;
    }();
    return text;
  }
};

TEST_F(ResStringTest, PlatformTextsAreInTheProgramsTable) {
  const struct {
    uint16_t id;
    const char* text;
  } rows[] = {
      {SMsgDlgYes, "&Yes"},
      {SMsgDlgNo, "&No"},
      {SMsgDlgOK, "OK"},
      {SMsgDlgCancel, "Cancel"},
      {SMsgDlgHelp, "&Help"},
      {SMsgDlgAbort, "&Abort"},
      {SMsgDlgRetry, "&Retry"},
      {SMsgDlgIgnore, "&Ignore"},
      {SMsgDlgAll, "&All"},
      {SMsgDlgNoToAll, "N&o to All"},
      {SMsgDlgYesToAll, "Yes to &All"},
      {SMsgDlgWarning, "Warning"},
      {SMsgDlgError, "Error"},
      {SMsgDlgInformation, "Information"},
      {SMsgDlgConfirm, "Confirm"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // All three ways of reading give the same text, and the platform's and the program's module
    // read the same table.
    EXPECT_EQ(LoadStr(row.id), row.text);
    const TResStringRec from_platform(PlatformInstance(), row.id);
    EXPECT_EQ(LoadResString(&from_platform), row.text);
    const TResStringRec from_main(MainInstance(), row.id);
    EXPECT_EQ(ReadResString(&from_main), row.text);
  }
  EXPECT_EQ(LoadStr(kTestMessage), "Test message!") << "the program's entries share the table";
}

TEST_F(ResStringTest, LoadingAsTheResourcesHoldIt) {
  const TResStringRec long_rec(MainInstance(), kLong);
  const TResStringRec exact_rec(nullptr, kExactLimit);  // null module: the program
  const TResStringRec unknown_rec(MainInstance(), kUnknown);
  const TResStringRec pointer_rec(MainInstance(), LongText().c_str());
  const struct {
    const char* rule;
    const TResStringRec* rec;
    std::string text;
  } rows[] = {
      {"a table text is cut to 1023 characters", &long_rec, LongText().substr(0, 1023)},
      {"1023 characters come back whole", &exact_rec, LongText().substr(0, 1023)},
      {"a record that carries its text gives it uncut", &pointer_rec, LongText()},
      {"an unknown identifier gives nothing", &unknown_rec, ""},
      {"a missing record gives nothing", nullptr, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(ReadResString(row.rec), row.text);
    EXPECT_EQ(LoadResString(row.rec), row.text);
  }
  EXPECT_TRUE(pointer_rec.IsTextPointer());
  EXPECT_FALSE(long_rec.IsTextPointer());
  // LoadStr applies the same 1023-character cut.
  EXPECT_EQ(LoadStr(kLong).size(), 1023u);
  EXPECT_EQ(LoadStr(-1), "");
  // Taken down to 16 bits, 65536 + SMsgDlgOK would be SMsgDlgOK; the empty result shows that an
  // out-of-range identifier finds nothing.
  EXPECT_EQ(LoadStr(65536 + SMsgDlgOK), "") << "no entry beyond the identifier range";
}

TEST_F(ResStringTest, LanguageResourceModuleReplacesTheTable) {
  // Static, so the module is made once; running the test again only registers the same entries
  // again.
  static const HMODULE german = CreateResourceModule("german");
  RegisterResStrings(german, {{SMsgDlgYes, "&Ja"}, {kTestMessage, "Testnachricht!"}});
  // Without a language module the program module resolves to itself.
  EXPECT_EQ(FindResourceHInstance(MainInstance()), MainInstance());

  SetLanguageResourceModule(MainInstance(), german);
  EXPECT_EQ(FindResourceHInstance(MainInstance()), german);
  EXPECT_EQ(FindResourceHInstance(nullptr), german);
  EXPECT_EQ(LoadStr(SMsgDlgYes), "&Ja");
  EXPECT_EQ(LoadStr(kTestMessage), "Testnachricht!");
  // The language module's table takes the place of the program's table instead of being added to
  // it: an identifier missing there gives "".
  EXPECT_EQ(LoadStr(SMsgDlgNo), "") << "only the resource module's table is read";
  EXPECT_EQ(FindResourceHInstance(german), german);

  SetLanguageResourceModule(MainInstance(), nullptr);
  // Removing the language module brings back the program's texts.
  EXPECT_EQ(LoadStr(SMsgDlgYes), "&Yes");

  RegisterResStrings(german, {{SMsgDlgYes, "J&a"}});
  const TResStringRec rec(german, SMsgDlgYes);
  EXPECT_EQ(LoadResString(&rec), "J&a") << "registering an identifier again replaces its text";
  EXPECT_EQ(ModuleName(german), "german");
}

// Records what the hook saw and returns a marked text.
const TResStringRec* g_seen = nullptr;
TResStringRec g_seen_copy;
int g_calls = 0;
// Copies the record because LoadStr passes a record of its own, and the copy keeps its fields for
// checking after the call.
std::string MarkingHook(const TResStringRec* rec) {
  g_seen = rec;
  if (rec != nullptr) g_seen_copy = *rec;
  ++g_calls;
  if (rec != nullptr && !rec->IsTextPointer() && rec->Identifier == kFormat) {
    // The indexed specifiers take argument 1 as an int and argument 0 as a string. With {"list",
    // 3} this gives "3 items in list", so FmtLoadStr must format the text the hook returns.
    return "%1:d items in %0:s";  // a translation that takes the arguments in another order
  }
  // Any other record comes back bracketed, which marks texts that went through the hook.
  return "[" + ReadResString(rec) + "]";
}

TEST_F(ResStringTest, TheHookServesAllThreeLoaders) {
  SetResStringHook(&MarkingHook);
  EXPECT_EQ(GetResStringHook(), &MarkingHook);

  const TResStringRec rec(MainInstance(), SMsgDlgConfirm);
  EXPECT_EQ(LoadResString(&rec), "[Confirm]");
  EXPECT_EQ(g_seen, &rec);

  EXPECT_EQ(LoadStr(kTestMessage), "[Test message!]");
  EXPECT_NE(g_seen, nullptr);  // the loader's own record of the program module
  EXPECT_EQ(g_seen_copy.Module, MainInstance());
  EXPECT_EQ(g_seen_copy.Identifier, kTestMessage);

  g_calls = 0;
  EXPECT_EQ(FmtLoadStr(kFormat, {"list", 3}), "3 items in list") << "formats the hooked text";
  // One hook call per FmtLoadStr, so the text is loaded once.
  EXPECT_EQ(g_calls, 1);

  // The hook also receives a null record; ReadResString(nullptr) gives "", so the result is "[]".
  EXPECT_EQ(LoadResString(nullptr), "[]") << "the hook decides about missing records too";
  EXPECT_EQ(ReadResString(&rec), "Confirm") << "the unhooked load ignores the hook";

  SetResStringHook(nullptr);
  EXPECT_EQ(LoadResString(&rec), "Confirm");
}

TEST_F(ResStringTest, FmtLoadStrFormatsTheText) {
  EXPECT_EQ(FmtLoadStr(kFormat, {"list", 3}), "list has 3 items");
  // The array overload gives the same result as the braced list.
  const TVarRec args[] = {"box", 0};
  EXPECT_EQ(FmtLoadStr(kFormat, args), "box has 0 items");
  // An int where %s expects a string raises EConvertError rather than printing something.
  EXPECT_THROW(FmtLoadStr(kFormat, {3, "list"}), EConvertError);
  // An unknown identifier loads "", and formatting it with no arguments stays "".
  EXPECT_EQ(FmtLoadStr(kUnknown, {}), "");
}

TEST_F(ResStringTest, LoadsOnOtherThreadsWhileRegistering) {
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    // Three readers keep loading two entries that exist before the loop starts and count every
    // wrong text.
    readers.emplace_back([&] {
      while (!stop.load()) {
        if (LoadStr(SMsgDlgOK) != "OK") ++wrong;
        if (LoadStr(kTestMessage) != "Test message!") ++wrong;
      }
    });
  }
  // Meanwhile this thread registers 200 new identifiers (50000 to 50199) in the same table.
  for (uint16_t id = 50000; id < 50200; ++id) {
    RegisterResStrings(MainInstance(), {{id, "x"}});
  }
  stop = true;
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(wrong.load(), 0);
  // The last registration is present once the readers have stopped.
  EXPECT_EQ(LoadStr(50199), "x");
}

}  // namespace
}  // namespace plat
