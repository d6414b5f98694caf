// Text translation files: reading one kind, writing one kind, extended translations, every kind
// at once, and the files themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/component/list_pruning.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "platform/classes/streams.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// File text written with "\n" line ends, turned into CR LF.
std::string CrLf(std::string_view text) {
  // Each '\n' gets a '\r' pushed in front of it, so "a\nb" becomes "a\r\nb". A "\r\n" already in
  // the input would become "\r\r\n", so the texts passed here use bare "\n" only.
  std::string out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

// The fixture is a window named Window1 with a two-language component, a Button1 control holding
// one collection item, and Label1. Keys in the rows below reach these through the class prefix
// TTestWindow or the name prefix Window1.
class TextTranslationFileTest : public EngineTest {
 protected:
  void SetUp() override {
    window->SetName("Window1");
    // Two languages means saved and loaded lines carry two value columns after the identifier, as
    // in "Button1|OK|Gut|".
    lang->SetNumOfLanguages(2);
    button = new TTestControl(window.get());
    button->SetName("Button1");
    // This one item gives Button1.Items[0] something to resolve to, so index 0 can be applied
    // further down while index 7 names no item.
    new TTestItem(button->Items());
    label = new TTestControl(window.get());
    label->SetName("Label1");
  }

  // Loads one kind from a CR LF copy of `text` and returns the loader's count. clear_first is
  // passed straight through, so false appends to the lines already in the list.
  int LoadKind(TStringsType kind, std::string_view text, bool clear_first = true) {
    plat::TStringStream stream{CrLf(text)};
    stream.SetPosition(stream.Size());  // readers start at the beginning whatever the position
    return lang->LoadKindFromStream(kind, &stream, clear_first);
  }
  // Saves one kind into a stream that already holds `text` and returns the whole stream
  // afterwards, so a test sees how the new keys merge with the old file. The save's result code is
  // handed back only when `result` is non-null.
  std::string SaveKind(TStringsType kind, std::string_view text, const std::string& delim = "~!@#",
                       int* result = nullptr) {
    plat::TStringStream stream{CrLf(text)};
    const int r = lang->SaveKindToStream(kind, &stream, delim);
    if (result != nullptr) *result = r;
    return stream.DataString();
  }

  // window is declared before lang, so C++ initializes it first and window.get() is already valid
  // when lang's initializer runs.
  Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
  TTestControl* button = nullptr;
  TTestControl* label = nullptr;
};

TEST_F(TextTranslationFileTest, ReadsOneKind) {
  struct Row {
    const char* rule;
    TStringsType kind;
    std::string text;
    int expected_result;
    Strings expected;
  };
  // Lists are shown with '|' between columns. In the "equal keys" row, keys that differ only in
  // case collapse to the later one, "button1|b|". In the "item indexes" row, the first '-' and '+'
  // become '[' and ']', but "A-b+" stays as written.
  const Row rows[] = {
      {"a value without the delimiter fills two columns",
       stCaptions,
       "[Captions]\nTTestWindow.Button1=Caption\n",
       1,
       {"Button1|Caption|Caption|"}},
      {"columns split at the default delimiter",
       stCaptions,
       "[Captions]\nTTestWindow.Button1=OK~!@#Gut~!@#\n",
       1,
       {"Button1|OK|Gut|"}},
      {"the delimiter of the options",
       stCaptions,
       "[OPTIONS]\nDELIMITER=;;\n[Captions]\nTTestWindow.Button1=a;;b;;\n",
       1,
       {"Button1|a|b|"}},
      {"an empty delimiter reads the value as one column twice",
       stCaptions,
       "[OPTIONS]\nDELIMITER=\n[Captions]\nTTestWindow.Button1=a~!@#\n",
       1,
       {"Button1|a~!@#|a~!@#|"}},
      {"keys of other windows are skipped but counted",
       stCaptions,
       "[Captions]\nTOther.Button1=x~!@#\nTTestWindow.Label1=a~!@#b~!@#\nzzz=1\n",
       3,
       {"Label1|a|b|"}},
      {"class name compared without regard to case",
       stCaptions,
       "[Captions]\ntTESTwINDOW.Button1=a~!@#\n",
       1,
       {"Button1|a|"}},
      {"key under the owner's component name",
       stCaptions,
       "[Captions]\nWindow1.Button1=a~!@#\n",
       1,
       {"Button1|a|"}},
      {"the owner's own entry comes first",
       stCaptions,
       "[Captions]\nTTestWindow.Button1=b~!@#\nTTestWindow.TTestWindow=w~!@#\n",
       2,
       {"TTestWindow|w|", "Button1|b|"}},
      {"line breaks from 0x19 and 0x1A",
       stCaptions,
       "[Captions]\nTTestWindow.Button1=a\x19\x1A"
       "b~!@#\n",
       1,
       {"Button1|a\r\nb|"}},
      {"equal keys read once, the last one",
       stCaptions,
       "[Captions]\nTTestWindow.Button1=a~!@#\nTTestWindow.button1=b~!@#\n",
       1,
       {"button1|b|"}},
      {"a value of the byte 0xFF is skipped",
       stCaptions,
       "[Captions]\nTTestWindow.Button1=\xFF\nTTestWindow.Label1=x~!@#\n",
       2,
       {"Label1|x|"}},
      {"item indexes from - and +, only the first of each",
       stCollections,
       "[Collections]\nTTestWindow.Button1.Items-0+.Caption=x~!@#\n"
       "TTestWindow.Button1.Items-0+.A-b+=y~!@#\n",
       2,
       {"Button1.Items[0].A-b+|y|", "Button1.Items[0].Caption|x|"}},
      {"a missing section", stHints, "[Captions]\nTTestWindow.Button1=a\n", 0, {}},
      {"no header at all", stCaptions, "TTestWindow.Button1=a\n", 0, {}},
  };
  // Without batch loading, entries such as TOther or Ghost keys could be dropped after the read,
  // and the rows check only what the reader itself produced.
  SetBatchLoading(*lang, true);  // the reading alone, without pruning and applying
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // clear_first defaults to true, so each row starts from an empty list whatever the previous
    // row left behind.
    EXPECT_EQ(LoadKind(row.kind, row.text), row.expected_result);
    EXPECT_EQ(Lines(lang->GetTranslationList(row.kind)), row.expected);
  }
}

// This load is not batched and clear_first is false. Existing lines stay, Button1 is skipped
// because it is in DoNotTranslate, Ghost1 is pruned, and Label1 is appended and then applied to
// the control.
TEST_F(TextTranslationFileTest, ReadingAppendsSkipsExcludedComponentsAndFollowsUp) {
  SetLines(lang->Captions(), {"Label1|old|"});
  lang->DoNotTranslate()->Add("Button1");
  // Not batch loading: the list is pruned (Ghost1 is no component of the window) and applied.
  EXPECT_EQ(LoadKind(stCaptions,
                     "[Captions]\nTTestWindow.Button1=a~!@#\nTTestWindow.Ghost1=g~!@#\n"
                     "TTestWindow.Label1=L1~!@#L2~!@#\n",
                     false),
            3);
  // The old Label1 line stays beside the newly appended one; appending does not merge the two.
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Label1|old|", "Label1|L1|L2|"}));
  // Applying puts the first language column, L1, on the label's caption.
  EXPECT_EQ(label->caption, "L1");
  // A kind without a list.
  plat::TStringStream stream{"[ListView_TreeView_Items]\r\n"};
  // -1 marks a kind that has no translation list; a missing section of a kind that does have a
  // list gives 0 instead.
  EXPECT_EQ(lang->LoadKindFromStream(stListView_TreeView_Items, &stream, true), -1);
}

// Names come from Language_N keys in the names section and set the language count. Fixed flags
// come from Language_FixedN keys in OPTIONS, where only the value 1 puts that name in the fixed
// list.
TEST_F(TextTranslationFileTest, ReadsLanguageNamesAndFixedFlags) {
  struct Row {
    const char* rule;
    std::string text;
    Strings names;
    Strings fixed;
  };
  // The rows run in order on one component. The third row therefore keeps "One", which the second
  // row left; the second row stops at the missing Language_2 even though Language_3 follows it.
  const Row rows[] = {
      {"names replace the old ones",
       "[Language names - for internal use only!]\nLanguage_1=English\nLanguage_2=Deutsch\n"
       "Language_3=Fran\xE7\x61is\n[OPTIONS]\nLanguage_Fixed2=1\nLanguage_Fixed3=0\n",
       {"English", "Deutsch", "Fran\xE7\x61is"},
       {"Deutsch"}},
      {"reading stops at the first missing name",
       "[Language names - for internal use only!]\nLanguage_1=One\nLanguage_3=Three\n",
       {"One"},
       {}},
      {"no names section keeps the names", "[Captions]\n", {"One"}, {}},
  };
  SetBatchLoading(*lang, true);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // The count returned by the load is ignored; only the names, the language count and the fixed
    // flags are checked.
    LoadKind(stCaptions, row.text);
    EXPECT_EQ(Lines(lang->LangNames()), row.names);
    // The language count follows the names read, so the first row gives 3 even though the fixture
    // set 2.
    EXPECT_EQ(lang->NumOfLanguages(), static_cast<int>(row.names.size()));
    EXPECT_EQ(Lines(lang->FixedLanguageNames()), row.fixed);
  }
}

// The save merges into the old file. Keys of other windows and unknown keys of this window stay,
// the section comes out sorted, and the "; a comment" line is gone. The misspelled names header is
// replaced by the correct one, OPTIONS gets the delimiter, and unrelated sections such as Zeta are
// kept at the end.
TEST_F(TextTranslationFileTest, WritesOneKindAmongOtherWindowsKeys) {
  // An empty language name is written as "Language N2", a name made from its position.
  lang->LangNames()->SetText("English\r\n\r\n");  // the second name is empty
  SetLines(lang->Captions(), {"TTestWindow|Window|Fenster|", "Button1|OK|Gut|", "Label1|a\r\nb||"});
  SetLines(lang->Collections(), {"Button1.Items[0].Caption|x|y|"});
  const std::string old_file =
      "; a comment\n[Captions]\nWindow1.Label1=old~!@#\nTOther.Button1=other~!@#\n"
      "TTestWindow.Gone=stays~!@#\n[Language names - for intenal use only!]\nLanguage_1=x\n"
      "[Zeta]\nWindow1.Keep=1\n";
  int result = 0;
  const std::string saved = SaveKind(stCaptions, old_file, "~!@#", &result);
  // 3 is the number of Captions lines written; the Collections line belongs to another kind.
  EXPECT_EQ(result, 3);
  // Label1's CR LF is written as the 0x19 0x1A pair. Its empty second column still ends with a
  // delimiter, which gives "b~!@#~!@#". The old Window1.Label1 key is replaced by the
  // class-prefixed key.
  EXPECT_EQ(saved, CrLf("[Captions]\n"
                        "TOther.Button1=other~!@#\n"
                        "TTestWindow.Button1=OK~!@#Gut~!@#\n"
                        "TTestWindow.Gone=stays~!@#\n"
                        "TTestWindow.Label1=a\x19\x1A"
                        "b~!@#~!@#\n"
                        "TTestWindow.TTestWindow=Window~!@#Fenster~!@#\n"
                        "\n"
                        "[Language names - for internal use only!]\n"
                        "Language_1=English\n"
                        "Language_2=Language N2\n"
                        "\n"
                        "[OPTIONS]\n"
                        "DELIMITER=~!@#\n"
                        "\n"
                        "[Zeta]\n"
                        "Window1.Keep=1\n"
                        "\n"));
  // Saving again changes nothing.
  EXPECT_EQ(SaveKind(stCaptions, saved), saved);
  // Item indexes become - and +.
  EXPECT_NE(SaveKind(stCollections, "", "|").find("TTestWindow.Button1.Items-0+.Caption=x|y|\r\n"),
            std::string::npos);
  // A kind without a list leaves the stream as it was.
  EXPECT_EQ(SaveKind(stListView_TreeView_Items, "[X]\nk=v\n", "~!@#", &result), CrLf("[X]\nk=v\n"));
  // -1, as on loading, marks a kind without a list.
  EXPECT_EQ(result, -1);
}

// Extended items are written with the given delimiter plus a _TypeKind key that names the property
// type. Their options header is spelled "[Options]/Delimiter", in mixed case, unlike the kind
// saves. Loading restores the identifier, the values including the line break, and the type.
TEST_F(TextTranslationFileTest, ExtendedTranslationsRoundTrip) {
  TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
  item->SetIdentifier("Button1.Caption");
  item->SetValues(D("one\r\nline|zwei|"));
  item->SetPropertyType(plat::tkLString);
  plat::TStringStream stream{CrLf("[Extended]\nTOther.X=1\n")};
  // The key TOther.X, already in the section, stays ahead of the new keys.
  lang->SaveExtendedToStream(&stream, "##");
  EXPECT_EQ(stream.DataString(), CrLf("[Extended]\n"
                                      "TOther.X=1\n"
                                      "TTestWindow.Button1.Caption=one\x19\x1Aline##zwei##\n"
                                      "TTestWindow.Button1.Caption_TypeKind=tkLString\n"
                                      "\n"
                                      "[Language names - for internal use only!]\n"
                                      "Language_1=Language N1\n"
                                      "Language_2=Language N2\n"
                                      "\n"
                                      "[Options]\n"
                                      "Delimiter=##\n"
                                      "\n"));
  // The stream is not rewound after saving; the loader reads from the start whatever the position.
  lang->LoadExtendedFromStream(&stream, true);
  ASSERT_EQ(lang->ExtendedTranslations()->Count(), 1);
  item = lang->ExtendedTranslations()->Items(0);
  EXPECT_EQ(item->StoredIdentifier(), "Button1.Caption");
  EXPECT_EQ(Bars(item->Values()), "one\r\nline|zwei|");
  EXPECT_EQ(item->PropertyType(), plat::tkLString);

  // An existing item is updated; a type name that names no kind gives tkUnknown, a type name
  // is cut at the delimiter.
  plat::TStringStream more{
      CrLf("[Extended]\nTTestWindow.button1.caption=x~!@#\n"
           "TTestWindow.button1.caption_TypeKind=tkNothing\n"
           "TTestWindow.Label1.Tag=5~!@#\n"
           "TTestWindow.Label1.Tag_TypeKind=tkInteger~!@#\n"
           "ttestwindow.Label1.Hint=lower-case class name is skipped\n")};
  // Without clearing, the identifier match ignores case, so button1.caption updates the existing
  // item and Label1.Tag adds a second one. The line with the lower-case class prefix is skipped,
  // which leaves two items.
  lang->LoadExtendedFromStream(&more, false);
  ASSERT_EQ(lang->ExtendedTranslations()->Count(), 2);
  EXPECT_EQ(Bars(item->Values()), "x|");
  EXPECT_EQ(item->PropertyType(), plat::tkUnknown);
  EXPECT_EQ(lang->ExtendedTranslations()->Items(1)->PropertyType(), plat::tkInteger);
}

// SaveAllToStream writes every kind plus the extended items from the current position onward. A
// second component then loads that text and finishes with batch loading off, lists filled, string
// lookup rebuilt and captions applied.
TEST_F(TextTranslationFileTest, AllKindsThroughOneStream) {
  SetLines(lang->Captions(), {"Button1|OK|Gut|"});
  SetLines(lang->Strings(), {"IDS_1|one|eins|"});
  TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
  item->SetIdentifier("Label1.Caption");
  item->SetValues(D("a|b|"));
  plat::TStringStream stream{"prefix"};
  stream.SetPosition(6);
  lang->SaveAllToStream(&stream, "~!@#");
  const std::string text = stream.DataString();
  // 6 + 10 is the six bytes of "prefix" plus the ten of "[Captions]", so the first section starts
  // right at the old position.
  EXPECT_EQ(text.substr(0, 6 + 10), "prefix[Captions]");
  for (const char* part :
       {"[Captions]\r\nTTestWindow.Button1=OK~!@#Gut~!@#\r\n", "[Strings]\r\nTTestWindow.IDS_1=",
        "[Extended]\r\nTTestWindow.Label1.Caption=a~!@#b~!@#\r\n",
        "[OPTIONS]\r\nDelimiter=~!@#\r\n", "[Language names - for internal use only!]\r\n"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.find("[Hints]"), std::string::npos);  // an empty list writes no keys

  Owned<TTestWindow> other{new TTestWindow()};
  other->SetName("Window1");
  auto* other_button = new TTestControl(other.get());
  other_button->SetName("Button1");
  auto* other_lang = new TqlLang(other.get());
  // substr(6) drops the prefix, so the loader sees only the sections.
  plat::TStringStream saved{text.substr(6)};
  other_lang->LoadAllFromStream(&saved, true);
  // LoadAllFromStream turns batch loading on only for the duration of the load; afterwards it must
  // be off.
  EXPECT_FALSE(IsBatchLoading(*other_lang));
  EXPECT_EQ(Lines(other_lang->Captions()), (Strings{"Button1|OK|Gut|"}));
  EXPECT_EQ(Lines(other_lang->Strings()), (Strings{"IDS_1|one|eins|"}));
  EXPECT_EQ(other_lang->LookupString("IDS_1"), "one");  // string collections rebuilt
  EXPECT_EQ(other_lang->ExtendedTranslations()->Count(), 1);
  EXPECT_EQ(other_button->caption, "OK");  // applied
}

// A collection item index that is not a number (or, in an extended translation, names no item)
// is an entry that names nothing: the load keeps every other entry, applies them and raises
// nothing.
TEST_F(TextTranslationFileTest, ItemIndexThatNamesNoItemIsNeitherRaisedNorLost) {
  // clear_first is true, so this old line is replaced, not kept beside the loaded one.
  SetLines(lang->Captions(), {"Button1|old|alt|"});
  // "Items-x+" gives a non-numeric index and "Label1.Caption" has no index, so both go to the
  // orphan list, not to Collections. The It+ems line is pruned by applying. All three Extended
  // keys are stored even though Items[7] does not exist.
  plat::TStringStream stream{
      CrLf("[Captions]\nTTestWindow.Button1=OK~!@#Gut~!@#\n"
           "[Collections]\nTTestWindow.Button1.Items-0+.Caption=first~!@#erste~!@#\n"
           "TTestWindow.Button1.Items-x+.Caption=no number~!@#keine Zahl~!@#\n"
           "TTestWindow.Label1.Caption=no index~!@#kein Index~!@#\n"
           // "Button1.It]ems[0+.Caption": no such collection, so kept, and dropped by applying
           "TTestWindow.Button1.It+ems-0+.Caption=swapped~!@#vertauscht~!@#\n"
           "[Extended]\nTTestWindow.Button1.Items[x].Caption=bad~!@#schlecht~!@#\n"
           "TTestWindow.Button1.Items[7].Caption=gone~!@#weg~!@#\n"
           "TTestWindow.Label1.Caption=Name~!@#Name~!@#\n")};
  EXPECT_NO_THROW(lang->LoadAllFromStream(&stream, true));
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|OK|Gut|"}));
  EXPECT_EQ(Lines(lang->Collections()), (Strings{"Button1.Items[0].Caption|first|erste|"}));
  // The orphan list may be null, so this check stops the test before it is dereferenced.
  ASSERT_NE(OrphanEntriesOf(*lang), nullptr);
  EXPECT_EQ(Lines(OrphanEntriesOf(*lang)),
            (Strings{"Button1.Items[x].Caption|no number|keine Zahl|",
                     "Label1.Caption|no index|kein Index|"}));
  EXPECT_EQ(button->caption, "OK");  // applied
  EXPECT_EQ(static_cast<TTestItem*>(button->Items()->Items(0))->caption, "first");
  // All three extended entries stay, including Items[x] and Items[7], although only Label1.Caption
  // has a target.
  EXPECT_EQ(lang->ExtendedTranslations()->Count(), 3);
  EXPECT_EQ(label->caption, "Name");
}

// With a null owner, every load and save throws ELanguageError. The checks at the end show that
// neither the list nor the stream was changed.
TEST_F(TextTranslationFileTest, ComponentWithoutOwnerIsRefused) {
  Owned<TqlLang> lonely{new TqlLang(nullptr)};
  SetLines(lonely->Captions(), {"Button1|OK|"});
  plat::TStringStream stream{"[Captions]\r\nTTestWindow.Button1=x\r\n"};
  EXPECT_THROW(lonely->LoadKindFromStream(stCaptions, &stream, true), ELanguageError);
  EXPECT_THROW(lonely->SaveKindToStream(stCaptions, &stream, "~!@#"), ELanguageError);
  EXPECT_THROW(lonely->LoadAllFromStream(&stream, true), ELanguageError);
  EXPECT_THROW(lonely->SaveAllToStream(&stream, "~!@#"), ELanguageError);
  EXPECT_THROW(lonely->LoadExtendedFromStream(&stream, true), ELanguageError);
  // The path does not exist, yet the error is ELanguageError, not a file error.
  EXPECT_THROW(lonely->SaveAllToFile("/nonexistent/x.lng", "~!@#"), ELanguageError);
  EXPECT_EQ(Lines(lonely->Captions()), (Strings{"Button1|OK|"}));
  EXPECT_EQ(stream.DataString(), "[Captions]\r\nTTestWindow.Button1=x\r\n");
}

// Each test gets its own temp folder, named from the process id and the test name, so concurrent
// runs do not share files. TearDown removes the folder and everything in it.
class TextTranslationFileOnDiskTest : public TextTranslationFileTest {
 protected:
  void SetUp() override {
    TextTranslationFileTest::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("ql_text_file_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    // Only the path is built here; the file itself does not exist when a test starts.
    file = (dir / "Translations.lng").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
  std::string file;
};

TEST_F(TextTranslationFileOnDiskTest, SavesAndLoadsNamedFiles) {
  // On a missing file, loading one kind gives -1 and loading all does nothing; neither creates the
  // file.
  EXPECT_EQ(lang->LoadKindFromFile(stCaptions, file, true), -1);
  lang->LoadAllFromFile(file, true);  // nothing happens
  EXPECT_FALSE(std::filesystem::exists(file));

  SetLines(lang->Captions(), {"Button1|OK|Gut|"});
  SetLines(lang->Strings(), {"IDS_1|one|eins|"});
  // The TOther key already in the file must survive every save below.
  plat::ReplaceFileContents(file, "[Captions]\r\nTOther.Button9=keep\r\n");
  lang->SaveAllToFile(file, "~!@#");
  const std::string first = plat::ReadFileContents(file);
  EXPECT_NE(first.find("TOther.Button9=keep\r\n"), std::string::npos);
  lang->SaveAllToFile(file, "~!@#");
  // A second save over the saved file reproduces it byte for byte.
  EXPECT_EQ(plat::ReadFileContents(file), first);
  // The same bytes as the kind-by-kind writes give.
  const std::string second = (dir / "by_kind.lng").string();
  plat::ReplaceFileContents(second, "[Captions]\r\nTOther.Button9=keep\r\n");
  // Writing each kind in turn and then the extended items into a file with the same starting
  // content must give the same bytes as SaveAllToFile.
  for (int k = 0; k < kStringsTypeCount; ++k) {
    lang->SaveKindToFile(static_cast<TStringsType>(k), second, "~!@#");
  }
  lang->SaveExtendedToFile(second, "~!@#");
  EXPECT_EQ(plat::ReadFileContents(second), first);

  lang->Captions()->Clear();
  // Captions was just cleared; the 1 is the one Strings line written.
  EXPECT_EQ(lang->SaveStringsToFile((dir / "s.lng").string(), "|"), 1);
  // 2 counts both keys in the Captions section, TOther.Button9 and TTestWindow.Button1, but only
  // Button1 reaches the list.
  EXPECT_EQ(lang->LoadKindFromFile(stCaptions, file, true), 2);
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|OK|Gut|"}));
  lang->Strings()->Clear();
  EXPECT_EQ(lang->LoadStringsFromFile(file, false), 1);
  EXPECT_EQ(Lines(lang->Strings()), (Strings{"IDS_1|one|eins|"}));
  button->caption = "shown";
  lang->Captions()->Clear();
  // NoApply fills the lists but leaves the control showing "shown"; the plain LoadAllFromFile
  // below applies the values.
  lang->LoadAllFromFileNoApply(file, true);
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|OK|Gut|"}));
  EXPECT_EQ(button->caption, "shown");
  lang->LoadAllFromFile(file, true);
  EXPECT_EQ(button->caption, "OK");
}

TEST_F(TextTranslationFileOnDiskTest, FailedSaveKeepsTheOldFile) {
  SetLines(lang->Captions(), {"Button1|OK|"});
  // A folder stands where the file would go: the save fails, nothing is changed or left behind.
  std::filesystem::create_directory(file);
  // The error surfaces as the platform exception.
  EXPECT_THROW(lang->SaveAllToFile(file, "~!@#"), plat::Exception);
  EXPECT_TRUE(std::filesystem::is_directory(file));
  // The folder dir holds exactly one entry afterwards, the folder at `file`, so no temporary file
  // was left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// Several editors put a UTF-8 byte order mark before the text: the first section is read all the
// same, and a save writes no mark.
TEST_F(TextTranslationFileOnDiskTest, ByteOrderMarkIsSkippedAndNeverWritten) {
  plat::ReplaceFileContents(file, CrLf("\xEF\xBB\xBF[Captions]\n"
                                       "TTestWindow.Button1=OK~!@#Gut~!@#\n"
                                       "[Strings]\n"
                                       "TTestWindow.IDS_1=one~!@#eins~!@#\n"));
  // The Captions section right after the mark is found, along with the section that follows it.
  lang->LoadAllFromFile(file, true);
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|OK|Gut|"}));
  EXPECT_EQ(Lines(lang->Strings()), (Strings{"IDS_1|one|eins|"}));

  lang->SaveAllToFile(file, "~!@#");
  const std::string saved = plat::ReadFileContents(file);
  EXPECT_TRUE(saved.starts_with("[Captions]\r\nTTestWindow.Button1=OK~!@#Gut~!@#\r\n")) << saved;
  EXPECT_EQ(saved.find("\xEF\xBB\xBF"), std::string::npos);
}

// The extension is compared without regard to case and only at the end of the last path part:
// "x.qlb/file" and "a.qlbx" fail, and a bare "qlb" has no extension at all.
TEST(IsQLBFileNameTest, ByExtension) {
  struct Row {
    const char* name;
    bool expected;
  };
  const Row rows[] = {{"a.qlb", true}, {"dir/A.QLB", true},   {"a.qlbx", false}, {"a.lng", false},
                      {"qlb", false},  {"x.qlb/file", false}, {"a.b.Qlb", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TqlCustomLang::IsQLBFileName(row.name), row.expected);
  }
}

}  // namespace
}  // namespace ql::engine_test
