/*
 * Registers the control classes and the TCursor identifier mapping with the streaming system,
 * creates the global Application and Screen, and frees them again at finalisation. The cursor
 * table maps names to values in both directions. crSizeAll is handled apart from the table and
 * also accepts the name crSize. StartPlatformUnits runs the core, graphics and controls start-up
 * and then the optional back-end hook, once per process.
 */
#include "platform/controls/unit.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/classes/class_registry.h"
#include "platform/controls/actions.h"
#include "platform/controls/application.h"
#include "platform/controls/check_box.h"
#include "platform/controls/data_module.h"
#include "platform/controls/form.h"
#include "platform/controls/image.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/menus.h"
#include "platform/controls/screen.h"
#include "platform/controls/std_controls.h"
#include "platform/graphics/unit.h"
#include "platform/rtl/text_compare.h"
#include "platform/streaming/integer_consts.h"
#include "platform/typinfo/unit.h"

namespace plat {

namespace {

struct CursorName {
  TCursor value;
  std::string_view name;
};

constexpr std::array<CursorName, 21> kCursorNames = {{
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
}};

std::optional<int64_t> CursorIdentToInt(std::string_view ident) {
  // Both "crSizeAll" and "crSize" read as crSizeAll, but CursorIntToIdent writes only "crSizeAll",
  // so a stream that uses crSize is written back with the other name.
  if (SameText(ident, "crSizeAll") || SameText(ident, "crSize")) return crSizeAll;
  for (const CursorName& c : kCursorNames) {
    if (SameText(c.name, ident)) return c.value;
  }
  // An unknown name yields nullopt; no exception is raised here.
  return std::nullopt;
}

std::optional<std::string> CursorIntToIdent(int64_t value) {
  if (value == crSizeAll) return std::string("crSizeAll");
  for (const CursorName& c : kCursorNames) {
    if (c.value == value) return std::string(c.name);
  }
  return std::nullopt;
}

}  // namespace

void InitializeControlsUnit() {
  RegisterIntegerConsts("TCursor", &CursorIdentToInt, &CursorIntToIdent);
  RegisterClasses({TControl::StaticClass(), TWinControl::StaticClass(), TCustomForm::StaticClass(),
                   TForm::StaticClass(), TDataModule::StaticClass(), TButton::StaticClass(),
                   TLabel::StaticClass(), TMemo::StaticClass(), TImage::StaticClass(),
                   TListBox::StaticClass(), TCustomComboBox::StaticClass(),
                   TComboBox::StaticClass(), TMenuItem::StaticClass(), TMainMenu::StaticClass(),
                   TPopupMenu::StaticClass(), TAction::StaticClass(), TActionList::StaticClass(),
                   TCheckBox::StaticClass()});
  // The null checks make a repeated call keep the existing objects. FinalizeControlsUnit resets
  // both pointers to null, so a later initialisation creates them afresh.
  if (Application == nullptr) Application = new TApplication(nullptr);
  if (Screen == nullptr) Screen = new TScreen(nullptr);
}

void FinalizeControlsUnit() {
  // Forms are owned by the application and go with it.
  TObject::Free(Application);
  Application = nullptr;
  TObject::Free(Screen);
  Screen = nullptr;
}

void StartPlatformUnits(const std::function<void()>& start_back_end) {
  // The lambda initialises a function-local static, which C++ runs once even with concurrent
  // callers; if it throws, the next call tries again. The back-end hook runs last, after the
  // control classes are registered.
  static const bool started = [&] {
    StartCoreUnits();
    InitializeGraphicsUnit();
    InitializeControlsUnit();
    if (start_back_end) start_back_end();
    return true;
  }();
  (void)started;
}

}  // namespace plat
