/*
 * Converts between a window's units and the engine's language component, or the component's block
 * data. Reading splits each list entry at the component's delimiter into an identifier and its
 * columns, and turns each extended translation into a unit of kExtendedKind. Writing joins units
 * back, kind by kind, into canonical entries and throws when any text holds the delimiter.
 * WindowFromBlockData and BlockDataOfWindow repeat WindowFromComponent and PutWindowIntoComponent
 * on TQLBBlockData, and both skip stListView_TreeView_Items, so the two paths give the same units.
 * TWindowHost gives a component a design window of the wanted class to live in.
 */
#include "tools/qlconvert/lang_bridge.h"

#include "engine/extended/extended_items.h"
#include "engine/files/batch_loading.h"
#include "engine/files/text_file_model.h"
#include "engine/lists/translation_entry.h"
#include "platform/classes/strings.h"
#include "platform/rtl/exception.h"

namespace qlconvert {

namespace {

// Each value gets a trailing delim, the last one included, and a unit with no values gives "". The
// check runs before a value is appended, because a delim inside a value would be read back as a
// column boundary and split the value in two.
std::string JoinColumns(const TUnit& unit, char delim, const std::string& window) {
  std::string text;
  for (const std::string& value : unit.values) {
    if (value.find(delim) != std::string::npos) {
      throw plat::Exception(window + ": the value of " + unit.identifier +
                            " holds the language component's delimiter byte");
    }
    text += value;
    text += delim;
  }
  return text;
}

// The list entry of unit in the canonical form: the identifier, then every column followed by
// delim. Raises plat::Exception naming window when a text holds delim.
std::string UnitEntry(const TUnit& unit, char delim, const std::string& window) {
  // UnitFromEntry takes the identifier as the text before the first delim, so a delim inside the
  // identifier would move its tail into the columns.
  if (unit.identifier.find(delim) != std::string::npos) {
    throw plat::Exception(window + ": the identifier " + unit.identifier +
                          " holds the language component's delimiter byte");
  }
  std::string entry = unit.identifier;
  // A unit without values is written as the bare identifier, which UnitFromEntry reads back with
  // no columns. For example, identifier "Caption" with values {"Hi", "Hallo"} and delim ';' gives
  // "Caption;Hi;Hallo;".
  if (!unit.values.empty()) entry += delim + JoinColumns(unit, delim, window);
  return entry;
}

}  // namespace

std::vector<std::string> SplitColumns(std::string_view values, char delim) {
  // The views point into values, so they are copied into owned strings before values can go away.
  const std::vector<std::string_view> columns = ql::EntryColumns(values, delim);
  return {columns.begin(), columns.end()};
}

TUnit UnitFromEntry(int kind, std::string_view entry, char delim) {
  TUnit unit;
  unit.kind = kind;
  unit.identifier = std::string(ql::EntryIdent(entry, delim));
  // When the entry has no delim, the identifier is the whole entry and values stays empty.
  // Otherwise the identifier and its delim are skipped, so "Caption;Hi;" yields identifier
  // "Caption" and the columns of "Hi;".
  if (unit.identifier.size() < entry.size()) {
    unit.values = SplitColumns(entry.substr(unit.identifier.size() + 1), delim);
  }
  return unit;
}

TWindowHost::TWindowHost(const std::string& class_name)
    : window_(new plat::TDesignForm(nullptr, plat::TDesignForm::DesignClass(class_name))) {
  window_->SetName(ql::WindowComponentName(class_name));
  lang_ = new ql::TqlLang(window_.get());
  lang_->SetName("qlLang1");
  // Set before the host is handed out, so no read through Lang() happens outside batch loading.
  ql::SetBatchLoading(*lang_, true);
}

TWindowHost::~TWindowHost() = default;

TWindow WindowFromComponent(ql::TqlCustomLang& lang, const std::string& class_name,
                            std::vector<std::string>* names) {
  TWindow window;
  window.class_name = class_name;
  window.is_utf8 = lang.IsUTF8();
  // The delimiter is the component's own, so the split matches how the component stored its
  // entries.
  const char delim = lang.LangDelim();
  // One buffer is reused for every ReadString call.
  std::string entry;
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    plat::TStrings* list = lang.GetTranslationList(static_cast<ql::TStringsType>(kind));
    // Kinds that have no list on this component are skipped rather than treated as empty.
    if (list == nullptr) continue;
    for (int i = 0; i < list->Count(); ++i) {
      list->ReadString(i, entry);
      window.units.push_back(UnitFromEntry(kind, entry, delim));
    }
  }
  // Extended items follow all list entries, so units keep the order "lists by kind, then
  // extended".
  ql::TqlExtendedItems* items = lang.ExtendedTranslations();
  for (int i = 0; i < items->Count(); ++i) {
    const ql::TqlExtendedItem* item = items->Items(i);
    TUnit unit;
    unit.kind = kExtendedKind;
    unit.identifier = item->StoredIdentifier();
    unit.type = item->PropertyType();
    unit.values = SplitColumns(item->Values(), delim);
    window.units.push_back(std::move(unit));
  }
  // names is optional, and it is cleared first so that it holds only this component's names.
  if (names != nullptr) {
    names->clear();
    for (int i = 0; i < lang.LangNames()->Count(); ++i)
      names->push_back(lang.LangNames()->Strings(i));
  }
  return window;
}

void PutWindowIntoComponent(const TWindow& window, const std::vector<std::string>& languages,
                            ql::TqlCustomLang& lang) {
  const char delim = lang.LangDelim();
  // The prior state is saved so that both the normal path and the catch below restore it; a
  // component that was already suspended stays suspended.
  const bool suspended = lang.Suspended();
  lang.SetSuspended(true);
  try {
    // An empty languages list leaves the component's names and active language untouched.
    if (!languages.empty()) {
      // The active language is compared as a 1-based index. With 3 active and two new names it
      // falls back to 1 before the names change, so it never points past the list.
      if (lang.ActiveLanguage() > static_cast<int>(languages.size())) lang.StoreActiveLanguage(1);
      plat::TStringList names;
      for (const std::string& name : languages) names.Add(name);
      lang.SetLangNames(&names);
    }
    for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
      plat::TStrings* list = lang.GetTranslationList(static_cast<ql::TStringsType>(kind));
      if (list == nullptr) continue;
      // Each list is rebuilt from the units of its kind, in window order, and replaced whole by
      // Assign; entries the window lacks are dropped.
      plat::TStringList lines;
      for (const TUnit& unit : window.units) {
        if (unit.kind == kind) lines.Add(UnitEntry(unit, delim, window.class_name));
      }
      list->Assign(&lines);
    }
    ql::TqlExtendedItems* items = lang.ExtendedTranslations();
    // Extended translations are cleared and rebuilt in window order.
    items->Clear();
    for (const TUnit& unit : window.units) {
      if (unit.kind != kExtendedKind) continue;
      ql::TqlExtendedItem* item = items->Add();
      item->SetIdentifier(unit.identifier);
      item->SetPropertyType(unit.type);
      item->SetValues(JoinColumns(unit, delim, window.class_name));
    }
    // Set last and only as a flag; the texts already written are not re-encoded.
    lang.SetIsUTF8(window.is_utf8);
  } catch (...) {
    lang.SetSuspended(suspended);
    throw;
  }
  lang.SetSuspended(suspended);
}

TWindow WindowFromBlockData(const ql::TQLBBlockData& data, const std::string& class_name) {
  TWindow window;
  window.class_name = class_name;
  window.is_utf8 = data.is_utf8;
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    // The block holds no list for this kind, which matches the component, whose list for it is
    // null and skipped.
    if (kind == ql::stListView_TreeView_Items) continue;  // the kind without a list
    for (const std::string& entry : data.entries[kind]) {
      window.units.push_back(UnitFromEntry(kind, entry, data.lang_delim));
    }
  }
  for (const ql::TQLBExtendedItem& item : data.extended) {
    TUnit unit;
    unit.kind = kExtendedKind;
    unit.identifier = item.identifier;
    unit.type = item.property_type;
    unit.values = SplitColumns(item.values, data.lang_delim);
    window.units.push_back(std::move(unit));
  }
  return window;
}

ql::TQLBBlockData BlockDataOfWindow(const TWindow& window,
                                    const std::vector<std::string>& languages) {
  ql::TQLBBlockData data;
  if (!languages.empty()) {
    // The names' setter: Language follows the active language, the first.
    data.language_names = languages;
    data.language = languages.front();
  }
  // The delimiter is the block's default, which is what a new component without owner would use.
  const char delim = data.lang_delim;
  for (int kind = 0; kind < ql::kStringsTypeCount; ++kind) {
    if (kind == ql::stListView_TreeView_Items) continue;  // the kind without a list
    for (const TUnit& unit : window.units) {
      if (unit.kind == kind)
        data.entries[kind].push_back(UnitEntry(unit, delim, window.class_name));
    }
  }
  for (const TUnit& unit : window.units) {
    if (unit.kind != kExtendedKind) continue;
    // The aggregate's fields are the identifier, the property type and the joined values;
    // JoinColumns throws on a delim exactly as PutWindowIntoComponent does.
    data.extended.push_back(
        {unit.identifier, unit.type, JoinColumns(unit, delim, window.class_name)});
  }
  data.is_utf8 = window.is_utf8;
  return data;
}

}  // namespace qlconvert
