// One section of the memory INI file: its keys, sorted without regard to case, each with its value.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ini/ini_key_order.h"
#include "platform/classes/persistent.h"

namespace ql {

// The value of one key.
class TMemIniValue : public plat::TObject {
  QL_CLASS(TMemIniValue, plat::TObject)

 public:
  TMemIniValue() = default;
  explicit TMemIniValue(std::string value) : Value(std::move(value)) {}

  std::string Value;
};

// The keys of one section, kept sorted by IniKeyOrder (duplicates accepted), each owning its
// TMemIniValue. A search finds the first of equal keys and a new key goes in front of the keys
// equal to it, so of equal keys the one added last is found.
class TMemIniEntry : public plat::TPersistent {
  QL_CLASS(TMemIniEntry, plat::TPersistent)

 public:
  TMemIniEntry();
  ~TMemIniEntry() override;

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  // Key and value at index (0..Count-1, unchecked beyond a debug assertion).
  const std::string& Key(int index) const { return items_[index].key; }
  TMemIniValue* Value(int index) const { return items_[index].value; }

  // Binary search: true and the index of the first key equal to key, or false and the index where
  // key would go.
  bool Find(std::string_view key, int& index) const;
  // Splits line at its first "=" (no "=": the whole line is the key, the value is empty; nothing
  // is trimmed) and inserts the key in front of its equals. Returns the index of the new key.
  int AddKeyLine(std::string_view line);
  void Delete(int index);
  void Clear();
  // The same as, for each pair in order, deleting the first key found equal to its key and then
  // adding the key line key + "=" + value; in O((Count + pairs) log(Count + pairs)) where single
  // insertions would shift the whole array each time.
  void PutKeyValues(const std::vector<std::pair<std::string, std::string>>& pairs);

  // From a string list: all keys are replaced by the list's lines, each added as AddKeyLine does.
  // Other sources as TPersistent does.
  void Assign(plat::TPersistent* source) override;

 private:
  friend class TMemIniFile;
  struct Item {
    std::string key;
    bool fast = false;              // IniKeyOrder::IsFast(key)
    TMemIniValue* value = nullptr;  // owned by the entry's value blocks
  };

  // Bulk loading: Append adds key lines at the end in input order; SortAppended then orders all
  // keys as that many AddKeyLine calls in the same order would, in O(n log n).
  void Append(std::string_view line);
  void SortAppended();
  Item MakeItem(std::string_view line);
  int LowerBound(std::string_view key, bool fast) const;
  // A value holding text: a released one when there is one, else the next of a block (values are
  // made in blocks, one allocation for many keys).
  TMemIniValue* NewValue(std::string_view text);
  // Gives the value of a removed key back for reuse.
  void ReleaseValue(TMemIniValue* value);

  std::shared_ptr<const IniKeyOrder> order_;
  std::vector<Item> items_;
  std::vector<std::unique_ptr<TMemIniValue[]>> value_blocks_;
  TMemIniValue* next_value_ = nullptr;  // the first unused value of the last block
  size_t values_left_ = 0;              // unused values from next_value_ on
  std::vector<TMemIniValue*> released_values_;
};

}  // namespace ql
