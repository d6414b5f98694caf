/*
 * Reads and writes the BatchLoading flag kept in each component's file-loading state, which both
 * scope guards use.
 */
#include "engine/files/batch_loading.h"

#include "engine/component/owned_state.h"

namespace ql {

bool IsBatchLoading(const TqlCustomLang& lang) {
  return FileLoadingStateOf(lang).batch_loading;
}

void SetBatchLoading(TqlCustomLang& lang, bool value) {
  FileLoadingStateOf(lang).batch_loading = value;
}

}  // namespace ql
