/*
 * Installs a rename handler on the design form; each rename then has every designing language
 * component among the form's components re-key its entries to the new name.
 */
#include "engine/design/designer_renames.h"

#include "engine/component/lang_component.h"

namespace ql {

void FollowRenamesInDesigner(plat::TDesignForm* form) {
  form->SetOnRename(
      [form](plat::TComponent*, std::string_view old_name, std::string_view new_name) {
        for (int i = 0; i < form->ComponentCount(); ++i) {
          auto* lang = plat::As<TqlCustomLang>(form->Components(i));
          if (lang != nullptr && lang->IsDesigning())
            lang->RenameComponentEntries(old_name, new_name);
        }
      });
}

}  // namespace ql
