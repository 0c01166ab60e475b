/*
 * Carries out the designer's align, arrange and z-order commands on a selection. Each command
 * first reduces the selection to its distinct controls in selection order. Moving and sizing skip
 * the surface, and arranging groups the controls by parent, since positions compare only within
 * one parent. The caller's callback runs just before a control's bounds or z-order place change,
 * and only when they actually differ.
 */
#include "uDesignAlign.h"

#include <algorithm>
#include <unordered_set>

#include "lcl/forms.h"

using namespace lcl;

namespace {

// The surface itself: a form without parent, or a frame document's frame
// standing directly on its design form.
bool IsSurface(const TControl* C) {
  // A control without a parent is a top-level form.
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
    // The reference itself starts at index 1's predecessor and is never changed; surfaces are
    // skipped.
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
        // Right aligns right edges: with the reference at Left 10 and Width 50 in the same parent,
        // a control 20 wide gets L = 60 - 20 = 40.
        L = TRect::SatSum(ScreenToParent(X, BottomRight).X, -int64_t(W));
        break;
      case TAlignAction::Bottom:
        T = TRect::SatSum(ScreenToParent(X, BottomRight).Y, -int64_t(H));
        break;
      case TAlignAction::VContent: H = R->Height(); break;
      case TAlignAction::HContent: W = R->Width(); break;
    }
    // Skipping unchanged controls keeps WillChange from firing when nothing moves.
    if (L == X->Left() && T == X->Top() && W == X->Width() && H == X->Height()) continue;
    if (WillChange) WillChange(X);
    X->SetBounds(L, T, W, H);
    Changed = true;
  }
  return Changed;
}

namespace {

// The movable selected controls, grouped by parent in selection order.
std::vector<std::vector<TControl*>> ParentGroups(const std::vector<TPersistent*>& Selection) {
  std::vector<std::vector<TControl*>> Groups;
  for (TControl* C : Controls(Selection)) {
    if (IsSurface(C)) continue;
    // Groups keep the order in which each parent first appears, and controls keep selection order
    // within their group.
    auto G = std::find_if(Groups.begin(), Groups.end(), [C](const std::vector<TControl*>& G) {
      return G.front()->Parent() == C->Parent();
    });
    if (G == Groups.end())
      Groups.push_back({C});
    else
      G->push_back(C);
  }
  return Groups;
}

size_t MinimumGroup(TArrangeAction Action) {
  switch (Action) {
    case TArrangeAction::CenterHorizontally:
    case TArrangeAction::CenterVertically: return 1;
    case TArrangeAction::SpaceHorizontally:
    case TArrangeAction::SpaceVertically: return 3;
    case TArrangeAction::SameWidth:
    case TArrangeAction::SameHeight:
    case TArrangeAction::MirrorHorizontally:
    case TArrangeAction::MirrorVertically: return 2;
  }
  return 1;
}

bool SetBoundsOf(TControl* C, int64_t L, int64_t T, int64_t W, int64_t H,
                 const std::function<void(TComponent*)>& WillChange) {
  // The 64-bit results are folded back into int32 through TRect::SatSum before comparing and
  // setting.
  const int32_t NL = TRect::SatSum(L, 0), NT = TRect::SatSum(T, 0);
  const int32_t NW = TRect::SatSum(W, 0), NH = TRect::SatSum(H, 0);
  if (NL == C->Left() && NT == C->Top() && NW == C->Width() && NH == C->Height()) return false;
  if (WillChange) WillChange(C);
  C->SetBounds(NL, NT, NW, NH);
  return true;
}

// Each control's start mirrored within the span the group covers.
bool MirrorGroup(const std::vector<TControl*>& G, bool X,
                 const std::function<void(TComponent*)>& WillChange) {
  auto Start = [X](const TControl* C) -> int64_t { return X ? C->Left() : C->Top(); };
  auto Extent = [X](const TControl* C) -> int64_t { return X ? C->Width() : C->Height(); };
  int64_t Lo = INT64_MAX, Hi = INT64_MIN;
  for (const TControl* C : G) {
    Lo = std::min(Lo, Start(C));
    Hi = std::max(Hi, Start(C) + Extent(C));
  }
  bool Changed = false;
  for (TControl* C : G) {
    // Mirroring maps the end of a control to the same distance from Lo. With the span 0..100, a
    // control at 10 with extent 20 moves to 0 + 100 - 30 = 70.
    const int64_t V = Lo + Hi - (Start(C) + Extent(C));
    Changed |=
        SetBoundsOf(C, X ? V : C->Left(), X ? C->Top() : V, C->Width(), C->Height(), WillChange);
  }
  return Changed;
}

}  // namespace

bool CanArrangeSelection(TArrangeAction Action, const std::vector<TPersistent*>& Selection) {
  if (Action == TArrangeAction::SameWidth || Action == TArrangeAction::SameHeight) {
    size_t N = 0;
    // SameWidth and SameHeight count controls over all parents together, as ArrangeSelection takes
    // the largest size across all groups.
    for (const auto& G : ParentGroups(Selection)) N += G.size();
    return N >= 2;
  }
  for (const auto& G : ParentGroups(Selection))
    if (G.size() >= MinimumGroup(Action)) return true;
  return false;
}

bool ArrangeSelection(TArrangeAction Action, const std::vector<TPersistent*>& Selection,
                      const std::function<void(TComponent*)>& WillChange) {
  const auto Groups = ParentGroups(Selection);
  bool Changed = false;
  if (Action == TArrangeAction::SameWidth || Action == TArrangeAction::SameHeight) {
    const bool Width = Action == TArrangeAction::SameWidth;
    int32_t Most = INT32_MIN;
    size_t N = 0;
    for (const auto& G : Groups)
      for (TControl* C : G) {
        Most = std::max(Most, Width ? C->Width() : C->Height());
        ++N;
      }
    if (N < 2) return false;
    for (const auto& G : Groups)
      for (TControl* C : G)
        Changed |= SetBoundsOf(C, C->Left(), C->Top(), Width ? Most : C->Width(),
                               Width ? C->Height() : Most, WillChange);
    return Changed;
  }
  if (Action == TArrangeAction::MirrorHorizontally || Action == TArrangeAction::MirrorVertically) {
    for (const auto& G : Groups)
      if (G.size() >= MinimumGroup(Action))
        Changed |= MirrorGroup(G, Action == TArrangeAction::MirrorHorizontally, WillChange);
    return Changed;
  }
  const bool X =
      Action == TArrangeAction::CenterHorizontally || Action == TArrangeAction::SpaceHorizontally;
  auto Start = [X](const TControl* C) -> int64_t { return X ? C->Left() : C->Top(); };
  auto Extent = [X](const TControl* C) -> int64_t { return X ? C->Width() : C->Height(); };
  auto MoveTo = [&](TControl* C, int64_t V) {
    return SetBoundsOf(C, X ? V : C->Left(), X ? C->Top() : V, C->Width(), C->Height(), WillChange);
  };
  for (std::vector<TControl*> G : Groups) {
    if (G.size() < MinimumGroup(Action)) continue;
    int64_t Lo = INT64_MAX, Hi = INT64_MIN;
    for (const TControl* C : G) {
      Lo = std::min(Lo, Start(C));
      Hi = std::max(Hi, Start(C) + Extent(C));
    }
    if (Action == TArrangeAction::CenterHorizontally ||
        Action == TArrangeAction::CenterVertically) {
      const TWinControl* P = G.front()->Parent();
      const int64_t Client = X ? P->ClientWidth() : P->ClientHeight();
      // The whole group shifts by one amount so that its span is centred. With a client width of
      // 300 and a span of 20..120, Shift is (300 - 100) / 2 - 20 = 80.
      const int64_t Shift = (Client - (Hi - Lo)) / 2 - Lo;
      for (TControl* C : G) Changed |= MoveTo(C, Start(C) + Shift);
      continue;
    }
    // Equal gaps: the free space split over the gaps, rounded per control
    // so the last keeps its place exactly (overlaps give negative gaps).
    std::stable_sort(G.begin(), G.end(),
                     [&](const TControl* A, const TControl* B) { return Start(A) < Start(B); });
    const TControl* Last =
        *std::max_element(G.begin(), G.end(), [&](const TControl* A, const TControl* B) {
          return Start(A) + Extent(A) < Start(B) + Extent(B);
        });
    // The control reaching furthest goes last, so it is the one that lands exactly at Hi. The
    // others stay in start order.
    std::erase(G, Last);
    G.push_back(const_cast<TControl*>(Last));
    int64_t Used = 0;
    for (const TControl* C : G) Used += Extent(C);
    const int64_t Gaps = int64_t(G.size()) - 1, Free = (Hi - Lo) - Used;
    int64_t Before = 0;
    for (size_t I = 0; I < G.size(); ++I) {
      // Gaps is at least 2 here, because a Space group has three or more controls. Example: three
      // controls 10 wide over 0..100 give Free 70 and starts 0, 45 and 90.
      Changed |= MoveTo(G[I], Lo + Before + Free * int64_t(I) / Gaps);
      Before += Extent(G[I]);
    }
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
    // The front is the last index of the parent's children, the back is index 0. A control already
    // there is skipped and triggers no WillReorder.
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
  // Front: the lowest selected control moves first.
  return Reorder(Selection, true, WillReorder);
}

bool SendSelectionToBack(const std::vector<TPersistent*>& Selection,
                         const std::function<void(TControl*)>& WillReorder) {
  // Back: the highest selected control moves first.
  return Reorder(Selection, false, WillReorder);
}
