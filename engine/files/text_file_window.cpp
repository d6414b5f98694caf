#include "engine/files/text_file_window.h"

#include <algorithm>
#include <vector>

#include "engine/files/text_file_format.h"
#include "engine/files/text_file_model.h"
#include "engine/lists/entry_ref.h"
#include "ini/mem_ini_file.h"
#include "platform/classes/strings.h"
#include "platform/rtl/text_compare.h"

namespace ql {

namespace tf = text_file;

namespace {

// Appends a key line's value to an entry as its language values: every delimiter text becomes
// lang_delim (a value without the delimiter text, or any value when the delimiter is empty, fills
// the first two language columns), and the bytes 0x19 / 0x1A in the whole entry become CR / LF.
void AppendEntryValues(std::string& entry, std::string_view value, std::string_view delimiter,
                       char lang_delim) {
  const size_t start = entry.size();
  // At most value twice and one delimiter byte; written in place, then cut to what was written.
  entry.resize(start + 2 * value.size() + 1);
  char* const begin = entry.data();
  char* out = begin + start;
  const size_t first_delimiter = delimiter.empty() ? std::string_view::npos : value.find(delimiter);
  if (first_delimiter == std::string_view::npos) {
    out = std::copy(value.begin(), value.end(), out);
    *out++ = lang_delim;
    out = std::copy(value.begin(), value.end(), out);
  } else {
    size_t pos = 0;
    for (size_t found = first_delimiter; found != std::string_view::npos;
         found = value.find(delimiter, pos)) {
      out = std::copy(value.begin() + static_cast<std::ptrdiff_t>(pos),
                      value.begin() + static_cast<std::ptrdiff_t>(found), out);
      *out++ = lang_delim;
      pos = found + delimiter.size();
    }
    out = std::copy(value.begin() + static_cast<std::ptrdiff_t>(pos), value.end(), out);
  }
  for (char* c = begin; c != out; ++c) {
    *c = *c == tf::kFileCR ? '\r' : (*c == tf::kFileLF ? '\n' : *c);
  }
  entry.resize(static_cast<size_t>(out - begin));
}

}  // namespace

void ForEachWindowEntry(const TTextFileModel& file, TStringsType kind,
                        const TTextWindowReader& window,
                        const std::function<void(std::string& entry, bool own)>& emit) {
  const TMemIniEntry* section = file.KindSection(kind);
  if (section == nullptr) return;
  const std::string& delimiter = file.Delimiter();

  const std::string name_prefix = std::string(window.component_name) + ".";
  const std::string class_prefix = std::string(window.class_name) + ".";
  const std::string upper_name = plat::AnsiUpperCase(window.component_name);
  const std::string upper_class = plat::AnsiUpperCase(window.class_name);
  const char delim = window.lang_delim;
  const plat::TStrings* do_not_translate = window.do_not_translate;
  auto order = IniKeyOrder::Current();

  const bool name_prefix_fast = order->IsFast(name_prefix);
  const bool class_prefix_fast = order->IsFast(class_prefix);

  std::string work;
  for (const int i : file.WindowKeys(kind, window.class_name, window.component_name)) {
    const std::string_view key = section->KeyText(i);
    // Equal keys stand together, the one that counts first.
    if (i > 0 && section->SameKeyAsPrevious(i)) continue;

    work.assign(key).push_back(delim);
    DecodeItemIndexes(kind, work);
    // The head of a key that is all printable ASCII is too ("-" and "+" became "[" and "]").
    const bool key_fast = section->KeyIsFast(i);
    if (!tf::StartsWithIgnoringCase(*order, work, key_fast && name_prefix.size() <= key.size(),
                                    name_prefix, name_prefix_fast) &&
        !tf::StartsWithIgnoringCase(*order, work, key_fast && class_prefix.size() <= key.size(),
                                    class_prefix, class_prefix_fast)) {
      continue;  // a key of another window
    }
    const bool by_name = work.compare(0, name_prefix.size(), name_prefix) == 0;
    const std::string& removed = by_name ? upper_name : upper_class;
    work.erase(0, by_name ? name_prefix.size() : class_prefix.size());

    // work is the identifier and the delimiter put behind it.
    const std::string_view component =
        TEntryRef(std::string_view(work).substr(0, work.size() - 1)).Component();
    if (do_not_translate != nullptr && do_not_translate->Count() > 0 &&
        do_not_translate->IndexOf(component) >= 0) {
      continue;
    }

    const std::string_view value = section->ValueText(i);
    if (value == "\xFF") continue;
    AppendEntryValues(work, value, delimiter, delim);
    if (!work.empty() && work.back() != delim) work.push_back(delim);

    // The owner's own entry goes first.
    const bool own =
        work.size() > removed.size() && work[removed.size()] == delim &&
        plat::AnsiUpperCase(std::string_view(work).substr(0, removed.size())) == removed;
    emit(work, own);
  }
}

TQLBBlockData TextWindowBlockData(const TTextFileModel& file, const std::string& class_name) {
  TQLBBlockData data;
  // The file's names replace a new component's when it has any; its Language stays as it was.
  if (file.HasLanguageNames()) data.language_names = file.LanguageNames();

  const std::string component_name = WindowComponentName(class_name);
  const TTextWindowReader window{class_name, component_name, data.lang_delim, nullptr};
  for (int k = 0; k < kStringsTypeCount; ++k) {
    const auto kind = static_cast<TStringsType>(k);
    if (kind == stListView_TreeView_Items) continue;
    // Own entries each go to the top, the latest first.
    std::vector<std::string> front;
    std::vector<std::string>& entries = data.entries[k];
    ForEachWindowEntry(file, kind, window, [&](std::string& entry, bool own) {
      (own ? front : entries).push_back(std::move(entry));
    });
    if (!front.empty()) {
      entries.insert(entries.begin(), std::make_move_iterator(front.rbegin()),
                     std::make_move_iterator(front.rend()));
    }
  }

  // A later key whose identifier an item already has (locale-aware, case ignored) updates that
  // item.
  ForEachWindowExtended(
      file, class_name, data.lang_delim,
      [&](const std::string& identifier, std::string values, plat::TTypeKind property_type) {
        auto item = std::find_if(
            data.extended.begin(), data.extended.end(),
            [&](const auto& known) { return plat::AnsiSameText(known.identifier, identifier); });
        if (item == data.extended.end()) {
          item = data.extended.insert(data.extended.end(),
                                      TQLBExtendedItem{identifier, plat::tkUnknown, {}});
        }
        item->values = std::move(values);
        item->property_type = property_type;
      });
  return data;
}

void ForEachWindowExtended(
    const TTextFileModel& file, std::string_view class_name, char lang_delim,
    const std::function<void(const std::string& identifier, std::string values,
                             plat::TTypeKind property_type)>& emit) {
  const TMemIniEntry* section = file.ExtendedSection();
  if (section == nullptr) return;
  const std::string& delimiter = file.Delimiter();
  const size_t prefix_size = class_name.size() + 1;
  for (const int i : file.ExtendedKeys(class_name)) {
    const std::string key(section->KeyText(i));
    if (key.ends_with(tf::kTypeKindSuffix)) continue;
    // The first of equal keys gives the value, as a look-up by name finds it.
    emit(key.substr(prefix_size),
         tf::DecodeValue(file.GetString(tf::kExtendedSection, key, ""), lang_delim, delimiter),
         tf::TypeKindOfValue(file.GetString(tf::kExtendedSection,
                                            key + std::string(tf::kTypeKindSuffix), "tkUnknown"),
                             delimiter));
  }
}

}  // namespace ql
