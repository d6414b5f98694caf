// The text of a string collection's entries, held once: each entry's identifier and values in one
// record, all records in one block of bytes. A store never changes once made, so the collections
// sorted by identifier and by text, and every snapshot either publishes, share one store and read
// it from any thread. An edit makes a new store that shares the records and holds only the edited
// entries of its own.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat {
class TStrings;
}

namespace ql {

class TqlEntryStore {
 public:
  // The entries of a translation list, one per line in order: field 0 of the line as the
  // identifier and fields 1..num_languages as the values ("" for a missing field), split at delim
  // as SplitEntryValues splits them.
  static std::shared_ptr<const TqlEntryStore> FromLines(const plat::TStrings& lines,
                                                        int num_languages, char delim);

  TqlEntryStore();

  // Adds an entry with n values; only while the store is being made, before it is shared.
  void Add(std::string_view ident, const std::string_view* values, uint32_t n);
  // Gives back the room that adding reserved beyond what the entries use.
  void Finish();

  uint32_t Count() const noexcept { return static_cast<uint32_t>(records_->starts.size()); }
  // Entries are 0 .. Count() - 1; another entry number is not checked.
  std::string_view Ident(uint32_t entry) const { return Field(Record(entry), 0); }
  // Value lang (1-based) of the entry; "" outside 1 .. ValueCount(entry).
  std::string_view Value(uint32_t entry, int lang) const {
    const char* r = Record(entry);
    if (lang < 1 || static_cast<uint32_t>(lang) > Load32(r)) return {};
    return Field(r, static_cast<uint32_t>(lang));
  }
  int ValueCount(uint32_t entry) const { return static_cast<int>(Load32(Record(entry))); }

  // Whether the store holds exactly the entries FromLines would make of lines.
  bool HoldsLines(const plat::TStrings& lines, int num_languages, char delim) const;

  // A store sharing this one's records in which value lang of entry reads value; lang must be in
  // 1 .. ValueCount(entry).
  std::shared_ptr<const TqlEntryStore> WithValue(uint32_t entry, int lang,
                                                 std::string_view value) const;

 private:
  // A record: the number of values n, the end of the identifier and of each value (n + 1 offsets
  // from the start of the bytes), then the identifier's and the values' bytes.
  struct Records {
    std::string bytes;
    std::vector<uint32_t> starts;  // where each entry's record starts in bytes
  };
  using Edits = std::unordered_map<uint32_t, std::string>;

  static uint32_t Load32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
  // Field k of a record: 0 the identifier, 1 .. n the values.
  static std::string_view Field(const char* r, uint32_t k) {
    const uint32_t n = Load32(r);
    const char* data = r + 8 + 4 * n;
    const uint32_t begin = k == 0 ? 0 : Load32(r + 4 * k);
    return {data + begin, Load32(r + 4 + 4 * k) - begin};
  }

  const char* Record(uint32_t entry) const {
    if (edits_ != nullptr) {
      if (auto it = edits_->find(entry); it != edits_->end()) return it->second.data();
    }
    return records_->bytes.data() + records_->starts[entry];
  }

  std::shared_ptr<Records> records_;
  // Entries whose record an edit replaced; null when none was edited.
  std::shared_ptr<const Edits> edits_;
};

}  // namespace ql
