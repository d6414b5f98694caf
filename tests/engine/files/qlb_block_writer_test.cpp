// The binary translation file's writer without a component: a block written from a window's data
// is byte for byte what the platform's component writer gives for a TqlLang holding that data, a
// plain block read by the file's model and written again is what the component that reads it
// writes, and a text translation file's window gives the block that a component reading that
// window's part of the file would be stored as.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/qlb_file_manager.h"
#include "engine/files/qlb_file_model.h"
#include "engine/files/qlb_file_writer.h"
#include "engine/files/text_file_model.h"
#include "engine/files/text_file_model_loading.h"
#include "engine/files/text_file_window.h"
#include "platform/classes/streams.h"
#include "platform/controls/design_form.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/component_streams.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {
namespace {

namespace fs = std::filesystem;
using plat::Owned;

std::string BlockOf(TqlCustomLang* lang) {
  plat::TStringStream stream;
  plat::WriteComponent(stream, lang);
  return stream.DataString();
}

// What lang holds, as the block writer takes it.
TQLBBlockData DataOf(TqlCustomLang* lang) {
  TQLBBlockData data;
  data.component_name = lang->Name();
  data.language_names.clear();
  for (int i = 0; i < lang->LangNames()->Count(); ++i) {
    data.language_names.push_back(lang->LangNames()->Strings(i));
  }
  data.language = lang->Language();
  data.lang_delim = lang->LangDelim();
  data.is_utf8 = lang->IsUTF8();
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const plat::TStrings* list = lang->GetTranslationList(static_cast<TStringsType>(k));
    if (list == nullptr) continue;
    for (int i = 0; i < list->Count(); ++i) data.entries[k].push_back(list->Strings(i));
  }
  for (int i = 0; i < lang->ExtendedTranslations()->Count(); ++i) {
    const TqlExtendedItem* item = lang->ExtendedTranslations()->Items(i);
    data.extended.push_back({item->StoredIdentifier(), item->PropertyType(), item->Values()});
  }
  return data;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Language values that begin with a UTF-8 letter.
constexpr char kUtf8Values[] = "IDS_1|Confirm|Best\xC3\xA4tigen|\xD0\x9F\xD0\xBE|";

class QLBBlockWriterTest : public EngineTest {};

// Each row sets up a new TqlLang without owner; the block written from its data must be the
// component writer's, and the file's model must read that block back to the same data.
TEST_F(QLBBlockWriterTest, BlocksAreTheComponentWritersBytes) {
  const std::string long_text(300, 'x');
  struct Row {
    const char* rule;
    std::function<void(TqlCustomLang*)> setup;
    // Whether a component reading the block holds what was written (a tab delimiter is not
    // stored: the reader keeps byte 1).
    bool reads_back = true;
  };
  const Row rows[] = {
      {"a new component: one language, the dialog captions' base entries", [](auto*) {}},
      {"three languages through the names' setter, line breaks, extended items",
       [](TqlCustomLang* lang) {
         lang->SetName("qlLang1");
         plat::TStringList names;
         names.SetText("English\r\nGerman\r\nFrench\r\n");
         lang->SetLangNames(&names);
         SetLines(lang->Captions(),
                  {"TForm1|Window|Fenster|Fen|", "Button1|a\r\nb|c\rd|e\nf|", "Label1||x||"});
         SetLines(lang->Hints(), {"Button1|Press|Dr\xC3\xBC"
                                  "cken||"});
         SetLines(lang->Collections(), {"ListView1.Columns[0].Caption|Name|Name|Nom|"});
         SetLines(lang->Strings(), {"IDS_1|One|Eins|Un|"});
         TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
         item->SetIdentifier("Button1.Width");
         item->SetPropertyType(plat::tkInteger);
         item->SetValues(D("80|96|90|"));
         item = lang->ExtendedTranslations()->Add();
         item->SetIdentifier("TForm1.Font.Name");
         item->SetPropertyType(plat::tkLString);
         item->SetValues(D("Tahoma\r\nx||Arial|"));
       }},
      {"names replaced under the first language's name, as a text file's reader leaves them",
       [](TqlCustomLang* lang) {
         lang->LangNames()->SetText("English\r\nGerman\r\n");
         lang->SetNumOfLanguages(2);
         SetLines(lang->Captions(), {"Button1|OK|Gut|"});
       }},
      {"UTF-8 lists",
       [](TqlCustomLang* lang) {
         lang->SetIsUTF8(true);
         plat::TStringList names;
         names.SetText("English\r\nGerman\r\nRussian\r\n");
         lang->SetLangNames(&names);
         SetLines(lang->Strings(), {kUtf8Values});
       }},
      {"delimiter byte 2",
       [](TqlCustomLang* lang) {
         SetLines(lang->Captions(), {"Button1|OK|Gut|"});
         lang->SetLangDelim(2);
       }},
      {"the tab delimiter, which is the declared default and not stored",
       [](TqlCustomLang* lang) {
         SetLines(lang->Captions(), {"Button1|OK|Gut|"});
         lang->SetLangDelim(9);
       },
       false},
      {"every list empty",
       [](TqlCustomLang* lang) {
         for (int k = 0; k < kStringsTypeCount; ++k) {
           if (plat::TStrings* list = lang->GetTranslationList(static_cast<TStringsType>(k))) {
             list->Clear();
           }
         }
       }},
      {"extended items without identifier, type or values",
       [](TqlCustomLang* lang) {
         lang->ExtendedTranslations()->Add();
         lang->ExtendedTranslations()->Add()->SetPropertyType(plat::tkFloat);
         lang->ExtendedTranslations()->Add()->SetValues(D("a|b|"));
       }},
      {"texts longer than a length byte holds",
       [&long_text](TqlCustomLang* lang) {
         plat::TStringList names;
         names.Add(long_text);
         names.Add("German");
         lang->SetLangNames(&names);
         SetLines(lang->Strings(), {"IDS_LONG|" + long_text + "|y|"});
         TqlExtendedItem* item = lang->ExtendedTranslations()->Add();
         item->SetIdentifier("Memo1." + long_text);
         item->SetPropertyType(plat::tkLString);
         item->SetValues(D(long_text + "|z|"));
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    Owned<TqlCustomLang> lang(new TqlLang(nullptr));
    row.setup(lang.get());
    const std::string written = BlockOf(lang.get());
    EXPECT_EQ(QLBBlockBytes(DataOf(lang.get())), written);

    const TQLBWindow read = TQLBWindow::Read(written, kAllQLBKinds);
    ASSERT_TRUE(read.Plain());
    EXPECT_EQ(QLBBlockBytes(QLBBlockDataOf(read)) == written, row.reads_back);
  }

  // The first row by hand: the settings a new component stores, so that agreement with the
  // component writer is not agreement on nothing.
  const std::string fresh = QLBBlockBytes(TQLBBlockData{});
  for (const char* stored :
       {"TqlLang", "Version", "StringsTypes.Strings", "LangDelim", "LangNames.Strings",
        "Language N1", "ExcludedProperties.Strings", "TranslationData", "stDlgsCaptions\r\n"}) {
    EXPECT_NE(fresh.find(stored), std::string::npos) << stored;
  }
  EXPECT_EQ(fresh.find("NumOfLanguages"), std::string::npos);
}

// Every plain block of the fuzz corpus, read by the file's model and written by the block writer,
// gives what the component that the platform's reader reads the block into writes. (The corpus's
// blocks were made by hand, in an order of their own, so they are not compared with themselves.)
TEST_F(QLBBlockWriterTest, CorpusBlocksReadAndWrittenAgainAreTheComponentsBytes) {
  int plain = 0;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(QL_FUZZ_CORPUS_DIR) / "qlb")) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().string());
    plat::TStringStream stream(ReadFile(entry.path()));
    std::unique_ptr<TQLBFileModel> file;
    try {
      file = std::make_unique<TQLBFileModel>(stream, entry.path().string());
    } catch (const plat::EReadError&) {
      continue;  // a damaged head holds no block
    }
    for (size_t i = 0; i < file->Directory().size(); ++i) {
      std::unique_ptr<TQLBWindow> window;
      try {
        window = std::make_unique<TQLBWindow>(file->ReadWindow(i));
      } catch (const plat::EReadError&) {
        continue;
      }
      if (!window->Plain()) continue;
      ++plain;
      // The component reader's road: the block read into a TqlLang under a window of the class
      // the model reads under, nothing run after the read.
      Owned<plat::TDesignForm> holder(
          new plat::TDesignForm(nullptr, plat::TDesignForm::DesignClass("TForm")));
      auto* lang = new TqlLang(holder.get());
      lang->SetSuspended(true);
      plat::TStringStream block(std::string(window->Bytes()));
      plat::ReadComponent(block, lang);
      // The reader keeps an owned instance's own name; the block's name is the model's to give.
      lang->SetName(std::string(window->ComponentName()));
      EXPECT_EQ(QLBBlockBytes(QLBBlockDataOf(*window)), BlockOf(lang));
    }
  }
  EXPECT_GE(plain, 4);
}

// A text translation file's windows give the blocks that the component road gives: a TqlLang on a
// window of the class, named as the window's component, reading every kind (lists emptied first)
// and the extended translations, batch loading, then written by the component writer.
TEST_F(QLBBlockWriterTest, TextFileWindowsGiveTheComponentReadersBlocks) {
  const std::string generated =
      "[Captions]\r\n"
      "TForm1.TForm1=Window~!@#Fenster~!@#\r\n"
      "Form1.Button1=OK~!@#Gut~!@#\r\n"
      "tform1.Label1=a\x19\x1A"
      "b~!@#c~!@#\r\n"
      "TForm2.TForm2=Second~!@#Zweites~!@#\r\n"
      "TFORM1.TForm1=Again~!@#Nochmal~!@#\r\n"
      "[Collections]\r\n"
      "TForm1.ListView1.Columns-0+.Caption=Name~!@#Name~!@#\r\n"
      "[DlgsCaptions]\r\n"
      "TForm2.mtWarning=Warning~!@#Warnung~!@#\r\n"
      "[Extended]\r\n"
      "TForm1.Panel1.Width=10~!@#20~!@#\r\n"
      "TForm1.Panel1.Width_TypeKind=tkInteger\r\n"
      "TForm1.PANEL1.WIDTH=30~!@#40~!@#\r\n"
      "TForm2.Panel2.Caption=x\r\n"
      "[Language names - for internal use only!]\r\n"
      "Language_1=English\r\nLanguage_2=German\r\n";
  const std::string empty_names =
      "[Captions]\r\nTForm1.Button1=OK~!@#Gut~!@#\r\n"
      "[Language names - for internal use only!]\r\nLanguage_1=\r\n";
  std::vector<std::pair<std::string, std::string>> files = {{"generated", generated},
                                                            {"an empty first name", empty_names}};
  for (const fs::directory_entry& entry :
       fs::directory_iterator(fs::path(QL_FUZZ_CORPUS_DIR) / "textfile")) {
    if (entry.is_regular_file()) files.emplace_back(entry.path().string(), ReadFile(entry.path()));
  }
  int windows = 0;
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const TTextFileModel file(text);
    for (const std::string& window_class : file.Windows()) {
      SCOPED_TRACE(window_class);
      Owned<plat::TDesignForm> holder(
          new plat::TDesignForm(nullptr, plat::TDesignForm::DesignClass(window_class)));
      holder->SetName(WindowComponentName(window_class));
      auto* lang = new TqlLang(holder.get());
      SetBatchLoading(*lang, true);
      for (int k = 0; k < kStringsTypeCount; ++k) {
        if (lang->GetTranslationList(static_cast<TStringsType>(k)) == nullptr) continue;
        ASSERT_GE(LoadKindFromTextModel(*lang, static_cast<TStringsType>(k), file, true), 0);
      }
      LoadExtendedFromTextModel(*lang, file, true);
      SetBatchLoading(*lang, false);
      EXPECT_EQ(QLBBlockBytes(TextWindowBlockData(file, window_class)), BlockOf(lang));
      ++windows;
    }
  }
  EXPECT_GE(windows, 10);

  // The generated file's first window by hand: its own entry first, the component name's keys and
  // other spellings of the class taken, a key met again in other letter case read once with its
  // later line (in the lists and among the extended translations alike).
  const TQLBBlockData data = TextWindowBlockData(TTextFileModel(generated), "TForm1");
  EXPECT_EQ(data.language_names, std::vector<std::string>({"English", "German"}));
  EXPECT_EQ(data.language, "Language N1");
  std::vector<std::string> captions;
  for (const std::string& entry : data.entries[stCaptions]) captions.push_back(Bars(entry));
  EXPECT_EQ(captions, std::vector<std::string>(
                          {"TForm1|Again|Nochmal|", "Button1|OK|Gut|", "Label1|a\r\nb|c|"}));
  ASSERT_EQ(data.entries[stCollections].size(), 1u);
  EXPECT_EQ(Bars(data.entries[stCollections][0]), "ListView1.Columns[0].Caption|Name|Name|");
  EXPECT_TRUE(data.entries[stDlgsCaptions].empty());
  ASSERT_EQ(data.extended.size(), 1u);
  EXPECT_EQ(data.extended[0].identifier, "PANEL1.WIDTH");
  EXPECT_EQ(Bars(data.extended[0].values), "30|40|");
}

// The file writer: the manager's held components and the same blocks given by hand give the same
// file, and every check refuses before anything is written.
TEST_F(QLBBlockWriterTest, FilesFromBlocksAreTheManagersFiles) {
  TQLBFileManager manager;
  manager.FixedLanguageNames()->Add("German");
  manager.FixedLanguageNames()->Add("English");
  std::vector<TQLBFileBlock> blocks;
  for (const char* window : {"TForm2", "TForm1"}) {
    auto* lang = new TqlLang(nullptr);
    SetLines(lang->Captions(), {std::string(window) + "|" + window + "|"});
    manager.AddStoredComponent(window, lang);
    blocks.push_back({window, BlockOf(lang)});
  }
  plat::TStringStream by_manager;
  manager.SaveToStream(by_manager);
  plat::TStringStream by_blocks;
  WriteQLBFile(by_blocks, {"English", "German"}, blocks);
  EXPECT_EQ(by_blocks.DataString(), by_manager.DataString());
  // Read back: the directory in order, each block where it says.
  const TQLBFileModel file(by_blocks, "");
  ASSERT_EQ(file.Directory().size(), 2u);
  EXPECT_EQ(file.Directory()[1].class_name, "TForm1");
  EXPECT_EQ(file.ReadWindow(1).Bytes(), blocks[1].bytes);
  EXPECT_EQ(file.FixedNamesText(), "English\r\nGerman");

  struct Row {
    const char* rule;
    std::vector<TQLBFileBlock> blocks;
    std::vector<std::string> fixed;
    std::string message;
  };
  const Row rows[] = {
      {"an empty class name", {{"", "x"}}, {}, "A window class name is empty"},
      {"a class given twice",
       {{"TForm1", "x"}, {"TForm1", "y"}},
       {},
       "The window class \"TForm1\" is held twice"},
      {"a class name too long", {{std::string(70000, 'T'), "x"}}, {}, "is too long"},
      {"fixed names too long",
       {{"TForm1", "x"}},
       {std::string(70000, 'G')},
       "The fixed language names are too long for a binary translation file"},
      {"too many windows",
       std::vector<TQLBFileBlock>(65536),
       {},
       "A binary translation file holds at most 65535 windows, not 65536"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    plat::TStringStream out;
    try {
      WriteQLBFile(out, row.fixed, row.blocks);
      ADD_FAILURE() << "no error";
    } catch (const plat::EWriteError& e) {
      EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(out.DataString(), "");
  }
}

}  // namespace
}  // namespace ql::engine_test
