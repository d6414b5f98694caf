// The private part of TqlCustomLang: the component's state and the helpers that read it. Only the
// engine's own sources include this header; the published one names the type and holds it.
//
// The state is grouped by concern, one object each: the language columns and the lists are
// declared by engine/lists, the sorted string copies by engine/strings, and the state that the
// modules above the component keep in it (applying, capture exclusions, file loading) in narrow
// headers of engine/component; the fields left here are the component's own settings. Code of the
// component reaches them through its one pointer (d_->columns.delim); helpers of other folders take
// the private part itself (d.lists.by_kind) and reach the component's published operations through
// self_.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/component/apply_state.h"
#include "engine/component/design_state.h"
#include "engine/component/file_loading_state.h"
#include "engine/component/lang_component.h"
#include "engine/lists/language_columns.h"
#include "engine/lists/list_state.h"
#include "engine/locale/locale_items.h"
#include "engine/strings/string_state.h"
#include "platform/classes/event.h"
#include "platform/classes/object.h"
#include "platform/classes/strings.h"

namespace ql {

class TqlExtendedItems;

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
  // Whether lists arrive tab-delimited although the delimiter is another byte.
  bool HasTabData() const;
  // The orphan list, created on first use.
  plat::TStrings* OrphanList();
  // Converts every entry of every list with convert (ANSI to UTF-8 or back).
  void ConvertLists(std::string (*convert)(std::string_view));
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

  // The state of each concern, in the folder that owns it.
  TLanguageColumns columns;
  TListState lists;
  TStringCollections strings;
  TCaptureExclusions design;
  TFileLoadingState loading;
  TApplyState apply;

  plat::Owned<TqlExtendedItems> extended_translations_;
  bool change_locales_ = false;
  TLocaleValues default_locale_values_;
  plat::TNotifyEvent on_change_language_;
  TqlLangDispatcher* lang_dispatcher_ = nullptr;
  ListPtr do_not_translate_;
  std::string version_;
  std::string language_;
  ListPtr lang_names_;
  TqlLangOptions options_;
  bool need_all_dlgs_ = false;
  TCursor changing_cursor_ = -1;
  bool do_raise_exceptions_ = false;
  ListPtr strings_types_;
  bool is_inherited_owner_ = false;
  ListPtr fixed_language_names_;
  bool handle_resource_strings_ = false;
  uint16_t resource_language_index_ = 1;
  bool no_owner_font_ = false;
  bool use_inherited_data_ = false;
  bool translate_extended_first_ = false;
  bool is_utf8_ = false;
  bool suspended_ = false;
  bool lists_in_utf8_ = false;
};

}  // namespace ql
