// The binary translation file's model: its blocks read without a component give what the
// platform's component reader gives (the same file loaded into a TqlLang, which the model serves,
// and into a component class that the component reader serves), blocks the model cannot read
// exactly are left to that reader, and a damaged head is refused before anything is taken.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component/dialog_captions.h"
#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/files/qlb_file_model.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "platform/classes/class_registry.h"
#include "platform/classes/streams.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/binary_builder.h"
#include "platform/streaming/component_streams.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

class TModelForm1 : public TTestWindow {
  QL_CLASS(TModelForm1, TTestWindow)

 public:
  using TTestWindow::TTestWindow;
};
plat::TClass TModelForm1::StaticClass() {
  return plat::DefineClass<TModelForm1>("TForm1");
}

// A registered language component class of its own: the manager reads its blocks with the
// platform's component reader, never with the model.
class TModelForm2 : public TTestWindow {
  QL_CLASS(TModelForm2, TTestWindow)

 public:
  using TTestWindow::TTestWindow;
};
plat::TClass TModelForm2::StaticClass() {
  return plat::DefineClass<TModelForm2>("TForm2");
}

class TReaderLang : public TqlLang {
  QL_CLASS(TReaderLang, TqlLang)

 public:
  using TqlLang::TqlLang;
};
plat::TClass TReaderLang::StaticClass() {
  return plat::DefineClass<TReaderLang>("TReaderLang");
}

void AppendUInt16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void AppendUInt32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A file of one window "TForm1" holding block, with the fixed names text fixed.
std::string FileOf(const std::string& block, const std::string& fixed = "") {
  std::string head(kQLBSignature);
  AppendUInt16(head, 1);
  AppendUInt16(head, static_cast<uint16_t>(fixed.size()));
  head += fixed;
  AppendUInt16(head, 6);
  head += "TForm1";
  AppendUInt32(head, static_cast<uint32_t>(head.size() + 4));
  return head + block;
}

std::string BlockOf(TqlCustomLang* lang) {
  plat::TStringStream stream;
  plat::WriteComponent(stream, lang);
  return stream.DataString();
}

// A block written record by record after the component's class and name.
std::string HandBlock(const std::function<void(plat::BinaryBuilder&)>& records) {
  plat::BinaryBuilder b;
  b.WriteSignature();
  b.WriteObjectHeader({}, 0, "TqlLang", "qlLang1");
  records(b);
  b.WriteListEnd();  // properties
  b.WriteListEnd();  // children
  return b.Take();
}

void Data(plat::BinaryBuilder& b, std::string_view text) {
  b.WritePropertyName("TranslationData");
  b.WriteBinary(text);
}

void Names(plat::BinaryBuilder& b, std::initializer_list<std::string_view> names) {
  b.WritePropertyName("LangNames.Strings");
  b.WriteListBegin();
  for (std::string_view name : names) b.WriteString(name);
  b.WriteListEnd();
}

// What a load leaves in a component, or the error it raised.
struct TLoaded {
  std::vector<Strings> lists;
  Strings names;
  int count = 0;
  bool utf8 = false;
  Strings extended;
  std::string error;
};

TLoaded LoadInto(TqlCustomLang* lang, const std::string& file) {
  TLoaded loaded;
  plat::TStringStream stream(file);
  TQLBFileManager manager;
  try {
    manager.LoadComponentFromStream(lang, "TForm1", stream);
  } catch (const plat::Exception& e) {
    loaded.error = e.Message();
  }
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const plat::TStrings* list = lang->GetTranslationList(static_cast<TStringsType>(k));
    loaded.lists.push_back(list != nullptr ? Lines(list) : Strings{"(none)"});
  }
  for (int i = 0; i < lang->LangNames()->Count(); ++i) {
    loaded.names.push_back(lang->LangNames()->Strings(i));
  }
  loaded.count = lang->NumOfLanguages();
  loaded.utf8 = lang->IsUTF8();
  for (int i = 0; i < lang->ExtendedTranslations()->Count(); ++i) {
    const TqlExtendedItem* item = lang->ExtendedTranslations()->Items(i);
    loaded.extended.push_back(item->StoredIdentifier() + "/" +
                              std::string(plat::kTypeKindNames[item->PropertyType()]) + "/" +
                              Bars(item->Values()));
  }
  return loaded;
}

// Embedded lists with lines before any header, a section of kind 11 (which has no list), a header
// in other letter case, a header met twice (the second empties the list), every kind of line end,
// encoded line breaks, an entry that begins like the reading window's class, and a NUL that ends
// the text.
constexpr char kMixedLines[] =
    "stray\x01x\x01\r\n"
    "stCaptions\r\nA\x01"
    "a\x01\r\nB\x01"
    "b\x01\n"
    "stListView_TreeView_Items\rX\x01x\x01\r"
    "STHINTS\r\nH\x01h\x19\x1Ah\x01\r\n"
    "stCaptions\r\nC\x01"
    "c\x01\r\n"
    "TForm\x01"
    "front\x01\r\n\0stStrings\r\nS\x01s\x01\r\n";

class QLBFileModelTest : public EngineTest {
 protected:
  void SetUp() override {
    if (plat::GetClass("TReaderLang") == nullptr) plat::RegisterClass(TReaderLang::StaticClass());
  }

  // The file loaded into a TqlLang (the model's road) and into a TReaderLang (the component
  // reader's), each on a window of class TForm1 whose lists held something before.
  std::pair<TLoaded, TLoaded> LoadBothWays(const std::string& file) {
    Owned<TTestWindow> model_window(new TModelForm1());
    Owned<TTestWindow> reader_window(new TModelForm1());
    TqlCustomLang* by_model = new TqlLang(model_window.get());
    TqlCustomLang* by_reader = new TReaderLang(reader_window.get());
    for (TqlCustomLang* lang : {by_model, by_reader}) {
      SetLines(lang->Captions(), {"Old|before|"});
      lang->ExtendedTranslations()->Add()->SetIdentifier("Old.Width");
    }
    return {LoadInto(by_model, file), LoadInto(by_reader, file)};
  }

  void ExpectSameLoads(const std::string& file) {
    const auto [model, reader] = LoadBothWays(file);
    EXPECT_EQ(model.error, reader.error);
    for (int k = 0; k < kStringsTypeCount; ++k) {
      EXPECT_EQ(model.lists[k], reader.lists[k]) << kStringsTypeNames[k];
    }
    EXPECT_EQ(model.names, reader.names);
    EXPECT_EQ(model.count, reader.count);
    EXPECT_EQ(model.utf8, reader.utf8);
    EXPECT_EQ(model.extended, reader.extended);
  }
};

// Blocks the model reads itself: every row is read both ways and must give the same component.
TEST_F(QLBFileModelTest, PlainBlocksGiveWhatTheComponentReaderGives) {
  Owned<TTestWindow> stored_window(new TModelForm1());
  auto* stored = new TqlLang(stored_window.get());
  stored->SetName("qlLang1");
  stored->LangNames()->SetText("English\r\nGerman\r\nFrench\r\n");
  stored->SetNumOfLanguages(3);
  // The owner's entry third, an entry that begins like the reading window's class, line breaks.
  SetLines(stored->Captions(), {"Button1|Button|Knopf||", "TForm|form|Formular||",
                                "TForm1|Window|Fenster||", "Label1|a\r\nb|c\rd|e\nf|"});
  SetLines(stored->Hints(), {"Button1|Press|Drücken||"});
  SetLines(stored->Strings(), {"IDS_1|One|Eins|Un|", "IDS_2|Two|Zwei|Deux|"});
  SetLines(stored->Fonts(), {"TForm1|Tahoma|Arial||"});
  TqlExtendedItem* item = stored->ExtendedTranslations()->Add();
  item->SetIdentifier("Button1.Width");
  item->SetPropertyType(plat::tkInteger);
  item->SetValues(D("80|96|90|"));
  item = stored->ExtendedTranslations()->Add();
  item->SetIdentifier("TForm1.Font.Name");
  item->SetPropertyType(plat::tkLString);
  item->SetValues(D("Tahoma||Arial|"));
  const std::string written = BlockOf(stored);

  stored->SetIsUTF8(true);
  const std::string written_utf8 = BlockOf(stored);
  stored->SetIsUTF8(false);
  stored->SetLangDelim(2);
  const std::string written_delim2 = BlockOf(stored);
  // A tab is the declared default delimiter: it is not stored, and the reader keeps byte 1.
  stored->SetLangDelim(9);
  const std::string written_tab = BlockOf(stored);

  struct Row {
    const char* rule;
    std::string block;
  };
  const Row rows[] = {
      {"the writer's block", written},
      {"the writer's block with IsUTF8", written_utf8},
      {"entries stored with delimiter 2", written_delim2},
      {"entries stored with a tab, which is not stored", written_tab},
      {"no embedded lists: the fresh component's dialog captions stay", HandBlock([](auto& b) {
         b.WritePropertyName("NumOfLanguages");
         b.WriteInteger(2);
         Names(b, {"English", "German"});
       })},
      {"more languages than names: names padded", HandBlock([](auto& b) {
         Names(b, {"English"});
         b.WritePropertyName("NumOfLanguages");
         b.WriteInteger(3);
       })},
      {"a language missing from the names is added, one in another case is not",
       HandBlock([](auto& b) {
         Names(b, {"English", "German"});
         b.WritePropertyName("Language");
         b.WriteString("french");
         b.WritePropertyName("Language");
         b.WriteString("GERMAN");
       })},
      {"lines before any header, kind 11, a header met twice, every line end, a NUL",
       HandBlock([](auto& b) { Data(b, std::string_view(kMixedLines, sizeof kMixedLines - 1)); })},
      {"extended translations with stored orders", HandBlock([](auto& b) {
         b.WritePropertyName("ExtendedTranslations");
         b.WriteCollectionBegin();
         const int64_t order = 7;
         b.WriteCollectionItemBegin(&order);
         b.WritePropertyName("Identifier");
         b.WriteString("Label1.Caption");
         b.WritePropertyName("PropertyType");
         b.WriteIdent("tkString");
         b.WritePropertyName("ValuesEx");
         b.WriteBinary("L\x01M\x01");
         b.WriteListEnd();
         b.WriteListEnd();
       })},
      {"settings that only store", HandBlock([](auto& b) {
         b.WritePropertyName("Version");
         b.WriteString("anything");
         b.WritePropertyName("ActiveLanguage");
         b.WriteInteger(5);
         b.WritePropertyName("TranslateType");
         b.WriteIdent("ttGetDefault");
         b.WritePropertyName("DoNotTranslate.Strings");
         b.WriteListBegin();
         b.WriteString("Button1");
         b.WriteListEnd();
         b.WritePropertyName("IsInheritedOwner");
         b.WriteBoolean(false);
         Data(b,
              "stCaptions\r\nA\x01"
              "a\x01\r\n");
       })},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_TRUE(TQLBWindow::Read(row.block, kAllQLBKinds).Plain());
    ExpectSameLoads(FileOf(row.block));
  }

  // The first row by hand, so that agreement is not agreement on a wrong result.
  const auto [model, reader] = LoadBothWays(FileOf(written));
  EXPECT_EQ(model.lists[stCaptions],
            Strings({"TForm1|Window|Fenster||", "TForm|form|Formular||", "Button1|Button|Knopf||",
                     "Label1|a\r\nb|c\rd|e\nf|"}));
  EXPECT_EQ(model.names, Strings({"English", "German", "French"}));
  EXPECT_EQ(model.count, 3);
  EXPECT_EQ(model.extended, Strings({"Button1.Width/tkInteger/80|96|90|",
                                     "TForm1.Font.Name/tkLString/Tahoma||Arial|"}));
}

// Blocks whose records act while a component is read, or that the component reader refuses: the
// model leaves them to the reader, and the results (or errors) are the reader's.
TEST_F(QLBFileModelTest, OtherBlocksAreLeftToTheComponentReader) {
  struct Row {
    const char* rule;
    std::string block;
    bool fails;
  };
  const Row rows[] = {
      {"merging lists of an inherited owner", HandBlock([](auto& b) {
         b.WritePropertyName("IsInheritedOwner");
         b.WriteBoolean(true);
         Data(b,
              "stCaptions\r\nA\x01"
              "a\x01\r\nA\x01\x01"
              "b\x01\r\n");
       }),
       false},
      {"locales switched on", HandBlock([](auto& b) {
         b.WritePropertyName("ChangeLocales");
         b.WriteBoolean(true);
       }),
       false},
      {"a property the component does not have", HandBlock([](auto& b) {
         b.WritePropertyName("NoSuchSetting");
         b.WriteInteger(1);
       }),
       true},
      {"a count of no languages", HandBlock([](auto& b) {
         b.WritePropertyName("NumOfLanguages");
         b.WriteInteger(0);
       }),
       true},
      {"a value of the wrong kind", HandBlock([](auto& b) {
         b.WritePropertyName("IsUTF8");
         b.WriteString("yes");
       }),
       true},
      {"names that end before the first language", HandBlock([](auto& b) { Names(b, {}); }), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    EXPECT_FALSE(TQLBWindow::Read(row.block, kAllQLBKinds).Plain());
    const auto [model, reader] = LoadBothWays(FileOf(row.block));
    EXPECT_EQ(model.error.empty(), !row.fails) << model.error;
    EXPECT_EQ(model.error, reader.error);
    EXPECT_EQ(model.lists, reader.lists);
    EXPECT_EQ(model.names, reader.names);
  }
}

// The same windows written as a text translation file and as a binary one read back alike: the
// text file's windows are the binary directory's, and each window's entries per kind (item
// indexes, line breaks and the owner's entry first included), names and extended translations,
// read from the text file's model, are the binary model's.
TEST_F(QLBFileModelTest, BothFileFormsGiveTheSameWindows) {
  Owned<TTestWindow> form1(new TModelForm1());
  Owned<TTestWindow> form2(new TModelForm2());
  form1->SetName("Form1");
  form2->SetName("Form2");
  auto fill = [](TqlLang* lang, const std::string& window, const std::string& word) {
    lang->SetName("qlLang1");
    lang->DlgsCaptions()->Clear();
    lang->LangNames()->SetText("English\r\nGerman\r\n");
    lang->SetNumOfLanguages(2);
    // Each list in the key order the text file is written in, the owner's entry first.
    SetLines(lang->Captions(), {window + "|Window|Fenster|", "Button1|" + word + "|Knopf|",
                                "Label1|Label|Beschriftung|"});
    SetLines(lang->MultiLines(), {"Memo1.Lines|one\r\ntwo|eins\r\nzwei|"});
    SetLines(lang->Collections(), {"Combo1.Items[0].Text|First|Erste|"});
    SetLines(lang->Strings(), {"IDS_1|" + word + "|Wort|"});
    TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
    item->SetIdentifier(window + ".Width");
    item->SetPropertyType(plat::tkInteger);
    item->SetValues(D("300|320|"));
  };
  auto* lang1 = new TqlLang(form1.get());
  auto* lang2 = new TqlLang(form2.get());
  fill(lang1, "TForm1", "One");
  fill(lang2, "TForm2", "Two");

  plat::TStringStream text;
  lang1->SaveAllToStream(&text, "~!@#");
  for (int k = 0; k < kStringsTypeCount; ++k) {
    lang2->SaveKindToStream(static_cast<TStringsType>(k), &text, "~!@#");
  }
  lang2->SaveExtendedToStream(&text, "~!@#");
  TQLBFileManager writer;
  writer.AddStoredComponent("TForm1", lang1);
  writer.AddStoredComponent("TForm2", lang2);
  plat::TStringStream binary;
  writer.SaveToStream(binary);

  const TTextFileModel text_file(text.DataString());
  const TQLBFileModel binary_file(binary, "");
  ASSERT_EQ(text_file.Windows(), Strings({"TForm1", "TForm2"}));
  ASSERT_EQ(binary_file.Directory().size(), 2U);
  for (size_t w = 0; w < 2; ++w) {
    const std::string& window_class = binary_file.Directory()[w].class_name;
    SCOPED_TRACE(window_class);
    EXPECT_EQ(window_class, text_file.Windows()[w]);
    Owned<TTestWindow> host(w == 0 ? static_cast<TTestWindow*>(new TModelForm1())
                                   : new TModelForm2());
    auto* from_text = new TqlLang(host.get());
    {
      TBatchLoadingRun batch(from_text);
      for (int k = 0; k < kStringsTypeCount; ++k) {
        LoadKindFromTextModel(*from_text, static_cast<TStringsType>(k), text_file, true);
      }
      LoadExtendedFromTextModel(*from_text, text_file, true);
    }
    const TQLBWindow window = binary_file.ReadWindow(w);
    ASSERT_TRUE(window.Plain());
    for (int k = 0; k < kStringsTypeCount; ++k) {
      const auto kind = static_cast<TStringsType>(k);
      const plat::TStrings* list = from_text->GetTranslationList(kind);
      Strings from_binary;
      for (std::string_view entry : window.Entries(kind)) from_binary.push_back(Bars(entry));
      EXPECT_EQ(list != nullptr ? Lines(list) : Strings(), from_binary) << kStringsTypeNames[k];
    }
    Strings names;
    for (int i = 0; i < from_text->LangNames()->Count(); ++i) {
      names.push_back(from_text->LangNames()->Strings(i));
    }
    EXPECT_EQ(names, window.LanguageNames());
    ASSERT_EQ(static_cast<size_t>(from_text->ExtendedTranslations()->Count()),
              window.ExtendedItems().size());
    for (size_t i = 0; i < window.ExtendedItems().size(); ++i) {
      const TqlExtendedItem* item = from_text->ExtendedTranslations()->Items(static_cast<int>(i));
      EXPECT_EQ(item->StoredIdentifier(), window.ExtendedItems()[i].identifier);
      EXPECT_EQ(item->PropertyType(), window.ExtendedItems()[i].property_type);
      EXPECT_EQ(item->Values(), window.ExtendedItems()[i].values);
    }
  }
}

// Loading one kind takes only that kind from the block; the other kinds are not split at all.
TEST_F(QLBFileModelTest, OnlyTheKindsAskedForAreSplit) {
  const std::string block = HandBlock([](auto& b) {
    Data(b,
         "stCaptions\r\nA\x01"
         "a\x01\r\nstStrings\r\nS\x01s\x01\r\n");
  });
  TQLBKinds strings_only;
  strings_only.set(stStrings);
  const TQLBWindow window = TQLBWindow::Read(block, strings_only);
  ASSERT_TRUE(window.Plain());
  EXPECT_EQ(window.Entries(stStrings), std::vector<std::string_view>({"S\x01s\x01"}));
  EXPECT_TRUE(window.Entries(stCaptions).empty());
  EXPECT_TRUE(window.Entries(stDlgsCaptions).empty());
  EXPECT_EQ(TQLBWindow::Read(block, kAllQLBKinds).Entries(stDlgsCaptions).size(),
            static_cast<size_t>(kBaseDialogCaptionCount));
}

// A damaged head is refused with its problem before anything is taken from the file: the fixed
// names of the last good file stay (the damaged files name another), and no component changes.
TEST_F(QLBFileModelTest, DamagedDirectoryLoadsNothing) {
  Owned<TTestWindow> window(new TModelForm1());
  auto* lang = new TqlLang(window.get());
  SetLines(lang->Captions(), {"Keep|kept|"});
  const std::string block = HandBlock([](auto& b) {
    Data(b,
         "stCaptions\r\nA\x01"
         "a\x01\r\n");
  });
  const std::string good = FileOf(block, "German");
  const std::string other = FileOf(block, "French");
  const size_t directory = kQLBSignature.size() + 4 + 6;

  struct Row {
    const char* rule;
    std::string bytes;
    std::string message;
  };
  std::string count_too_large = other;
  count_too_large[kQLBSignature.size()] = '\xFF';
  std::string name_past_end = other;
  name_past_end[directory] = '\x7F';
  const Row rows[] = {
      {"a count of entries the file cannot hold", count_too_large,
       "the directory of 255 entries runs past the end"},
      {"a name that runs past the end", name_past_end, "directory entry 1 runs past the end"},
      {"a directory cut short", other.substr(0, directory + 8),
       "directory entry 1 runs past the end"},
  };
  TQLBFileManager manager;
  plat::TStringStream first(good);
  manager.LoadComponentFromStream(lang, "TForm1", first);
  ASSERT_EQ(Lines(lang->Captions()), Strings({"A|a|"}));
  SetLines(lang->Captions(), {"Keep|kept|"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::TStringStream stream(row.bytes);
    try {
      manager.LoadComponentFromStream(lang, "TForm1", stream);
      ADD_FAILURE() << "no error";
    } catch (const plat::EReadError& e) {
      EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(Lines(lang->Captions()), Strings({"Keep|kept|"}));
    ASSERT_EQ(manager.FixedLanguageNames()->Count(), 1);
    EXPECT_EQ(manager.FixedLanguageNames()->Strings(0), "German");
    EXPECT_FALSE(lang->Suspended());
  }
}

}  // namespace
}  // namespace ql::engine_test
