/*
 * Builds, compares and edits entry stores. FromLines splits each line into an identifier and
 * values, appends each line as one record through Add, then calls Finish to trim the buffers.
 * HoldsLines splits the same lines again and compares them with the store field by field.
 * WithValue leaves this store unchanged and returns a copy that shares its records and overrides
 * only the edited record.
 */
#include "engine/strings/internal/entry_store.h"

#include <cstring>

#include "engine/lists/translation_entry.h"
#include "platform/classes/strings.h"

namespace ql {
namespace {

// Writes the value in host byte order, which is the order Load32 reads it back in.
void Put32(std::string& out, uint32_t v) {
  out.append(reinterpret_cast<const char*>(&v), 4);
}

void AppendRecord(std::string& out, std::string_view ident, const std::string_view* values,
                  uint32_t n) {
  Put32(out, n);
  // The offsets are running ends of the fields in the data that follows the offset table. For
  // example, identifier "ab" with values "x" and "yz" gives n 2, ends 2, 3 and 5, and the bytes
  // "abxyz".
  uint32_t end = static_cast<uint32_t>(ident.size());
  Put32(out, end);
  for (uint32_t k = 0; k < n; ++k) Put32(out, end += static_cast<uint32_t>(values[k].size()));
  out.append(ident);
  for (uint32_t k = 0; k < n; ++k) out.append(values[k]);
}

}  // namespace

TqlEntryStore::TqlEntryStore() : records_(std::make_shared<Records>()) {}

std::shared_ptr<const TqlEntryStore> TqlEntryStore::FromLines(const plat::TStrings& lines,
                                                              int num_languages, char delim) {
  auto store = std::make_shared<TqlEntryStore>();
  const int count = lines.Count();
  store->records_->starts.reserve(static_cast<size_t>(count));
  std::string line;
  std::vector<std::string_view> values;
  for (int i = 0; i < count; ++i) {
    lines.ReadString(i, line);
    values.clear();
    const std::string_view ident = SplitEntryViews(line, delim, num_languages, values);
    store->Add(ident, values.data(), static_cast<uint32_t>(values.size()));
  }
  store->Finish();
  return store;
}

bool TqlEntryStore::HoldsLines(const plat::TStrings& lines, int num_languages, char delim) const {
  // Checking the count first keeps every Ident(i) below inside the stored entries.
  if (static_cast<uint32_t>(lines.Count()) != Count()) return false;
  std::string line;
  std::vector<std::string_view> values;
  for (uint32_t i = 0; i < Count(); ++i) {
    lines.ReadString(static_cast<int>(i), line);
    values.clear();
    if (SplitEntryViews(line, delim, num_languages, values) != Ident(i)) return false;
    if (ValueCount(i) != num_languages) return false;
    for (int k = 1; k <= num_languages; ++k) {
      if (values[static_cast<size_t>(k) - 1] != Value(i, k)) return false;
    }
  }
  return true;
}

void TqlEntryStore::Add(std::string_view ident, const std::string_view* values, uint32_t n) {
  records_->starts.push_back(static_cast<uint32_t>(records_->bytes.size()));
  AppendRecord(records_->bytes, ident, values, n);
}

void TqlEntryStore::Finish() {
  records_->bytes.shrink_to_fit();
  records_->starts.shrink_to_fit();
}

std::shared_ptr<const TqlEntryStore> TqlEntryStore::WithValue(uint32_t entry, int lang,
                                                              std::string_view value) const {
  // The copy shares records_ and edits_ through their shared pointers.
  auto copy = std::make_shared<TqlEntryStore>(*this);
  const uint32_t n = Load32(Record(entry));
  std::vector<std::string_view> values(n);
  // These views point into this store's record, which stays alive while the new record is
  // appended.
  for (uint32_t k = 0; k < n; ++k) values[k] = Field(Record(entry), k + 1);
  values[static_cast<size_t>(lang) - 1] = value;
  std::string record;
  AppendRecord(record, Ident(entry), values.data(), n);
  // The map is copied rather than changed, so this store keeps its own edits and the earlier edits
  // carry over to the copy.
  auto edits = edits_ != nullptr ? std::make_shared<Edits>(*edits_) : std::make_shared<Edits>();
  (*edits)[entry] = std::move(record);
  copy->edits_ = std::move(edits);
  return copy;
}

}  // namespace ql
