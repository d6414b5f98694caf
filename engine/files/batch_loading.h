// Scopes of the language component's BatchLoading flag, under which the single-kind file
// operations leave pruning, rebuilding the string collections and applying to their caller.
#pragma once

namespace ql {

class TqlCustomLang;

// Whether the component is under a batch: its single-kind file operations then leave the
// follow-up work to the operation around them.
bool IsBatchLoading(const TqlCustomLang& lang);
void SetBatchLoading(TqlCustomLang& lang, bool value);

// For an operation over every kind: sets the flag and clears it on every way out, so that the
// follow-up work runs once, at the operation's end.
class TBatchLoadingRun {
 public:
  explicit TBatchLoadingRun(TqlCustomLang* lang) : lang_(lang) { SetBatchLoading(*lang_, true); }
  ~TBatchLoadingRun() { SetBatchLoading(*lang_, false); }
  TBatchLoadingRun(const TBatchLoadingRun&) = delete;
  TBatchLoadingRun& operator=(const TBatchLoadingRun&) = delete;

 private:
  TqlCustomLang* lang_;
};

// For an inner load of one kind: sets the flag and gives back the value it found on every way
// out, so that an enclosing operation over every kind keeps its own.
class TBatchLoadingHold {
 public:
  explicit TBatchLoadingHold(TqlCustomLang* lang) : lang_(lang), found_(IsBatchLoading(*lang)) {
    SetBatchLoading(*lang_, true);
  }
  ~TBatchLoadingHold() { SetBatchLoading(*lang_, found_); }
  TBatchLoadingHold(const TBatchLoadingHold&) = delete;
  TBatchLoadingHold& operator=(const TBatchLoadingHold&) = delete;

 private:
  TqlCustomLang* lang_;
  bool found_;
};

}  // namespace ql
