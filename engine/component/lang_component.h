// TqlCustomLang: the non-visual language component that makes its owner window translatable. It
// holds the owner's translation lists (one entry per item, one column per language), the number,
// names and index of the languages, and the switches that govern applying, look-ups and resource
// strings. TqlLang publishes the rest of its settings and adds nothing else.
//
// While the component is being streamed in (csLoading), setters only store; the loaded hook does
// the deferred work once. An owner window carries at most one language component.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/lists/lang_types.h"
#include "engine/locale/locale_items.h"
#include "platform/classes/component.h"
#include "platform/classes/event.h"
#include "platform/rtl/set.h"

namespace plat {
class TFiler;
class TForm;
class TPropInfo;
class TStream;
class TStrings;
// The few user-interface types the component's signatures name; the controls layer defines them.
using TCursor = int16_t;
enum TMsgDlgType : uint8_t;
enum TMsgDlgBtn : uint8_t;
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
}  // namespace plat

namespace ql {

class TqlExtendedItems;
class TqlLangDispatcher;
class TqlStringsCollection;

using plat::TCursor;

class TqlCustomLang : public plat::TComponent {
  QL_CLASS(TqlCustomLang, plat::TComponent)

 public:
  // Raises plat::Exception "Only one TqlCustomLang component per Form/DataModule allowed!" before
  // anything is created when owner already owns a language component.
  explicit TqlCustomLang(plat::TComponent* owner);
  ~TqlCustomLang() override;

  void Loaded() override;
  // Forgets a removed dispatcher; on a removal deletes the component's DoNotTranslate line and, in
  // the designer, its entries. Language components are ignored.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;
  // Declares the binary property "TranslationData" that carries the lists in the form stream.
  void DefineProperties(plat::TFiler* filer) override;

  // --- New operations, in slot order --------------------------------------------------------

  // In the designer, on a removal of component: deletes every entry of list that starts with the
  // component's name (the owner's class name for the owner) followed by "." for the kinds 4, 7 and
  // 9, or by the delimiter for the others. Does nothing otherwise, or when list is empty or its
  // first entry is empty.
  virtual void RemoveComponentEntries(plat::TStrings* list, plat::TComponent* component,
                                      TStringsType kind, plat::TOperation operation);
  // Whether StringsTypes holds a line equal to name (the list's case-insensitive search).
  virtual bool IsStringsType(std::string_view name);
  // Collects the current texts of the owner and of the components it owns into the lists as the
  // active language's values; properties without an entry get one (value in language 1's column).
  // Runs only with an owner and when not suspended. Any platform error ends the run quietly, with
  // what was written so far kept; DoRaiseExceptions is off during the run and restored after it.
  virtual void CaptureLanguage();
  // Makes the owner show the active language: the lists of the apply scope, the owner's caption,
  // hint and font, the extended translations (scope -1 only), then OnChangeLanguage. Does nothing
  // while suspended or without an owner. Missing components and properties are skipped; errors
  // other than the swallowed ones pass to the caller and OnChangeLanguage does not fire.
  virtual void ApplyLanguage();
  // The list of a kind: the published string-list property named like the kind without its "st"
  // (ASCII case ignored); null when the class publishes none (always for kind 11).
  virtual plat::TStrings* GetTranslationList(TStringsType kind);

  // Writes language lang's value of the entry name of list: in the snapshots first (outside the
  // designer, when list is Strings), then in the first line of list whose identifier equals name
  // by CompareText. A line with fewer than lang delimiters, or no matching line, stays as it was.
  virtual void SetTranslation(plat::TStrings* list, const std::string& value, std::string_view name,
                              int lang);
  // Forwards to SetTranslation unchanged.
  virtual void SetTranslationByRef(plat::TStrings*& list, const std::string& value,
                                   std::string_view name, int lang);

  // --- Text translation files ---------------------------------------------------------------
  // Sectioned text files (one section per list kind, keys named by the owner's class name, the
  // language columns joined by a delimiter text). Every operation below raises ELanguageError
  // "A language component without an owner cannot read or write translation files!" and changes
  // nothing when the component has no owner.

  // Reads kind's section of the text held in stream (from its start) into the kind's list,
  // appending its entries (after clearing the list when clear_first): only keys of this window
  // (the owner's class or component name and "."), without the components in DoNotTranslate.
  // Also reads the language names (replacing LangNames and NumOfLanguages when the file has any)
  // and FixedLanguageNames. Unless BatchLoading, then prunes the list, rebuilds the string
  // collections (Strings) and applies the language. Returns the number of distinct keys of the
  // section (of all windows), or -1 when the kind has no list or anything fails; what was read up
  // to a failure stays.
  virtual int LoadKindFromStream(TStringsType kind, plat::TStream* stream, bool clear_first);
  // Rewrites the text held in stream with kind's entries put into its section, the delimiter and
  // the language names; keys of other windows and other sections stay, keys of this window under
  // its component name are removed. Returns the number of entries written, or -1 (stream
  // unchanged) when the kind has no list. Stream errors pass to the caller.
  virtual int SaveKindToStream(TStringsType kind, plat::TStream* stream,
                               const std::string& delimiter);
  // Every kind and the extended translations from stream, then pruning, the string collections
  // and one application of the language.
  virtual void LoadAllFromStream(plat::TStream* stream, bool clear_first);
  // Every kind and the extended translations as one text (as if written kind by kind into an
  // empty text), written to stream at its position.
  virtual void SaveAllToStream(plat::TStream* stream, const std::string& delimiter);
  // Merges kind's section of the text held in stream into the kind's list: the stream's entries
  // replace the list's whole, and the old entries whose identifier (ignoring case) the stream does
  // not hold follow them in their order (the owner's own entry among them goes first, where
  // pruning and applying look for it). BatchLoading is set for the read and restored after it;
  // unless it is then on, the list is pruned, the string collections rebuilt (Strings) and the
  // language applied. True, changing nothing, for a kind without a list. When the read fails
  // (LoadKindFromStream gives -1 or raises) the list gets its old entries back and the result is
  // false; the language names read from the stream stay.
  virtual bool MergeKindFromStream(TStringsType kind, plat::TStream* stream);
  // MergeAllFromStream, then the language applied whatever its result; returns the merge's result.
  virtual bool MergeAllFromStreamAndApply(plat::TStream* stream);
  // MergeKindFromStream of kinds 0 to 11 under BatchLoading, each merged list pruned; stops with
  // false at the first kind that fails (the kinds merged before it stay merged). Then rebuilds the
  // string collections and returns true. BatchLoading is off again on every way out.
  virtual bool MergeAllFromStream(plat::TStream* stream);
  // -1 when the file does not exist; else LoadKindFromStream of it. Open errors pass on.
  virtual int LoadKindFromFile(TStringsType kind, const std::string& file_name, bool clear_first);
  // SaveKindToStream on the file's text (empty when it does not exist); the file is then replaced
  // as a whole, so a failure or a kill leaves the old file or the new one, never part of one.
  virtual int SaveKindToFile(TStringsType kind, const std::string& file_name,
                             const std::string& delimiter);
  // Nothing when the file does not exist; else LoadAllFromStream of it.
  virtual void LoadAllFromFile(const std::string& file_name, bool clear_first);
  // The text that SaveKindToFile of kinds 0 to 11 and SaveExtendedToFile would leave, built in
  // memory and written with one replacement of the file.
  virtual void SaveAllToFile(const std::string& file_name, const std::string& delimiter);
  // LoadKindFromFile / SaveKindToFile of stStrings.
  virtual int LoadStringsFromFile(const std::string& file_name, bool clear_first);
  virtual int SaveStringsToFile(const std::string& file_name, const std::string& delimiter);
  // MergeKindFromStream of the file: a binary translation file when IsQLBFileName (read with
  // LoadKindFromQLBFile), a text translation file otherwise. False, changing nothing, when the
  // file does not exist.
  virtual bool MergeKindFromFile(TStringsType kind, const std::string& file_name);
  // MergeAllFromFile, then the language applied whatever its result; returns the merge's result.
  virtual bool MergeAllFromFileAndApply(const std::string& file_name);
  // LoadAllFromFile without applying the language (lists are still pruned and the string
  // collections rebuilt, also when the file does not exist).
  virtual void LoadAllFromFileNoApply(const std::string& file_name, bool clear_first);
  // MergeAllFromStream with MergeKindFromFile for each kind: false at the first kind for a
  // missing file.
  virtual bool MergeAllFromFile(const std::string& file_name);
  // Takes the column of language_name (exact case, in the file's language names) from kind's
  // section of the text file into the target column of this window's entries: the column of the
  // name in LangNames (ignoring case), or a new last language (its name appended, NumOfLanguages
  // raised by one without touching the entries). The first entry of the identifier (exact case)
  // gets its target column replaced as SetTranslation replaces one, padded first when it has
  // fewer columns; a new identifier is appended with the value in the target column and empty
  // values elsewhere. Line breaks come back from 0x19 / 0x1A. Unless BatchLoading, then prunes,
  // rebuilds the string collections (Strings) and applies; under it the caller rebuilds them.
  // Nothing for a missing file, an empty name or a kind without a list. A name the file does not
  // hold raises plat::Exception "<name> not found in <file>" with DoRaiseExceptions and changes
  // nothing either way; every other error ends the import quietly, keeping what was done.
  virtual void ImportLanguageKind(TStringsType kind, const std::string& file_name,
                                  const std::string& language_name);
  // The same for this window's "Extended" keys: an existing item keeps its other columns (an empty
  // first one included); a new item gets the value in the target column and the type kind its
  // "_TypeKind" key names (tkUnknown when it names none). Unless BatchLoading, then applies.
  virtual void ImportLanguageExtended(const std::string& file_name,
                                      const std::string& language_name);
  // ImportLanguageKind of kinds 0 to 11 (each list pruned) and ImportLanguageExtended under
  // BatchLoading, then the string collections rebuilt and the language applied once. A name the
  // file does not hold raises (with DoRaiseExceptions) before anything changed.
  virtual void ImportLanguage(const std::string& file_name, const std::string& language_name);

  // Reads the "Extended" keys of this window (class name and "." in exact case) into
  // ExtendedTranslations, updating the item of the same identifier or adding one; a type name
  // that names no type kind gives tkUnknown.
  void LoadExtendedFromStream(plat::TStream* stream, bool clear_first);
  // Rewrites the text held in stream with the extended translations, the delimiter and the
  // language names.
  void SaveExtendedToStream(plat::TStream* stream, const std::string& delimiter);
  // Nothing when the file does not exist.
  void LoadExtendedFromFile(const std::string& file_name, bool clear_first);
  // The file is replaced as a whole, as SaveKindToFile does.
  void SaveExtendedToFile(const std::string& file_name, const std::string& delimiter);
  // Whether the file name's extension, upper-cased, is ".QLB" (a binary translation file).
  static bool IsQLBFileName(const std::string& file_name);
  // The values part of an entry holding value in column language only: for each column 1 to
  // NumOfLanguages, value (in column language) followed by LangDelim, or LangDelim alone.
  std::string BuildLanguageColumns(const std::string& value, int language) const;

  // Moves a component's entries, its DoNotTranslate and SmartExcludeProps lines and its extended
  // translations from old_name to new_name (the owner's entries by "T" + name). Nothing for an
  // empty new_name. Offered to the designer for a component that is being renamed.
  virtual void RenameComponentEntries(std::string_view old_name, std::string_view new_name);

  // --- Strings by identifier ---------------------------------------------------------------------

  // The active language's value of entry name in list. Strings outside the designer is searched in
  // StringsById; other lists by their text. get_default falls back to language 1 for an empty
  // value. With loUseExtUDStrings (Strings) or loUseExtCommonStrings (DlgsCaptions, Locales) the
  // look-up goes to the first other component of the dispatcher whose list of that kind has lines
  // ("" without a dispatcher). A name that is not found gives "", or ELanguageError "String
  // identifier "<name>" not found!" with DoRaiseExceptions.
  std::string FindTranslation(plat::TStrings* list, std::string_view name, bool get_default);
  // FindTranslation in Strings, falling back to language 1 exactly with ttGetDefault.
  std::string LookupString(std::string_view name);
  // FindTranslation in Strings with the default-language chain (see UseDefaultLanguage).
  std::string LookupStringWithFallback(std::string_view name);
  // Refills StringsById (sorted by identifier) and, with HandleResourceStrings and an owner,
  // StringsByResourceText (sorted by column ResourceLanguageIndex) from Strings. Nothing in the
  // designer.
  void RebuildStringCollections();
  // The sorted copies of Strings; filled only outside the designer.
  TqlStringsCollection* StringsById() const;
  TqlStringsCollection* StringsByResourceText() const;

  // --- Dialogs -----------------------------------------------------------------------------------

  // Completes DlgsCaptions with the standard-dialog entries when NeedAllDlgs is on and the list
  // holds exactly the 15 base entries; removes every other entry when it is off and the list holds
  // exactly 82. Any other count leaves the list alone.
  void UpdateDialogCaptions();
  // A modal message dialog titled and captioned from DlgsCaptions in the active language, in the
  // owner form's font; returns the modal result. The dialog is released afterwards. Without the
  // last two arguments the default button is mbOK and the cancel button mbCancel.
  int ShowTranslatedMessage(std::string_view msg, plat::TMsgDlgType type,
                            plat::TMsgDlgButtons buttons, int help_ctx);
  int ShowTranslatedMessage(std::string_view msg, plat::TMsgDlgType type,
                            plat::TMsgDlgButtons buttons, int help_ctx,
                            plat::TMsgDlgBtn default_button, plat::TMsgDlgBtn cancel_button);
  // The same at x, y (a negative coordinate keeps the centring on its axis) with a help file.
  int ShowTranslatedMessagePos(std::string_view msg, plat::TMsgDlgType type,
                               plat::TMsgDlgButtons buttons, int help_ctx, int x, int y,
                               const std::string& help_file);
  int ShowTranslatedMessagePos(std::string_view msg, plat::TMsgDlgType type,
                               plat::TMsgDlgButtons buttons, int help_ctx, int x, int y,
                               const std::string& help_file, plat::TMsgDlgBtn default_button,
                               plat::TMsgDlgBtn cancel_button);
  // Builds the dialog (owned by the application, not shown); the caller shows and releases it.
  plat::TForm* CreateTranslatedMessageDialog(std::string_view msg, plat::TMsgDlgType type,
                                             plat::TMsgDlgButtons buttons);
  plat::TForm* CreateTranslatedMessageDialog(std::string_view msg, plat::TMsgDlgType type,
                                             plat::TMsgDlgButtons buttons,
                                             plat::TMsgDlgBtn default_button,
                                             plat::TMsgDlgBtn cancel_button);

  // --- Applying --------------------------------------------------------------------------------

  // The charset the active language's texts are converted with (see engine/apply/apply_language.h).

  // --- Reflection access -------------------------------------------------------------------------

  // The 8-bit text of a string-kind property; wide strings are converted with the active charset's
  // code page (a refused conversion raises plat::EAbort). "" for a null instance or property.
  std::string GetPropertyText(plat::TObject* instance, const plat::TPropInfo* prop) const;
  // Writes a string-kind property, wide strings converted as above; nothing for a null instance
  // or property.
  void SetPropertyText(plat::TObject* instance, const plat::TPropInfo* prop,
                       const std::string& value) const;
  // The same by property name (any kind but events, ASCII case ignored); "" / nothing when the
  // component is null or has no such property.
  std::string GetPropertyTextByName(plat::TObject* component, std::string_view name) const;
  void SetPropertyTextByName(plat::TObject* component, std::string_view name,
                             const std::string& value) const;
  // Whether the owner's class name is not a line of DoNotTranslate; false without an owner.
  bool IsOwnerTranslatable() const;
  // The owner's component named name (case ignored); else the owner itself when name equals its
  // class name or its Name exactly; else null.
  plat::TComponent* ResolveEntryComponent(std::string_view name) const;

  // --- Extended translations -------------------------------------------------------------------

  TqlExtendedItems* ExtendedTranslations() const;
  // Copies the items of value (nothing when it is the own collection or null).
  void SetExtendedTranslations(TqlExtendedItems* value);
  // The object holding the last segment's property of path: the owner (first segment its class
  // name) or one of its components, followed through object properties and Name[Index] collection
  // items. Null when a segment does not resolve, an item index among them that is not a decimal
  // integer or names no item of the collection.
  plat::TPersistent* ResolvePathObject(std::string_view path) const;
  // The object reached from obj by the first segment of rest; null when it does not resolve.
  plat::TPersistent* ResolvePathStep(std::string_view rest, plat::TPersistent* obj) const;
  // The value of the property named by path as text; "" when the path does not resolve or the
  // kind has no text form.
  std::string ReadPathValue(std::string_view path) const;
  // Writes text to the property named by path; unresolved paths and failed conversions or
  // assignments change nothing and are not reported.
  void WritePathValue(std::string_view path, const std::string& text) const;
  // Writes each extended translation's value of the active language (with the default-language
  // and ttGetDefault fallbacks); empty values are never written.
  void ApplyExtendedTranslations();

  // --- Entries ----------------------------------------------------------------------------

  // Column lang of entry; with UseDefaultLanguage on, an empty value of a language other than
  // DefaultLanguage falls back to DefaultLanguage's column.
  std::string GetLanguageValue(std::string_view entry, char delim, int lang) const;
  // Column lang of the first entry of list whose identifier equals name (ASCII case folded); ""
  // when none matches or list is null.
  std::string FindEntryValue(const plat::TStrings* list, std::string_view name, int lang) const;
  // The active language's column of entry index of list, column 1 when that is empty and
  // fall_back_to_first; "" for an index outside the list. With loUseExtCommonStrings, Locales and
  // DlgsCaptions defer to a dispatcher's components (none without a dispatcher: "").
  std::string FindTranslationByIndex(plat::TStrings* list, int index, bool fall_back_to_first);
  // Replaces every old_delim byte by new_delim in every entry of every list.
  void ChangeDelimiter(char old_delim, char new_delim);
  // Cuts every entry of every list just before its column count + 1, so that it keeps the
  // identifier and columns 1..count each with its delimiter; shorter entries stay.
  void TruncateLanguageColumns(int count);
  // Appends delimiters to the entries of Strings, DlgsCaptions and Locales until each has at least
  // NumOfLanguages + 1 of them.
  void PadLanguageColumns();
  // Moves the entries of components the owner no longer has to the orphan list (and deletes the
  // caption and hint entries of action-linked components). Kinds 5, 6 and 8 are left alone. An
  // item path of kind 9 whose index is not a decimal integer names no item and is moved too.
  void PruneTranslationList(plat::TStrings* list, TStringsType kind);

  // --- Design-time capture and its clean-ups ----------------------------------------------------

  // Whether property_name is never captured on component_name: it is in ExcludedProperties,
  // component_name "." property_name is in SmartExcludeProps (case ignored), or it is exactly
  // "Name".
  bool IsPropertyExcluded(std::string_view component_name, std::string_view property_name) const;
  // Deletes captured entries of list (null: nothing), scanning from the last entry. The prefix is
  // ident "." property "<delim>" for the kinds 4 and 7, ident "." property for kind 9 (every
  // match deleted) and ident "<delim>" for the others (only the last match deleted).
  void RemoveCapturedEntries(plat::TStrings* list, std::string_view ident, TStringsType kind,
                             std::string_view property_name);
  // Empties the lists of excluded kinds (Caption, Hint, DisplayLabel, Font, Charset) and deletes
  // the MultiLines, OtherStrings and Collections entries whose property is excluded.
  void RemoveExcludedEntries();
  // In the designer, deletes every entry of the components (and of the owner, by class name)
  // listed in DoNotTranslate.
  void RemoveDoNotTranslateEntries();
  // Deletes the entries whose component or property no longer exists or has the wrong kind.
  void ValidateTranslationLists();
  // The first orphan entry whose active-language value (language 1 when that is empty) equals
  // text exactly; "" when none.
  std::string FindOrphanEntry(std::string_view text);
  // Deletes the extended translations that no longer resolve and writes the current value of the
  // others into the active language's column.
  void CaptureExtendedTranslations();

  // --- Embedded translation data -------------------------------------------------------------

  // Appends the lists as sectioned text to stream: for each kind that has a list, its header line
  // and its entries with CR as 0x19 and LF as 0x1A, every line ending in CR LF.
  void WriteTranslationData(plat::TStream& stream);
  // Loads the whole of stream (from its start) into the lists; with IsInheritedOwner outside the
  // designer it merges into them instead of replacing them.
  void ReadTranslationData(plat::TStream& stream);
  // Whether the form writer stores "TranslationData" against ancestor (null: no ancestor).
  bool TranslationDataDiffers(plat::TPersistent* ancestor);
  // Existing with every non-empty column of incoming put in its place; the identifier and the
  // column count are existing's. Columns are re-joined, each followed by LangDelim.
  std::string MergeTranslationEntry(std::string_view existing, std::string_view incoming) const;

  // --- Binary translation files ----------------------------------------------------------------

  // Loads the owner class's block of the binary translation file file_name into the lists, the
  // language names, the extended translations and IsUTF8, then rebuilds the sorted string
  // collections and applies the language (also when the file has no block for the owner).
  // Nothing without an owner; errors of the file pass to the caller (see TQLBFileManager).
  void LoadFromQLBFile(const std::string& file_name);
  // Replaces only the list of kind from the owner class's block of file_name, converted to this
  // component's IsUTF8; rebuilds the sorted string collections for stStrings. Nothing without an
  // owner or for a kind without a list.
  void LoadKindFromQLBFile(TStringsType kind, const std::string& file_name);

  // --- Settings ------------------------------------------------------------------------------

  plat::TStrings* Captions() const;
  plat::TStrings* Hints() const;
  plat::TStrings* DisplayLabels() const;
  plat::TStrings* Fonts() const;
  plat::TStrings* MultiLines() const;
  plat::TStrings* DlgsCaptions() const;
  plat::TStrings* Strings() const;
  plat::TStrings* OtherStrings() const;
  plat::TStrings* Locales() const;
  plat::TStrings* Collections() const;
  plat::TStrings* CharSets() const;
  // Unless value is the component's own list: copy its lines, make the list's kind the scope of
  // the next application of the language.
  void SetCaptions(plat::TStrings* value);
  void SetHints(plat::TStrings* value);
  void SetDisplayLabels(plat::TStrings* value);
  void SetFonts(plat::TStrings* value);
  void SetMultiLines(plat::TStrings* value);
  void SetStrings(plat::TStrings* value);
  void SetOtherStrings(plat::TStrings* value);
  void SetLocales(plat::TStrings* value);
  void SetCollections(plat::TStrings* value);
  void SetCharSets(plat::TStrings* value);
  // Copies the lines unless value is the component's own list; nothing else.
  void SetDlgsCaptions(plat::TStrings* value);

  int ActiveLanguage() const;
  // Outside 1..NumOfLanguages raises ELanguageError (ignored while streaming); stores the index
  // and, outside streaming, the language name.
  void SetActiveLanguage(int value);
  int NumOfLanguages() const;
  // Below 1 raises ELanguageError (also while streaming). Shrinking cuts the extra columns of all
  // entries; LangNames grows with "Language N<k>" lines or loses its last lines.
  void SetNumOfLanguages(int value);
  bool ChangeLocales() const;
  // Turning it on with an empty Locales list fills one entry per locale item with the values of
  // the moment the component was created.
  void SetChangeLocales(bool value);
  char LangDelim() const;
  uint8_t LangDelimByte() const;
  // Outside streaming converts every entry from the old delimiter to the new one.
  void SetLangDelim(uint8_t value);
  plat::TStrings* DoNotTranslate() const;
  void SetDoNotTranslate(plat::TStrings* value);
  const std::string& Version() const;
  // The version is fixed: any assigned value is ignored.
  void SetVersion(const std::string& value);
  const std::string& Language() const;
  // value must be a line of LangNames (else ELanguageError; while streaming it is appended);
  // outside streaming the language switches to it.
  void SetLanguage(const std::string& value);
  plat::TStrings* LangNames() const;
  // Copies the lines unless value is the own list; Language follows line ActiveLanguage - 1 and
  // NumOfLanguages the line count. Too few lines raise the list index error after the copy, and
  // Language and NumOfLanguages stay.
  void SetLangNames(plat::TStrings* value);
  TTranslateType TranslateType() const;
  void SetTranslateType(TTranslateType value);
  TqlLangOptions Options() const;
  // In the designer, an option set holding loUseExtCommonStrings empties DlgsCaptions and Locales.
  void SetOptions(TqlLangOptions value);
  bool NeedAllDlgs() const;
  void SetNeedAllDlgs(bool value);
  TCursor ChangingCursor() const;
  void SetChangingCursor(TCursor value);
  plat::TStrings* ExcludedProperties() const;
  void SetExcludedProperties(plat::TStrings* value);
  bool DoRaiseExceptions() const;
  void SetDoRaiseExceptions(bool value);
  plat::TStrings* StringsTypes() const;
  void SetStringsTypes(plat::TStrings* value);
  plat::TStrings* SmartExcludeProps() const;
  void SetSmartExcludeProps(plat::TStrings* value);
  bool IsInheritedOwner() const;
  void SetIsInheritedOwner(bool value);
  bool HandleResourceStrings() const;
  void SetHandleResourceStrings(bool value);
  uint16_t ResourceLanguageIndex() const;
  // Outside 1..NumOfLanguages raises ELanguageError unless streaming.
  void SetResourceLanguageIndex(uint16_t value);
  bool UseInheritedData() const;
  void SetUseInheritedData(bool value);
  bool TranslateExtendedFirst() const;
  void SetTranslateExtendedFirst(bool value);
  bool UseDefaultLanguage() const;
  void SetUseDefaultLanguage(bool value);
  int DefaultLanguage() const;
  // Outside streaming a value outside 1..NumOfLanguages is ignored silently.
  void SetDefaultLanguage(int value);
  bool IsUTF8() const;
  // Outside streaming and suspension converts every entry between the ANSI code page and UTF-8.
  void SetIsUTF8(bool value);
  const plat::TNotifyEvent& OnChangeLanguage() const;
  void SetOnChangeLanguage(plat::TNotifyEvent value);

  // The dispatcher this component is linked to; null when none.
  TqlLangDispatcher* LangDispatcher() const;
  // Leaves the current dispatcher when value differs from it, then holds value. While streaming,
  // takes the dispatcher's number of languages and default-language settings as they are (the link
  // follows in the loaded hook); otherwise links to value when there is an owner and the component
  // is not suspended.
  void SetLangDispatcher(TqlLangDispatcher* value);
  // A plain store for the dispatcher and the tools bringing the component in step: no check,
  // switch or apply.
  void StoreActiveLanguage(int value);

  // --- State ---------------------------------------------------------------------------------

  // The platform's locale values when the component was created, in locale item order.
  const TLocaleValues& DefaultLocaleValues() const;
  bool ListsInUTF8() const;
  bool NoOwnerFont() const;
  // While suspended the loaded hook, language switches by name and the UTF-8 conversion do
  // nothing; set by readers that fill a temporary component.
  bool Suspended() const;
  void SetSuspended(bool value);
  plat::TStrings* FixedLanguageNames() const;

  bool IsStreaming() const { return ComponentState().Contains(plat::csLoading); }
  bool IsDesigning() const { return ComponentState().Contains(plat::csDesigning); }

  // The component's state and the helpers that read it; complete only in the engine's own
  // sources.
  class TPrivate;

 private:
  std::unique_ptr<TPrivate> d_;
};

// The language component placed on windows: publishes the lists and the language settings.
class TqlLang : public TqlCustomLang {
  QL_CLASS(TqlLang, TqlCustomLang)

 public:
  explicit TqlLang(plat::TComponent* owner) : TqlCustomLang(owner) {}
};

// Refills collection from component's Strings (NumOfLanguages values per item, split at LangDelim)
// and sorts it by sort_column (0: identifiers, N: language N's values).
void FillStringCollection(TqlCustomLang* component, TqlStringsCollection* collection,
                          int sort_column);

// The product version every language component reports.
inline constexpr std::string_view kLangVersion = "6.0.2";

}  // namespace ql
