// TWinControl: the container half of the control model (children in z-order,
// tab order, client size, streaming of children, freeing them with it).
#include <algorithm>

#include "controls.h"
#include "layout.h"

namespace lcl {

TWinControl::TWinControl(TComponent* AOwner, const TClassInfo* Class) : TControl(AOwner, Class) {
  const TPropInfo* P = Class->FindProp("TabStop");
  FTabStop = P && P->Initial.Ord != 0;
}

TWinControl::~TWinControl() {
  // Reached without Free (a plain delete): the children still go with us.
  FreeChildControls();
  delete FChildSizing;
  TLayoutEngine::ForgetPending(this);
}

void TWinControl::BeforeDestruction() {
  FreeChildControls();
  TControl::BeforeDestruction();
}

void TWinControl::FreeChildControls() {
  // Last first, as a container empties its z-order; a child whose own
  // destruction is already under way is only unparented.
  while (!FControls.empty()) {
    TControl* C = FControls.back();
    C->Free();
    if (!FControls.empty() && FControls.back() == C) RemoveControl(C);
  }
}

// { children }

int TWinControl::GetControlIndex(const TControl* AControl) const {
  auto It = std::find(FControls.begin(), FControls.end(), AControl);
  return It == FControls.end() ? -1 : int(It - FControls.begin());
}

void TWinControl::SetControlIndex(TControl* AControl, int NewIndex) {
  int Old = GetControlIndex(AControl);
  if (Old < 0) return;
  NewIndex = std::clamp(NewIndex, 0, ControlCount() - 1);
  if (NewIndex == Old) return;
  FControls.erase(FControls.begin() + Old);
  FControls.insert(FControls.begin() + NewIndex, AControl);
  ChildBoundsChanged(AControl);
  if (Handle()) Handle()->ChildOrderChanged();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* C = AControl; C; C = C->Parent())
    if (C->Parent() == this) return true;
  return false;
}

void TWinControl::RemoveControl(TControl* AControl) {
  // Children usually go last first: search from the end.
  auto It = std::find(FControls.rbegin(), FControls.rend(), AControl);
  if (It == FControls.rend()) return;
  FControls.erase(std::next(It).base());
  auto Tab = std::find(FTabList.rbegin(), FTabList.rend(), AControl);
  if (Tab != FTabList.rend()) FTabList.erase(std::next(Tab).base());
  AControl->FParent = nullptr;
  ControlRemoved(AControl);
  ChildBoundsChanged(AControl);
}

// { tab order }

int32_t TWinControl::TabOrder() const {
  if (!Parent()) return FTabOrder;
  const auto& L = Parent()->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : int32_t(It - L.begin());
}

void TWinControl::SetTabOrder(int32_t Value) {
  FTabOrder = Value;
  // While loading, the parent sorts its tab list once everything is read.
  if (HasState(csLoading) || !Parent()) return;
  auto& L = Parent()->FTabList;
  auto It = std::find(L.begin(), L.end(), this);
  if (It == L.end()) return;
  int32_t Count = int32_t(L.size());
  if (Value < 0 || Value >= Count) Value = Count - 1;
  L.erase(It);
  L.insert(L.begin() + Value, this);
}

void TWinControl::Loaded() {
  // A control read into a parent that is not loading (a paste) keeps the
  // place it joined at, the end of the tab order, as on the platform.
  FixupTabList();
  TControl::Loaded();
}

void TWinControl::FixupTabList() {
  // As the platform does: every child whose TabOrder (read, or its place
  // when it joined) is within the list takes that place, lowest first;
  // the others stay where they are.
  const int32_t Count = int32_t(FTabList.size());
  std::vector<TWinControl*> Slots(size_t(Count), nullptr);
  for (TWinControl* W : FTabList)
    if (W->FTabOrder >= 0 && W->FTabOrder < Count) Slots[size_t(W->FTabOrder)] = W;
  for (int32_t I = 0; I < Count; ++I) {
    TWinControl* W = Slots[size_t(I)];
    // Usually already in place: a design read in its saved order.
    if (!W || FTabList[size_t(I)] == W) continue;
    auto It = std::find(FTabList.begin(), FTabList.end(), W);
    FTabList.erase(It);
    FTabList.insert(FTabList.begin() + I, W);
  }
}

// { client area }

void TWinControl::SetClientWidth(int32_t Value) {
  // While loading, the stream's pair of Width and ClientWidth tells the frame.
  if (HasState(csLoading)) {
    // A page stores no Width: its size while read is not the one it will
    // have, and it has no frame.
    if (!InheritsFrom("TCustomPage")) FClientFrameWidth = Width() - Value;
    FLoadedClientWidth = Value;
    FClientWidthRead = true;
  } else {
    SetWidth(Value + FClientFrameWidth);
  }
}

void TWinControl::SetClientHeight(int32_t Value) {
  if (HasState(csLoading)) {
    if (!InheritsFrom("TCustomPage")) FClientFrameHeight = Height() - Value;
    FLoadedClientHeight = Value;
    FClientHeightRead = true;
  } else {
    SetHeight(Value + FClientFrameHeight);
  }
}

TRect TWinControl::GetClientRect() const {
  return TLayoutEngine::ClientRect(this);
}

// { layout }

void TWinControl::DoLayout() {
  TLayoutEngine::AlignControls(this);
}

void TWinControl::ChildBoundsChanged(TControl*) {
  DoLayout();
}

TControlChildSizing* TWinControl::ChildSizing() {
  if (!FChildSizing) FChildSizing = new TControlChildSizing(this);
  return FChildSizing;
}

// { inherited settings }

void TWinControl::SetColor(TColor Value) {
  TColor Old = Color();
  TControl::SetColor(Value);
  if (Old != Value) NotifyChildren(&TControl::ParentColorChanged);
}

void TWinControl::SubObjectChanged(TPersistent* Sub) {
  TControl::SubObjectChanged(Sub);
  if (Sub == FindFont()) {
    NotifyChildren(&TControl::ParentFontChanged);
    // Children that follow this font measure their text again.
    DoLayout();
  } else if (Sub == FChildSizing) {
    DoLayout();
  }
}

void TWinControl::NotifyChildren(void (TControl::*Hook)()) {
  for (size_t I = 0; I < FControls.size(); ++I) (FControls[I]->*Hook)();
}

void TWinControl::ParentFontChanged() {
  TControl::ParentFontChanged();
  // Without a font object of our own, our children copy from the parent's.
  if (!FindFont() && ParentFont()) NotifyChildren(&TControl::ParentFontChanged);
}

// { streaming }

void TWinControl::GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) {
  for (TControl* C : FControls)
    if (C->Owner() == Root) Proc(Data, C);
}

void TWinControl::SetChildOrder(TComponent* Child, int Order) {
  if (auto* C = dynamic_cast<TControl*>(Child); C && C->Parent() == this) SetControlIndex(C, Order);
}

}  // namespace lcl
