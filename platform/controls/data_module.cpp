/*
 * Publishes TDataModule's stored properties and builds data modules. CreateDataModule checks the
 * class, constructs it under its owner, streams inherited resources into it and only then fires
 * OnCreate. BeforeDestruction fires OnDestroy before the base component teardown runs.
 */
#include "platform/controls/data_module.h"

#include "platform/rtl/exception.h"
#include "platform/streaming/form_reading.h"
#include "platform/typinfo/publish.h"

namespace plat {

namespace {

void DescribeDataModule(TTypeBuilder& b) {
  Publish<TDataModule>(b)
      .Property("OldCreateOrder", &TDataModule::OldCreateOrder, &TDataModule::SetOldCreateOrder)
      .NoDefault()
      .Property("OnCreate", &TDataModule::OnCreate)
      .Property("OnDestroy", &TDataModule::OnDestroy);
}

}  // namespace

TClass TDataModule::StaticClass() {
  return DefineClass<TDataModule>("TDataModule", &DescribeDataModule);
}

void TDataModule::BeforeDestruction() {
  OnDestroy(this);
  TComponent::BeforeDestruction();
}

TDataModule* CreateDataModule(TClass cls, TComponent* owner) {
  if (cls == nullptr || !cls->InheritsFrom(TDataModule::StaticClass())) RaiseInvalidCast();
  Owned<TDataModule> module(static_cast<TDataModule*>(cls->Create(owner)));
  // TDataModule itself has no form resource to read, so only a subclass must find one; if none is
  // found, the exception leaves through the Owned guard, which frees the half-built module.
  if (cls != TDataModule::StaticClass() &&
      !InitInheritedComponent(module.get(), TDataModule::StaticClass())) {
    throw EResNotFound("Resource " + cls->Name() + " not found");
  }
  module->OnCreate(module.get());
  return module.release();
}

}  // namespace plat
