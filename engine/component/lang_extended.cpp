// The language component's collection of extended translations: copying, binding items to their
// components in the designer, and dropping the items of removed components.
#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/extended/extended_items.h"
#include "engine/lists/entry_ref.h"
#include "platform/rtl/strutils.h"

namespace ql {

void TqlCustomLang::SetExtendedTranslations(TqlExtendedItems* value) {
  // Null or the own collection is ignored; otherwise the items are copied, not adopted.
  if (value == nullptr || value == d_->extended_translations_.get()) return;
  d_->extended_translations_->Assign(value);
}

void TqlCustomLang::TPrivate::LinkExtendedTranslations() {
  plat::TComponent* owner = self_.Owner();
  if (owner == nullptr) return;
  // Walks backwards so deletions do not shift unvisited items. An item whose first identifier part
  // is the owner's class name binds to the owner, one naming an owned component binds to that
  // component, and any other item is deleted.
  for (int i = extended_translations_->Count() - 1; i >= 0; --i) {
    TqlExtendedItem* item = extended_translations_->Items(i);
    const std::string identifier = item->Identifier();
    const std::string_view first = TEntryRef(identifier).Component();
    if (first == owner->ClassName()) {
      item->SetRelatedComponent(owner);
    } else if (plat::TComponent* component = owner->FindComponent(first)) {
      item->SetRelatedComponent(component);
    } else {
      extended_translations_->Delete(i);
    }
  }
}

void TqlCustomLang::TPrivate::DeleteExtendedTranslations(plat::TComponent* component) {
  const std::string prefix = component->Name() + ".";
  // Items whose identifier starts with the name plus a dot are deleted, and items merely bound to
  // the component are unbound. A nameless component deletes nothing.
  for (int i = extended_translations_->Count() - 1; i >= 0; --i) {
    TqlExtendedItem* item = extended_translations_->Items(i);
    if (!component->Name().empty() && plat::StartsStr(prefix, item->Identifier())) {
      extended_translations_->Delete(i);
    } else if (item->RelatedComponent() == component) {
      item->SetRelatedComponent(nullptr);
    }
  }
}

}  // namespace ql
