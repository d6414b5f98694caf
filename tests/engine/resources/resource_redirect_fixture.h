// A window whose language component serves the redirection of resource strings: two languages,
// English as the resource language, and the program's resource strings the tests load.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/resources/resource_redirect.h"
#include "platform/classes/resstrings.h"
#include "tests/engine/engine_fixture.h"

namespace ql::engine_test {

// Resource identifiers of the tests' own texts.
enum : uint16_t {
  kResTestMessage = 64000,   // "Test message!"
  kResSameText = 64001,      // "Test message!" again, under another identifier
  kResOtherCase = 64002,     // "test message!"
  kResUntranslated = 64003,  // "Not in the list"
  kResEmptyGerman = 64004,   // "Only English"
  kResFormat = 64005,        // "Value %d of %s"
  kResPlain = 64006,         // "Plain"
  kResGerman = 64007,        // "Test message in German!"
  kResUnregistered = 64099,  // no entry: loads empty
};

inline void RegisterRedirectTestStrings() {
  plat::RegisterResStrings(plat::MainInstance(), {{kResTestMessage, "Test message!"},
                                                  {kResSameText, "Test message!"},
                                                  {kResOtherCase, "test message!"},
                                                  {kResUntranslated, "Not in the list"},
                                                  {kResEmptyGerman, "Only English"},
                                                  {kResFormat, "Value %d of %s"},
                                                  {kResPlain, "Plain"},
                                                  {kResGerman, "Test message in German!"}});
}

// Creates a window with a language component that has two languages, HandleResourceStrings on and
// the given Strings lines ('|' for the delimiter), and ends its loading. Null lines: the tests'
// standard data.
inline TqlLang* CreateServingWindow(plat::Owned<TTestWindow>& window,
                                    std::initializer_list<std::string_view> lines = {}) {
  window.reset(new TTestWindow());
  auto* lang = new TqlLang(window.get());
  lang->SetNumOfLanguages(2);
  lang->SetHandleResourceStrings(true);
  if (lines.size() == 0) {
    SetLines(lang->Strings(), {"IDS_RES_64000|Test message!|Test message in German!|",
                               "IDS_RES_65375|Confirm|Bestätigen|", "IDS_RES_65344|&Yes|&Ja|",
                               "IDS_RES_64004|Only English||", "Fmt|Value %d of %s|Wert %d von %s|",
                               "Plain|Plain|Schlicht|", "IDS_RES_64006|Named|Benannt|"});
  } else {
    SetLines(lang->Strings(), lines);
  }
  lang->Loaded();
  return lang;
}

}  // namespace ql::engine_test
