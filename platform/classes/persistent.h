// TPersistent: an object that can be assigned from another and streamed.
#pragma once

#include <string>

#include "platform/classes/object.h"

namespace plat {

class TFiler;  // streaming layer: offers DefineProperty / DefineBinaryProperty

class TPersistent : public TObject {
  QL_CLASS(TPersistent, TObject)

 public:
  // Copies the contents of source into this object. The base asks source->AssignTo(this); a class
  // that knows source overrides this. Raises EConvertError "Cannot assign a X to a Y" when neither
  // side knows the other (source null is named "nil").
  virtual void Assign(TPersistent* source);
  // The owner for name paths and streaming (a collection's component, an item's collection).
  virtual TPersistent* GetOwner() { return nullptr; }
  // The name by which the object is known: a component's Name, a collection item's
  // "Owner.Collection[index]"; the base gives the class name behind the owner's path.
  virtual std::string GetNamePath();
  // Streaming hook: a class defines extra (non-published) properties through the filer. Public so
  // that the streaming layer, which sits above this one, can call it.
  virtual void DefineProperties(TFiler* filer) {}

 protected:
  virtual void AssignTo(TPersistent* dest);
  [[noreturn]] void AssignError(TPersistent* source);
};

}  // namespace plat
