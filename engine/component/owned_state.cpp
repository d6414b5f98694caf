/*
 * Hands other modules the parts of a language component's private state: language columns, lists,
 * apply state, capture exclusions and file loading state. Each part has a const and a non-const
 * accessor, and both return a reference into the same private object, so a change made through one
 * is seen by the component and by every other accessor. OrphanListOf alone can create something,
 * making the orphan list on its first use.
 */
#include "engine/component/owned_state.h"

#include "engine/component/internal/lang_private.h"

namespace ql {

const TLanguageColumns& LanguageColumnsOf(const TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).columns;
}
TLanguageColumns& LanguageColumnsOf(TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).columns;
}
const TListState& ListStateOf(const TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).lists;
}
TListState& ListStateOf(TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).lists;
}
plat::TStrings* OrphanListOf(TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).OrphanList();
}
const TApplyState& ApplyStateOf(const TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).apply;
}
TApplyState& ApplyStateOf(TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).apply;
}
const TCaptureExclusions& CaptureExclusionsOf(const TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).design;
}
TCaptureExclusions& CaptureExclusionsOf(TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).design;
}
const TFileLoadingState& FileLoadingStateOf(const TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).loading;
}
TFileLoadingState& FileLoadingStateOf(TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).loading;
}

}  // namespace ql
