// Merging text and binary translation files into the lists: which entries win, the follow-up
// work, the BatchLoading flag, failures that give the list back, and components without owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/files/batch_loading.h"
#include "engine/files/qlb_file_manager.h"
#include "platform/classes/streams.h"
#include "platform/controls/design_form.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/replace_file.h"
#include "platform/streaming/form_text.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// A stream whose every read fails, as a file on a vanished disk does.
class TFailingStream : public plat::TStringStream {
 public:
  using TStringStream::TStringStream;
  // Each read throws whatever the stream holds, so the content given at construction only makes
  // the stream look like a valid file to the code under test.
  int64_t Read(void*, int64_t) override { throw plat::EReadError("the disk is gone"); }
};

// Records the kinds it is asked to merge and whether BatchLoading was on; fails at fail_kind.
class TRecordingLang : public TqlLang {
  QL_CLASS(TRecordingLang, TqlLang)

 public:
  using TqlLang::TqlLang;
  // The kind and the batch flag are recorded before the failure check, so a failing kind still
  // appears in kinds. At fail_kind it returns false without calling the base merge, which leaves
  // that kind's list untouched.
  bool MergeKindFromStream(TStringsType kind, plat::TStream* stream) override {
    kinds.push_back(kind);
    batch_loading.push_back(IsBatchLoading(*this));
    if (kind == fail_kind) return false;
    return TqlLang::MergeKindFromStream(kind, stream);
  }
  std::vector<int> kinds;
  std::vector<bool> batch_loading;
  // -1 matches no kind, so by default every kind goes through the real merge.
  int fail_kind = -1;
};
// Registers the subclass under its own class name, which the QL_CLASS line in the class body
// refers to.
plat::TClass TRecordingLang::StaticClass() {
  return plat::DefineClass<TRecordingLang>("TRecordingLang");
}

class TranslationMergeTest : public EngineTest {
 protected:
  void SetUp() override {
    window->SetName("Window1");
    // Two languages and no names: the merge tests read no [Language names] section.
    lang->SetNumOfLanguages(2);
    button = new TTestControl(window.get());
    button->SetName("Button1");
  }

  Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
  TTestControl* button = nullptr;
  plat::test::ScopedTempDir dir;
};

TEST_F(TranslationMergeTest, FileEntriesReplaceTheirIdentifiersAndTheOthersFollow) {
  struct Row {
    const char* rule;
    TStringsType kind;
    Strings before;
    std::string file;
    Strings after;
  };
  const Row rows[] = {
      {"the file's One wins whole, Two is new, the old Three follows",
       stStrings,
       {"One|old one|alt|", "Three|three|drei|"},
       "[Strings]\r\nTTestWindow.One=one~!@#\r\nTTestWindow.Two=two~!@#zwei~!@#\r\n",
       {"One|one|", "Two|two|zwei|", "Three|three|drei|"}},
      {"identifiers compared without regard to case",
       stStrings,
       {"two|old|", "THREE|3|"},
       "[Strings]\r\nTTestWindow.Two=2~!@#\r\n",
       {"Two|2|", "THREE|3|"}},
      {"the owner's own entry stays first when the file lacks it (and survives pruning)",
       stCaptions,
       {"TTestWindow|Window|Fenster|", "Button1|old|"},
       "[Captions]\r\nTTestWindow.Button1=OK~!@#\r\n",
       {"TTestWindow|Window|Fenster|", "Button1|OK|"}},
      {"keys of other windows are not merged",
       stStrings,
       {"One|1|"},
       "[Strings]\r\nTOther.One=x~!@#\r\nTOther.Two=y~!@#\r\n",
       {"One|1|"}},
      {"an empty file keeps the old entries",
       stStrings,
       {"One|1|", "Two|2|"},
       "",
       {"One|1|", "Two|2|"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Each row starts from an empty list (cleared at the end of the previous row) and fills it
    // with its own before lines.
    for (const std::string& line : row.before) lang->GetTranslationList(row.kind)->Add(D(line));
    plat::TStringStream stream{row.file};
    // Row 1: the file's One replaces the whole old entry, dropping the German "alt". Two is placed
    // after it in file order, and the old Three, absent from the file, follows at the end.
    EXPECT_TRUE(lang->MergeKindFromStream(row.kind, &stream));
    EXPECT_EQ(Lines(lang->GetTranslationList(row.kind)), row.after);
    // Cleared so that the next row, which may use the same kind, does not see this row's entries.
    lang->GetTranslationList(row.kind)->Clear();
  }
  // A kind without a list: true, and the stream is not read.
  TFailingStream unread{"[ListView_TreeView_Items]\r\n"};
  EXPECT_TRUE(lang->MergeKindFromStream(stListView_TreeView_Items, &unread));
}

TEST_F(TranslationMergeTest, SingleKindRunsItsFollowUpsUnlessBatchLoading) {
  SetLines(lang->Strings(), {"IDS_1|one|eins|"});
  lang->RebuildStringCollections();
  plat::TStringStream strings{"[Strings]\r\nTTestWindow.IDS_1=neu~!@#\r\n"};
  ASSERT_TRUE(lang->MergeKindFromStream(stStrings, &strings));
  // The lookup now returns "neu", so the single-kind merge rebuilt the string collections itself.
  EXPECT_EQ(lang->LookupString("IDS_1"), "neu");  // string collections rebuilt

  SetLines(lang->Captions(), {"Button1|old|", "Ghost1|g|"});
  plat::TStringStream captions{"[Captions]\r\nTTestWindow.Button1=OK~!@#Gut~!@#\r\n"};
  ASSERT_TRUE(lang->MergeKindFromStream(stCaptions, &captions));
  EXPECT_EQ(button->caption, "OK");                                  // applied
  // Ghost1 has no control on the window, so pruning removes it, and Button1 takes the file's two
  // columns.
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|OK|Gut|"}));  // Ghost1 pruned
  EXPECT_FALSE(IsBatchLoading(*lang));

  // Under an enclosing batch: no follow-ups, and the flag stays on.
  SetBatchLoading(*lang, true);
  SetLines(lang->Captions(), {"Ghost1|g|"});
  plat::TStringStream again{"[Captions]\r\nTTestWindow.Button1=Again~!@#\r\n"};
  ASSERT_TRUE(lang->MergeKindFromStream(stCaptions, &again));
  // Without the prune follow-up Ghost1 survives, and Button1 is added before it in the file's
  // order.
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|Again|", "Ghost1|g|"}));
  EXPECT_EQ(button->caption, "OK");
  EXPECT_TRUE(IsBatchLoading(*lang));
}

TEST_F(TranslationMergeTest, FailedReadGivesTheListBackAndReturnsFalse) {
  SetLines(lang->Strings(), {"One|1|", "Two|2|"});
  // The content would add Three, but every read throws, so the merge must restore the two old
  // entries and leave the flag off.
  TFailingStream stream{"[Strings]\r\nTTestWindow.Three=3~!@#\r\n"};
  EXPECT_FALSE(lang->MergeKindFromStream(stStrings, &stream));
  EXPECT_EQ(Lines(lang->Strings()), (Strings{"One|1|", "Two|2|"}));
  EXPECT_FALSE(IsBatchLoading(*lang));

  // Every kind: the first kind with a list fails, the merge stops there.
  SetLines(lang->Captions(), {"Button1|keep|"});
  // The same failing stream is reused; the first kind with a list fails to read, and Captions is
  // restored as well.
  EXPECT_FALSE(lang->MergeAllFromStream(&stream));
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|keep|"}));
  EXPECT_FALSE(IsBatchLoading(*lang));
}

TEST_F(TranslationMergeTest, EveryKindRunsThroughKindElevenUnderOneBatch) {
  // A separate owner for the recording component, so its Button1 is a different control from the
  // fixture's button.
  Owned<TTestWindow> owner{new TTestWindow()};
  auto* other_button = new TTestControl(owner.get());
  other_button->SetName("Button1");
  auto* recording = new TRecordingLang(owner.get());
  SetLines(recording->Strings(), {"IDS_1|old|", "IDS_2|two|"});
  SetLines(recording->Captions(), {"Button1|old|", "Ghost1|gone|"});
  recording->RebuildStringCollections();
  plat::TStringStream stream{
      "[Captions]\r\nTTestWindow.Button1=OK~!@#\r\n[Strings]\r\nTTestWindow.IDS_1=new~!@#\r\n"};

  EXPECT_TRUE(recording->MergeAllFromStream(&stream));
  // MergeAllFromStream calls the per-kind merge once for each kind from 0 to 11, in that order:
  // twelve calls.
  EXPECT_EQ(recording->kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // One batch wraps all twelve calls, so each call saw the flag on and ran no follow-ups of its
  // own.
  EXPECT_EQ(recording->batch_loading, std::vector<bool>(12, true));
  EXPECT_FALSE(IsBatchLoading(*recording));
  // IDS_2 is missing from the stream and keeps its old value after IDS_1 is replaced.
  EXPECT_EQ(Lines(recording->Strings()), (Strings{"IDS_1|new|", "IDS_2|two|"}));
  EXPECT_EQ(recording->LookupString("IDS_1"), "new");                 // rebuilt
  EXPECT_EQ(Lines(recording->Captions()), (Strings{"Button1|OK|"}));  // pruned
  // The merge alone pruned and rebuilt but did not apply, so the control's caption stays empty.
  EXPECT_EQ(other_button->caption, "");                               // not applied

  // A kind that fails stops the run; the kinds before it stay merged.
  recording->kinds.clear();
  // Recording stops at 6, which places stStrings at kind 6. The Captions merge, an earlier kind,
  // still went through.
  recording->fail_kind = stStrings;
  plat::TStringStream second{
      "[Captions]\r\nTTestWindow.Button1=Second~!@#\r\n[Strings]\r\nTTestWindow.IDS_1=x~!@#\r\n"};
  EXPECT_FALSE(recording->MergeAllFromStream(&second));
  EXPECT_EQ(recording->kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Lines(recording->Captions()), (Strings{"Button1|Second|"}));
  // The failing kind returned before reading, so the Strings list still holds the first merge's
  // values.
  EXPECT_EQ(Lines(recording->Strings()), (Strings{"IDS_1|new|", "IDS_2|two|"}));
  EXPECT_FALSE(IsBatchLoading(*recording));

  // With applying: the language is applied also after a failed merge, whose result is returned.
  EXPECT_FALSE(recording->MergeAllFromStreamAndApply(&second));
  // Although the merge returned false, the captions merged before the failure were applied to the
  // control.
  EXPECT_EQ(other_button->caption, "Second");
  recording->fail_kind = -1;
  plat::TStringStream third{"[Captions]\r\nTTestWindow.Button1=Third~!@#\r\n"};
  EXPECT_TRUE(recording->MergeAllFromStreamAndApply(&third));
  EXPECT_EQ(other_button->caption, "Third");
}

TEST_F(TranslationMergeTest, NamedFilesTextOrBinaryByExtension) {
  // A binary file holding this window's block, written by the file writer.
  Owned<TTestWindow> stored_window{new TTestWindow()};
  auto* stored = new TqlLang(stored_window.get());
  SetLines(stored->Strings(), {"One|eins|", "Two|zwei|"});
  SetLines(stored->Captions(), {"Button1|Knopf|"});
  // The writer stores the component's lists under the class name TTestWindow, the key prefix the
  // fixture's own component reads back.
  TQLBFileManager writer;
  writer.AddStoredComponent("TTestWindow", stored);
  const std::string binary = dir.File("binary.qlb");
  writer.SaveToFile(binary);
  const std::string text = dir.File("text.lng");
  plat::ReplaceFileContents(text, "[Strings]\r\nTTestWindow.One=text one~!@#\r\n");

  struct Row {
    const char* rule;
    std::string name;
    Strings after;
  };
  const Row rows[] = {
      {"lower-case .qlb", "a.qlb", {"One|eins|", "Two|zwei|", "Three|drei|"}},
      {"upper-case .QLB", "b.QLB", {"One|eins|", "Two|zwei|", "Three|drei|"}},
      {"mixed-case .Qlb", "c.Qlb", {"One|eins|", "Two|zwei|", "Three|drei|"}},
      {"any other name is a text file", "d.qlb.lng", {"One|text one|", "Three|drei|"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    const std::string file = dir.File(row.name);
    // Only the .qlb ending, in any case, selects the binary reader; "d.qlb.lng" ends in .lng and
    // is read as text.
    const bool is_binary = TqlCustomLang::IsQLBFileName(row.name);
    // The row's file gets the content that matches its name, so a merge that picked the wrong
    // reader would fail or give other values.
    plat::ReplaceFileContents(file, plat::ReadFileContents(is_binary ? binary : text));
    SetLines(lang->Strings(), {"One|old|", "Three|drei|"});
    // Binary rows replace One and add Two before the kept Three; the text row replaces One only.
    EXPECT_TRUE(lang->MergeKindFromFile(stStrings, file));
    EXPECT_EQ(Lines(lang->Strings()), row.after);
  }

  // All kinds from the binary file, then applied.
  SetLines(lang->Captions(), {"Button1|old|"});
  // b.QLB still holds the binary content from the loop. Every kind is merged, so Captions takes
  // the stored "Knopf", and the Apply variant applies it to the button.
  EXPECT_TRUE(lang->MergeAllFromFileAndApply(dir.File("b.QLB")));
  EXPECT_EQ(Lines(lang->Captions()), (Strings{"Button1|Knopf|"}));
  EXPECT_EQ(button->caption, "Knopf");
  EXPECT_FALSE(IsBatchLoading(*lang));

  // A missing file: false at once, nothing changed.
  SetLines(lang->Strings(), {"One|old|"});
  // A file that does not exist makes all three calls return false before any list is touched or
  // the flag is set.
  EXPECT_FALSE(lang->MergeKindFromFile(stStrings, dir.File("missing.qlb")));
  EXPECT_FALSE(lang->MergeAllFromFile(dir.File("missing.lng")));
  EXPECT_FALSE(lang->MergeAllFromFileAndApply(dir.File("missing.lng")));
  EXPECT_EQ(Lines(lang->Strings()), (Strings{"One|old|"}));
  EXPECT_FALSE(IsBatchLoading(*lang));

  // A damaged binary file: the list comes back and the merge says false.
  const std::string damaged = dir.File("damaged.qlb");
  plat::ReplaceFileContents(damaged, "not a binary translation file");
  // The content is not a binary file, so the read fails and the list is given back.
  EXPECT_FALSE(lang->MergeKindFromFile(stStrings, damaged));
  EXPECT_FALSE(lang->MergeAllFromFile(damaged));
  EXPECT_EQ(Lines(lang->Strings()), (Strings{"One|old|"}));
}

// What a command-line tool does with a window it knows only from its text form: read the form for
// design, load file B, merge file A, import one language from file C, save.
TEST_F(TranslationMergeTest, ToolMergesAndImportsIntoAWindowReadFromItsForm) {
  constexpr std::string_view kForm = R"(object Form1: TForm1
  Caption = 'Form1'
  object Button1: TButton
    Caption = 'OK'
  end
  object Label1: TLabel
    Caption = 'Name'
  end
  object qlLang1: TqlLang
    NumOfLanguages = 2
    LangDelim = 1
    LangNames.Strings = (
      'English'
      'German')
    Language = 'English'
  end
end
)";
  // The text form is converted to binary and read as a design-time form, which creates the window
  // and its components without running the window's own code.
  plat::TStringStream form_stream(plat::ObjectTextToBinary(kForm));
  Owned<plat::TDesignForm> form{plat::ReadDesignForm(form_stream)};
  // As returns null when the found component is not a TqlCustomLang, which the assertion below
  // catches.
  auto* form_lang = plat::As<TqlCustomLang>(form->FindComponent("qlLang1"));
  ASSERT_NE(form_lang, nullptr);
  const std::string names =
      "[Language names - for internal use only!]\r\nLanguage_1=English\r\nLanguage_2=German\r\n";
  const std::string file_b = dir.File("b.lng");
  plat::ReplaceFileContents(file_b, names +
                                        "[Captions]\r\nTForm1.TForm1=Window~!@#Fenster~!@#\r\n"
                                        "TForm1.Button1=OK~!@#~!@#\r\n"
                                        "TForm1.Label1=Name~!@#Name~!@#\r\n");
  const std::string file_a = dir.File("a.lng");
  plat::ReplaceFileContents(file_a, names +
                                        "[Captions]\r\nTForm1.Button1=OK~!@#Gut~!@#\r\n"
                                        "TOther.Button1=x~!@#y~!@#\r\n");
  const std::string file_c = dir.File("c.lng");
  plat::ReplaceFileContents(file_c,
                            "[Language names - for internal use only!]\r\nLanguage_1=English\r\n"
                            "Language_2=French\r\n[Captions]\r\nTForm1.Label1=Name~!@#Nom~!@#\r\n");

  form_lang->LoadAllFromFileNoApply(file_b, true);
  // The window's class is TForm1, so only TForm1 keys merge: Button1 takes "Gut" and
  // TOther.Button1 is ignored.
  ASSERT_TRUE(form_lang->MergeAllFromFile(file_a));
  // French is not among the component's two names, so it becomes language 3 with Label1 set to
  // "Nom".
  form_lang->ImportLanguage(file_c, "French");
  const std::string saved = dir.File("saved.lng");
  form_lang->SaveAllToFile(saved, "~!@#");

  const std::string text = plat::ReadFileContents(saved);
  for (const char* line :
       {"TForm1.TForm1=Window~!@#Fenster~!@#\r\n", "TForm1.Button1=OK~!@#Gut~!@#\r\n",
        "TForm1.Label1=Name~!@#Name~!@#Nom\r\n", "Language_3=French\r\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find("TOther"), std::string::npos);
}

TEST_F(TranslationMergeTest, ComponentWithoutOwnerIsRefused) {
  // Created with no owner; every read or write entry point below must refuse it.
  Owned<TqlLang> lonely{new TqlLang(nullptr)};
  SetLines(lonely->Strings(), {"One|1|"});
  const std::string file = dir.File("t.lng");
  plat::ReplaceFileContents(file,
                            "[Language names - for internal use only!]\r\nLanguage_1=English\r\n"
                            "[Strings]\r\nTTestWindow.One=x~!@#\r\n");
  plat::TStringStream stream{plat::ReadFileContents(file)};
  const std::string message =
      "A language component without an owner cannot read or write translation files!";
  // Runs one call and expects it to throw ELanguageError carrying the fixed message; if nothing is
  // thrown, the test fails.
  auto expect_refused = [&](auto call) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const ELanguageError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  };
  expect_refused([&] { lonely->MergeKindFromStream(stStrings, &stream); });
  expect_refused([&] { lonely->MergeAllFromStream(&stream); });
  expect_refused([&] { lonely->MergeAllFromStreamAndApply(&stream); });
  expect_refused([&] { lonely->MergeKindFromFile(stStrings, file); });
  expect_refused([&] { lonely->MergeAllFromFile(file); });
  expect_refused([&] { lonely->MergeAllFromFileAndApply(file); });
  expect_refused([&] { lonely->ImportLanguageKind(stStrings, file, "English"); });
  expect_refused([&] { lonely->ImportLanguageExtended(file, "English"); });
  expect_refused([&] { lonely->ImportLanguage(file, "English"); });
  // No call changed the list or left the batch flag on before refusing.
  EXPECT_EQ(Lines(lonely->Strings()), (Strings{"One|1|"}));
  EXPECT_FALSE(IsBatchLoading(*lonely));
}

}  // namespace
}  // namespace ql::engine_test
