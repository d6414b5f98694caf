/*
 * Keeps one process-wide progress hook. SetProgressHook replaces it, and ReportProgress calls it
 * only when one is set.
 */
#include "tools/qlconvert/progress.h"

#include <utility>

namespace qlconvert {

namespace {

TProgressHook& Hook() {
  static TProgressHook hook;
  return hook;
}

}  // namespace

void SetProgressHook(TProgressHook hook) {
  Hook() = std::move(hook);
}

void ReportProgress(std::string_view what, int done, int total) {
  if (Hook()) Hook()(what, done, total);
}

}  // namespace qlconvert
