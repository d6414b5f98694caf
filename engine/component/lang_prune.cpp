// Pruning: taking the entries of components that the owner no longer has out of a list before it
// is applied, captured or loaded. Moved entries are kept in the orphan list, in pruning order, so
// that a component put back in the designer gets its translations again.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/component/list_pruning.h"

#include "engine/component/internal/lang_private.h"
#include "engine/component/lang_component.h"
#include "engine/lists/entry_ref.h"
#include "engine/lists/list_update.h"
#include "engine/lists/translation_entry.h"
#include "platform/classes/collection.h"
#include "platform/rtl/numconv.h"
#include "platform/typinfo/prop_list.h"
#include "platform/typinfo/prop_values.h"

namespace ql {

using plat::TComponent;
using plat::TStrings;

namespace {

// Whether obj publishes a property of one of kinds under that name (ASCII case ignored).
bool HasPublished(const plat::TObject* obj, std::string_view name, plat::TTypeKinds kinds) {
  return obj != nullptr && plat::GetPropInfo(obj, name, kinds) != nullptr;
}

// Whether a component's caption and hint come from an action: it publishes "Action" holding an
// object. The descriptor is looked up once per class of a prune.
class TActionLinks {
 public:
  bool IsActionLinked(TComponent* component) {
    plat::TClass cls = component->ClassType();
    auto it = std::find_if(props_.begin(), props_.end(),
                           [cls](const auto& known) { return known.first == cls; });
    if (it == props_.end()) {
      props_.emplace_back(cls, plat::GetPropInfo(cls, "Action", {plat::tkClass}));
      it = props_.end() - 1;
    }
    return it->second != nullptr && plat::GetObjectProp(component, it->second) != nullptr;
  }

 private:
  std::vector<std::pair<plat::TClass, plat::PPropInfo>> props_;  // few classes per window
};

TComponent* FindOwned(const TComponent* owner, std::string_view name) {
  return owner != nullptr ? owner->FindComponent(name) : nullptr;
}

}  // namespace

bool PublishesFont(const TComponent* component) {
  plat::PPropInfo prop = plat::GetPropInfo(component, "Font", {plat::tkClass});
  return prop != nullptr && prop->TypeName() == "TFont";
}

TStrings* TqlCustomLang::TPrivate::OrphanList() {
  if (!lists.orphans) lists.orphans.reset(new plat::TStringList());
  return lists.orphans.get();
}

int PruneStart(const TqlCustomLang& lang, TStringsType kind) {
  const TComponent* owner = lang.Owner();
  switch (kind) {
    case stCaptions:
      return HasPublished(owner, "Caption", plat::tkStrings) ? 1 : 0;
    case stHints:
      return HasPublished(owner, "Hint", plat::tkStrings) ? 1 : 0;
    case stFonts:
    case stCharSets:
      return owner != nullptr && PublishesFont(owner) ? 1 : 0;
    default:
      return 0;
  }
}

void TqlCustomLang::PruneTranslationList(TStrings* list, TStringsType kind) {
  PruneEntries(*this, list, kind);
}

const TPruneMemo* PruneEntries(TqlCustomLang& self, TStrings* list, TStringsType kind) {
  TqlCustomLang::TPrivate& d = TqlCustomLang::TPrivate::Of(self);
  if (list == nullptr || kind == stDlgsCaptions || kind == stStrings || kind == stLocales) {
    return nullptr;
  }
  TStrings* orphans = d.OrphanList();
  if (kind == stCollections) {
    PruneCollections(d, list);
    return nullptr;
  }

  TComponent* owner = self.Owner();
  const bool path_kind =
      kind == stMultiLines || kind == stOtherStrings || kind == stListView_TreeView_Items;
  // The memo of the last prune answers for the names it recorded while the owner's names are as
  // they were then; it is rewritten on the way for the entries this prune keeps.
  TPruneMemo& memo = d.lists.prune_memos[static_cast<size_t>(kind)];
  const uint64_t version = owner != nullptr ? owner->NamesVersion() : 0;
  const bool memo_holds = version != 0 && memo.owner == owner && memo.names_version == version;
  memo.names_version = 0;
  memo.owner = owner;
  // Room for the whole list is made once: the entries from `recorded` on hold no name of a prune
  // yet and are recorded as they are reached (indexes are reached in order, none skipped).
  size_t recorded = memo.names.size();
  const auto list_count = static_cast<size_t>(list->Count());
  if (memo.names.size() < list_count) {
    memo.names.resize(list_count);
    memo.components.resize(list_count);
  }
  auto find_owned = [&](int index, std::string_view name) {
    const size_t at = static_cast<size_t>(index);
    if (at >= recorded) {
      recorded = at + 1;
    } else if (memo_holds && memo.names[at] == name) {
      return memo.components[at];
    }
    TComponent* component = FindOwned(owner, name);
    memo.names[at].assign(name);
    memo.components[at] = component;
    return component;
  };

  TActionLinks action_links;
  TListUpdate update(list);
  int i = PruneStart(self, kind);
  for (int start = 0; start < std::min(i, list->Count()); ++start) find_owned(start, {});
  std::string entry;
  while (i < list->Count()) {
    list->ReadString(i, entry);
    std::string_view ident = EntryIdentOrEmpty(entry, d.columns.delim);
    TComponent* component = nullptr;
    bool keep;
    if (path_kind) {
      std::string_view name = TEntryRef(ident).Component();
      component = find_owned(i, name);
      keep = component != nullptr || (owner != nullptr && name == owner->ClassName());
    } else {
      component = find_owned(i, ident);
      keep = component != nullptr;
    }
    if (!keep) {
      orphans->Add(entry);
      list->Delete(i);
    } else if ((kind == stCaptions || kind == stHints) && action_links.IsActionLinked(component)) {
      list->Delete(i);
    } else {
      ++i;
    }
  }
  const size_t count = static_cast<size_t>(list->Count());
  if (memo.names.size() > count) {
    memo.names.resize(count);
    memo.components.resize(count);
  }
  if (owner != nullptr && owner->NamesVersion() == version) memo.names_version = version;
  return &memo;
}

void PruneCollections(TqlCustomLang::TPrivate& d, TStrings* list) {
  TStrings* orphans = d.OrphanList();
  TComponent* owner = d.self_.Owner();
  TListUpdate update(list);
  int i = 0;
  while (i < list->Count()) {
    std::string entry = list->Strings(i);
    const TEntryRef ref(EntryIdentOrEmpty(entry, d.columns.delim));
    TComponent* component = FindOwned(owner, ref.Component());
    bool move = component == nullptr;
    // "Component.[Properties.]Collection[index].ItemProperty"
    std::string_view rest = ref.Path();
    int index = 0;
    // An index that is not a decimal integer names no item, as an index past the end does not:
    // the entry goes to the orphans instead of stopping the prune (and the load around it) with
    // the lists half filled.
    if (!move) move = !plat::TryStrToInt(ref.StrictIndexText(), index);
    if (!move) {
      plat::TObject* holder = component;
      bool holder_found = true;
      constexpr std::string_view kProperties = "Properties.";
      if (rest.starts_with(kProperties)) {
        rest.remove_prefix(kProperties.size());
        plat::PPropInfo prop = plat::GetPropInfo(component, "Properties", {plat::tkClass});
        holder = prop != nullptr ? plat::GetObjectProp(component, prop) : nullptr;
        holder_found = holder != nullptr;
      }
      if (holder_found) {
        std::string_view part = TEntryRef::SplitAtDot(rest).first;
        std::string_view collection_name = part.substr(0, part.find('['));
        plat::PPropInfo prop = plat::GetPropInfo(holder, collection_name, {plat::tkClass});
        if (prop != nullptr && prop->Name() == collection_name) {
          auto* collection = plat::As<plat::TCollection>(plat::GetObjectProp(holder, prop));
          move = collection != nullptr && index >= collection->Count();
        }
      }
    }
    if (move) {
      orphans->Add(entry);
      list->Delete(i);
    } else {
      ++i;
    }
  }
}

plat::TStrings* OrphanEntriesOf(const TqlCustomLang& lang) {
  return TqlCustomLang::TPrivate::Of(lang).lists.orphans.get();
}

}  // namespace ql
