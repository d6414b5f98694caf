// The model of a text translation file: which window a key belongs to, the item-index key
// spelling, the options of a file without windows, each window reading only its own part, and
// the one writer giving the bytes of the kind-by-kind writes.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "platform/classes/streams.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// Texts are written with LF line ends, which the reader takes as it takes CR LF.

TEST(TextFileModelTest, DecidesWhichWindowAKeyBelongsTo) {
  const TTextFileModel file(
      std::string("[Captions]\n"
                  "TForm1.Button1=a\n"
                  "Form1.Button2=b\n"  // the component name of TForm1
                  "tform2.Label1=c\n"  // the first spelling names the window
                  "TFORM2.Label2=d\n"
                  "Main.Label1=e\n"  // no TMain: a window of its own
                  "1st.Label1=f\n"   // not an identifier
                  "NoDot=g\n"
                  ".Label1=h\n"
                  "[Extended]\n"
                  "TForm3.Panel1.Font.Name=x\n"
                  "TForm3.Panel1.Font.Name_TypeKind=tkLString\n"
                  "[Unknown]\n"
                  "TForm4.X=y\n"));  // not a section of any kind: no window
  // The windows in the order their heads are first met: the kinds' sections in kind order, then
  // "Extended", each in its stored (sorted) key order.
  EXPECT_EQ(file.Windows(), (Strings{"Main", "TForm1", "tform2", "TForm3"}));

  struct Row {
    const char* key;
    const char* window;
  };
  const Row rows[] = {
      {"TForm1.Button1", "TForm1"},
      {"Form1.Button2", "TForm1"},
      {"form1.Button2", "TForm1"},
      {"TFORM2.Label2", "tform2"},
      {"Form2.Label2", "tform2"},
      {"Main.Label1", "Main"},
      {"1st.Label1", ""},
      {"NoDot", ""},
      {".Label1", ""},
      {"TForm4.X", ""},
      {"TForm3.Panel1.Font", "TForm3"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(file.WindowOfKey(row.key), row.window);
  }
}

TEST(TextFileModelTest, SpellsItemIndexesInKeys) {
  struct Row {
    TStringsType kind;
    const char* identifier;
    const char* key;      // as the writer spells it
    const char* decoded;  // the key read back (only the first "-" and "+" become brackets)
  };
  const Row rows[] = {
      {stCollections, "Combo1.LanguageInfos[0].FontName", "Combo1.LanguageInfos-0+.FontName",
       "Combo1.LanguageInfos[0].FontName"},
      {stListView_TreeView_Items, "Tree1.Items[1].Items[2]", "Tree1.Items-1+.Items-2+",
       "Tree1.Items[1].Items-2+"},
      {stCaptions, "Button1[0]", "Button1[0]", "Button1[0]"},
      {stCollections, "Grid-Left+Right", "Grid-Left+Right", "Grid[Left]Right"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.identifier);
    EXPECT_EQ(KeyIdentifier(row.kind, row.identifier), row.key);
    std::string key = row.key;
    DecodeItemIndexes(row.kind, key);
    EXPECT_EQ(key, row.decoded);
  }
}

TEST(TextFileModelTest, ReadsTheOptionsOfAFileWithoutWindows) {
  const TTextFileModel file(std::string(
      "[OPTIONS]\nDELIMITER=<|>\nLanguage_Fixed2=1\nLanguage_Fixed3=0\nLanguage_Fixed4=1\n"
      "[Language names - for internal use only!]\n"
      "Language_1=English\nLanguage_2=German\nLanguage_3=French\nLanguage_5=Czech\n"));
  EXPECT_EQ(file.Delimiter(), "<|>");
  EXPECT_TRUE(file.HasLanguageNames());
  EXPECT_EQ(file.LanguageNames(), (Strings{"English", "German", "French"}));
  // Language_Fixed4 names a column past the names read.
  EXPECT_EQ(file.FixedLanguageNames(), (Strings{"German"}));
  EXPECT_TRUE(file.Windows().empty());
  for (int k = 0; k < kStringsTypeCount; ++k) {
    EXPECT_EQ(file.KindSection(static_cast<TStringsType>(k)), nullptr);
    EXPECT_EQ(file.DistinctKeyCount(static_cast<TStringsType>(k)), 0);
  }

  const TTextFileModel empty("");
  EXPECT_EQ(empty.Delimiter(), "~!@#");
  EXPECT_FALSE(empty.HasLanguageNames());
  EXPECT_TRUE(empty.LanguageNames().empty());
  EXPECT_TRUE(empty.Windows().empty());
}

class TextFileModelLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    window->SetName("Window1");
    lang->SetNumOfLanguages(2);
    SetBatchLoading(*lang, true);  // the lists as read, nothing pruned or applied
  }
  Strings Lines(TStringsType kind) {
    Strings out;
    for (int i = 0; i < lang->GetTranslationList(kind)->Count(); ++i) {
      std::string line = lang->GetTranslationList(kind)->Strings(i);
      for (char& c : line) {
        if (c == '\x01') c = '|';
      }
      out.push_back(line);
    }
    return out;
  }

  Owned<TTestWindow> window{new TTestWindow()};
  TqlLang* lang = new TqlLang(window.get());
};

// Every list kind written by the writer and read back through the model gives its entries back,
// item indexes, line breaks and empty columns included.
TEST_F(TextFileModelLoadTest, EachKindRoundTrips) {
  const std::string entries[] = {
      "Button1\x01OK\x01Gut\x01",
      "Grid1.Columns[0].Title\x01Line 1\r\nLine 2\x01\x01",
      "TTestWindow\x01Main\x01Haupt\x01",
  };
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    if (lang->GetTranslationList(kind) == nullptr) continue;
    SCOPED_TRACE(k);
    for (int other = 0; other < kStringsTypeCount; ++other) {
      if (auto* list = lang->GetTranslationList(static_cast<TStringsType>(other))) list->Clear();
    }
    for (const std::string& entry : entries) lang->GetTranslationList(kind)->Add(entry);
    plat::TStringStream text;
    lang->SaveAllToStream(&text, "~!@#");
    const TTextFileModel file(text.DataString());
    EXPECT_EQ(file.Windows(), (Strings{"TTestWindow"}));
    EXPECT_EQ(LoadKindFromTextModel(*lang, kind, file, true), 3);
    // The owner's own entry comes first; the others in the file's (sorted) key order.
    EXPECT_EQ(Lines(kind), (Strings{"TTestWindow|Main|Haupt|", "Button1|OK|Gut|",
                                    "Grid1.Columns[0].Title|Line 1\r\nLine 2||"}));
  }
}

// Each window takes its own keys, however they are spelt (a key with a byte beyond ASCII too), in
// the file's key order; the keys of the other windows stay out.
TEST_F(TextFileModelLoadTest, AWindowReadsItsOwnKeysOnly) {
  std::string text = "[Captions]\n";
  for (int w = 0; w < 50; ++w) {
    text += "TOther" + std::to_string(w) + ".Button1=x~!@#y~!@#\n";
  }
  text +=
      "TTestWindow.Button1=OK~!@#Gut~!@#\n"
      "Window1.Button2=Cancel~!@#Abbrechen~!@#\n"
      "ttestwindow.Button3=Help~!@#Hilfe~!@#\n"
      "TTestWindow.TTestWindow=Main~!@#Haupt~!@#\n"
      "TTestWindow.B\xFCtton4=Umlaut~!@#Umlaut~!@#\n"
      "TTestWindowX.Button5=no~!@#nein~!@#\n"
      "[Collections]\n"
      "TTestWindow.Grid1.Columns-0+.Title=Col~!@#Spalte~!@#\n"
      "TOther1.Grid1.Columns-0+.Title=x~!@#y~!@#\n"
      "[Extended]\n"
      "TTestWindow.Button1.Font.Name=Arial~!@#Tahoma~!@#\n"
      "TTestWindow.Button1.Font.Name_TypeKind=tkLString\n"
      "ttestwindow.Button2.Font.Name=no~!@#\n"
      "TOther1.Button1.Font.Name=no~!@#\n";
  const TTextFileModel file(text);
  EXPECT_EQ(LoadKindFromTextModel(*lang, stCaptions, file, true), 56);
  EXPECT_EQ(Lines(stCaptions),
            (Strings{"TTestWindow|Main|Haupt|", "Button1|OK|Gut|", "Button3|Help|Hilfe|",
                     "B\xFCtton4|Umlaut|Umlaut|", "Button2|Cancel|Abbrechen|"}));
  EXPECT_EQ(LoadKindFromTextModel(*lang, stCollections, file, true), 2);
  EXPECT_EQ(Lines(stCollections), (Strings{"Grid1.Columns[0].Title|Col|Spalte|"}));
  EXPECT_EQ(LoadKindFromTextModel(*lang, stHints, file, true), 0);
  EXPECT_TRUE(Lines(stHints).empty());
  LoadExtendedFromTextModel(*lang, file, true);
  ASSERT_EQ(lang->ExtendedTranslations()->Count(), 1);
  EXPECT_EQ(lang->ExtendedTranslations()->Items(0)->StoredIdentifier(), "Button1.Font.Name");
  EXPECT_EQ(lang->ExtendedTranslations()->Items(0)->PropertyType(), plat::tkLString);

  // The same text through the component's own stream reader gives the same lists.
  plat::TStringStream stream{text};
  EXPECT_EQ(lang->LoadKindFromStream(stCaptions, &stream, true), 56);
  EXPECT_EQ(Lines(stCaptions).size(), 5u);
}

// SaveAllToFile writes every kind into one parse of the old text; the bytes are those of the
// kind-by-kind writes, each of which reads the text the one before it wrote.
TEST_F(TextFileModelLoadTest, OneWriteGivesTheBytesOfTheKindByKindWrites) {
  SetBatchLoading(*lang, false);
  plat::TStringList names;
  names.Add("English");
  names.Add("German");
  lang->SetLangNames(&names);
  lang->Captions()->Add("TTestWindow\x01Main\x01Haupt\x01");
  lang->Captions()->Add("Button1\x01OK\x01Gut\x01");
  lang->Hints()->Add("Button1\x01Line 1\r\nLine 2\x01Zeile\x01");
  lang->Collections()->Add("Grid1.Columns[0].Title\x01Col\x01Spalte\x01");
  lang->Strings()->Add("IDS_1\x01one\x01");
  lang->Strings()->Add("no columns");
  TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
  item->SetIdentifier("Button1.Font.Name");
  item->SetValues("Arial\x01Tahoma\x01");
  item->SetPropertyType(plat::tkLString);

  std::vector<std::string> old_texts = {
      "",
      std::string("; a comment\n[captions]\nTOther.Button1=x~!@#\nWindow1.Button9=gone~!@#\n"
                  "Window1.Button1=gone too~!@#\n[Hints]\n[x=1\nWindow1.Kept=after the bracket\n"
                  "[Language names - for intenal use only!]\nLanguage_1=old\n"
                  "[Options]\nDelimiter=~!@#\nLanguage_Fixed1=1\n[Extended]\nWindow1.A=b\n"),
  };
  for (const auto& seed :
       std::filesystem::directory_iterator(std::string(QL_FUZZ_CORPUS_DIR) + "/textfile")) {
    old_texts.push_back(plat::ReadFileContents(seed.path().string()));
  }
  const plat::test::ScopedTempDir dir;
  const std::string path = dir.File("saved.lng");
  for (const std::string& old_text : old_texts) {
    SCOPED_TRACE(old_text.substr(0, 60));
    plat::TStringStream kind_by_kind{old_text};
    for (int k = 0; k < kStringsTypeCount; ++k) {
      lang->SaveKindToStream(static_cast<TStringsType>(k), &kind_by_kind, "~!@#");
    }
    lang->SaveExtendedToStream(&kind_by_kind, "~!@#");
    plat::ReplaceFileContents(path, old_text);
    lang->SaveAllToFile(path, "~!@#");
    EXPECT_EQ(plat::ReadFileContents(path), kind_by_kind.DataString());
  }
}

}  // namespace
}  // namespace ql::engine_test
