// Scopes of the language component's BatchLoading flag, under which the single-kind file
// operations leave pruning, rebuilding the string collections and applying to their caller.
#pragma once

#include "engine/component/lang_component.h"

namespace ql {

// For an operation over every kind: sets the flag and clears it on every way out, so that the
// follow-up work runs once, at the operation's end.
class TBatchLoadingRun {
 public:
  explicit TBatchLoadingRun(TqlCustomLang* lang) : lang_(lang) { lang_->SetBatchLoading(true); }
  ~TBatchLoadingRun() { lang_->SetBatchLoading(false); }
  TBatchLoadingRun(const TBatchLoadingRun&) = delete;
  TBatchLoadingRun& operator=(const TBatchLoadingRun&) = delete;

 private:
  TqlCustomLang* lang_;
};

// For an inner load of one kind: sets the flag and gives back the value it found on every way
// out, so that an enclosing operation over every kind keeps its own.
class TBatchLoadingHold {
 public:
  explicit TBatchLoadingHold(TqlCustomLang* lang) : lang_(lang), found_(lang->BatchLoading()) {
    lang_->SetBatchLoading(true);
  }
  ~TBatchLoadingHold() { lang_->SetBatchLoading(found_); }
  TBatchLoadingHold(const TBatchLoadingHold&) = delete;
  TBatchLoadingHold& operator=(const TBatchLoadingHold&) = delete;

 private:
  TqlCustomLang* lang_;
  bool found_;
};

}  // namespace ql
