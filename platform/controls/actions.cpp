/*
 * Registers the action classes and publishes TAction's properties, and keeps the two-way links
 * between actions and the clients and lists that use them. Each TBasicAction keeps a vector of
 * clients and calls ActionChanged on all of them after any property setter actually changes a
 * value. A TContainedAction edits its list's actions_ vector directly, so the action's
 * action_list_ and the list's actions_ always agree. Destructors on either side clear the other
 * side's pointers before the object goes away.
 */
#include "platform/controls/actions.h"

#include <algorithm>

#include "platform/controls/control.h"
#include "platform/rtl/exception.h"
#include "platform/rtl/format.h"
#include "platform/typinfo/publish.h"

namespace plat {

namespace {

// Only TAction gets published properties; the base classes register without a describer. The
// Default values are the ones a stored property is compared against.
void DescribeAction(TTypeBuilder& b) {
  Publish<TAction>(b)
      .Property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
      .TypeName("TCaption")
      .Property("Category", &TContainedAction::Category, &TContainedAction::SetCategory)
      .Property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked)
      .Default(false)
      .Property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled)
      .Default(true)
      .Property("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext)
      .TypeName("THelpContext")
      .Default(0)
      .Property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
      .Property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex)
      .TypeName("TImageIndex")
      .Default(-1)
      .Property("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut)
      .TypeName("TShortCut")
      .Default(0)
      .Property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible)
      .Default(true)
      .Property("OnExecute", &TBasicAction::OnExecute)
      .Property("OnUpdate", &TBasicAction::OnUpdate);
}

}  // namespace

TClass TBasicAction::StaticClass() {
  return DefineClass<TBasicAction>("TBasicAction");
}
TClass TContainedAction::StaticClass() {
  return DefineClass<TContainedAction>("TContainedAction");
}
TClass TCustomAction::StaticClass() {
  return DefineClass<TCustomAction>("TCustomAction");
}
TClass TAction::StaticClass() {
  return DefineClass<TAction>("TAction", &DescribeAction);
}
TClass TCustomActionList::StaticClass() {
  return DefineClass<TCustomActionList>("TCustomActionList");
}
TClass TActionList::StaticClass() {
  return DefineClass<TActionList>("TActionList");
}

TBasicAction::~TBasicAction() {
  // Clients still linked (the removal notification comes after this destructor when the action is
  // deleted without Free) drop the link here.
  std::vector<TActionClient*> clients;
  // Swapping first leaves clients_ empty, so a client that calls UnRegisterClient from ActionFreed
  // changes the empty member, not the vector being looped over.
  clients.swap(clients_);
  for (TActionClient* c : clients) c->ActionFreed(*this);
}

// Returns false when no handler is assigned, so the caller can tell that nothing ran.
bool TBasicAction::Execute() {
  if (!OnExecute.Assigned()) return false;
  OnExecute(this);
  return true;
}

// Registering the same client twice keeps one entry, so it gets one notification per change.
void TBasicAction::RegisterClient(TActionClient* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) {
    clients_.push_back(client);
  }
}

void TBasicAction::UnRegisterClient(TActionClient* client) {
  std::erase(clients_, client);
}

void TBasicAction::Change() {
  // Loops over a copy, so a client that unregisters inside ActionChanged does not break the loop.
  for (TActionClient* c : std::vector<TActionClient*>(clients_)) c->ActionChanged(*this);
}

TContainedAction::~TContainedAction() {
  SetActionList(nullptr);
}

// Leaves the old list before joining the new one, so an action is in at most one list. Passing
// nullptr only detaches it.
void TContainedAction::SetActionList(TCustomActionList* value) {
  if (value == action_list_) return;
  if (action_list_ != nullptr) std::erase(action_list_->actions_, this);
  action_list_ = value;
  if (value != nullptr) value->actions_.push_back(this);
}

int TContainedAction::Index() const {
  if (action_list_ == nullptr) return -1;
  auto& list = action_list_->actions_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TComponent* TContainedAction::GetParentComponent() {
  return action_list_;
}

void TContainedAction::SetParentComponent(TComponent* value) {
  SetActionList(As<TCustomActionList>(value));
}

// Each setter returns early when the value is unchanged, so clients hear only real changes.
void TCustomAction::SetCaption(const std::string& v) {
  if (v == caption_) return;
  caption_ = v;
  Change();
}
void TCustomAction::SetHint(const std::string& v) {
  if (v == hint_) return;
  hint_ = v;
  Change();
}
void TCustomAction::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Change();
}
void TCustomAction::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Change();
}
void TCustomAction::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  Change();
}
void TCustomAction::SetHelpContext(int v) {
  if (v == help_context_) return;
  help_context_ = v;
  Change();
}
void TCustomAction::SetImageIndex(int v) {
  if (v == image_index_) return;
  image_index_ = v;
  Change();
}
void TCustomAction::SetShortCut(uint16_t v) {
  if (v == short_cut_) return;
  short_cut_ = v;
  Change();
}

TCustomActionList::~TCustomActionList() {
  // Clears each action's back-pointer, so a later ~TContainedAction sees no list and does not
  // erase from this destroyed one.
  for (TContainedAction* a : actions_) a->action_list_ = nullptr;
  actions_.clear();
}

TContainedAction* TCustomActionList::Actions(int index) const {
  if (index < 0 || index >= ActionCount()) {
    throw EListError(Format("List index out of bounds (%d)", {index}));
  }
  return actions_[static_cast<size_t>(index)];
}

void TCustomActionList::GetChildren(const TGetChildProc& proc, TComponent* root) {
  // Loops over a copy, so proc may change actions_ safely. Only actions whose owner is root are
  // reported.
  for (TContainedAction* a : std::vector<TContainedAction*>(actions_)) {
    if (a->Owner() == root) proc(a);
  }
}

void TCustomActionList::SetChildOrder(TComponent* child, int order) {
  auto* a = As<TContainedAction>(child);
  if (a == nullptr || a->ActionList() != this) return;
  std::erase(actions_, a);
  // The action is removed before clamping. For example, with 3 actions the size drops to 2, so
  // order 5 becomes 2 (the end) and order -1 becomes 0.
  order = std::clamp(order, 0, static_cast<int>(actions_.size()));
  actions_.insert(actions_.begin() + order, a);
}

}  // namespace plat
