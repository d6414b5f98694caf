/*
 * Saves and restores a form's bounds and window state in the registry. The component finds its
 * form once, from its owner. Loaded restores the placement after the form's own properties are
 * streamed in, and BeforeDestruction saves it before the inherited teardown. SetRegRootKey keeps
 * RegRootKey and its handle in step, and both entry points stop at the same active, designing and
 * form checks.
 */
#include "engine/placement/form_storage.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "platform/classes/class_registry.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/registry/registry.h"

namespace ql {

namespace {

constexpr const char* kState = "State";

std::string_view StateText(plat::TWindowState state) {
  switch (state) {
    case plat::wsMinimized:
      return "Minimized";
    case plat::wsMaximized:
      return "Maximized";
    case plat::wsNormal:
      break;
  }
  // Any state other than minimized or maximized is written as "Normal".
  return "Normal";
}

}  // namespace

plat::HKEY RootKeyOf(TMyHKeyType type) noexcept {
  switch (type) {
    case qlHKEY_CURRENT_USER:
      return plat::HKEY_CURRENT_USER;
    case qlHKEY_CLASSES_ROOT:
      return plat::HKEY_CLASSES_ROOT;
    case qlHKEY_LOCAL_MACHINE:
      return plat::HKEY_LOCAL_MACHINE;
    case qlHKEY_USERS:
      return plat::HKEY_USERS;
    case qlHKEY_CURRENT_CONFIG:
      return plat::HKEY_CURRENT_CONFIG;
    case qlHKEY_DYN_DATA:
      return plat::HKEY_DYN_DATA;
  }
  // A value outside the enum falls back to the current user root.
  return plat::HKEY_CURRENT_USER;
}

TqlFormStorage::TqlFormStorage(plat::TComponent* owner)
    : TComponent(owner), form_(plat::CastTo<plat::TCustomForm>(owner)) {}

void TqlFormStorage::BeforeDestruction() {
  try {
    SaveFormPlacement();
  } catch (...) {
    // The form is going away: report and let its destruction finish.
    try {
      if (plat::Application != nullptr) {
        plat::Application->HandleException(this);
      } else {
        // Rethrowing the active exception recovers its message; one that is not a std::exception
        // reaches the outer catch and is dropped.
        try {
          throw;
        } catch (const std::exception& e) {
          std::fprintf(stderr, "%s\n", e.what());
        }
      }
    } catch (...) {
    }
  }
  // Runs whether or not the save succeeded, so the component's teardown is never skipped.
  inherited::BeforeDestruction();
}

void TqlFormStorage::Loaded() {
  inherited::Loaded();
  // Comes after the inherited handling, so the stored placement overrides the bounds the form was
  // streamed with.
  RestoreFormPlacement();
}

void TqlFormStorage::SetRegRootKey(TMyHKeyType value) noexcept {
  if (value == reg_root_key_) return;
  reg_root_key_ = value;
  root_key_handle_ = RootKeyOf(value);
}

void TqlFormStorage::SetSubKey(const std::string& value) {
  if (value != sub_key_) sub_key_ = value;
}

void TqlFormStorage::SaveFormPlacement() {
  if (!active_ || ComponentState().Contains(plat::csDesigning) || form_ == nullptr) return;
  const plat::TWindowState state = form_->WindowState();
  std::vector<plat::TRegValue> values{{kState, plat::rdString, std::string(StateText(state)), 0}};
  if (state == plat::wsNormal) {
    for (const auto& [name, bound] : {std::pair{"Top", form_->Top()},
                                      {"Left", form_->Left()},
                                      {"Height", form_->Height()},
                                      {"Width", form_->Width()}}) {
      values.push_back({name, plat::rdInteger, {}, bound});
    }
  }
  // One replacement of the store: a kill during the close leaves the old placement or the new one.
  plat::TRegistry(root_key_handle_).WriteValues(sub_key_, values);
}

void TqlFormStorage::RestoreFormPlacement() {
  if (!active_ || ComponentState().Contains(plat::csDesigning) || form_ == nullptr) return;
  // The current placement is kept so that the catch below can undo a partial restore, where an
  // error arises after some bounds were already set.
  const int left = form_->Left();
  const int top = form_->Top();
  const int height = form_->Height();
  const int width = form_->Width();
  const plat::TWindowState state = form_->WindowState();
  try {
    plat::TRegistry reg(root_key_handle_);
    reg.OpenKey(sub_key_, true);
    if (!reg.ValueExists(kState) || reg.ReadString(kState).empty()) return;
    form_->SetTop(reg.ReadInteger("Top"));
    form_->SetLeft(reg.ReadInteger("Left"));
    form_->SetHeight(reg.ReadInteger("Height"));
    form_->SetWidth(reg.ReadInteger("Width"));
    const std::string stored = reg.ReadString(kState);
    if (stored.size() >= 3) {
      // The third character tells the stored names apart: "Minimized" has 'n', "Normal" has 'r'
      // and "Maximized" has 'x'.
      switch (stored[2]) {
        case 'n':
          form_->SetWindowState(plat::wsMinimized);
          break;
        case 'r':
          form_->SetWindowState(plat::wsNormal);
          break;
        case 'x':
          form_->SetWindowState(plat::wsMaximized);
          break;
        default:
          break;
      }
    }
  } catch (...) {
    form_->SetTop(top);
    form_->SetLeft(left);
    form_->SetHeight(height);
    form_->SetWidth(width);
    form_->SetWindowState(state);
  }
}

void RegisterFormStorageClass() {
  // Looked up by class name first, so calling this more than once registers the class only once.
  if (plat::GetClass(TqlFormStorage::StaticClass()->Name()) == nullptr) {
    plat::RegisterClass(TqlFormStorage::StaticClass());
  }
}

}  // namespace ql
