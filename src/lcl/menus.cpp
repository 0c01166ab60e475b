/*
 * Keeps menu items as a tree: each item holds its children in order plus a link to its parent, and
 * a menu owns one root item whose FMenu points back at the menu. Insert, Remove and SetMenuIndex
 * edit the child lists and report through Changed. Changed first tells the item's menu, so the
 * form showing that menu can rebuild its bar, then raises either the menu's own "Items" change or
 * the item's change. The component overrides let streaming treat items as children of their menu
 * or parent item. RegisterMenus installs the factories, property accessors and stored checks for
 * these classes.
 */
#include "menus.h"

#include <algorithm>

#include "changenotify.h"
#include "controls.h"
#include "forms.h"
#include "propbind.h"

namespace lcl {

// { TMenuItem }

TMenuItem::TMenuItem(TComponent* AOwner, const TClassInfo* Class) : TComponent(AOwner, Class) {}

TMenuItem::~TMenuItem() {
  // Children are freed first; the item then leaves its parent's list so the parent keeps no
  // pointer to a destroyed item.
  FreeItems();
  if (FParent) FParent->Remove(this);
}

void TMenuItem::BeforeDestruction() {
  // Sub-items go with their item, as on the platform.
  FreeItems();
  TComponent::BeforeDestruction();
}

// Frees children from the back. If the freed child is still the last entry afterwards, it is taken
// off here, so the list shrinks on every pass and the loop ends.
void TMenuItem::FreeItems() {
  while (!FItems.empty()) {
    TMenuItem* Item = FItems.back();
    Item->Free();
    if (!FItems.empty() && FItems.back() == Item) Remove(Item);
  }
}

// Only a root item carries FMenu, so an item whose topmost ancestor is not a menu's root gives
// nullptr.
TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* I = this;
  while (I->FParent) I = I->FParent;
  return I->FMenu;
}

// Linear search; returns -1 when Item is not a direct child.
int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : int(It - FItems.begin());
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  // A null item is ignored.
  if (!Item) return;
  if (Item->FParent)
    throw EInvalidOperation("Menu item \"" + Item->Name() + "\" is already in a menu");
  // The walk starts at this, so adding an item to itself or to any of its own descendants throws
  // instead of making a cycle.
  for (const TMenuItem* P = this; P; P = P->FParent)
    if (P == Item) throw EInvalidOperation("A menu item cannot contain itself");
  // Out-of-range indexes are clamped, not refused: with 3 children, Index 10 appends at 3 and
  // Index -2 inserts at 0.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  Changed("Items");
}

// An item not in the list is ignored with no change reported; a removed item is only detached, not
// freed.
void TMenuItem::Remove(TMenuItem* Item) {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end()) return;
  FItems.erase(It);
  Item->FParent = nullptr;
  Changed("Items");
}

void TMenuItem::SetMenuIndex(int Value) {
  // An item without a parent has no position to change.
  if (!FParent) return;
  auto& L = FParent->FItems;
  // Value is clamped to the sibling range: with 4 siblings, 9 becomes 3. Erasing and then
  // inserting at Value gives the final position; moving b to 3 in [a,b,c,d] gives [a,c,d,b].
  Value = std::clamp(Value, 0, int(L.size()) - 1);
  const int Cur = MenuIndex();
  if (Value == Cur) return;
  L.erase(L.begin() + Cur);
  L.insert(L.begin() + Value, this);
  FParent->Changed("Items");
}

void TMenuItem::SetCaption(const std::string& Value) {
  // Setting the same caption reports nothing.
  if (FCaption == Value) return;
  FCaption = Value;
  Changed("Caption");
}

void TMenuItem::Changed(std::string_view PropName) {
  // Nothing is reported while the item or its owner is loading or being destroyed.
  if (HasState(csLoading) || HasState(csDestroying)) return;
  if (Owner() && (Owner()->HasState(csLoading) || Owner()->HasState(csDestroying))) return;
  if (TMenu* M = GetParentMenu()) {
    // The menu's handler may free this item, so the watch is checked before any member is touched
    // again.
    TComponentWatch Watch(this);
    M->ItemChanged(this);
    if (Watch.Gone()) return;
  }
  // A root item is reported as its menu's "Items" rather than under its own property name.
  if (FMenu)
    FMenu->Changed("Items");
  else
    TComponent::Changed(PropName);
}

TComponent* TMenuItem::Action() const {
  // Read through the property system; the cast gives nullptr when the stored object is not a
  // component.
  return dynamic_cast<TComponent*>(GetObjectProp(this, "Action"));
}

void TMenuItem::SetAction(TComponent* Value) {
  SetObjectProp(this, "Action", Value);
}

TComponent* TMenuItem::GetParentComponent() const {
  // A top-level item names the menu, not the hidden root item, as its parent; nested items name
  // their parent item.
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  // The item is detached before anything else, so a null or unsuitable Value leaves it detached.
  if (FParent) FParent->Remove(this);
  if (!Value) return;
  if (auto* M = dynamic_cast<TMenu*>(Value))
    M->Items()->Add(this);
  else if (auto* I = dynamic_cast<TMenuItem*>(Value))
    I->Add(this);
  else
    throw EInvalidOperation(std::string(Value->ClassName()) + " cannot hold menu items");
}

void TMenuItem::GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) {
  // Only items owned by Root are reported.
  for (TMenuItem* I : FItems)
    if (I->Owner() == Root) Proc(Data, I);
}

void TMenuItem::SetChildOrder(TComponent* Child, int Order) {
  // Children of other parents and non-items are ignored.
  if (auto* I = dynamic_cast<TMenuItem*>(Child); I && I->FParent == this) I->SetMenuIndex(Order);
}

void TMenuItem::SetName(const std::string& NewName) {
  if (Name() == NewName) return;
  TComponent* O = Owner();
  // Decided before the rename, while Name() is still the old name. With name and caption both
  // "Item1", renaming to "FileOpen" also sets the caption to "FileOpen". A differing caption, or
  // any loading, keeps the caption.
  bool ChangeCaption =
      !HasState(csLoading) && Name() == FCaption && (!O || !O->HasState(csLoading));
  TComponent::SetName(NewName);
  if (ChangeCaption) SetCaption(NewName);
}

// { TMenu }

TMenu::TMenu(TComponent* AOwner, const TClassInfo* Class) : TComponent(AOwner, Class) {
  // The FMenu back-link marks this item as the root, which GetParentMenu and Changed rely on.
  FItems = new TMenuItem(this);
  FItems->FMenu = this;
}

TMenu::~TMenu() = default;  // Items is owned, so freed as an owned component

void TMenu::GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) {
  FItems->GetChildren(Proc, Data, Root);
}

void TMenu::SetChildOrder(TComponent* Child, int Order) {
  FItems->SetChildOrder(Child, Order);
}

void TMenu::ItemChanged(TMenuItem*) {
  // Walks the owner chain and stops at the first form whose Menu is this one; with no such form
  // nothing happens.
  if (HasState(csLoading) || HasState(csDestroying)) return;
  // The form is the menu's owner, or (for a frame's menu) further up.
  for (TComponent* O = Owner(); O; O = O->Owner())
    if (auto* F = dynamic_cast<TCustomForm*>(O); F && F->Menu() == this) {
      F->MenuChanged();
      return;
    }
}

// { registration }

void RegisterMenus() {
  RegisterComponentFactory("TMenuItem", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TMenuItem(O, C);
  });
  RegisterComponentFactory(
      "TMenu", [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TMenu(O, C); });
  RegisterComponentFactory("TMainMenu", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TMainMenu(O, C);
  });
  RegisterComponentFactory("TPopupMenu", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TPopupMenu(O, C);
  });

  using namespace propbind;
  Bind<&TMenuItem::Caption, &TMenuItem::SetCaption>("TMenuItem", "Caption");
  // Only GetObj is set: Items is read as the menu's root item.
  static const TPropAccessor ItemsAccessor = [] {
    TPropAccessor A;
    A.GetObj = [](const TPersistent* I, const TPropInfo*) -> TPersistent* {
      return static_cast<const TMenu*>(I)->Items();
    };
    return A;
  }();
  RegisterPropAccessor("TMenu", "Items", &ItemsAccessor);

  // Action: a stored reference; linking copies the action's values.
  static const TPropAccessor ActionAccessor = [] {
    // Starts from the store accessor and replaces only SetObj. A new action's values are copied
    // into the item except while loading, so values read from a stream stay as read.
    TPropAccessor A = *StoreAccessor();
    A.SetObj = [](TPersistent* I, const TPropInfo* P, TPersistent* V) {
      StoreAccessor()->SetObj(I, P, V);
      auto* Item = static_cast<TMenuItem*>(I);
      if (!Item->HasState(csLoading)) CopyActionValues(Item, Item->Action());
    };
    return A;
  }();
  RegisterPropAccessor("TMenuItem", "Action", &ActionAccessor);

  for (const char* N : {"Caption", "Checked", "Enabled", "HelpContext", "Hint", "ImageIndex",
                        "ShortCut", "Visible"})
    RegisterStoredFunc("TMenuItem", N, [](const TPersistent* I, const TPropInfo* P) {
      // These properties are written only when the linked action does not provide them.
      return !ActionProvides(I, P);
    });
}

}  // namespace lcl
