// Action lists and their actions. Actions are written as children of their
// list; controls and menu items that link an action copy its values.
#pragma once

#include <string>
#include <vector>

#include "classes.h"

namespace lcl {

class TCustomActionList;

// { TContainedAction }

class TContainedAction : public TComponent {
  LCL_DECLARE_CLASS(TContainedAction)

 public:
  TContainedAction(TComponent* AOwner, const TClassInfo* Class);
  ~TContainedAction() override;

  TCustomActionList* ActionList() const { return FActionList; }
  void SetActionList(TCustomActionList* Value);
  // Position in the list; -1 outside one.
  int Index() const;
  void SetIndex(int Value);

  bool HasParent() const override { return FActionList != nullptr; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

 private:
  TCustomActionList* FActionList = nullptr;
};

// { TCustomAction }

class TCustomAction : public TContainedAction {
  LCL_DECLARE_CLASS(TCustomAction)

 public:
  using TContainedAction::TContainedAction;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // Copies the action's values into every client that links it (controls and
  // menu items of the same owner).
  void UpdateClients();

  void SetName(const std::string& NewName) override;

 private:
  std::string FCaption;
};

class TAction : public TCustomAction {
  LCL_DECLARE_CLASS(TAction)

 public:
  using TCustomAction::TCustomAction;
  explicit TAction(TComponent* AOwner) : TCustomAction(AOwner, &StaticClass()) {}
};

// { TCustomActionList }

class TCustomActionList : public TComponent {
  LCL_DECLARE_CLASS(TCustomActionList)

 public:
  TCustomActionList(TComponent* AOwner, const TClassInfo* Class);
  ~TCustomActionList() override;

  int ActionCount() const { return int(FActions.size()); }
  TContainedAction* Actions(int Index) const { return FActions.at(size_t(Index)); }
  int IndexOfAction(const TContainedAction* Action) const;

  void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) override;
  void SetChildOrder(TComponent* Child, int Order) override;

 protected:
  void BeforeDestruction() override;

 private:
  friend class TContainedAction;
  void FreeActions();
  std::vector<TContainedAction*> FActions;
};

class TActionList : public TCustomActionList {
  LCL_DECLARE_CLASS(TActionList)

 public:
  using TCustomActionList::TCustomActionList;
  explicit TActionList(TComponent* AOwner) : TCustomActionList(AOwner, &StaticClass()) {}
};

void RegisterActnList();

}  // namespace lcl
