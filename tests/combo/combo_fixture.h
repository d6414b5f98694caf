// Shared fixture of the language combo tests: starts the layers above the platform core (the test
// main runs the core's), the engine and the combo unit once, and offers a stand-in dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combo/unit.h"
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
      plat::InitializeGraphicsUnit();
      plat::InitializeControlsUnit();
      InitializeEngineUnit();
      InitializeLangComboUnit();
      return true;
    }();
    (void)started;
  }
};

// A component publishing the two properties the combo reads from a dispatcher.
class TTestDispatcher : public plat::TComponent {
  QL_CLASS(TTestDispatcher, plat::TComponent)

 public:
  explicit TTestDispatcher(plat::TComponent* owner) : TComponent(owner) {}
  plat::TStrings* LangNames() const { return lang_names.get(); }
  int ActiveLanguage() const { return active_language; }
  void SetActiveLanguage(int value) { active_language = value; }
  plat::Owned<plat::TStringList> lang_names{new plat::TStringList()};
  int active_language = 1;
};
inline void DescribeTestDispatcher(plat::TTypeBuilder& b) {
  plat::Publish<TTestDispatcher>(b)
      .Property("LangNames", &TTestDispatcher::LangNames)
      .Property("ActiveLanguage", &TTestDispatcher::ActiveLanguage,
                &TTestDispatcher::SetActiveLanguage);
}
inline plat::TClass TTestDispatcher::StaticClass() {
  return plat::DefineClass<TTestDispatcher>("TTestDispatcher", &DescribeTestDispatcher);
}

inline void SetNames(plat::TStrings* list, std::initializer_list<const char*> names) {
  list->Clear();
  for (const char* name : names) list->Add(name);
}

}  // namespace ql::combo_test
