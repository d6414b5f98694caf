#include "platform/classes/object.h"

#include "platform/classes/collection.h"
#include "platform/classes/component.h"
#include "platform/rtl/exception.h"

namespace plat {

TClassInfo::~TClassInfo() {
  delete reflection.load(std::memory_order_acquire);
}

bool TClassInfo::InheritsFrom(TClass ancestor) const noexcept {
  for (TClass c = this; c != nullptr; c = c->parent_) {
    if (c == ancestor) return true;
  }
  return false;
}

TObject* TClassInfo::Create(TObject* arg) const {
  if (factory_ == nullptr) throw EInvalidOperation("Cannot create an instance of class " + name_);
  return factory_(arg);
}

TClass TObject::StaticClass() {
  static const TClassInfo info("TObject", nullptr, nullptr, nullptr);
  return &info;
}

void TObject::Free(TObject* obj) {
  if (obj == nullptr) return;
  obj->BeforeDestruction();
  delete obj;
}

void RaiseInvalidCast() {
  throw EInvalidCast("Invalid class typecast");
}

namespace detail {

// The factory argument of a class reference is typed TObject*; these check it before a component
// or collection item constructor receives it.
TComponent* ComponentArg(TObject* arg) {
  return CastTo<TComponent>(arg);
}
TCollection* CollectionArg(TObject* arg) {
  return CastTo<TCollection>(arg);
}

}  // namespace detail

}  // namespace plat
