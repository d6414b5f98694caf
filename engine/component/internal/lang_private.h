// The private part of TqlCustomLang: the component's state and the helpers that read it. Only the
// engine's own sources include this header; the published one names the type and holds it.
//
// The fields keep the names they have as the component's state. Code of the component reaches
// them through its one pointer (d_->active_language_); helpers of other folders take the private
// part itself (d.lists_) and reach the component's published operations through self_.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component/lang_component.h"
#include "engine/lists/prune_memo.h"
#include "engine/locale/locale_items.h"
#include "platform/classes/event.h"
#include "platform/classes/object.h"
#include "platform/classes/strings.h"

namespace ql {

class TTextFileModel;

class TqlExtendedItems;
class TqlStringsCollection;

class TqlCustomLang::TPrivate {
 public:
  using ListPtr = plat::Owned<plat::TStringList>;

  explicit TPrivate(TqlCustomLang& self);
  ~TPrivate();
  TPrivate(const TPrivate&) = delete;
  TPrivate& operator=(const TPrivate&) = delete;

  static TPrivate& Of(TqlCustomLang& lang) { return *lang.d_; }
  static const TPrivate& Of(const TqlCustomLang& lang) { return *lang.d_; }

  // Unless value is the component's own list: copy its lines, make the list's kind the scope of
  // the next application of the language.
  void AssignTranslationList(TStringsType kind, plat::TStrings* value);
  // Appends the locale entries of the items [first, kLocaleItemCount) with their captured values.
  void AppendLocaleEntries(int first);
  // Replaces every byte old_delim by new_delim in one list.
  static void ReplaceDelimiter(plat::TStrings* list, char old_delim, char new_delim);
  // Whether lists arrive tab-delimited although the delimiter is another byte.
  bool HasTabData() const;
  // The orphan list, created on first use.
  plat::TStrings* OrphanList();
  // Converts every entry of every list with convert (ANSI to UTF-8 or back).
  void ConvertLists(std::string (*convert)(std::string_view));
  // The value of entry index of list for the active language, with the fallbacks of applying.
  std::string EntryValue(plat::TStrings* list, int index, std::string_view entry);
  // The same into value, reusing its storage.
  void ReadEntryValue(plat::TStrings* list, int index, std::string_view entry, std::string& value);
  // GetLanguageValue as a view into entry.
  std::string_view LanguageValueView(std::string_view entry, char delim, int lang) const;
  // The list a look-up in list reads: list itself, or, under loUseExtUDStrings (Strings) or
  // loUseExtCommonStrings (DlgsCaptions, Locales), the same kind's list of the first other
  // component of the dispatcher that has lines; null when the option applies and there is no
  // dispatcher, or when list is null.
  plat::TStrings* DelegatedList(plat::TStrings* list) const;
  [[noreturn]] void RaiseIdentNotFound(std::string_view name) const;
  // Binds every extended translation to its component (designer); deletes those of none.
  void LinkExtendedTranslations();
  // Deletes the extended translations whose identifier starts with component's name and ".".
  void DeleteExtendedTranslations(plat::TComponent* component);

  TqlCustomLang& self_;

  int apply_scope_ = -1;
  int active_charset_ = 1;
  plat::Owned<TqlExtendedItems> extended_translations_;
  plat::Owned<TqlStringsCollection> strings_by_id_;
  plat::Owned<TqlStringsCollection> strings_by_resource_text_;
  std::array<ListPtr, kStringsTypeCount> lists_;  // kind 11 stays null
  int active_language_ = 1;
  int num_of_languages_ = 1;
  bool change_locales_ = false;
  bool batch_loading_ = false;
  ListPtr orphan_entries_;
  std::array<TPruneMemo, kStringsTypeCount> prune_memos_;
  TLocaleValues default_locale_values_;
  plat::TNotifyEvent on_change_language_;
  TqlLangDispatcher* lang_dispatcher_ = nullptr;
  // Whether the application of a language under way replaces empty values by pseudo-translations.
  bool apply_test_mode_ = false;
  char lang_delim_ = '\x01';
  ListPtr do_not_translate_;
  std::string version_;
  std::string language_;
  ListPtr lang_names_;
  TTranslateType translate_type_ = ttNoChange;
  TqlLangOptions options_;
  bool need_all_dlgs_ = false;
  TCursor changing_cursor_ = -1;
  ListPtr excluded_properties_;
  bool do_raise_exceptions_ = false;
  ListPtr strings_types_;
  ListPtr smart_exclude_props_;
  bool is_inherited_owner_ = false;
  ListPtr fixed_language_names_;
  bool handle_resource_strings_ = false;
  uint16_t resource_language_index_ = 1;
  bool no_owner_font_ = false;
  bool use_inherited_data_ = false;
  bool translate_extended_first_ = false;
  bool use_default_language_ = false;
  int default_language_ = 1;
  bool is_utf8_ = false;
  bool suspended_ = false;
  // While an operation over every kind reads one text translation file or stream: that file read
  // once into its model, so that the single-kind operations it calls do not read it again.
  struct TBatchTextFile {
    const void* stream = nullptr;  // the stream read, or null
    std::string file_name;         // the file read, or ""
    std::shared_ptr<TTextFileModel> model;
  };
  TBatchTextFile batch_text_file_;
  bool lists_in_utf8_ = false;
};

}  // namespace ql
