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
//
// Keys read in bulk from a text (TMemIniFile::LoadFromText) stay views into that text, shared
// by the entries; the key's std::string and its TMemIniValue are made the first time Key or
// Value asks for them. KeyText and ValueText read without making either. An entry, like its
// INI file, is used by one thread at a time, its const members included.
class TMemIniEntry : public plat::TPersistent {
  QL_CLASS(TMemIniEntry, plat::TPersistent)

 public:
  TMemIniEntry();
  ~TMemIniEntry() override;

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  // Key and value at index (0..Count-1, unchecked beyond a debug assertion). The value object
  // belongs to the entry and stays valid while its key does; changing its Value changes the
  // stored value.
  const std::string& Key(int index) const;
  TMemIniValue* Value(int index) const;
  // The same texts without making the std::string or the value object; valid until the entry
  // changes.
  std::string_view KeyText(int index) const { return items_[index].key; }
  std::string_view ValueText(int index) const {
    const Item& item = items_[index];
    return item.value_object != nullptr ? std::string_view(item.value_object->Value) : item.value;
  }
  // IniKeyOrder::IsFast of the key at index, worked out when the key was stored.
  bool KeyIsFast(int index) const { return items_[index].fast; }
  // Whether the key at index (1..Count-1) equals the key before it (equal keys stand together).
  bool SameKeyAsPrevious(int index) const;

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
    std::string_view key;                             // into text_ or line
    std::string_view value;                           // the value until value_object is made
    bool fast = false;                                // IniKeyOrder::IsFast(key)
    std::unique_ptr<std::string> line;                // the key line, for a key not read in bulk
    mutable std::unique_ptr<std::string> key_string;  // made by Key
    mutable TMemIniValue* value_object = nullptr;     // made by Value, owned by the value blocks
  };

  // Bulk loading: Append adds a copy of a key line, AppendShared a key line lying in text, at the
  // end in input order; SortAppended then orders all keys as that many AddKeyLine calls in the
  // same order would, in O(n log n) (linear for keys that arrive in order).
  void Append(std::string_view line);
  void AppendShared(std::string_view line, const std::shared_ptr<const std::string>& text);
  void SortAppended();
  Item MakeItem(std::string_view line) const;
  int LowerBound(std::string_view key, bool fast) const;
  // A value object holding text: a released one when there is one, else the next of a block
  // (values are made in blocks, one allocation for many keys).
  TMemIniValue* NewValue(std::string_view text) const;
  // Gives the value object of a removed key back for reuse.
  void ReleaseValue(TMemIniValue* value);

  std::shared_ptr<const IniKeyOrder> order_;
  std::vector<Item> items_;
  std::vector<std::shared_ptr<const std::string>> texts_;  // what bulk-read keys point into
  mutable std::vector<std::unique_ptr<TMemIniValue[]>> value_blocks_;
  mutable TMemIniValue* next_value_ = nullptr;  // the first unused value of the last block
  mutable size_t values_left_ = 0;              // unused values from next_value_ on
  mutable std::vector<TMemIniValue*> released_values_;
};

}  // namespace ql
