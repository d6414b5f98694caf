// Actions: a TAction holds a command's caption, hint, enabled and visible state and its OnExecute
// handler; controls and menu items linked to it show its settings and follow their changes
// (TActionClient). A TActionList groups actions on a form; in a component stream the actions are
// its children.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/event.h"

namespace plat {

class TActionClient;
class TCustomActionList;

class TBasicAction : public TComponent {
  QL_CLASS(TBasicAction, TComponent)

 public:
  explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
  ~TBasicAction() override;

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;
  // Calls OnExecute; false when it is unassigned.
  virtual bool Execute();

  void RegisterClient(TActionClient* client);
  void UnRegisterClient(TActionClient* client);
  int ClientCount() const noexcept { return static_cast<int>(clients_.size()); }

 protected:
  // Tells every client of a change.
  void Change();

 private:
  std::vector<TActionClient*> clients_;
};

class TContainedAction : public TBasicAction {
  QL_CLASS(TContainedAction, TBasicAction)

 public:
  explicit TContainedAction(TComponent* owner) : TBasicAction(owner) {}
  ~TContainedAction() override;

  TCustomActionList* ActionList() const noexcept { return action_list_; }
  // Moves the action into value's list (null: out of any list).
  void SetActionList(TCustomActionList* value);
  const std::string& Category() const noexcept { return category_; }
  void SetCategory(const std::string& v) { category_ = v; }
  int Index() const;

  bool HasParent() override { return action_list_ != nullptr; }
  TComponent* GetParentComponent() override;
  void SetParentComponent(TComponent* value) override;

 private:
  friend class TCustomActionList;
  TCustomActionList* action_list_ = nullptr;
  std::string category_;
};

class TCustomAction : public TContainedAction {
  QL_CLASS(TCustomAction, TContainedAction)

 public:
  explicit TCustomAction(TComponent* owner) : TContainedAction(owner) {}

  const std::string& Caption() const noexcept { return caption_; }
  void SetCaption(const std::string& v);
  const std::string& Hint() const noexcept { return hint_; }
  void SetHint(const std::string& v);
  bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool v);
  bool Checked() const noexcept { return checked_; }
  void SetChecked(bool v);
  int HelpContext() const noexcept { return help_context_; }
  void SetHelpContext(int v);
  int ImageIndex() const noexcept { return image_index_; }
  void SetImageIndex(int v);
  uint16_t ShortCut() const noexcept { return short_cut_; }
  void SetShortCut(uint16_t v);

 private:
  std::string caption_;
  std::string hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  int help_context_ = 0;
  int image_index_ = -1;
  uint16_t short_cut_ = 0;
};

class TAction : public TCustomAction {
  QL_CLASS(TAction, TCustomAction)

 public:
  explicit TAction(TComponent* owner) : TCustomAction(owner) {}
};

class TCustomActionList : public TComponent {
  QL_CLASS(TCustomActionList, TComponent)

 public:
  explicit TCustomActionList(TComponent* owner) : TComponent(owner) {}
  ~TCustomActionList() override;

  int ActionCount() const noexcept { return static_cast<int>(actions_.size()); }
  // Raises EListError "List index out of bounds (<index>)".
  TContainedAction* Actions(int index) const;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void SetChildOrder(TComponent* child, int order) override;

 private:
  friend class TContainedAction;
  std::vector<TContainedAction*> actions_;
};

class TActionList : public TCustomActionList {
  QL_CLASS(TActionList, TCustomActionList)

 public:
  explicit TActionList(TComponent* owner) : TCustomActionList(owner) {}
};

}  // namespace plat
