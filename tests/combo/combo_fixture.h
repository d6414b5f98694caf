// Shared fixture of the language combo tests: starts the layers above the platform core (the test
// main runs the core's), the engine and the combo unit once, and offers a stand-in dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combo/unit.h"
#include "engine/component/lang_dispatcher.h"
#include "engine/unit.h"
#include "platform/classes/component.h"
#include "platform/classes/strings.h"
#include "platform/controls/unit.h"
#include "platform/graphics/unit.h"
#include "platform/typinfo/publish.h"

namespace ql::combo_test {

class ComboTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    static const bool started = [] {
      StartEngineUnits();
      InitializeLangComboUnit();
      return true;
    }();
    (void)started;
  }
};

// The combo's tests link the engine's dispatcher under this name.
using TTestDispatcher = TqlLangDispatcher;

inline void SetNames(plat::TStrings* list, std::initializer_list<const char*> names) {
  list->Clear();
  for (const char* name : names) list->Add(name);
}

}  // namespace ql::combo_test
