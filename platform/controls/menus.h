// Menus: TMenuItem is one entry (a caption "-" makes it a separator line) holding its sub-items;
// TMenu holds the top-level items under its Items root; TMainMenu is a form's menu bar and
// TPopupMenu a context menu. A menu item linked to a TAction takes its caption, hint, enabled,
// visible and checked state from it and executes it when clicked without an OnClick. In a component
// stream the items are children of their menu or parent item.
#pragma once

#include <string>
#include <vector>

#include "platform/classes/component.h"
#include "platform/classes/event.h"
#include "platform/controls/control.h"
#include "platform/rtl/exception.h"

namespace plat {

class TMenu;

class TMenuItem : public TComponent, public TActionClient {
  QL_CLASS(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  void BeforeDestruction() override;

  const std::string& Caption() const noexcept { return caption_; }
  void SetCaption(const std::string& v);
  const std::string& Hint() const noexcept { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }
  bool Enabled() const noexcept { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const noexcept { return visible_; }
  void SetVisible(bool v);
  bool Checked() const noexcept { return checked_; }
  void SetChecked(bool v);
  int HelpContext() const noexcept { return help_context_; }
  void SetHelpContext(int v) noexcept { help_context_ = v; }
  uint16_t ShortCut() const noexcept { return short_cut_; }
  void SetShortCut(uint16_t v) noexcept { short_cut_ = v; }
  int GroupIndex() const noexcept { return group_index_; }
  void SetGroupIndex(int v) noexcept { group_index_ = v; }
  bool RadioItem() const noexcept { return radio_item_; }
  void SetRadioItem(bool v) noexcept { radio_item_ = v; }
  // A separator: the caption is "-".
  bool IsLine() const noexcept { return caption_ == "-"; }

  TBasicAction* Action() const noexcept { return action_; }
  void SetAction(TBasicAction* value);
  void ActionChanged(TBasicAction& action) override;
  void ActionFreed(TBasicAction& action) override;

  TNotifyEvent OnClick;
  // The action's Execute when linked and OnClick is unassigned, else OnClick.
  virtual void Click();

  int Count() const noexcept { return static_cast<int>(items_.size()); }
  // Raises EListError "List index out of bounds (<index>)".
  TMenuItem* Items(int index) const;
  // Appends item (taking it from its former parent); raises EMenuError "Menu inserted twice" when
  // item is already here.
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const noexcept { return parent_; }
  // The menu whose tree holds the item; null when none.
  TMenu* GetParentMenu() const;

  bool HasParent() override { return true; }
  TComponent* GetParentComponent() override;
  void SetParentComponent(TComponent* value) override;
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void SetChildOrder(TComponent* child, int order) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TMenu;
  void MenuChanged();

  std::string caption_;
  std::string hint_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
  int help_context_ = 0;
  uint16_t short_cut_ = 0;
  int group_index_ = 0;
  bool radio_item_ = false;
  TBasicAction* action_ = nullptr;
  TMenuItem* parent_ = nullptr;
  TMenu* menu_ = nullptr;  // set on the root item of a menu
  std::vector<TMenuItem*> items_;
};

QL_DECLARE_EXCEPTION(EMenuError, Exception);

class TMenu : public TComponent {
  QL_CLASS(TMenu, TComponent)

 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;

  // The invisible root whose sub-items are the menu's top-level items.
  TMenuItem* Items() const noexcept { return items_; }
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;
  void SetChildOrder(TComponent* child, int order) override;
  // Called when an item of the tree changed; a main menu tells its form's window.
  virtual void MenuChanged() {}

 private:
  TMenuItem* items_;
};

class TMainMenu : public TMenu {
  QL_CLASS(TMainMenu, TMenu)

 public:
  explicit TMainMenu(TComponent* owner) : TMenu(owner) {}
  void MenuChanged() override;
};

class TPopupMenu : public TMenu {
  QL_CLASS(TPopupMenu, TMenu)

 public:
  explicit TPopupMenu(TComponent* owner) : TMenu(owner) {}
};

}  // namespace plat
