#include "uDesignAlign.h"

#include <algorithm>
#include <unordered_set>

#include "lcl/forms.h"

using namespace lcl;

namespace {

// The surface itself: a form without parent, or a frame document's frame
// standing directly on its design form.
bool IsSurface(const TControl* C) {
  if (!C->Parent()) return true;
  return dynamic_cast<const TCustomFrame*>(C) && !C->HasState(csInline) && !C->Parent()->Parent() &&
         C->Owner() == C->Parent();
}

std::vector<TControl*> Controls(const std::vector<TPersistent*>& Selection) {
  std::vector<TControl*> List;
  std::unordered_set<TControl*> Seen;
  for (TPersistent* P : Selection)
    if (auto* C = dynamic_cast<TControl*>(P); C && Seen.insert(C).second) List.push_back(C);
  return List;
}

// A point in C's parent's client coordinates (the screen for a control
// without parent) to the screen, and back.
TPoint ParentToScreen(const TControl* C, TPoint P) {
  return C->Parent() ? C->Parent()->ClientToScreen(P) : P;
}
TPoint ScreenToParent(const TControl* C, TPoint P) {
  return C->Parent() ? C->Parent()->ScreenToClient(P) : P;
}

}  // namespace

bool AlignSelection(TAlignAction Action, const std::vector<TPersistent*>& Selection,
                    const std::function<void(TComponent*)>& WillChange) {
  const std::vector<TControl*> List = Controls(Selection);
  if (List.size() < 2) return false;
  const TControl* R = List.front();
  // R's edges as a screen point: converted into each X's parent when needed.
  const TPoint TopLeft = ParentToScreen(R, {R->Left(), R->Top()});
  const TPoint BottomRight = ParentToScreen(
      R, {TRect::SatSum(R->Left(), R->Width()), TRect::SatSum(R->Top(), R->Height())});
  bool Changed = false;
  for (size_t I = 1; I < List.size(); ++I) {
    TControl* X = List[I];
    if (IsSurface(X)) continue;
    int32_t L = X->Left(), T = X->Top(), W = X->Width(), H = X->Height();
    switch (Action) {
      case TAlignAction::AutoContent:
        W = R->Width();
        H = R->Height();
        break;
      case TAlignAction::Left: L = ScreenToParent(X, TopLeft).X; break;
      case TAlignAction::Top: T = ScreenToParent(X, TopLeft).Y; break;
      case TAlignAction::Right:
        L = TRect::SatSum(ScreenToParent(X, BottomRight).X, -int64_t(W));
        break;
      case TAlignAction::Bottom:
        T = TRect::SatSum(ScreenToParent(X, BottomRight).Y, -int64_t(H));
        break;
      case TAlignAction::VContent: H = R->Height(); break;
      case TAlignAction::HContent: W = R->Width(); break;
    }
    if (L == X->Left() && T == X->Top() && W == X->Width() && H == X->Height()) continue;
    if (WillChange) WillChange(X);
    X->SetBounds(L, T, W, H);
    Changed = true;
  }
  return Changed;
}

namespace {

// Moves each selected control to one end of its parent's children. Going to
// the front, the lowest goes first, so the selected ones end in the order
// they had; going to the back, the highest goes first.
bool Reorder(const std::vector<TPersistent*>& Selection, bool ToFront,
             const std::function<void(TControl*)>& WillReorder) {
  std::vector<TControl*> List;
  for (TControl* C : Controls(Selection))
    if (!IsSurface(C)) List.push_back(C);
  std::stable_sort(List.begin(), List.end(), [&](TControl* A, TControl* B) {
    return ToFront ? A->ZOrderPosition() < B->ZOrderPosition()
                   : A->ZOrderPosition() > B->ZOrderPosition();
  });
  bool Changed = false;
  for (TControl* C : List) {
    const int Target = ToFront ? C->Parent()->ControlCount() - 1 : 0;
    if (C->ZOrderPosition() == Target) continue;
    if (WillReorder) WillReorder(C);
    if (ToFront)
      C->BringToFront();
    else
      C->SendToBack();
    Changed = true;
  }
  return Changed;
}

}  // namespace

bool BringSelectionToFront(const std::vector<TPersistent*>& Selection,
                           const std::function<void(TControl*)>& WillReorder) {
  return Reorder(Selection, true, WillReorder);
}

bool SendSelectionToBack(const std::vector<TPersistent*>& Selection,
                         const std::function<void(TControl*)>& WillReorder) {
  return Reorder(Selection, false, WillReorder);
}
