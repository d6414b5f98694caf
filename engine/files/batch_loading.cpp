#include "engine/files/batch_loading.h"

#include "engine/component/internal/lang_private.h"

namespace ql {

bool IsBatchLoading(const TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).loading.batch_loading;
}

void SetBatchLoading(TqlCustomLang& lang, bool value) {
  TqlCustomLang::TPrivate::Of(lang).loading.batch_loading = value;
}

}  // namespace ql
