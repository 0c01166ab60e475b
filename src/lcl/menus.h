// Menus: a TMenu owns a root TMenuItem (Items) whose children are the
// menu's items; items nest. Items are written as children of their menu or
// parent item, like controls of a container.
#pragma once

#include <string>
#include <vector>

#include "classes.h"

namespace lcl {

class TMenu;

// { TMenuItem }

class TMenuItem : public TComponent {
  LCL_DECLARE_CLASS(TMenuItem)

 public:
  TMenuItem(TComponent* AOwner, const TClassInfo* Class);
  explicit TMenuItem(TComponent* AOwner) : TMenuItem(AOwner, &StaticClass()) {}
  ~TMenuItem() override;

  // { tree }
  int Count() const { return int(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems.at(size_t(Index)); }
  TMenuItem* Parent() const { return FParent; }
  // The menu whose Items this is (root items only).
  TMenu* Menu() const { return FMenu; }
  // The menu the item belongs to, through its parents.
  TMenu* GetParentMenu() const;
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  int IndexOf(const TMenuItem* Item) const;
  int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
  void SetMenuIndex(int Value);

  // { values }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TComponent* Action() const;
  void SetAction(TComponent* Value);

  // { component overrides }
  bool HasParent() const override { return FParent != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, int Order) override;
  void SetName(const std::string& NewName) override;
  // The item's menu hears first (and the form showing it), then the change
  // listeners; a menu's root item is heard as the menu's "Items".
  void Changed(std::string_view PropName) override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class TMenu;
  void FreeItems();

  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;
  std::string FCaption;
};

// { TMenu }

class TMenu : public TComponent {
  LCL_DECLARE_CLASS(TMenu)

 public:
  TMenu(TComponent* AOwner, const TClassInfo* Class);
  ~TMenu() override;

  TMenuItem* Items() const { return FItems; }

  void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, int Order) override;
  // An item of this menu changed, was inserted, removed or moved: the form
  // whose Menu this is updates its bar.
  void ItemChanged(TMenuItem* Item);

 private:
  TMenuItem* FItems;
};

class TMainMenu : public TMenu {
  LCL_DECLARE_CLASS(TMainMenu)

 public:
  using TMenu::TMenu;
  explicit TMainMenu(TComponent* AOwner) : TMenu(AOwner, &StaticClass()) {}
};

class TPopupMenu : public TMenu {
  LCL_DECLARE_CLASS(TPopupMenu)

 public:
  using TMenu::TMenu;
  explicit TPopupMenu(TComponent* AOwner) : TMenu(AOwner, &StaticClass()) {}
};

void RegisterMenus();

}  // namespace lcl
