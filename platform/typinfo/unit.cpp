#include "platform/typinfo/unit.h"

#include <cstdint>

#include "platform/classes/component.h"
#include "platform/classes/unit.h"
#include "platform/rtl/unit.h"
#include "platform/typinfo/publish.h"
#include "platform/typinfo/published_members.h"

namespace plat {

namespace {

// TComponent's own published properties. Its class lives in a lower layer, which cannot describe
// it, so this layer's start-up does. Tag is published as a 32-bit Integer.
void DescribeComponent(TTypeBuilder& builder) {
  Publish<TComponent>(builder)
      .Property("Name", &TComponent::Name, &TComponent::SetName)
      .Stored(false)  // the stream carries the name in the component's header
      .Property(
          "Tag", [](TComponent& c) { return static_cast<int32_t>(c.Tag()); },
          [](TComponent& c, int32_t tag) { c.SetTag(tag); })
      .Default(0);
}

bool SetComponentField(TObject* owner, std::string_view name, TComponent* value) {
  return SetPublishedField(owner, name, value);
}

}  // namespace

void InitializeTypInfoUnit() {
  TComponent::StaticClass()->SetDescriber(&DescribeComponent);
  SetPublishedFieldSetter(&SetComponentField);
}

void StartCoreUnits() {
  static const bool started = [] {
    InitializeRtlUnit();
    InitializeClassesUnit();
    InitializeTypInfoUnit();
    return true;
  }();
  (void)started;
}

}  // namespace plat
