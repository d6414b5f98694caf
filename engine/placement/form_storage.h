// TqlFormStorage: a non-visual component that puts its form back where it was. At run time it
// restores the form's bounds and window state from the registry once the form has been read
// (Loaded), and saves them when it is destroyed with its form; in the designer it does nothing.
//
// The values live under the root RegRootKey and the key SubKey ("" is the root key itself):
// "State" (string "Normal", "Minimized" or "Maximized", always written), then "Top", "Left",
// "Height" and "Width" (32-bit integers, written only in the normal state, so a minimized or
// maximized form keeps the bounds of its last normal save).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/component.h"
#include "platform/registry/root_keys.h"
#include "platform/rtl/enum_names.h"

namespace plat {
class TCustomForm;
}

namespace ql {

enum TMyHKeyType : uint8_t {
  qlHKEY_CURRENT_USER,
  qlHKEY_CLASSES_ROOT,
  qlHKEY_LOCAL_MACHINE,
  qlHKEY_USERS,
  qlHKEY_CURRENT_CONFIG,
  qlHKEY_DYN_DATA
};
inline constexpr std::string_view kMyHKeyTypeNames[] = {
    "qlHKEY_CURRENT_USER", "qlHKEY_CLASSES_ROOT",   "qlHKEY_LOCAL_MACHINE",
    "qlHKEY_USERS",        "qlHKEY_CURRENT_CONFIG", "qlHKEY_DYN_DATA"};
constexpr plat::TEnumNames DescribeEnum(TMyHKeyType) {
  return {"TMyHKeyType", kMyHKeyTypeNames};
}

// The registry root a TMyHKeyType value selects.
plat::HKEY RootKeyOf(TMyHKeyType type) noexcept;

class TqlFormStorage : public plat::TComponent {
  QL_CLASS(TqlFormStorage, plat::TComponent)

 public:
  // The owner must be a form: another owner raises EInvalidCast ("Invalid class typecast"). Without
  // an owner there is no form, and saving and restoring do nothing.
  explicit TqlFormStorage(plat::TComponent* owner);
  // Saves the placement (when active and not designing), then destroys the component as the
  // platform does. A save that fails is reported through the application's HandleException (on
  // standard error when there is no application object, or once the program is ending) and the
  // destruction goes on.
  void BeforeDestruction() override;
  // The platform's handling, then RestoreFormPlacement.
  void Loaded() override;

  bool Active() const noexcept { return active_; }
  void SetActive(bool value) noexcept { active_ = value; }
  TMyHKeyType RegRootKey() const noexcept { return reg_root_key_; }
  // Selects the matching root handle too; only where the next save goes changes.
  void SetRegRootKey(TMyHKeyType value) noexcept;
  const std::string& SubKey() const noexcept { return sub_key_; }
  void SetSubKey(const std::string& value);
  plat::TCustomForm* Form() const noexcept { return form_; }

  // Writes "State" and, in the normal state, the four bounds under root\SubKey (creating the key),
  // all in one change of the store: a kill leaves the old placement or the new one, whole. A
  // damaged store is kept aside and the placement starts a new one. Nothing when inactive,
  // designing or without a form. Registry errors pass to the caller.
  void SaveFormPlacement();
  // Reads the stored placement back onto the form: nothing when inactive, designing, without a
  // form, or when "State" is missing or empty; otherwise Top, Left, Height and Width are applied,
  // then the state by the third character of "State" ('n' minimized, 'r' normal, 'x' maximized,
  // anything else keeps it). Any error on the way puts the form's bounds and state back as they
  // were and is not reported.
  void RestoreFormPlacement();

 private:
  bool active_ = true;
  TMyHKeyType reg_root_key_ = qlHKEY_CURRENT_USER;
  plat::HKEY root_key_handle_ = plat::HKEY_CURRENT_USER;
  std::string sub_key_;
  plat::TCustomForm* form_ = nullptr;
};

// Registers TqlFormStorage with the class registry (once), so that form streaming creates it.
void RegisterFormStorageClass();

}  // namespace ql
