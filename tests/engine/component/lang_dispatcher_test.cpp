// The dispatcher: its defaults and stored settings, linking (designer, run time, shared files),
// the settings passed on in link order with their failure rules, and both sides of unlinking.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/component/shared_file_readers.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/streams.h"
#include "platform/streaming/component_streams.h"
#include "platform/streaming/form_text.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// Copies the lines in order into a vector, so a whole list can be checked with one EXPECT_EQ; an
// empty list gives an empty vector.
Strings Names(const plat::TStrings* list) {
  Strings names;
  for (int i = 0; i < list->Count(); ++i) names.push_back(list->Strings(i));
  return names;
}

// Clears first, so the list holds exactly the given names and none left from before, such as the
// default "Language N1".
void SetNames(plat::TStrings* list, const Strings& names) {
  list->Clear();
  for (const auto& name : names) list->Add(name);
}

// Three windows with a language component each, and a dispatcher on a window of its own.
class DispatcherTest : public EngineTest {
 protected:
  // Each of the three windows gets its own component, because an owner takes only one, and the
  // dispatcher becomes two-language before any test links. The caption entry makes language 2 show
  // "Fenster" on a window, which is how tests see that a language was applied.
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      windows.emplace_back(new TTestWindow());
      windows[i]->SetName("Window" + std::to_string(i + 1));
      langs.push_back(new TqlLang(windows[i].get()));
      langs[i]->Captions()->Add(D("TTestWindow|Window|Fenster|"));
      // The index is captured by value, so switched records the order in which the components were
      // switched.
      langs[i]->SetOnChangeLanguage([this, i](plat::TObject*) { switched.push_back(i); });
    }
    SetNames(dispatcher->LangNames(), {"English", "German"});
    dispatcher->SetNumOfLanguages(2);
  }
  // Links in index order, the order later switches walk. Clearing switched afterwards means a test
  // sees only the switches its own steps cause.
  void LinkAll() {
    for (TqlLang* lang : langs) lang->SetLangDispatcher(dispatcher);
    switched.clear();
  }

  Owned<TTestWindow> host{new TTestWindow()};
  TqlLangDispatcher* dispatcher = new TqlLangDispatcher(host.get());
  // The windows own the components and langs keeps plain pointers, so after resetting a window a
  // test must erase that entry itself.
  std::vector<Owned<TTestWindow>> windows;
  std::vector<TqlLang*> langs;
  std::vector<int> switched;
};

// A new dispatcher starts with one language named "Language N1". Raising the count adds names of
// that pattern and lowering it drops the last ones. An empty names list is turned back into one
// default name, and the count follows it to 1.
TEST_F(EngineTest, NewDispatcherNamesFollowTheirNumber) {
  Owned<TqlLangDispatcher> d(new TqlLangDispatcher(nullptr));
  EXPECT_EQ(Names(d->LangNames()), Strings{"Language N1"});
  EXPECT_EQ(d->ActiveLanguage(), 1);
  EXPECT_EQ(d->DefaultLanguage(), 1);
  EXPECT_FALSE(d->TestModeInfo()->Active());
  d->SetNumOfLanguages(3);
  EXPECT_EQ(Names(d->LangNames()), (Strings{"Language N1", "Language N2", "Language N3"}));
  d->SetNumOfLanguages(1);
  EXPECT_EQ(Names(d->LangNames()), Strings{"Language N1"});

  d->SetNumOfLanguages(2);
  Owned<plat::TStringList> empty(new plat::TStringList());
  d->SetLangNames(empty.get());
  EXPECT_EQ(Names(d->LangNames()), Strings{"Language N1"}) << "an empty list puts back one name";
  EXPECT_EQ(d->NumOfLanguages(), 1);
}

// At run time a link copies the dispatcher's count, names and active language into the component,
// applies that language and fires OnLinkToDispatcher once, with the dispatcher as sender.
TEST_F(DispatcherTest, LinkingBringsTheComponentInStep) {
  dispatcher->SetActiveLanguage(2);
  int events = 0;
  dispatcher->SetOnLinkToDispatcher([&](plat::TObject* sender, TqlCustomLang* lang) {
    EXPECT_EQ(sender, dispatcher);
    EXPECT_EQ(lang, langs[0]);
    ++events;
  });
  langs[0]->SetLangDispatcher(dispatcher);
  EXPECT_EQ(langs[0]->NumOfLanguages(), 2);
  EXPECT_EQ(Names(langs[0]->LangNames()), (Strings{"English", "German"}));
  EXPECT_EQ(langs[0]->ActiveLanguage(), 2);
  EXPECT_EQ(langs[0]->Language(), "German");
  EXPECT_EQ(windows[0]->caption, "Fenster") << "the run-time link applies the active language";
  EXPECT_EQ(events, 1);

  // Linking again (or assigning the same dispatcher again) changes nothing and fires nothing.
  dispatcher->LinkLangComponent(langs[0]);
  langs[0]->SetLangDispatcher(dispatcher);
  EXPECT_EQ(events, 1);
  // Still one entry: a repeated link adds no duplicate.
  EXPECT_EQ(dispatcher->LinkedLangCount(), 1);
}

// In the designer the link still passes on the active language, but the link event is not fired.
TEST_F(DispatcherTest, DesignTimeLinkSetsTheLanguageAndFiresNothing) {
  dispatcher->SetDesigning(true);
  dispatcher->SetActiveLanguage(2);
  bool fired = false;
  dispatcher->SetOnLinkToDispatcher([&](plat::TObject*, TqlCustomLang*) { fired = true; });
  dispatcher->LinkLangComponent(langs[0]);
  EXPECT_EQ(langs[0]->ActiveLanguage(), 2);
  EXPECT_FALSE(fired);
}

// The name is matched ignoring case, so "german" finds "German", and the components switch in link
// order. A name missing from LangNames throws and leaves the dispatcher, every component and
// switched as they were.
TEST_F(DispatcherTest, LanguageByNameSwitchesAllInLinkOrder) {
  LinkAll();
  dispatcher->SetLanguage("german");
  EXPECT_EQ(switched, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(dispatcher->Language(), "German") << "the active language rewrites the name";
  EXPECT_EQ(dispatcher->ActiveLanguage(), 2);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(windows[i]->caption, "Fenster") << i;

  switched.clear();
  try {
    dispatcher->SetLanguage("French");
    FAIL() << "an unknown name is refused";
  } catch (const ELanguageError& e) {
    EXPECT_STREQ(e.what(), "Language name shall be included in LangNames property!");
  }
  EXPECT_EQ(dispatcher->Language(), "German");
  EXPECT_EQ(dispatcher->ActiveLanguage(), 2);
  EXPECT_TRUE(switched.empty());
  for (TqlLang* lang : langs) EXPECT_EQ(lang->ActiveLanguage(), 2);
}

// The dispatcher stores the new index first, then passes it on in link order, and the first
// refusal ends the walk. Component 0 has switched, component 1 throws and component 2 is never
// reached. The dispatcher's name is left behind its index.
TEST_F(DispatcherTest, ActiveLanguageStopsAtTheFirstComponentThatRefusesIt) {
  LinkAll();
  dispatcher->SetActiveLanguage(2);
  dispatcher->SetActiveLanguage(1);
  switched.clear();
  // With one language, index 2 is outside this component's range [1..1].
  langs[1]->SetNumOfLanguages(1);  // out of step with the dispatcher
  EXPECT_THROW(dispatcher->SetActiveLanguage(2), ELanguageError);
  EXPECT_EQ(switched, std::vector<int>{0});
  EXPECT_EQ(langs[2]->ActiveLanguage(), 1) << "later components are not reached";
  EXPECT_EQ(dispatcher->ActiveLanguage(), 2);
  EXPECT_EQ(dispatcher->Language(), "English") << "the name is not updated";
}

// Each setting reaches every linked component under the dispatcher's own rule. The rows run in
// order on one dispatcher, so an ignored value leaves whatever was stored before it.
TEST_F(DispatcherTest, SettingsArePassedOnWithTheirRules) {
  LinkAll();
  struct Row {
    const char* rule;
    int value;
    int expected;
  };
  // Worked example with two languages: 0 keeps the default at 1, 3 is above 2 and also keeps it at
  // 1, and 2 is stored everywhere.
  const Row rows[] = {{"zero is ignored", 0, 1},
                      {"above the number of languages is ignored", 3, 1},
                      {"in range is passed on", 2, 2}};
  for (const Row& row : rows) {
    dispatcher->SetDefaultLanguage(row.value);
    EXPECT_EQ(dispatcher->DefaultLanguage(), row.expected) << row.rule;
    for (TqlLang* lang : langs) EXPECT_EQ(lang->DefaultLanguage(), row.expected) << row.rule;
  }
  dispatcher->SetUseDefaultLanguage(true);
  for (TqlLang* lang : langs) EXPECT_TRUE(lang->UseDefaultLanguage());

  // The existing names stay, and the third one follows the default pattern.
  dispatcher->SetNumOfLanguages(3);
  for (TqlLang* lang : langs) {
    EXPECT_EQ(lang->NumOfLanguages(), 3);
    EXPECT_EQ(Names(lang->LangNames()), (Strings{"English", "German", "Language N3"}));
  }

  Owned<plat::TStringList> names(new plat::TStringList());
  SetNames(names.get(), {"Englisch", "Deutsch"});
  // A names list sets the count to its length, here from 3 down to 2. The name of the active
  // language 1 becomes "Englisch" on the dispatcher and on each component.
  dispatcher->SetLangNames(names.get());
  EXPECT_EQ(dispatcher->NumOfLanguages(), 2);
  EXPECT_EQ(dispatcher->Language(), "Englisch");
  for (TqlLang* lang : langs) {
    EXPECT_EQ(Names(lang->LangNames()), (Strings{"Englisch", "Deutsch"}));
    EXPECT_EQ(lang->Language(), "Englisch");
    EXPECT_EQ(lang->NumOfLanguages(), 2);
  }
}

// Readers standing in for the file formats: each records the call and gives the component the
// names the file would.
struct TFakeReaders {
  // These are static because the reader lambdas capture nothing and can only reach static state.
  // Each call is recorded as kind and owner name, such as "text:Window2".
  static inline std::vector<std::string> calls;
  static inline int managers = 0;
  // Stands in for a read: three names, the last carrying the owner's name, then three languages
  // and an apply. This lets a test tell from the dispatcher's names whose read it took.
  static void Give(TqlCustomLang* lang, const std::string& kind) {
    calls.push_back(kind + ":" + lang->Owner()->Name());
    SetNames(lang->LangNames(), {"English", "German", "From " + lang->Owner()->Name()});
    lang->SetNumOfLanguages(3);
    lang->ApplyLanguage();
  }
  // Resets the records, then replaces the process-wide readers. The manager factory counts its
  // calls, so a test can check how many managers were made.
  static void Install() {
    calls.clear();
    managers = 0;
    TqlSharedFileReaders readers;
    readers.load_text = [](TqlCustomLang* lang, const std::string&) { Give(lang, "text"); };
    readers.load_binary = [](TqlCustomLang* lang, const std::string&) { Give(lang, "binary"); };
    readers.create_binary_manager = [](TqlLangDispatcher*) -> plat::TObject* {
      ++managers;
      return new plat::TObject();
    };
    SetSharedFileReaders(readers);
  }
};

// Saves the process-wide readers before installing the fakes and restores them in TearDown, so
// later tests keep their readers. The files made here are removed at the same point.
class SharedFileTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    saved_readers_ = SharedFileReaders();
    TFakeReaders::Install();
  }
  void TearDown() override {
    SetSharedFileReaders(saved_readers_);
    for (const auto& file : files) std::remove(file.c_str());
  }
  // The file only has to exist, since the fake readers ignore its contents. The path is kept for
  // removal.
  std::string MakeFile(const std::string& name) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << "[OPTIONS]\n";
    files.push_back(path);
    return path;
  }
  std::vector<std::string> files;
  TqlSharedFileReaders saved_readers_;
};

// The last extension, compared ignoring case, picks the reader. ".qlb" gives the binary reader and
// one manager shared by all three links. ".lng" and "shared.qlb.txt" give the text reader and no
// manager. A missing file is not read.
TEST_F(SharedFileTest, TheExtensionChoosesTheReader) {
  struct Row {
    const char* file;
    bool exists;
    const char* reader;  // "" when nothing is read
    int managers;
  };
  const Row rows[] = {{"shared.qlb", true, "binary", 1},
                      {"shared.QlB", true, "binary", 1},
                      {"shared.lng", true, "text", 0},
                      {"shared.qlb.txt", true, "text", 0},
                      {"missing.lng", false, "", 0}};
  for (const Row& row : rows) {
    Owned<TqlLangDispatcher> d(new TqlLangDispatcher(nullptr));
    d->SetNumOfLanguages(2);
    d->SetActiveLanguage(2);
    d->SetFileName(row.exists ? MakeFile(row.file) : ::testing::TempDir() + row.file);
    int events = 0;
    d->SetOnLinkToDispatcher([&](plat::TObject*, TqlCustomLang*) { ++events; });
    TFakeReaders::calls.clear();
    TFakeReaders::managers = 0;
    // The link event fires for each of the three components whether or not a file was read.
    for (TqlLang* lang : langs) lang->SetLangDispatcher(d.get());
    SCOPED_TRACE(row.file);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(TFakeReaders::managers, row.managers) << "one manager shared by all components";
    EXPECT_EQ(d->BinaryFileManager() != nullptr, row.managers == 1);
    // For the missing file, no reader is called and the dispatcher keeps its default names. Each
    // window still shows "Fenster", because each link applied active language 2.
    if (std::string(row.reader).empty()) {
      EXPECT_TRUE(TFakeReaders::calls.empty());
      EXPECT_EQ(Names(d->LangNames()), (Strings{"Language N1", "Language N2"}));
      for (const auto& w : windows) EXPECT_EQ(w->caption, "Fenster");
    } else {
      const std::string r = row.reader;
      EXPECT_EQ(TFakeReaders::calls, (Strings{r + ":Window1", r + ":Window2", r + ":Window3"}));
      // The dispatcher takes the names the last linked component read; it tells no other.
      EXPECT_EQ(Names(d->LangNames()), (Strings{"English", "German", "From Window3"}));
      EXPECT_EQ(d->NumOfLanguages(), 3);
      EXPECT_EQ(d->ActiveLanguage(), 2);
      EXPECT_EQ(langs[0]->ActiveLanguage(), 2) << "the file is read in the active language";
      EXPECT_EQ(windows[0]->caption, "Fenster");
    }
    // Unlinks, goes back to language 1 and clears the captions, so the next row's "Fenster" can
    // only come from that row's own link.
    for (TqlLang* lang : langs) {
      lang->SetLangDispatcher(nullptr);
      lang->SetActiveLanguage(1);
    }
    for (auto& w : windows) w->caption.clear();
  }
}

// A reader that throws lets the exception leave SetLangDispatcher after the component is already
// in the dispatcher's list. The link event, which follows the read, never fires.
TEST_F(SharedFileTest, AReaderErrorLeavesTheComponentLinkedWithoutEvent) {
  TqlSharedFileReaders readers = SharedFileReaders();
  readers.load_text = [](TqlCustomLang*, const std::string&) {
    throw plat::Exception("unreadable");
  };
  SetSharedFileReaders(readers);
  dispatcher->SetFileName(MakeFile("broken.lng"));
  bool fired = false;
  dispatcher->SetOnLinkToDispatcher([&](plat::TObject*, TqlCustomLang*) { fired = true; });
  EXPECT_THROW(langs[0]->SetLangDispatcher(dispatcher), plat::Exception);
  EXPECT_TRUE(dispatcher->IsLinked(langs[0]));
  EXPECT_FALSE(fired);
}

TEST_F(SharedFileTest, NothingIsReadInTheDesigner) {
  dispatcher->SetFileName(MakeFile("design.lng"));
  dispatcher->SetDesigning(true);
  dispatcher->LinkLangComponent(langs[0]);
  EXPECT_TRUE(TFakeReaders::calls.empty());
}

// A destroyed component leaves the dispatcher's list. A changed dispatcher unlinks the component
// from the old one. A destroyed dispatcher clears the reference of each component linked to it.
TEST_F(DispatcherTest, DestroyingEitherSideLeavesNoStaleReference) {
  LinkAll();
  // A linked component destroyed with its window (another owner) leaves the list.
  windows[1].reset();
  // Keeps langs in step with the dispatcher's list, whose second entry is now the former third
  // component.
  langs.erase(langs.begin() + 1);
  ASSERT_EQ(dispatcher->LinkedLangCount(), 2);
  EXPECT_EQ(dispatcher->LinkedLang(1), langs[1]);
  dispatcher->SetActiveLanguage(2);  // reaches only the living components
  EXPECT_EQ(langs[1]->ActiveLanguage(), 2);

  // Changing the dispatcher unlinks from the old one.
  Owned<TqlLangDispatcher> other(new TqlLangDispatcher(nullptr));
  other->SetNumOfLanguages(2);
  langs[1]->SetLangDispatcher(other.get());
  EXPECT_FALSE(dispatcher->IsLinked(langs[1]));
  EXPECT_TRUE(other->IsLinked(langs[1]));

  // The dispatcher destroyed with its window clears the components' references.
  host.reset();
  // Only the component linked to host's dispatcher lost its reference. The other keeps its own
  // dispatcher until that one is destroyed too.
  EXPECT_EQ(langs[0]->LangDispatcher(), nullptr);
  EXPECT_EQ(langs[1]->LangDispatcher(), other.get());
  other.reset();
  EXPECT_EQ(langs[1]->LangDispatcher(), nullptr);
  langs[0]->SetActiveLanguage(1);  // nothing left to reach
}

// Both creation orders are tried, so the owner frees the pair with either one made first.
TEST_F(EngineTest, OneWindowOwningDispatcherAndComponentIsFreedInEitherOrder) {
  for (bool dispatcher_first : {true, false}) {
    Owned<TTestWindow> window(new TTestWindow());
    TqlLangDispatcher* d = nullptr;
    TqlLang* lang = nullptr;
    if (dispatcher_first) {
      d = new TqlLangDispatcher(window.get());
      lang = new TqlLang(window.get());
    } else {
      lang = new TqlLang(window.get());
      d = new TqlLangDispatcher(window.get());
    }
    lang->SetLangDispatcher(d);
    ASSERT_TRUE(d->IsLinked(lang));
    window.reset();  // under AddressSanitizer a stale reference would show here
  }
}

// The window is streamed in from form text. The dispatcher reads its settings, and the component's
// LangDispatcher is resolved by name. The loaded hook then links it, taking over active and
// default language 2.
TEST_F(EngineTest, StoredDispatcherReadsBackWithItsLinks) {
  const std::string text =
      "object Window1: TTestWindow\n"
      "  object Disp: TqlLangDispatcher\n"
      "    ActiveLanguage = 2\n"
      "    NumOfLanguages = 2\n"
      "    LangNames.Strings = (\n"
      "      'English'\n"
      "      'German')\n"
      "    Language = 'German'\n"
      "    TestModeInfo.Active = True\n"
      "    TestModeInfo.Kind = tmkFlipCase\n"
      "    DefaultLanguage = 2\n"
      "  end\n"
      "  object Lang: TqlLang\n"
      "    LangDispatcher = Disp\n"
      "  end\n"
      "end\n";
  if (plat::GetClass("TTestWindow") == nullptr) plat::RegisterClass(TTestWindow::StaticClass());
  Owned<TTestWindow> window(new TTestWindow());
  plat::TMemoryStream stream;
  // ReadComponent takes the binary form, so the text is converted first and the stream rewound to
  // its start.
  const std::string binary = plat::ObjectTextToBinary(text);
  stream.Write(binary.data(), static_cast<int64_t>(binary.size()));
  stream.SetPosition(0);
  plat::ReadComponent(stream, window.get());

  auto* d = plat::As<TqlLangDispatcher>(window->FindComponent("Disp"));
  auto* lang = plat::As<TqlLang>(window->FindComponent("Lang"));
  ASSERT_NE(d, nullptr);
  ASSERT_NE(lang, nullptr);
  EXPECT_EQ(d->Language(), "German");
  EXPECT_EQ(d->DefaultLanguage(), 2);
  EXPECT_TRUE(d->TestModeInfo()->Active());
  EXPECT_EQ(d->TestModeInfo()->Kind(), tmkFlipCase);
  EXPECT_EQ(lang->LangDispatcher(), d);
  EXPECT_TRUE(d->IsLinked(lang)) << "the loaded hook links";
  EXPECT_EQ(lang->ActiveLanguage(), 2);
  EXPECT_EQ(lang->DefaultLanguage(), 2);

  // Written back: the active language and number of languages always, the test-mode switches of
  // the dispatcher itself never.
  plat::TMemoryStream out;
  plat::WriteComponent(out, window.get());
  const std::string written = plat::ObjectBinaryToText(
      std::string_view(static_cast<const char*>(out.Memory()), static_cast<size_t>(out.Size())));
  EXPECT_NE(written.find("ActiveLanguage = 2"), std::string::npos) << written;
  EXPECT_NE(written.find("NumOfLanguages = 2"), std::string::npos);
  EXPECT_NE(written.find("LangDispatcher = Disp"), std::string::npos);
  EXPECT_EQ(written.find("TestMode ="), std::string::npos);
  EXPECT_EQ(written.find("TestPercentage"), std::string::npos);
}

}  // namespace
}  // namespace ql::engine_test
