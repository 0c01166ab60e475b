/*
 * Action lists keep a vector of their actions, and an action's SetActionList is the one place that
 * moves it, erasing it from the old vector and appending it to the new one. For streaming the list
 * acts as the action's parent: GetChildren yields the root's actions in list order and
 * SetChildOrder repositions them. TCustomAction's caption, and the linked properties registered at
 * the end, push their values to each component of the action's owner whose Action property points
 * at it. Destroying a list frees its actions, and an action's destructor takes it out of its list.
 */
#include "actnlist.h"

#include <algorithm>

#include "controls.h"
#include "propbind.h"

namespace lcl {

// { TContainedAction }

TContainedAction::TContainedAction(TComponent* AOwner, const TClassInfo* Class)
    : TComponent(AOwner, Class) {}

// Leaves the list without a pointer to the dying action.
TContainedAction::~TContainedAction() {
  SetActionList(nullptr);
}

// Setting the same list does nothing and reports no change; removal erases every occurrence of the
// action.
void TContainedAction::SetActionList(TCustomActionList* Value) {
  if (FActionList == Value) return;
  if (FActionList) {
    auto& L = FActionList->FActions;
    L.erase(std::remove(L.begin(), L.end(), this), L.end());
  }
  FActionList = Value;
  if (Value) Value->FActions.push_back(this);
  // Reported also when the action is merely detached (Value null).
  Changed("ActionList");
}

int TContainedAction::Index() const {
  return FActionList ? FActionList->IndexOfAction(this) : -1;
}

// Outside a list nothing happens; the target is clamped, so in a list of 3 with the action at 0,
// SetIndex(7) becomes 2 and moves it to the end.
void TContainedAction::SetIndex(int Value) {
  int Old = Index();
  if (Old < 0) return;
  auto& L = FActionList->FActions;
  Value = std::clamp(Value, 0, int(L.size()) - 1);
  if (Value == Old) return;
  // Erasing first shifts the later entries down one, so inserting at Value leaves the action at
  // exactly that final index.
  L.erase(L.begin() + Old);
  L.insert(L.begin() + Value, this);
  Changed("Index");
}

TComponent* TContainedAction::GetParentComponent() const {
  return FActionList;
}

// A null parent detaches the action; a parent that is not an action list throws and leaves the
// action where it was.
void TContainedAction::SetParentComponent(TComponent* Value) {
  auto* L = dynamic_cast<TCustomActionList*>(Value);
  if (Value && !L)
    throw EInvalidOperation(std::string(Value->ClassName()) + " cannot hold actions");
  SetActionList(L);
}

// { TCustomAction }

void TCustomAction::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  UpdateClients();
  Changed("Caption");
}

void TCustomAction::UpdateClients() {
  // Nothing is copied while loading or without an owner; only components of the action's own owner
  // are searched.
  if (HasState(csLoading) || !Owner()) return;
  for (TComponent* C : Owner()->ComponentList()) {
    if (GetObjectProp(C, "Action") == this) CopyActionValues(C, this);
  }
}

void TCustomAction::SetName(const std::string& NewName) {
  // Checked before the rename, since Name() changes: an action named and captioned Action1 renamed
  // to Save gets caption Save, while one captioned Open keeps it.
  bool ChangeCaption = !HasState(csLoading) && Name() == FCaption;
  TContainedAction::SetName(NewName);
  if (ChangeCaption) SetCaption(NewName);
}

// { TCustomActionList }

TCustomActionList::TCustomActionList(TComponent* AOwner, const TClassInfo* Class)
    : TComponent(AOwner, Class) {}

TCustomActionList::~TCustomActionList() {
  FreeActions();
}

// The destructor calls FreeActions again, which then finds the vector empty.
void TCustomActionList::BeforeDestruction() {
  // The list's actions go with it, as on the platform.
  FreeActions();
  TComponent::BeforeDestruction();
}

// Each pass must shrink the vector: the action's destructor normally removes it, and if after Free
// it is still the last entry it is detached by hand so the loop cannot repeat on it.
void TCustomActionList::FreeActions() {
  while (!FActions.empty()) {
    TContainedAction* A = FActions.back();
    A->Free();
    if (!FActions.empty() && FActions.back() == A) A->SetActionList(nullptr);
  }
}

int TCustomActionList::IndexOfAction(const TContainedAction* Action) const {
  auto It = std::find(FActions.begin(), FActions.end(), Action);
  return It == FActions.end() ? -1 : int(It - FActions.begin());
}

// Only actions owned by Root are streamed as children of the list.
void TCustomActionList::GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) {
  for (TContainedAction* A : FActions)
    if (A->Owner() == Root) Proc(Data, A);
}

// Children that are not actions of this list are ignored.
void TCustomActionList::SetChildOrder(TComponent* Child, int Order) {
  if (auto* A = dynamic_cast<TContainedAction*>(Child); A && A->ActionList() == this)
    A->SetIndex(Order);
}

// { registration }

void RegisterActnList() {
  RegisterComponentFactory(
      "TContainedAction",
      [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TContainedAction(O, C); });
  RegisterComponentFactory("TCustomAction", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomAction(O, C);
  });
  RegisterComponentFactory("TAction", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TAction(O, C);
  });
  RegisterComponentFactory("TCustomActionList",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TCustomActionList(O, C);
                           });
  RegisterComponentFactory("TActionList", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TActionList(O, C);
  });

  using namespace propbind;
  // Caption goes through SetCaption, so a change also updates the clients.
  Bind<&TCustomAction::Caption, &TCustomAction::SetCaption>("TCustomAction", "Caption");
  // The other values an action lends stay in the store; changing one
  // refreshes the clients.
  static const TPropAccessor Linked = [] {
    // Starts from the store's accessor and replaces only the ordinal and string setters: each
    // stores the value first, then refreshes the clients; the static cast relies on these being
    // registered under TCustomAction.
    TPropAccessor A = *StoreAccessor();
    A.SetOrd = [](TPersistent* I, const TPropInfo* P, int64_t V) {
      StoreAccessor()->SetOrd(I, P, V);
      static_cast<TCustomAction*>(I)->UpdateClients();
    };
    A.SetStr = [](TPersistent* I, const TPropInfo* P, const std::string& V) {
      StoreAccessor()->SetStr(I, P, V);
      static_cast<TCustomAction*>(I)->UpdateClients();
    };
    return A;
  }();
  for (const char* N : {"Enabled", "Hint", "Visible", "Checked", "HelpContext", "HelpKeyword",
                        "HelpType", "ImageIndex", "ShortCut", "GroupIndex", "AutoCheck"})
    RegisterPropAccessor("TCustomAction", N, &Linked);
}

}  // namespace lcl
