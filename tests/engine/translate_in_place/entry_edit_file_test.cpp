// Saving edited translations changes exactly the edited language column of the edited key lines
// and keeps every other byte of the file.
#include "engine/translate_in_place/entry_edit_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/text_file_model.h"
#include "engine/lists/lang_types.h"
#include "platform/rtl/replace_file.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/scoped_temp_dir.h"

namespace ql::engine_test {
namespace {

// A file as people keep it: LF line ends, a comment, two windows, the names in file order.
constexpr std::string_view kFile =
    "; translations of the customer windows\n"
    "[Captions]\n"
    "TForm3.Button1=Save~!@#Speichern~!@#Sohranit~!@#\n"
    "TForm3.Label2=Address:~!@#~!@#Adres~!@#\n"
    "TForm4.Button1=Apply~!@#Anwenden~!@#Primenit~!@#\n"
    "\n"
    "[Language names - for internal use only!]\n"
    "Language_1=English\n"
    "Language_2=German\n"
    "Language_3=Russian\n"
    "\n"
    "[Multilines]\n"
    "TForm3.ListBox1.Items=\"a\",\"b\"~!@#\"A\",\"B\"~!@#~!@#\n";

TEntryFileEdit Edit(std::string section, std::string key, std::string language, int column,
                    std::string value) {
  TEntryFileEdit edit;
  edit.section = std::move(section);
  edit.key = std::move(key);
  edit.language_name = std::move(language);
  edit.column = column;
  edit.value = std::move(value);
  return edit;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct TPatchCase {
  const char* rule;
  TEntryFileEdit edit;
  std::string_view from;  // the one piece of kFile that changes
  std::string_view to;
};

TEST_F(EngineTest, EditChangesOnlyItsColumnOfItsKeyLine) {
  std::string with_column = "TForm3.Label2=Address:~!@#~!@#Adres~!@#\n";
  const TPatchCase cases[] = {
      {"an empty column of a key is filled",
       Edit("Captions", "TForm3.Label2", "German", 2, "Anschrift:"),
       "TForm3.Label2=Address:~!@#~!@#Adres~!@#\n",
       "TForm3.Label2=Address:~!@#Anschrift:~!@#Adres~!@#\n"},
      {"a section and a key are found without regard to case",
       Edit("CAPTIONS", "tform3.button1", "German", 2, "Sichern"), "Save~!@#Speichern~!@#",
       "Save~!@#Sichern~!@#"},
      {"the column is the language's place among the file's names, not the window's",
       Edit("Captions", "TForm4.Button1", "russian", 2, "Prim."), "Anwenden~!@#Primenit~!@#",
       "Anwenden~!@#Prim.~!@#"},
      {"a missing key goes after the last key of its section",
       Edit("Captions", "TForm4.Button2", "German", 2, "Schliessen"),
       "TForm4.Button1=Apply~!@#Anwenden~!@#Primenit~!@#\n",
       "TForm4.Button1=Apply~!@#Anwenden~!@#Primenit~!@#\n"
       "TForm4.Button2=~!@#Schliessen~!@#\n"},
      {"line breaks are written as the file's 0x19 / 0x1A",
       Edit("Multilines", "TForm3.ListBox1.Items", "German", 2, "\"A\r\nx\",\"B\""),
       "~!@#\"A\",\"B\"~!@#", "~!@#\"A\x19\x1Ax\",\"B\"~!@#"},
  };
  for (const TPatchCase& c : cases) {
    SCOPED_TRACE(c.rule);
    EXPECT_EQ(PatchTextFileEntries(kFile, {c.edit}), Replace(std::string(kFile), c.from, c.to));
  }
}

TEST_F(EngineTest, EditOfAKeyTheFileLacksAddsItsSectionAndValues) {
  TEntryFileEdit edit = Edit("Hints", "TForm3.Button1", "German", 2, "Speichert den Kunden");
  edit.values_if_new = {"Saves the customer"};
  const std::string patched = PatchTextFileEntries(kFile, {edit});
  EXPECT_EQ(patched,
            std::string(kFile) +
                "[Hints]\nTForm3.Button1=Saves the customer~!@#Speichert den Kunden~!@#\n\n");
  // A new file is written with CR LF, and the window's column as it is, the file naming none.
  edit.column = 3;
  EXPECT_EQ(PatchTextFileEntries("", {edit}),
            "[Hints]\r\nTForm3.Button1=Saves the customer~!@#~!@#Speichert den Kunden~!@#\r\n\r\n");
}

TEST_F(EngineTest, EditKeepsTheColumnsOfAValueWithoutDelimiter) {
  // Such a value fills language 1 and 2 when read; the edit of language 3 keeps both.
  const std::string patched = PatchTextFileEntries(
      "[Captions]\r\nTForm3.Button1=OK\r\n", {Edit("Captions", "TForm3.Button1", "", 3, "Da")});
  EXPECT_EQ(patched, "[Captions]\r\nTForm3.Button1=OK~!@#OK~!@#Da~!@#\r\n");
}

TEST_F(EngineTest, EditThatCannotBeWrittenIsRefused) {
  // A language the file has no column for, and a value holding the delimiter text.
  EXPECT_THROW(PatchTextFileEntries(kFile, {Edit("Captions", "TForm3.Button1", "French", 2, "x")}),
               ELanguageError);
  EXPECT_THROW(
      PatchTextFileEntries(kFile, {Edit("Captions", "TForm3.Button1", "German", 2, "a~!@#b")}),
      ELanguageError);
}

TEST_F(EngineTest, SavedEditsReadBackAndKeepTheRestOfTheFile) {
  plat::test::ScopedTempDir temp;
  const std::string file = temp.File("Project.lng");
  plat::ReplaceFileContents(file, kFile);
  SaveEntryEditsToFile(file, {Edit("Captions", "TForm3.Label2", "German", 2, "Anschrift:"),
                              Edit("Captions", "TForm4.Button1", "Russian", 3, "Prim.")});
  const std::string saved = plat::ReadFileContents(file);
  EXPECT_EQ(saved,
            Replace(Replace(std::string(kFile), "Address:~!@#~!@#", "Address:~!@#Anschrift:~!@#"),
                    "Anwenden~!@#Primenit", "Anwenden~!@#Prim."));
  const TTextFileModel model(saved);
  EXPECT_EQ(model.GetString("Captions", "TForm3.Label2", ""),
            "Address:~!@#Anschrift:~!@#Adres~!@#");
  // No lock file stays behind.
  EXPECT_FALSE(std::filesystem::exists(file + ".lock"));
}

}  // namespace
}  // namespace ql::engine_test
