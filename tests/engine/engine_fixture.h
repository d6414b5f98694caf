// Shared fixtures of the engine tests: the engine's start-up (after the platform's, which the test
// main runs), and a small window with published members of the shapes the lists refer to.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/component/lang_component.h"
#include "engine/unit.h"
#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/classes/strings.h"
#include "platform/typinfo/publish.h"

namespace ql::engine_test {

// Starts the platform's units above the core (the test main starts the core) and the engine's,
// once, before the first suite that needs them.
class EngineTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { StartEngineUnits(); }
};

// Entries are written with '|' for the delimiter in tests; these turn them into byte 1 and back.
inline std::string D(std::string_view text, char delim = '\x01') {
  std::string s(text);
  for (char& c : s) {
    if (c == '|') c = delim;
  }
  return s;
}
inline std::string Bars(std::string_view text, char delim = '\x01') {
  std::string s(text);
  for (char& c : s) {
    if (c == delim) c = '|';
  }
  return s;
}

// The lines of a list with the delimiter shown as '|'.
inline std::vector<std::string> Lines(const plat::TStrings* list, char delim = '\x01') {
  std::vector<std::string> lines;
  for (int i = 0; i < list->Count(); ++i) lines.push_back(Bars(list->Strings(i), delim));
  return lines;
}
// Replaces the lines of list by the given ones, '|' standing for the delimiter.
inline void SetLines(plat::TStrings* list, std::initializer_list<std::string_view> lines,
                     char delim = '\x01') {
  list->Clear();
  for (std::string_view line : lines) list->Add(D(line, delim));
}

// A font object whose declared type name is "TFont", as a window's "Font" property has.
class TTestFont : public plat::TPersistent {
  QL_CLASS(TTestFont, plat::TPersistent)
};
inline plat::TClass TTestFont::StaticClass() {
  return plat::DefineClass<TTestFont>("TFont");
}

class TTestItem : public plat::TCollectionItem {
  QL_CLASS(TTestItem, plat::TCollectionItem)

 public:
  explicit TTestItem(plat::TCollection* collection) : TCollectionItem(collection) {}
  std::string caption;
};
inline void DescribeTestItem(plat::TTypeBuilder& b) {
  plat::Publish<TTestItem>(b).Property("Caption", &TTestItem::caption);
}
inline plat::TClass TTestItem::StaticClass() {
  return plat::DefineClass<TTestItem>("TTestItem", &DescribeTestItem);
}

// An object reached through a component's "Properties", holding a collection "Columns".
class TTestProperties : public plat::TPersistent {
  QL_CLASS(TTestProperties, plat::TPersistent)

 public:
  TTestProperties() : columns(new plat::TCollection(TTestItem::StaticClass())) {}
  plat::TCollection* Columns() const { return columns.get(); }
  plat::Owned<plat::TCollection> columns;
};
inline void DescribeTestProperties(plat::TTypeBuilder& b) {
  plat::Publish<TTestProperties>(b).Property("Columns", &TTestProperties::Columns);
}
inline plat::TClass TTestProperties::StaticClass() {
  return plat::DefineClass<TTestProperties>("TTestProperties", &DescribeTestProperties);
}

// A control-like component: caption, hint, an action reference and a collection of items.
class TTestControl : public plat::TComponent {
  QL_CLASS(TTestControl, plat::TComponent)

 public:
  explicit TTestControl(plat::TComponent* owner)
      : TComponent(owner), items(new plat::TCollection(TTestItem::StaticClass())) {}
  std::string caption;
  std::string hint;
  plat::TComponent* action = nullptr;
  plat::TCollection* Items() const { return items.get(); }
  plat::Owned<plat::TCollection> items;
};
inline void DescribeTestControl(plat::TTypeBuilder& b) {
  plat::Publish<TTestControl>(b)
      .Property("Caption", &TTestControl::caption)
      .Property("Hint", &TTestControl::hint)
      .Property("Action", &TTestControl::action)
      .Property("Items", &TTestControl::Items);
}
inline plat::TClass TTestControl::StaticClass() {
  return plat::DefineClass<TTestControl>("TTestControl", &DescribeTestControl);
}

// A grid-like component whose collection sits behind "Properties".
class TTestGrid : public plat::TComponent {
  QL_CLASS(TTestGrid, plat::TComponent)

 public:
  explicit TTestGrid(plat::TComponent* owner)
      : TComponent(owner), properties(new TTestProperties()) {}
  TTestProperties* Properties() const { return properties.get(); }
  plat::Owned<TTestProperties> properties;
};
inline void DescribeTestGrid(plat::TTypeBuilder& b) {
  plat::Publish<TTestGrid>(b).Property("Properties", &TTestGrid::Properties);
}
inline plat::TClass TTestGrid::StaticClass() {
  return plat::DefineClass<TTestGrid>("TTestGrid", &DescribeTestGrid);
}

// A window with a caption, a hint and a font, as the owner of a language component.
class TTestWindow : public plat::TComponent {
  QL_CLASS(TTestWindow, plat::TComponent)

 public:
  explicit TTestWindow(plat::TComponent* owner = nullptr) : TComponent(owner) {}
  std::string caption;
  std::string hint;
  TTestFont* Font() const { return font.get(); }
  plat::Owned<TTestFont> font{new TTestFont()};
};
inline void DescribeTestWindow(plat::TTypeBuilder& b) {
  plat::Publish<TTestWindow>(b)
      .Property("Caption", &TTestWindow::caption)
      .Property("Hint", &TTestWindow::hint)
      .Property("Font", &TTestWindow::Font);
}
inline plat::TClass TTestWindow::StaticClass() {
  return plat::DefineClass<TTestWindow>("TTestWindow", &DescribeTestWindow);
}

// A data-module-like owner with no caption, hint or font.
class TTestModule : public plat::TComponent {
  QL_CLASS(TTestModule, plat::TComponent)

 public:
  explicit TTestModule(plat::TComponent* owner = nullptr) : TComponent(owner) {}
};
inline plat::TClass TTestModule::StaticClass() {
  return plat::DefineClass<TTestModule>("TTestModule");
}

}  // namespace ql::engine_test
