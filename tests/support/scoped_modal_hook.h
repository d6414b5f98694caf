// Test support: a modal-form hook installed for one scope, through which a test looks at a shown
// form or dialog and answers it; the hook that was installed before comes back at the end.
#pragma once

#include <utility>

#include "platform/controls/form.h"

namespace plat::test {

class ScopedModalHook {
 public:
  explicit ScopedModalHook(TModalFormHook hook) : old_(SetModalFormHook(std::move(hook))) {}
  ~ScopedModalHook() { SetModalFormHook(std::move(old_)); }
  ScopedModalHook(const ScopedModalHook&) = delete;
  ScopedModalHook& operator=(const ScopedModalHook&) = delete;

 private:
  TModalFormHook old_;
};

}  // namespace plat::test
