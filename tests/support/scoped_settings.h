// Test support: process-wide settings changed for one scope and given back at its end, also when
// the test fails half-way.
#pragma once

#include "platform/classes/resstrings.h"
#include "platform/rtl/format_settings.h"

namespace plat::test {

// The process-wide locale format settings as they were when the scope began.
class ScopedFormatSettings {
 public:
  ScopedFormatSettings() : saved_(FormatSettings()) {}
  ~ScopedFormatSettings() { FormatSettings() = saved_; }
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  TFormatSettings saved_;
};

// A resource-string hook installed for the scope.
class ScopedResStringHook {
 public:
  explicit ScopedResStringHook(TResStringHook hook) : saved_(GetResStringHook()) {
    SetResStringHook(hook);
  }
  ~ScopedResStringHook() { SetResStringHook(saved_); }
  ScopedResStringHook(const ScopedResStringHook&) = delete;
  ScopedResStringHook& operator=(const ScopedResStringHook&) = delete;

 private:
  TResStringHook saved_;
};

}  // namespace plat::test
