/*
 * Replays recorded undo steps onto a live design tree and estimates what a step costs in memory.
 * ReplayStep applies a step's entries front to back, or back to front when undoing. Each entry is
 * either a segment of in-place component changes, applied in phases, or a subtree made from its
 * stream or freed. After the entries it restores the recorded bounds fixes, plus the earlier
 * bounds of controls that layout moved but no entry names. Components are looked up by their
 * recorded reference names under Root rather than by pointer. When anything raises, the entries
 * already applied are replayed the other way and the error is raised again.
 */
#include "uDesignUndoSteps.h"

#include <algorithm>
#include <unordered_set>

#include "lcl/changenotify.h"
#include "lcl/layout.h"

using namespace lcl;

namespace designundo {

namespace {

// Counts the struct plus its path characters only; string capacity and heap overhead are ignored,
// so every figure built from this is an estimate.
size_t BytesOf(const TRefName& R) {
  return sizeof(R) + R.Path.size();
}

size_t StepBytesOf(const TStep& S) {
  size_t N = sizeof(S) + S.Caption.size() + S.MergeKey.size();
  for (const TEntry& E : S.Entries) {
    if (auto* Seg = std::get_if<TSegment>(&E)) {
      for (const TPropEntry& P : Seg->Entries)
        N += BytesOf(P.NameBefore) + BytesOf(P.NameAfter) + P.Before.Bytes() + P.After.Bytes();
    } else {
      const auto& T = std::get<TSubtreeEntry>(E);
      N += sizeof(T) + T.Stream.size() + T.Name.Path.size() + T.Parent.Path.size();
      // Each owner-index name is charged a flat 32 bytes on top of its characters and the index.
      for (const auto& [Name, Index] : T.OwnerIndex) N += sizeof(Index) + Name.size() + 32;
      for (const TRefHold& H : T.Holds)
        N += sizeof(H) + BytesOf(H.Holder) + BytesOf(H.Target) +
             H.Steps.size() * sizeof(TRefHold::TStep);
    }
  }
  // The path is counted twice, for NameBefore and NameAfter, using NameBefore's length for both.
  for (const TBoundsFix& F : S.Fixes) N += sizeof(F) + F.NameBefore.Path.size() * 2;
  for (const TRefName& R : S.SelBefore) N += BytesOf(R);
  for (const TRefName& R : S.SelAfter) N += BytesOf(R);
  return N;
}

// A nil reference resolves to null and is returned as is. Any other reference that resolves to
// nothing raises, naming the path, and ReplayStep's handler turns that into a rollback.
TComponent* Need(const TRefName& Name, TComponent* Root) {
  TComponent* C = ResolveRef(Name, Root);
  if (!C && Name.Kind != TRefName::rkNil)
    throw EInvalidOperation("Undo cannot find the component \"" + Name.Path + "\"");
  return C;
}

// Every component is resolved before any is touched, so a missing name raises with nothing
// changed. Going back, entries run in reverse and are found by NameAfter, the name they carry now,
// and receive the Before state.
void ApplySegment(const TSegment& Seg, bool Forward, TComponent* Root) {
  struct TTodo {
    TComponent* C;
    const TCompState* S;
  };
  std::vector<TTodo> Todo;
  Todo.reserve(Seg.Entries.size());
  auto Add = [&](const TPropEntry& E) {
    Todo.push_back(
        {Need(Forward ? E.NameBefore : E.NameAfter, Root), Forward ? &E.After : &E.Before});
  };
  // Forward with entries A then B resolves A by its NameBefore, then B, and queues their After
  // states. Backward queues B then A, each found by NameAfter.
  if (Forward)
    for (const TPropEntry& E : Seg.Entries) Add(E);
  else
    for (auto It = Seg.Entries.rbegin(); It != Seg.Entries.rend(); ++It) Add(*It);
  // Every component other than the root is renamed before the root, which is renamed in the next
  // loop.
  for (const TTodo& T : Todo)
    if (T.C != Root && T.C->Name() != T.S->Name) T.C->SetName(T.S->Name);
  for (const TTodo& T : Todo)
    if (T.C == Root && T.C->Name() != T.S->Name) T.C->SetName(T.S->Name);
  // All parents are set before any property values, and all values before any sibling positions.
  for (const TTodo& T : Todo) ApplyParent(T.C, *T.S, Root);
  for (const TTodo& T : Todo) ApplyProps(T.C, *T.S, Root);
  std::vector<TTodo> Ordered;
  for (const TTodo& T : Todo)
    if (T.S->HasOrder) Ordered.push_back(T);
  // A stable ascending sort sets lower positions first, so a later move does not shift one already
  // placed. Siblings recorded at 0 and 2 are placed at 0, then 2. Equal positions keep their entry
  // order.
  std::stable_sort(Ordered.begin(), Ordered.end(), [](const TTodo& A, const TTodo& B) {
    return A.S->ChildOrder < B.S->ChildOrder;
  });
  for (const TTodo& T : Ordered) SetChildOrder(T.C, T.S->ChildOrder);
}

void MakeSubtree(const TSubtreeEntry& E, TComponent* Root) {
  TComponent* Parent = Need(E.Parent, Root);
  // The subtree is read under Parent, which may be null when Parent is a nil reference. The
  // recorded sibling position and, for windowed controls, a non-negative tab order are then put
  // back.
  TComponent* C = ReadSubtree(E.Stream, Root, Parent);
  SetChildOrder(C, E.ChildOrder);
  if (auto* W = dynamic_cast<TWinControl*>(C); W && E.TabOrder >= 0) W->SetTabOrder(E.TabOrder);
  // Names that no longer resolve are skipped. Owner indices are set in the stored order, ascending
  // per the header.
  for (const auto& [Name, Index] : E.OwnerIndex)
    if (TComponent* X = Root->FindComponent(Name)) X->SetComponentIndex(Index);
  for (const TRefHold& H : E.Holds) RestoreReference(H, Root);
  // The reader kept the listeners quiet: tell them once.
  C->Changed({});
  if (Parent) Parent->Changed({});
}

void DestroySubtree(const TSubtreeEntry& E, TComponent* Root) {
  Need(E.Name, Root)->Free();
}

// Making the subtree is redo of a creation or undo of a destruction; the other two cases free it.
void ApplyEntry(const TEntry& E, bool Forward, TComponent* Root) {
  if (auto* Seg = std::get_if<TSegment>(&E)) return ApplySegment(*Seg, Forward, Root);
  const auto& T = std::get<TSubtreeEntry>(E);
  if (T.Created == Forward)
    MakeSubtree(T, Root);
  else
    DestroySubtree(T, Root);
}

using TBoundsTodo = std::vector<std::pair<TControl*, const TBoundsState*>>;

// Unlike Need, a fix whose name no longer resolves, or resolves to a non-control, is dropped
// silently.
TBoundsTodo FixesTodo(const std::vector<TBoundsFix>& Fixes, bool Forward, TComponent* Root) {
  TBoundsTodo Todo;
  for (const TBoundsFix& F : Fixes)
    if (auto* C = dynamic_cast<TControl*>(ResolveRef(Forward ? F.NameAfter : F.NameBefore, Root)))
      Todo.push_back({C, Forward ? &F.After : &F.Before});
  return Todo;
}

void ApplyFixes(const TBoundsTodo& Todo) {
  // All bounds first, with the containers holding their layout back: an
  // aligned stack is ordered by where its members stand when it is laid out,
  // so none may be laid out half restored.
  std::vector<TWinControl*> Held;
  // Only the parents of aligned controls are held, each once. A parent already loading is left
  // alone, so this code never releases what another caller is holding.
  for (auto [C, B] : Todo)
    if (TWinControl* P = C->Parent(); P && C->Align() != TAlign::alNone &&
                                      !P->HasState(csLoading) &&
                                      std::find(Held.begin(), Held.end(), P) == Held.end())
      Held.push_back(P);
  for (TWinControl* P : Held) P->SetLoading(true);
  try {
    for (auto [C, B] : Todo) {
      // Base bounds are set first, then the laid-out rectangle, while keeping that base.
      C->SetBounds(B->Base.Left, B->Base.Top, B->Base.Width(), B->Base.Height());
      C->SetBoundsKeepBase(B->Actual.Left, B->Actual.Top, B->Actual.Width(), B->Actual.Height());
    }
  } catch (...) {
    // The containers are released on failure too, so none is left holding its layout.
    for (TWinControl* P : Held) P->SetLoading(false);
    throw;
  }
  for (TWinControl* P : Held) P->SetLoading(false);
  // One layout per held container, after all of them are released.
  for (TWinControl* P : Held) TLayoutEngine::AlignControls(P);
  // The listeners did not hear while the containers held back.
  for (auto [C, B] : Todo) NotifyChangeListeners(C, BoundsChange);
  // Setting one control's bounds can lay out its neighbours again.
  for (int Round = 0; Round < 3; ++Round) {
    // At most three passes, ending early once no control differs from its record. A control still
    // off after the third pass stays where it is.
    bool Moved = false;
    for (auto [C, B] : Todo)
      if (C->BaseBounds() != B->Base) {
        C->SetBounds(B->Base.Left, B->Base.Top, B->Base.Width(), B->Base.Height());
        Moved = true;
      }
    for (auto [C, B] : Todo)
      if (C->BoundsRect() != B->Actual) {
        C->SetBoundsKeepBase(B->Actual.Left, B->Actual.Top, B->Actual.Width(), B->Actual.Height());
        Moved = true;
      }
    if (!Moved) break;
  }
  // Ascending, so each lands where it was with the others around it.
  std::vector<std::pair<TWinControl*, int32_t>> Tabs;
  // Only windowed controls with a recorded tab order (not -1) that differs from their current one
  // are reordered.
  for (auto [C, B] : Todo)
    if (auto* W = dynamic_cast<TWinControl*>(C);
        W && B->TabOrder >= 0 && W->TabOrder() != B->TabOrder)
      Tabs.push_back({W, B->TabOrder});
  std::stable_sort(Tabs.begin(), Tabs.end(),
                   [](const auto& A, const auto& B) { return A.second < B.second; });
  for (auto [W, Order] : Tabs) W->SetTabOrder(Order);
}

}  // namespace

size_t StepBytes(const TStep& S) {
  return StepBytesOf(S);
}

// Snapshots all controls, applies the entries, then restores recorded fixes and puts back any
// other control whose bounds changed during the replay.
void ReplayStep(const TStep& S, bool Forward, TComponent* Root) {
  const size_t N = S.Entries.size();
  size_t Done = 0;
  // Controls the recorded action did not move stand where they stand now;
  // restoring the others may lay them out anew (an aligned stack is ordered
  // by where its members happen to be), so they are put back too.
  struct TPre {
    const TControl* C;
    TRect Base, Actual;
  };
  std::vector<TPre> Pre;
  // One extra slot for Root itself, which EachControl visits first when it is a control.
  Pre.reserve(size_t(Root->ComponentCount()) + 1);
  auto EachControl = [&](auto&& Fn) {
    if (auto* C = dynamic_cast<TControl*>(Root)) Fn(C);
    for (TComponent* X : Root->ComponentList())
      if (X->ClassType()->IsControl) Fn(static_cast<TControl*>(X));
  };
  // Taken before any entry runs, so it holds where every control stood at the start of this call.
  EachControl([&](TControl* C) { Pre.push_back({C, C->BaseBounds(), C->BoundsRect()}); });
  // Without components made or destroyed the list keeps its order.
  const bool SameList = !S.Structural();
  // Once components are made or freed, positions no longer line up, so the snapshot is sorted by
  // address and searched with lower_bound.
  if (!SameList)
    std::sort(Pre.begin(), Pre.end(),
              [](const TPre& A, const TPre& B) { return std::less<const TControl*>()(A.C, B.C); });
  try {
    // Done counts the entries fully applied; the handler uses it to know how far to roll back.
    // Backward, index N-1-Done walks from the last entry.
    for (; Done < N; ++Done) ApplyEntry(S.Entries[Forward ? Done : N - 1 - Done], Forward, Root);
    TBoundsTodo Todo = FixesTodo(S.Fixes, Forward, Root);
    std::unordered_set<const TControl*> Fixed;
    for (auto [C, B] : Todo) Fixed.insert(C);
    // Names of the components this replay creates. Their bounds come from their stream, and a new
    // control may reuse a freed one's address, so a name match keeps it from taking that control's
    // snapshot.
    std::unordered_set<std::string> Made;
    for (const TEntry& E : S.Entries)
      if (auto* T = std::get_if<TSubtreeEntry>(&E); T && T->Created == Forward)
        for (const auto& [Name, Index] : T->OwnerIndex) Made.insert(Name);
    std::vector<TBoundsState> Stay;
    Stay.reserve(Pre.size());
    size_t K = 0;
    EachControl([&](TControl* C) {
      const TPre* P = nullptr;
      if (SameList) {
        // Positional match: a control that is not at its snapshot slot gets no snapshot.
        P = K < Pre.size() && Pre[K].C == C ? &Pre[K] : nullptr;
        ++K;
      } else {
        auto It = std::lower_bound(Pre.begin(), Pre.end(), C, [](const TPre& A, const TControl* X) {
          return std::less<const TControl*>()(A.C, X);
        });
        if (It != Pre.end() && It->C == C) P = &*It;
      }
      if (!P) return;
      // A control that is unchanged needs nothing. One covered by a recorded fix, or newly made,
      // is left to those.
      if (C->BaseBounds() == P->Base && C->BoundsRect() == P->Actual) return;
      if (Fixed.count(C) || Made.count(C->Name())) return;
      Stay.push_back({P->Base, P->Actual});
      Todo.push_back({C, &Stay.back()});
    });
    ApplyFixes(Todo);
  } catch (...) {
    // Back to where this call started; the failed segment may be half done.
    size_t From =
        Done < N && std::holds_alternative<TSegment>(S.Entries[Forward ? Done : N - 1 - Done])
            ? Done + 1
            : Done;
    try {
      for (size_t I = From; I-- > 0;)
        ApplyEntry(S.Entries[Forward ? I : N - 1 - I], !Forward, Root);
      ApplyFixes(FixesTodo(S.Fixes, !Forward, Root));
    } catch (...) {
    }
    throw;
  }
}

}  // namespace designundo
