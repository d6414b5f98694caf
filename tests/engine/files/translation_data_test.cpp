// The embedded translation data: its bytes, reading it back, merging for inherited windows, the
// has-data rule, and a round trip through the form stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "platform/classes/streams.h"
#include "platform/streaming/component_streams.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// Write returns the bytes of WriteTranslationData from an empty stream. Read hands data to
// ReadTranslationData with the stream positioned at its end.
class TranslationDataTest : public EngineTest {
 protected:
  std::string Write(TqlCustomLang* from) {
    plat::TStringStream stream;
    from->WriteTranslationData(stream);
    return stream.DataString();
  }
  void Read(TqlCustomLang* into, std::string_view data) {
    plat::TStringStream stream(data);
    stream.SetPosition(stream.Size());  // the reader takes the whole stream from its start
    into->ReadTranslationData(stream);
  }

  Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
};

// The section headers in the order of the kinds, stCaptions through stCharSets. The kind without a
// list, stListView_TreeView_Items, has no header here.
const char* const kHeaders[] = {"stCaptions",    "stHints",        "stDisplayLabels",
                                "stFonts",       "stMultiLines",   "stDlgsCaptions",
                                "stStrings",     "stOtherStrings", "stLocales",
                                "stCollections", "stCharSets"};

TEST_F(TranslationDataTest, EmptyListsWriteElevenHeaders) {
  // DlgsCaptions is cleared so that every list is empty and the expected text is the headers
  // alone.
  lang->DlgsCaptions()->Clear();
  std::string expected;
  for (const char* header : kHeaders) expected += std::string(header) + "\r\n";
  EXPECT_EQ(Write(lang), expected);

  // Reading that back clears every list.
  SetLines(lang->Captions(), {"Button1|x|"});
  SetLines(lang->Strings(), {"S|x|"});
  // Data from an all-empty component holds only headers, and a header with no lines empties its
  // list, so both filled lists end up empty.
  auto* other = new TqlLang(new TTestModule(window.get()));
  other->DlgsCaptions()->Clear();
  Read(lang, Write(other));
  // stCharSets is the last of the eleven kinds, so the loop covers every header written.
  for (int kind = 0; kind <= stCharSets; ++kind) {
    EXPECT_EQ(lang->GetTranslationList(static_cast<TStringsType>(kind))->Count(), 0);
  }
}

// Columns are separated by byte 1 where the lists show '|', and lines end in CR LF. Within a
// value, CR becomes 0x19 and LF 0x1A, so "one\r\ntwo\rthree\nfour" becomes
// "one\x19\x1Atwo\x19three\x1Afour". Every header is written even when its section is empty.
TEST_F(TranslationDataTest, WritesSectionsInKindOrderWithLineBreaksEncoded) {
  lang->DlgsCaptions()->Clear();
  // The empty trailing columns of "Form1||||" are kept as four byte-1 delimiters.
  SetLines(lang->Captions(), {"TTestWindow|Form1||||", "Button1|Test with resource|"});
  lang->MultiLines()->Add(D("Memo1.Lines|one\r\ntwo\rthree\nfour|"));
  SetLines(lang->Strings(), {"IDS_RES_65375|Confirm|Best\xE4tigen|"});
  const std::string data = Write(lang);
  EXPECT_EQ(data,
            "stCaptions\r\n"
            "TTestWindow\x01"
            "Form1\x01\x01\x01\x01\r\n"
            "Button1\x01"
            "Test with resource\x01\r\n"
            "stHints\r\nstDisplayLabels\r\nstFonts\r\n"
            "stMultiLines\r\n"
            "Memo1.Lines\x01one\x19\x1Atwo\x19three\x1A"
            "four\x01\r\n"
            "stDlgsCaptions\r\n"
            "stStrings\r\n"
            "IDS_RES_65375\x01"
            "Confirm\x01"
            "Best\xE4tigen\x01\r\n"
            "stOtherStrings\r\nstLocales\r\nstCollections\r\nstCharSets\r\n");
}

// A round trip through Write and Read reproduces every list, including values that are a lone CR
// or a lone LF.
TEST_F(TranslationDataTest, RoundTripKeepsEveryList) {
  lang->SetNumOfLanguages(2);
  SetLines(lang->Captions(), {"TTestWindow|Form1||", "Button1|Yes|Ja|", "Label1|only|"});
  lang->MultiLines()->Add(D("Memo1.Lines|a\r\nb|c\nd|"));
  lang->MultiLines()->Add(D("Memo2.Lines|\r|\n|"));
  SetLines(lang->Collections(), {"qlLangCombo1.LanguageInfos[0].FontName|Tahoma||"});
  SetLines(lang->CharSets(), {"TTestWindow|DEFAULT_CHARSET|ANSI_CHARSET|"});
  Owned<TTestWindow> other_window{new TTestWindow()};
  auto* other = new TqlLang(other_window.get());
  Read(other, Write(lang));
  for (int kind = 0; kind <= stCharSets; ++kind) {
    SCOPED_TRACE(kStringsTypeNames[kind]);
    auto type = static_cast<TStringsType>(kind);
    EXPECT_EQ(Lines(other->GetTranslationList(type)), Lines(lang->GetTranslationList(type)));
  }
}

// Each row resets Captions and Hints to "Old|o|" before reading, so a list whose section is absent
// from the data still shows that line.
TEST_F(TranslationDataTest, ReadingDecodesAndPlacesLines) {
  using namespace std::string_literals;
  const Strings old = {"Old|o|"};
  struct Row {
    const char* rule;
    std::string data;
    Strings captions;
    Strings hints;
  };
  // A NUL ends the data, so the stHints after it is never read. A line naming no known kind is
  // kept as an entry. Only a line that starts with the owner's class name in its exact case moves
  // to the top.
  const Row rows[] = {
      {"encoded bytes become CR and LF", "stCaptions\r\nA|x\x19\x1Ay|\r\n", {"A|x\r\ny|"}, old},
      {"headers in other case", "STCAPTIONS\r\nA|x|\r\nsthints\r\nB|y|\r\n", {"A|x|"}, {"B|y|"}},
      {"lines before the first header are skipped", "junk\r\nstHints\r\nB|y|\r\n", old, {"B|y|"}},
      {"an unknown kind is an entry", "stCaptions\r\nstUnknown\r\n", {"stUnknown"}, old},
      {"an entry named like a kind starts that section",
       "stCaptions\r\nA|x|\r\nstHints\r\nB|y|\r\n",
       {"A|x|"},
       {"B|y|"}},
      {"the kind without a list is skipped",
       "stListView_TreeView_Items\r\nX|y|\r\nstHints\r\nB|y|\r\n",
       old,
       {"B|y|"}},
      {"a repeated section replaces the first",
       "stCaptions\r\nA|x|\r\nstCaptions\r\nB|y|\r\n",
       {"B|y|"},
       old},
      {"a header alone empties its list", "stHints\r\n", old, {}},
      {"lone CR and LF end lines", "stCaptions\rA|x|\nB|y|\r\n", {"A|x|", "B|y|"}, old},
      {"a NUL ends the text", "stCaptions\r\nA|x|\r\n\0stHints\r\nB|\r\n"s, {"A|x|"}, old},
      {"the owner's entry moves to the top",
       "stCaptions\r\nButton1|b|\r\nTTestWindow|F|\r\nLabel1|l|\r\n",
       {"TTestWindow|F|", "Button1|b|", "Label1|l|"},
       old},
      {"the owner prefix is exact",
       "stCaptions\r\nButton1|b|\r\nttestwindow|F|\r\n",
       {"Button1|b|", "ttestwindow|F|"},
       old},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    SetLines(lang->Captions(), {"Old|o|"});
    SetLines(lang->Hints(), {"Old|o|"});
    Read(lang, D(row.data));
    EXPECT_EQ(Lines(lang->Captions()), row.captions);
    EXPECT_EQ(Lines(lang->Hints()), row.hints);
  }
}

// An inherited owner outside the designer merges instead of replacing. BUTTON1 matches Button1
// regardless of case and keeps the existing spelling. Empty incoming columns keep the old ones,
// the owner entry is updated in place, and New1 is appended. Label1 is cut to its one existing
// column, so "L|x|y|z|" becomes "Label1|L|".
TEST_F(TranslationDataTest, InheritedOwnerMergesOutsideTheDesigner) {
  lang->SetIsInheritedOwner(true);
  SetLines(lang->Captions(), {"TTestWindow|Base||", "Button1|a||c|", "Label1|l|"});
  Read(lang, D("stCaptions\r\nBUTTON1||b|\r\nNew1|n|\r\nTTestWindow|Derived|\r\n"
               "Label1|L|x|y|z|\r\n"));
  EXPECT_EQ(Lines(lang->Captions()),
            (Strings{"TTestWindow|Derived||", "Button1|a|b|c|", "Label1|L|", "New1|n|"}));

  // A new owner entry goes to the top, and a later duplicate merges into it.
  Owned<TTestWindow> other_window{new TTestWindow()};
  auto* other = new TqlLang(other_window.get());
  other->SetIsInheritedOwner(true);
  SetLines(other->Hints(), {"Button1|h|"});
  // The second, lower-case owner line is merged into the first: column 1 comes from "one" and
  // column 2 from "two".
  Read(other, D("stHints\r\nTTestWindow|one||\r\nttestwindow||two|\r\n"));
  EXPECT_EQ(Lines(other->Hints()), (Strings{"TTestWindow|one|two|", "Button1|h|"}));

  // In the designer the data replaces the lists.
  lang->SetDesigning(true);
  // Once designing is set, the same kind of read replaces the list outright, with no merging.
  Read(lang, D("stCaptions\r\nButton1||b|\r\n"));
  EXPECT_EQ(Lines(lang->Captions()), Strings{"Button1||b|"});
}

TEST_F(TranslationDataTest, MergeTranslationEntryTakesNonEmptyIncomingColumns) {
  struct Row {
    const char* rule;
    std::string existing, incoming, expected;
  };
  // Only incoming columns that are non-empty replace existing ones, and the existing column count
  // sets the width. "Id" with no columns becomes "Id|", and an empty existing entry stays empty.
  const Row rows[] = {
      {"fills the gaps, keeps the identifier's case", "Id|a||c|", "ID||b|", "Id|a|b|c|"},
      {"incoming beyond the existing columns is dropped", "Id|a|", "Id|x|y|z|", "Id|x|"},
      {"no trailing delimiter still counts the last column", "Id|a|b", "Id||B", "Id|a|B|"},
      {"empty incoming keeps everything", "Id|a|b|", "", "Id|a|b|"},
      {"empty existing stays empty", "", "Id|a|", ""},
      {"identifier only", "Id", "Id|x|", "Id|"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_EQ(Bars(lang->MergeTranslationEntry(D(row.existing), D(row.incoming))), row.expected);
  }
}

// With no ancestor the data always counts as different. Equal lists count as equal, and "Hint"
// against "hint" counts as different, so the comparison is case-sensitive. UseInheritedData
// suppresses the difference against an ancestor but not against a null one.
TEST_F(TranslationDataTest, HasDataRuleAgainstTheAncestor) {
  EXPECT_TRUE(lang->TranslationDataDiffers(nullptr));  // no ancestor: always written

  Owned<TTestWindow> ancestor_window{new TTestWindow()};
  auto* ancestor = new TqlLang(ancestor_window.get());
  EXPECT_FALSE(lang->TranslationDataDiffers(ancestor));

  SetLines(lang->Hints(), {"Button1|Hint|"});
  SetLines(ancestor->Hints(), {"Button1|hint|"});
  EXPECT_TRUE(lang->TranslationDataDiffers(ancestor));  // case matters
  lang->SetUseInheritedData(true);
  EXPECT_FALSE(lang->TranslationDataDiffers(ancestor));
  EXPECT_TRUE(lang->TranslationDataDiffers(nullptr));
}

// The settings and lists of a language component survive the form stream.
TEST_F(TranslationDataTest, FormStreamRoundTrip) {
  lang->SetName("qlLang1");
  Owned<plat::TStringList> names(new plat::TStringList());
  names->SetText("English\nGerman\n");
  lang->SetLangNames(names.get());
  lang->SetDefaultLanguage(2);
  lang->SetActiveLanguage(2);
  lang->SetOptions({loUseExtUDStrings});
  lang->SetTranslateType(ttGetDefault);
  lang->SetChangingCursor(-11);
  lang->SetHandleResourceStrings(true);
  lang->DoNotTranslate()->Add("Label9");
  lang->SmartExcludeProps()->Add("Button1.Hint");
  SetLines(lang->Captions(), {"Button1|Yes|Ja|", "TTestWindow|Form1|Formular|"});
  // The owner entry is moved to the top, where reading puts it, so the lists compare equal after
  // the round trip.
  lang->Captions()->Move(1, 0);
  lang->MultiLines()->Add(D("Memo1.Lines|a\r\nb|c|"));
  SetLines(lang->Strings(), {"IDS_RES_65275|Test message!|Test message in German!|"});
  lang->PadLanguageColumns();

  plat::TMemoryStream stream;
  plat::WriteComponent(stream, window.get());
  stream.SetPosition(0);
  Owned<TTestWindow> copy{new TTestWindow()};
  plat::ReadComponent(stream, copy.get());

  auto* read = plat::As<TqlLang>(copy->FindComponent("qlLang1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->NumOfLanguages(), 2);
  EXPECT_EQ(read->ActiveLanguage(), 2);
  EXPECT_EQ(read->DefaultLanguage(), 2);
  EXPECT_EQ(read->Language(), "German");
  EXPECT_EQ(Lines(read->LangNames()), (Strings{"English", "German"}));
  EXPECT_EQ(read->Options(), TqlLangOptions{loUseExtUDStrings});
  EXPECT_EQ(read->TranslateType(), ttGetDefault);
  EXPECT_EQ(read->ChangingCursor(), -11);
  EXPECT_TRUE(read->HandleResourceStrings());
  // After loading, the delimiter reads back as byte 1, as in the encoded data above.
  EXPECT_EQ(read->LangDelim(), '\x01');
  EXPECT_EQ(Lines(read->DoNotTranslate()), Strings{"Label9"});
  EXPECT_EQ(Lines(read->SmartExcludeProps()), Strings{"Button1.Hint"});
  EXPECT_EQ(Lines(read->ExcludedProperties()), Lines(lang->ExcludedProperties()));
  for (int kind = 0; kind <= stCharSets; ++kind) {
    SCOPED_TRACE(kStringsTypeNames[kind]);
    auto type = static_cast<TStringsType>(kind);
    EXPECT_EQ(Lines(read->GetTranslationList(type)), Lines(lang->GetTranslationList(type)));
  }
  // The loading state must be cleared once ReadComponent returns.
  EXPECT_FALSE(read->ComponentState().Contains(plat::csLoading));
}

// A form whose lists were stored with tab delimiters while the delimiter reads back as byte 1.
TEST_F(TranslationDataTest, FormStreamWithTabDataIsConvertedWhenLoaded) {
  lang->SetName("qlLang1");
  lang->SetNumOfLanguages(2);
  // These lines use tabs, not the component's delimiter; reading the form converts them, as the
  // checks below show.
  lang->Captions()->Add("TTestWindow\tForm1\tFormular\t");
  lang->Captions()->Add("Button1\tYes\t");
  lang->Strings()->Add("S1\tone\tzwei\t");

  plat::TMemoryStream stream;
  plat::WriteComponent(stream, window.get());
  stream.SetPosition(0);
  Owned<TTestWindow> copy{new TTestWindow()};
  plat::ReadComponent(stream, copy.get());
  auto* read = plat::As<TqlLang>(copy->FindComponent("qlLang1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Lines(read->Captions()), (Strings{"TTestWindow|Form1|Formular|", "Button1|Yes|"}));
  EXPECT_EQ(Lines(read->Strings()), Strings{"S1|one|zwei|"});
}

// WriteDescendent stores TranslationData only when the Hints differ from the ancestor's. With
// UseInheritedData set, nothing is stored even though the lists differ.
TEST_F(TranslationDataTest, DescendantStoresDataOnlyWhenItDiffers) {
  lang->SetName("qlLang1");
  Owned<TTestWindow> ancestor_window{new TTestWindow()};
  auto* ancestor = new TqlLang(ancestor_window.get());
  ancestor->SetName("qlLang1");
  SetLines(lang->Hints(), {"Button1|h|"});
  SetLines(ancestor->Hints(), {"Button1|h|"});

  auto written = [&] {
    plat::TMemoryStream stream;
    plat::WriteDescendent(stream, window.get(), ancestor_window.get());
    // The raw stream bytes are searched for the property name; its presence alone shows the data
    // was stored.
    std::string bytes(static_cast<const char*>(stream.Memory()), stream.Size());
    return bytes.find("TranslationData") != std::string::npos;
  };
  EXPECT_FALSE(written());
  SetLines(lang->Hints(), {"Button1|H|"});
  EXPECT_TRUE(written());
  lang->SetUseInheritedData(true);
  EXPECT_FALSE(written());
}

}  // namespace
}  // namespace ql::engine_test
