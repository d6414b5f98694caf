// Binary translation files: the directory walk and the block copied into a language component,
// the writer that the reader reads back, and files that lie about their own layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/files/qlb_file_manager.h"
#include "platform/classes/streams.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exception.h"
#include "platform/streaming/component_streams.h"
#include "platform/typinfo/type_kind.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

using plat::Owned;
using Strings = std::vector<std::string>;

// Windows whose class names key the file's directory.
class TForm1Window : public TTestWindow {
  QL_CLASS(TForm1Window, TTestWindow)

 public:
  using TTestWindow::TTestWindow;
};
plat::TClass TForm1Window::StaticClass() {
  return plat::DefineClass<TForm1Window>("TForm1");
}
class TForm2Window : public TTestWindow {
  QL_CLASS(TForm2Window, TTestWindow)

 public:
  using TTestWindow::TTestWindow;
};
plat::TClass TForm2Window::StaticClass() {
  return plat::DefineClass<TForm2Window>("TForm2");
}

// A language component class that is never registered.
class TUnregisteredLang : public TqlLang {
  QL_CLASS(TUnregisteredLang, TqlLang)

 public:
  using TqlLang::TqlLang;
};
plat::TClass TUnregisteredLang::StaticClass() {
  return plat::DefineClass<TUnregisteredLang>("TUnregisteredLang");
}

void AppendUInt16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void AppendUInt32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// A file laid out by hand: signature, counts, fixed names, directory (offsets computed), blocks.
std::string RawFile(const std::string& fixed,
                    const std::vector<std::pair<std::string, std::string>>& windows) {
  // The header is the signature, then the window count and the fixed-name length as little-endian
  // 16-bit values, then the fixed names' bytes.
  std::string head(kQLBSignature);
  AppendUInt16(head, static_cast<uint16_t>(windows.size()));
  AppendUInt16(head, static_cast<uint16_t>(fixed.size()));
  head += fixed;
  // The first block starts right after the directory, and each entry takes 2 bytes of name length,
  // the name, and a 4-byte offset. With no fixed names and one entry "TForm1", the first block
  // therefore starts at the signature's size + 4 + 2 + 6 + 4.
  uint32_t offset = static_cast<uint32_t>(head.size());
  for (const auto& [name, block] : windows) offset += 2 + name.size() + 4;
  std::string blocks;
  for (const auto& [name, block] : windows) {
    AppendUInt16(head, static_cast<uint16_t>(name.size()));
    head += name;
    // Each entry points at the start of the blocks plus the bytes of the blocks before it, so
    // blocks lie back to back in directory order.
    AppendUInt32(head, offset + static_cast<uint32_t>(blocks.size()));
    blocks += block;
  }
  // Blocks follow the directory directly, so the offsets computed above match the bytes returned.
  return head + blocks;
}

// Serializes the component with the platform's component writer; the resulting bytes are exactly
// what a file's block holds.
std::string BlockOf(TqlCustomLang* lang) {
  plat::TStringStream stream;
  plat::WriteComponent(stream, lang);
  return stream.DataString();
}

void WriteFile(const std::string& name, const std::string& bytes) {
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete once the call returns.
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  // Reads to end of file in binary mode; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Copies each entry exactly as the list holds it, without changing any delimiter.
Strings LinesOf(const plat::TStrings* list) {
  Strings lines;
  for (int i = 0; i < list->Count(); ++i) lines.push_back(list->Strings(i));
  return lines;
}

class QLBFileTest : public EngineTest {
 protected:
  // A component on a window of class window_class, with two languages and a caption per window.
  template <class W>
  TqlLang* MakeStored(Owned<TTestWindow>& window, const std::string& caption) {
    // Replacing the window also releases any window held before, and the new component is created
    // with that window as its owner.
    window.reset(new W());
    auto* lang = new TqlLang(window.get());
    lang->SetName("qlLang1");
    // Clearing the dialog captions keeps the stored block down to the lists set here.
    lang->DlgsCaptions()->Clear();
    lang->LangNames()->SetText("English\r\nGerman\r\n");
    lang->SetNumOfLanguages(2);
    // The second entry is keyed by the window's own class name; this is the entry the reader moves
    // to the top.
    SetLines(lang->Captions(), {"Button1|Button|" + caption + "|",
                                std::string(W::StaticClass()->Name()) + "|Window|Fenster|"});
    SetLines(lang->Strings(), {"IDS_1|One|" + caption + "|"});
    return lang;
  }

  // Returns the message of any platform exception, or an empty string when loading succeeds; other
  // exception types propagate to the test.
  std::string Load(TqlCustomLang* into, std::string_view owner_class, const std::string& bytes) {
    plat::TStringStream stream(bytes);
    TQLBFileManager manager;
    try {
      manager.LoadComponentFromStream(into, owner_class, stream);
    } catch (const plat::Exception& e) {
      return e.Message();
    }
    return "";
  }

  plat::test::ScopedTempDir dir;
  Owned<TTestWindow> form2;
  Owned<TTestWindow> form1;
  // A TForm1 window, so the target's owner class is "TForm1". It is declared before target because
  // members are initialized in declaration order and target's initializer needs this window.
  Owned<TTestWindow> target_window{new TForm1Window()};
  TqlLang* target = new TqlLang(target_window.get());
};

TEST_F(QLBFileTest, WriterFileLoadsTheOwnersBlockByExactClassName) {
  // Stored before lang1 and under "TForm2", so finding the owner's block by position would pick
  // the wrong one.
  TqlLang* lang2 = MakeStored<TForm2Window>(form2, "Zwei");
  TqlLang* lang1 = MakeStored<TForm1Window>(form1, "Eins");
  // Three names and three languages set after MakeStored's two make the padded columns visible in
  // the loaded lists.
  lang1->LangNames()->SetText("English\r\nGerman\r\nFrench\r\n");
  lang1->SetNumOfLanguages(3);
  lang1->SetIsUTF8(true);
  TqlExtendedItem* item = lang1->ExtendedTranslations()->Add();
  item->SetIdentifier("Button1.Width");
  item->SetPropertyType(plat::tkInteger);
  item->SetValues(D("80|96|"));

  TQLBFileManager writer;
  writer.AddStoredComponent("TForm2", lang2);
  writer.AddStoredComponent("TForm1", lang1);
  // A fixed language name is written to the file's header along with the directory.
  writer.FixedLanguageNames()->Add("German");
  const std::string file = dir.File("win.qlb");
  writer.SaveToFile(file);

  // A control named Button1 on the target window receives the first-language caption when the
  // language is applied after loading.
  auto* button = new TTestControl(target_window.get());
  button->SetName("Button1");
  target->LoadFromQLBFile(file);
  // The owner's entry was stored second; the reader puts it first. Then the language is applied.
  EXPECT_EQ(Lines(target->Captions()), Strings({"TForm1|Window|Fenster|", "Button1|Button|Eins|"}));
  // "Window" is the first-language column of the window's own entry in the stored block.
  EXPECT_EQ(target_window->caption, "Window");
  EXPECT_EQ(button->caption, "Button");
  // Three languages: the stored component padded its strings to three columns.
  EXPECT_EQ(Lines(target->Strings()), Strings({"IDS_1|One|Eins||"}));
  EXPECT_EQ(LinesOf(target->LangNames()), Strings({"English", "German", "French"}));
  EXPECT_EQ(target->NumOfLanguages(), 3);
  EXPECT_TRUE(target->IsUTF8());
  ASSERT_EQ(target->ExtendedTranslations()->Count(), 1);
  EXPECT_EQ(target->ExtendedTranslations()->Items(0)->StoredIdentifier(), "Button1.Width");
  EXPECT_EQ(target->ExtendedTranslations()->Items(0)->PropertyType(), plat::tkInteger);
  EXPECT_EQ(Bars(target->ExtendedTranslations()->Items(0)->Values()), "80|96|");
  EXPECT_FALSE(target->Suspended());
  EXPECT_EQ(target_window->ComponentCount(), 2);  // no temporary window or component left

  // The directory is matched with case: an entry "tform1" is not the window's.
  Owned<TTestWindow> lower_window;
  TqlLang* lower = MakeStored<TForm1Window>(lower_window, "klein");
  // A hand-built file whose only entry is spelt "tform1", so the directory holds no exact
  // "TForm1".
  const std::string bytes = RawFile("", {{"tform1", BlockOf(lower)}});
  Owned<TTestWindow> other(new TForm1Window());
  auto* untouched = new TqlLang(other.get());
  SetLines(untouched->Captions(), {"Button1|keep|"});
  // A missing entry is not an error: the load returns no message and leaves the lists as they
  // were.
  EXPECT_EQ(Load(untouched, "TForm1", bytes), "");
  EXPECT_EQ(Lines(untouched->Captions()), Strings({"Button1|keep|"}));
}

TEST_F(QLBFileTest, OwnerEntryMovesToTopForFourKindsOnly) {
  Owned<TTestWindow> window(new TForm1Window());
  auto* stored = new TqlLang(window.get());
  stored->DlgsCaptions()->Clear();
  // The same four-line list goes into five kinds, with the owner's entry third, so each kind shows
  // whether it gets reordered.
  for (TStringsType kind : {stCaptions, stHints, stDisplayLabels, stFonts, stCharSets}) {
    SetLines(stored->GetTranslationList(kind), {"A|a|", "B|b|", "TForm1|own|", "C|c|"});
  }
  ASSERT_EQ(Load(target, "TForm1", RawFile("", {{"TForm1", BlockOf(stored)}})), "");
  const Strings moved = {"TForm1|own|", "A|a|", "B|b|", "C|c|"};
  const Strings kept = {"A|a|", "B|b|", "TForm1|own|", "C|c|"};
  EXPECT_EQ(Lines(target->Captions()), moved);
  EXPECT_EQ(Lines(target->Hints()), moved);
  EXPECT_EQ(Lines(target->Fonts()), moved);
  EXPECT_EQ(Lines(target->CharSets()), moved);
  // Display labels keep their stored order; only the other four kinds move the owner's entry to
  // the top.
  EXPECT_EQ(Lines(target->DisplayLabels()), kept);
}

TEST_F(QLBFileTest, FixedNamesSortedWithoutDuplicatesAndEntriesTakeTheReadersDelimiter) {
  Owned<TTestWindow> window(new TForm1Window());
  auto* stored = new TqlLang(window.get());
  stored->DlgsCaptions()->Clear();
  stored->SetLangDelim(2);
  SetLines(stored->Captions(), {"Button1|Button|Knopf|"}, '\x02');
  TQLBFileManager manager;
  // The fixed names repeat "German" and are out of order, to test sorting and the removal of
  // duplicates.
  plat::TStringStream stream(RawFile("German\r\nEnglish\r\nGerman", {{"TForm1", BlockOf(stored)}}));
  manager.LoadComponentFromStream(target, "TForm1", stream);
  EXPECT_EQ(LinesOf(manager.FixedLanguageNames()), Strings({"English", "German"}));
  // The loaded component keeps delimiter 1, and entries are converted to it, so they compare equal
  // to the bar form.
  EXPECT_EQ(target->LangDelim(), '\x01');
  EXPECT_EQ(Lines(target->Captions()), Strings({"Button1|Button|Knopf|"}));
}

TEST_F(QLBFileTest, LoadKindConvertsOneListToTheComponentsCodePage) {
  Owned<TTestWindow> window(new TForm1Window());
  auto* stored = new TqlLang(window.get());
  stored->DlgsCaptions()->Clear();
  stored->SetIsUTF8(true);  // before the entries, so that they are stored as written: UTF-8
  SetLines(stored->Strings(), {"IDS_1|Confirm|Best\xC3\xA4tigen|"});
  SetLines(stored->Captions(), {"Button1|from file|"});
  const std::string file = dir.File("kind.QLB");
  WriteFile(file, RawFile("", {{"TForm1", BlockOf(stored)}}));

  SetLines(target->Captions(), {"Button1|mine|"});
  SetLines(target->Strings(), {"IDS_1|old|"});
  // Only the Strings kind is taken from the file; the target's captions and UTF-8 setting remain
  // its own.
  target->LoadKindFromQLBFile(stStrings, file);
  EXPECT_EQ(Lines(target->Strings()), Strings({"IDS_1|Confirm|Best\xE4tigen|"}));
  EXPECT_EQ(Lines(target->Captions()), Strings({"Button1|mine|"}));
  EXPECT_FALSE(target->IsUTF8());
  EXPECT_EQ(target_window->ComponentCount(), 1);  // the temporary component is gone
}

TEST_F(QLBFileTest, UnregisteredComponentClassIsReportedAndChangesNothing) {
  Owned<TTestWindow> window(new TForm1Window());
  auto* lang = new TUnregisteredLang(window.get());
  SetLines(lang->Captions(), {"Button1|keep|"});
  // The block comes from an ordinary TqlLang; the failure comes from the receiving component's
  // class, which is never registered.
  const std::string bytes = RawFile("", {{"TForm1", BlockOf(target)}});
  EXPECT_EQ(Load(lang, "TForm1", bytes),
            "Unable to obtain TUnregisteredLang class reference! Please be sure you don't use the "
            "VCL and CLX units in same application.");
  // The refusal happens before any list is touched, and the component is not left suspended.
  EXPECT_EQ(Lines(lang->Captions()), Strings({"Button1|keep|"}));
  EXPECT_FALSE(lang->Suspended());
}

// Damaged files: each gives a read error that names the problem; nothing is read past the end,
// nothing is changed before the block is read, and the component is never left suspended.
TEST_F(QLBFileTest, DamagedFilesAreRefusedWithTheirProblem) {
  Owned<TTestWindow> window(new TForm1Window());
  auto* stored = new TqlLang(window.get());
  SetLines(stored->Captions(), {"Button1|stored|"});
  const std::string block = BlockOf(stored);
  const std::string good = RawFile("English", {{"TForm2", block}, {"TForm1", block}});
  // Fixed names start after the signature and the two 16-bit counts. Patching at fixed_at - 2
  // changes the name length, and at fixed_at - 4 the entry count.
  const size_t fixed_at = kQLBSignature.size() + 4;
  const size_t first_entry = fixed_at + 7;  // after "English"
  // The first entry takes 2 + 6 ("TForm2") + 4 bytes, and the second adds 2 + 6 ("TForm1"), so
  // this index is where the second entry's 4-byte offset starts.
  const size_t second_offset = first_entry + 2 + 6 + 4 + 2 + 6;
  // Overwrites bytes in place without changing the file's length, so only the patched field is
  // wrong.
  auto patched = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  std::string offset_past_end;
  // An offset equal to the file size points one byte past the last byte.
  AppendUInt32(offset_past_end, static_cast<uint32_t>(good.size()));
  std::string offset_into_head;
  // Offset 10 lands inside the signature, where no component stream begins.
  AppendUInt32(offset_into_head, 10);

  std::string huge_count_block = std::string("TPF0\x07TqlLang\x07qlLang1\x0eNumOfLanguages\x04");
  // Appends the largest positive 32-bit count as four little-endian bytes.
  AppendUInt32(huge_count_block, 0x7FFFFFFF);
  huge_count_block += std::string("\0\0", 2);
  // A sound count first, then an absurd one: the reader sets the setting once per record.
  std::string second_count_block =
      std::string("TPF0\x07TqlLang\x07qlLang1\x0eNumOfLanguages\x02\x02\x0eNumOfLanguages\x04");
  AppendUInt32(second_count_block, 0x7FFFFFFF);
  second_count_block += std::string("\0\0", 2);

  struct Row {
    const char* rule;
    std::string bytes;
    std::string message;  // the whole message, or a part of it after "..."
  };
  const Row rows[] = {
      {"empty file", "", "Unrecognized stream format!"},
      {"shorter than the signature", good.substr(0, 30), "Unrecognized stream format!"},
      {"the signature alone", std::string(kQLBSignature), "Unrecognized stream format!"},
      {"one byte of the signature differs", patched(4, "F"), "Unrecognized stream format!"},
      {"signature without its NUL", patched(41, "!"), "Unrecognized stream format!"},
      {"header cut after the entry count", good.substr(0, fixed_at - 1),
       "...the header ends before the entry count"},
      {"fixed names longer than the file", patched(fixed_at - 2, "\xFF\x7F"),
       "...the fixed language names run past the end"},
      {"entry count the file cannot hold", patched(fixed_at - 4, "\xFF\xFF"),
       "...the directory of 65535 entries runs past the end"},
      {"name length past the end", patched(first_entry, "\xF0\xFF"),
       "...directory entry 1 runs past the end"},
      {"offset past the end", patched(second_offset, offset_past_end),
       "...the block of \"TForm1\" at offset " + std::to_string(good.size()) +
           " lies past the end"},
      {"block that is not a component stream", patched(second_offset, offset_into_head),
       "...the block of \"TForm1\" at offset 10 is not a component stream"},
      {"block cut short", good.substr(0, good.size() - 20), "...Stream read error"},
      {"language count beyond what the block holds", RawFile("", {{"TForm1", huge_count_block}}),
       "...at offset 58 declares 2147483647 languages, more than it can hold"},
      {"absurd language count after a sound one", RawFile("", {{"TForm1", second_count_block}}),
       "...at offset 58 declares 2147483647 languages, more than it can hold"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    // Captions are reset before each row, so the check below sees only what this row's load did.
    SetLines(target->Captions(), {"Button1|keep|"});
    const std::string message = Load(target, "TForm1", row.bytes);
    // A message beginning with "..." is matched as a substring after those three dots; any other
    // message must match in full.
    if (row.message.starts_with("...")) {
      EXPECT_NE(message.find(row.message.substr(3)), std::string::npos) << message;
    } else {
      EXPECT_EQ(message, row.message);
    }
    EXPECT_EQ(Lines(target->Captions()), Strings({"Button1|keep|"}));
    EXPECT_FALSE(target->Suspended());
    // Zero components on the target shows that no helper object was left attached to it.
    EXPECT_EQ(target->ComponentCount(), 0);  // no temporary window left behind
  }

  // A named file's problem names the file.
  const std::string file = dir.File("bad.qlb");
  // Written to disk so that the error comes from a named file.
  WriteFile(file, patched(second_offset, offset_into_head));
  try {
    target->LoadFromQLBFile(file);
    // Reached only if no exception was thrown; an exception of another type escapes the catch and
    // fails the test.
    ADD_FAILURE() << "no error";
  } catch (const plat::EReadError& e) {
    EXPECT_NE(e.Message().find("\"" + file + "\""), std::string::npos) << e.Message();
  }
}

TEST_F(QLBFileTest, WriterRefusesWhatTheReaderCouldNotFindAndKeepsTheOldFile) {
  TqlLang* lang1 = MakeStored<TForm1Window>(form1, "Eins");
  const std::string file = dir.File("keep.qlb");
  // The existing content must survive every refused save below.
  WriteFile(file, "old contents");

  struct Row {
    const char* rule;
    Strings names;
    std::string message;
  };
  const Row rows[] = {
      {"a class held twice", {"TForm1", "TForm1"}, "The window class \"TForm1\" is held twice"},
      {"an empty class name", {""}, "A window class name is empty"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rule);
    TQLBFileManager writer;
    // The same component is added under each name, so only the names make the difference.
    for (const std::string& name : row.names) writer.AddStoredComponent(name, lang1);
    try {
      writer.SaveToFile(file);
      ADD_FAILURE() << "no error";
    } catch (const plat::EWriteError& e) {
      EXPECT_EQ(e.Message(), row.message);
    }
    // A refused save leaves the earlier file byte for byte.
    EXPECT_EQ(ReadWholeFile(file), "old contents");
  }
  // A folder that does not exist: nothing is created.
  TQLBFileManager writer;
  writer.AddStoredComponent("TForm1", lang1);
  EXPECT_THROW(writer.SaveToFile(dir.File("missing/x.qlb")), plat::EFCreateError);
  // The temporary directory still holds only keep.qlb, so neither the missing folder nor a file
  // was created.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(QLBFileTest, AssignToCopiesHeldComponentsThroughTheStream) {
  TqlLang* lang1 = MakeStored<TForm1Window>(form1, "Eins");
  TQLBFileManager source;
  source.AddStoredComponent("TForm1", lang1);
  source.FixedLanguageNames()->Add("German");
  TQLBFileManager target_manager;
  // A component with no owner, held only by the manager.
  auto* unowned = new TqlLang(nullptr);
  target_manager.AddStoredComponent("TOld", unowned);  // freed by the assignment

  target_manager.Assign(&source);
  ASSERT_EQ(target_manager.StoredCount(), 1);
  TqlCustomLang* copy = target_manager.StoredComponent(0);
  // A distinct object with no owner: the assignment copies through the stream rather than sharing
  // lang1.
  EXPECT_NE(copy, lang1);
  EXPECT_EQ(copy->Owner(), nullptr);
  EXPECT_EQ(LinesOf(copy->Captions()), LinesOf(lang1->Captions()));
  EXPECT_EQ(LinesOf(target_manager.OwnerClassNames()), Strings({"TForm1"}));
  EXPECT_EQ(LinesOf(target_manager.FixedLanguageNames()), Strings({"German"}));
  EXPECT_EQ(target_manager.Signature(), std::string(kQLBSignature));

  // The copy writes the same file as the original.
  plat::TStringStream a, b;
  // Both managers are saved, and byte-equal output shows that the names, fixed names, signature
  // and blocks were all copied.
  source.SaveToStream(a);
  target_manager.SaveToStream(b);
  EXPECT_EQ(a.DataString(), b.DataString());
}

}  // namespace
}  // namespace ql::engine_test
