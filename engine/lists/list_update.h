// Keeps a string list inside one update for the life of the guard, so that its change
// notifications come once, also when the work in between raises.
#pragma once

#include "platform/classes/strings.h"

namespace ql {

class TListUpdate {
 public:
  explicit TListUpdate(plat::TStrings* list) : list_(list) { list_->BeginUpdate(); }
  ~TListUpdate() { list_->EndUpdate(); }
  TListUpdate(const TListUpdate&) = delete;
  TListUpdate& operator=(const TListUpdate&) = delete;

 private:
  plat::TStrings* list_;
};

}  // namespace ql
