// TDataModule: a container of non-visual components with its own form resource, created like a
// form (CreateDataModule) but never shown.
#pragma once

#include "platform/classes/component.h"
#include "platform/classes/event.h"

namespace plat {

class TDataModule : public TComponent {
  QL_CLASS(TDataModule, TComponent)

 public:
  explicit TDataModule(TComponent* owner) : TComponent(owner) {}
  void BeforeDestruction() override;

  bool OldCreateOrder() const noexcept { return old_create_order_; }
  void SetOldCreateOrder(bool v) noexcept { old_create_order_ = v; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;

 private:
  bool old_create_order_ = false;
};

// Creates a data module of cls owned by owner, fills it from the form resources of its class and
// ancestors up to TDataModule, then runs OnCreate. Raises EResNotFound "Resource <class name> not
// found" for a derived class without a resource; the module is then freed.
TDataModule* CreateDataModule(TClass cls, TComponent* owner);

}  // namespace plat
