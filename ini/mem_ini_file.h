// The INI file held in memory: sections sorted by name without regard to case (duplicate names
// merge), each a TMemIniEntry of sorted keys. Read from and written to text lines or a file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ini/custom_ini_file.h"
#include "ini/ini_key_order.h"
#include "ini/mem_ini_entry.h"

namespace ql {

class TMemIniFile : public TCustomIniFile {
  QL_CLASS(TMemIniFile, TCustomIniFile)

 public:
  // Stores the name and reads the file (ReloadFromFile); an empty name gives an empty INI file.
  explicit TMemIniFile(std::string file_name = "");
  ~TMemIniFile() override;

  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view default_value) override;
  // Removes the key found first (if any), then adds the key line key + "=" + value: a key that
  // contains "=" is stored as the text before its first "=".
  void PutString(std::string_view section, std::string_view key, std::string_view value) override;
  // PutString of each (key, value) pair of section in order, in O(n log n) overall.
  void PutStrings(std::string_view section,
                  const std::vector<std::pair<std::string, std::string>>& pairs);
  void GetSectionKeys(std::string_view section, plat::TStrings* strings) override;
  void GetSectionNames(plat::TStrings* strings) override;
  void GetSectionValues(std::string_view section, plat::TStrings* strings) override;
  void DropSection(std::string_view section) override;
  void DropKey(std::string_view section, std::string_view key) override;
  // Writes SaveToLines's lines, each followed by CR LF, to the file name. The file is replaced as
  // a whole (ReplaceFileContents): on an error the old file stays and the error passes on.
  void FlushToFile() override;

  // Reads the file, when the name is not empty and the file exists, as LoadFromText; otherwise
  // removes all sections. File errors pass to the caller.
  void ReloadFromFile();
  // Replaces the whole content by the sections and keys of lines:
  //  - a UTF-8 byte order mark at the start of the first line is skipped (never written back);
  //  - empty lines and lines beginning with ";" are skipped;
  //  - "[name]" (first character "[", last "]") starts or continues the section name (untrimmed;
  //    names equal without regard to case are one section, spelled as first seen);
  //  - any other line is a key line of the current section (split at its first "=", nothing
  //    trimmed); lines before the first header are ignored.
  void LoadFromLines(const plat::TStrings* lines);
  // LoadFromLines of the lines of text: a line ends at CR LF, CR or LF, a NUL byte ends the text.
  void LoadFromText(std::string_view text);
  // Appends, for each section in order, "[name]", its key lines key=value in stored order and one
  // empty line. The list is not cleared first.
  void SaveToLines(plat::TStrings* lines) const;
  // SaveToLines as one text, each line followed by CR LF.
  std::string SaveToText() const;
  void ClearSections();

  // Direct read access for bulk readers: the section's entry, or null when there is none.
  const TMemIniEntry* FindSection(std::string_view section) const;
  int SectionCount() const noexcept { return static_cast<int>(sections_.size()); }
  const std::string& SectionName(int index) const { return sections_[index].name; }
  const TMemIniEntry* Section(int index) const { return sections_[index].entry.get(); }

 private:
  struct SectionItem {
    std::string name;
    bool fast;
    std::unique_ptr<TMemIniEntry> entry;
  };
  // Binary search: true and the index of the section, or false and where it would go.
  bool FindIndex(std::string_view section, int& index) const;
  // The section's entry, added when missing.
  TMemIniEntry* AddSection(std::string_view section);
  template <typename ForEachLine>
  void Load(ForEachLine for_each_line, const std::shared_ptr<const std::string>& text);

  std::shared_ptr<const IniKeyOrder> order_;
  std::vector<SectionItem> sections_;
};

}  // namespace ql
