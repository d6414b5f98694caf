// The class reference of TqlFormStorage and its published settings, in the order the form writer
// stores them.
#include "engine/placement/form_storage.h"
#include "platform/typinfo/publish.h"

namespace ql {

namespace {

void DescribeFormStorage(plat::TTypeBuilder& b) {
  plat::Publish<TqlFormStorage>(b)
      .Property("Active", &TqlFormStorage::Active, &TqlFormStorage::SetActive)
      .Default(true)
      .Property("RegRootKey", &TqlFormStorage::RegRootKey, &TqlFormStorage::SetRegRootKey)
      .Default(qlHKEY_CURRENT_USER)
      .Property("SubKey", &TqlFormStorage::SubKey, &TqlFormStorage::SetSubKey);
}

}  // namespace

plat::TClass TqlFormStorage::StaticClass() {
  return plat::DefineClass<TqlFormStorage>("TqlFormStorage", &DescribeFormStorage);
}

}  // namespace ql
