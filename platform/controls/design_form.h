// A form being designed: a window whose own class exists only by name (the class its form text
// names, such as "TForm1"), read for design with every component in csDesigning. It behaves as a
// plain TForm and reports the designed class, so that whatever keys entries by the window's class
// name sees the name the program will have.
//
// Renames: the designer is told of every component of the form being renamed, and of the form
// itself, before the new name takes effect (after the name has been validated). The designed
// class follows the form's own name when it was "T" and the old name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/classes/streams.h"
#include "platform/controls/form.h"

namespace plat {

class TDesignForm : public TForm {
 public:
  using inherited = TForm;
  // component: the one being renamed (the form itself for its own rename).
  using TRenameHandler = std::function<void(TComponent* component, std::string_view old_name,
                                            std::string_view new_name)>;

  // A form of the designed class design_class (see DesignClass), in csDesigning from the start.
  TDesignForm(TComponent* owner, TClass design_class);

  static TClass StaticClass();
  TClass ClassType() const override { return design_class_; }

  // The class named class_name that derives from TDesignForm (a TForm) and adds nothing, made once
  // per name and kept for the life of the process. Raises EInvalidOperation for a name that is not
  // an identifier.
  static TClass DesignClass(std::string_view class_name);

  void SetOnRename(TRenameHandler handler) { on_rename_ = std::move(handler); }

 protected:
  void ValidateRename(TComponent* component, std::string_view current_name,
                      std::string_view new_name) override;

 private:
  TClass design_class_;
  TRenameHandler on_rename_;
};

// Reads the form stream at the stream's position for design (ReadComponentForDesign) into a new
// TDesignForm of the stored class, named with the stored name. The caller owns the result. Read
// errors pass to the caller (EReadError, EClassNotFound for a component class nobody registered);
// nothing is left behind then.
TDesignForm* ReadDesignForm(TStream& stream);

}  // namespace plat
