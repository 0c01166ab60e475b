#include "uDesignUndo.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "lcl/changenotify.h"
#include "uDesignUndoSteps.h"

using namespace lcl;
using namespace designundo;

struct TDesignUndo::TImpl {
  TComponent* Root;
  std::vector<TStep> Steps;
  size_t Index = 0;     // steps applied
  long SavedIndex = 0;  // -1: the saved state is out of reach
  bool Barrier = true;  // no merging into the last step
  size_t Total = 0;

  // { the action being recorded }
  int Depth = 0;
  TStep Rec;
  struct TOpen {
    TComponent* C;
    TRefName Name;
    TCompState Before;
    // The properties heard changing since (empty name: any may have).
    std::vector<std::string> Heard;
    bool HeardAll = false;
  };
  std::vector<TOpen> Open;
  std::unordered_map<const TComponent*, size_t> OpenSet;  // to its place in Open
  std::vector<TComponent*> Reopen;                        // taken again at the next call
  // Every control's bounds and every container's tab list when the action
  // began; names are taken only for what changed.
  struct TSweep {
    TControl* C;
    TRect Base, Actual;
  };
  std::vector<TSweep> Sweep;
  std::vector<std::pair<TWinControl*, std::vector<TWinControl*>>> TabSweep;
  std::unordered_map<const TComponent*, TRefName> FirstName;  // when first named
  std::unordered_set<const TComponent*> Destroyed;

  // Beyond this many components an action records only the properties heard
  // changing, and states left by the last action are taken up again: a drag
  // of thousands of controls does not capture each of them whole twice.
  size_t FullCaptureLimit = 16;
  struct TCached {
    TRefName Name;
    TCompState State;
  };
  // Full states of components as the last action left them; a change heard
  // drops one, undo and redo drop all.
  std::unordered_map<const TComponent*, TCached> Cache;

  struct TListener final : IChangeListener {
    TImpl* Owner = nullptr;
    void ComponentChanged(TComponent* C, std::string_view Prop) override { Owner->Heard(C, Prop); }
  } Listener;

  void Heard(TComponent* C, std::string_view Prop) {
    if (!Cache.empty()) Cache.erase(C);
    if (!Depth || Open.empty()) return;
    auto It = OpenSet.find(C);
    if (It == OpenSet.end()) {
      // A sub-component (an edit's label) changes as part of its owner.
      if (C->Owner() && C->Owner() != Root) {
        It = OpenSet.find(C->Owner());
        if (It != OpenSet.end()) Open[It->second].HeardAll = true;
      }
      return;
    }
    TOpen& O = Open[It->second];
    if (Prop.empty())
      O.HeardAll = true;
    else if (std::find(O.Heard.begin(), O.Heard.end(), Prop) == O.Heard.end())
      O.Heard.emplace_back(Prop);
  }

  std::vector<TRefName> Names(const std::vector<TPersistent*>& Sel) const {
    std::vector<TRefName> Out;
    for (TPersistent* P : Sel)
      if (auto* C = dynamic_cast<TComponent*>(P)) {
        TRefName N = RefNameOf(C, Root);
        if (N.Kind != TRefName::rkNil) Out.push_back(std::move(N));
      }
    return Out;
  }
  std::vector<TPersistent*> Lookup(const std::vector<TRefName>& Sel) const {
    std::vector<TPersistent*> Out;
    for (const TRefName& N : Sel)
      if (TComponent* C = ResolveRef(N, Root)) Out.push_back(C);
    return Out;
  }

  void OpenEntry(TComponent* C) {
    if (OpenSet.count(C)) return;
    TCompState Before;
    // Small actions capture whole; only a large one trusts what the last
    // action left (looked up by name first: the pointer may be stale).
    auto It = Cache.find(C);
    if (It != Cache.end() && Open.size() >= FullCaptureLimit &&
        ResolveRef(It->second.Name, Root) == C) {
      Before = std::move(It->second.State);
      // Siblings' moves shift the place and tab order without telling.
      TCompState Core = CaptureCore(C, Root);
      Before.Parent = std::move(Core.Parent);
      Before.ChildOrder = Core.ChildOrder;
      const size_t I = PartsOf(C, Before).TabOrder;
      if (I < Before.Props.Props.size() && SameText(Before.Props.Props[I].Prop->Name, "TabOrder"))
        CaptureProp(C, Before.Props.Props[I].Prop, Root, Before.Props.Props[I]);
    } else {
      Before = CaptureComponent(C, Root);
    }
    if (It != Cache.end()) Cache.erase(It);
    OpenSet.emplace(C, Open.size());
    TRefName Name = RefNameOf(C, Root);
    FirstName.try_emplace(C, Name);
    Open.push_back({C, std::move(Name), std::move(Before), {}, false});
  }
  void TakeReopen() {
    std::vector<TComponent*> L;
    L.swap(Reopen);
    for (TComponent* C : L) OpenEntry(C);
  }

  // Per class, where in a captured state the properties a move touches sit
  // (bounds, tab order).
  struct TParts {
    std::vector<std::pair<size_t, const TPropInfo*>> Props;
    size_t TabOrder = size_t(-1);
  };
  std::unordered_map<const TClassInfo*, TParts> PartsByClass;
  const TParts& PartsOf(const TComponent* C, const TCompState& S) {
    auto [It, New] = PartsByClass.try_emplace(C->ClassType());
    if (!New) return It->second;
    TParts& P = It->second;
    for (size_t I = 0; I < S.Props.Props.size(); ++I) {
      const TPropInfo* Prop = S.Props.Props[I].Prop;
      bool Take = false;
      for (std::string_view B :
           {"Left", "Top", "Width", "Height", "ClientWidth", "ClientHeight", "TabOrder"})
        Take = Take || SameText(Prop->Name, B);
      if (Take) P.Props.push_back({I, Prop});
      if (SameText(Prop->Name, "TabOrder")) P.TabOrder = I;
    }
    return P;
  }

  // Only what a move or resize touches, when that is all that was heard
  // (other setters change more than they say: a font change clears
  // ParentFont, an action copies its caption); false otherwise.
  bool ClosePartly(TOpen& O, TSegment& Seg) {
    // Nothing heard may still be a change: events are set without a word.
    if (O.Heard.empty()) return false;
    for (const std::string& N : O.Heard)
      if (N != BoundsChange && N != DesignInfoChange) return false;
    const TParts& Parts = PartsOf(O.C, O.Before);
    std::vector<TPropState>& Full = O.Before.Props.Props;
    TCompState Before, After = CaptureCore(O.C, Root);
    Before.Name = O.Before.Name;
    Before.Parent = O.Before.Parent;
    Before.ChildOrder = O.Before.ChildOrder;
    Before.DesignInfo = O.Before.DesignInfo;
    Before.Props.Props.reserve(Parts.Props.size());
    After.Props.Props.resize(Parts.Props.size());
    for (size_t K = 0; K < Parts.Props.size(); ++K) {
      const auto [I, Prop] = Parts.Props[K];
      // A state of another layout (it cannot be, but a wrong guess is costly).
      if (I >= Full.size() || Full[I].Prop != Prop) return false;
      if (!CaptureProp(O.C, Prop, Root, After.Props.Props[K])) return false;
    }
    for (size_t K = 0; K < Parts.Props.size(); ++K) {
      const size_t I = Parts.Props[K].first;
      Before.Props.Props.push_back(std::move(Full[I]));
      Full[I] = After.Props.Props[K];
    }
    // O.Before now holds the state as it is.
    O.Before.Name = After.Name;
    O.Before.Parent = After.Parent;
    O.Before.ChildOrder = After.ChildOrder;
    O.Before.DesignInfo = After.DesignInfo;
    TRefName NameAfter = RefNameOf(O.C, Root);
    Cache[O.C] = {NameAfter, std::move(O.Before)};
    if (DiffStates(Before, After, O.C->ClassType(), Root))
      Seg.Entries.push_back(
          {std::move(O.Name), std::move(NameAfter), std::move(Before), std::move(After)});
    return true;
  }

  // Closes what is open as a segment; Keep answers which components are to
  // be opened again (and whether now or at the next call).
  template <class F>
  void CloseOpen(F&& Keep, bool Lazy) {
    TSegment Seg;
    std::vector<TComponent*> Again;
    const bool Large = Open.size() > FullCaptureLimit;
    for (TOpen& O : Open) {
      if (Keep(O.C)) Again.push_back(O.C);
      if (Large && !O.HeardAll && ClosePartly(O, Seg)) continue;
      TCompState After = CaptureComponent(O.C, Root);
      TRefName NameAfter = RefNameOf(O.C, Root);
      Cache[O.C] = {NameAfter, After};
      if (DiffStates(O.Before, After, O.C->ClassType(), Root))
        Seg.Entries.push_back(
            {std::move(O.Name), std::move(NameAfter), std::move(O.Before), std::move(After)});
    }
    Open.clear();
    OpenSet.clear();
    if (!Seg.Entries.empty()) Rec.Entries.push_back(std::move(Seg));
    if (Lazy)
      Reopen = std::move(Again);
    else
      for (TComponent* C : Again) OpenEntry(C);
  }

  void TakeSweep() {
    Sweep.clear();
    TabSweep.clear();
    auto Add = [&](TComponent* X) {
      auto* C = dynamic_cast<TControl*>(X);
      if (!C) return;
      Sweep.push_back({C, C->BaseBounds(), C->BoundsRect()});
      if (C->InheritsFrom(TWinControl::StaticClass())) {
        auto* W = static_cast<TWinControl*>(C);
        if (!W->TabList().empty()) TabSweep.push_back({W, W->TabList()});
      }
    };
    Add(Root);
    for (TComponent* X : Root->ComponentList()) Add(X);
  }

  // Controls moved or re-ordered in the tab order by anything in the action.
  std::vector<TBoundsFix> SweepFixes() {
    std::vector<TBoundsFix> Fixes;
    std::unordered_map<const TControl*, size_t> At;
    auto NameBefore = [&](const TControl* C) {
      auto It = FirstName.find(C);
      return It != FirstName.end() ? It->second : RefNameOf(C, Root);
    };
    for (const TSweep& W : Sweep) {
      if (Destroyed.count(W.C)) continue;
      const TRect Base = W.C->BaseBounds(), Actual = W.C->BoundsRect();
      if (Base == W.Base && Actual == W.Actual) continue;
      // A control named in the action whose layout left its bounds as set
      // gets them back from its own entry.
      if (false && W.Base == W.Actual && Base == Actual && FirstName.count(W.C)) continue;
      At[W.C] = Fixes.size();
      Fixes.push_back({NameBefore(W.C), RefNameOf(W.C, Root), {W.Base, W.Actual}, {Base, Actual}});
    }
    for (const auto& [P, List] : TabSweep) {
      if (Destroyed.count(P) || P->TabList() == List) continue;
      for (size_t I = 0; I < List.size(); ++I) {
        TWinControl* X = List[I];
        if (Destroyed.count(X) || X->Parent() != P) continue;
        auto It = At.find(X);
        if (It == At.end()) {
          const TBoundsState Now = {X->BaseBounds(), X->BoundsRect()};
          It = At.emplace(X, Fixes.size()).first;
          Fixes.push_back({NameBefore(X), RefNameOf(X, Root), Now, Now});
        }
        Fixes[It->second].Before.TabOrder = int32_t(I);
        Fixes[It->second].After.TabOrder = X->TabOrder();
      }
    }
    return Fixes;
  }

  void Push(TStep&& S) {
    if (Index < Steps.size()) {
      for (size_t I = Index; I < Steps.size(); ++I) Total -= Steps[I].Bytes;
      Steps.erase(Steps.begin() + long(Index), Steps.end());
      if (SavedIndex > long(Index)) SavedIndex = -1;
    }
    S.Bytes = StepBytes(S);
    Total += S.Bytes;
    Steps.push_back(std::move(S));
    ++Index;
  }

  bool TryMerge(TStep& S) {
    if (S.MergeKey.empty() || Barrier || Index == 0 || Index != Steps.size()) return false;
    TStep& P = Steps.back();
    if (P.MergeKey != S.MergeKey || P.Structural() || S.Structural()) return false;
    if (P.Entries.size() > 1 || S.Entries.size() > 1) return false;
    static const TSegment None;
    const TSegment& PS = P.Entries.empty() ? None : std::get<TSegment>(P.Entries[0]);
    TSegment* SS = S.Entries.empty() ? nullptr : &std::get<TSegment>(S.Entries[0]);
    const size_t SN = SS ? SS->Entries.size() : 0;
    if (PS.Entries.size() != SN) return false;
    // The same components, in whatever order the designer named them.
    struct THash {
      size_t operator()(const TRefName* N) const {
        return std::hash<std::string>()(N->Path) ^ size_t(N->Kind);
      }
    };
    struct TEq {
      bool operator()(const TRefName* A, const TRefName* B) const { return *A == *B; }
    };
    auto Key = [](const TRefName& N) { return &N; };
    std::unordered_map<const TRefName*, size_t, THash, TEq> ByName;
    ByName.reserve(SN);
    for (size_t I = 0; I < SN; ++I) ByName.emplace(Key(PS.Entries[I].NameAfter), I);
    std::vector<size_t> Match(SN);
    for (size_t I = 0; I < SN; ++I) {
      auto It = ByName.find(Key(SS->Entries[I].NameBefore));
      if (It == ByName.end()) return false;
      Match[I] = It->second;
    }

    Total -= P.Bytes;
    if (SS) {
      auto& PE = std::get<TSegment>(P.Entries[0]).Entries;
      for (size_t I = 0; I < SN; ++I) {
        TPropEntry& Old = PE[Match[I]];
        TPropEntry& New = SS->Entries[I];
        UnionStates(Old.Before, New.Before);
        UnionStates(New.After, Old.After);
        Old.After = std::move(New.After);
        Old.NameAfter = std::move(New.NameAfter);
      }
      std::erase_if(PE,
                    [&](TPropEntry& E) { return !DiffStates(E.Before, E.After, nullptr, Root); });
      if (PE.empty()) P.Entries.clear();
    }
    // Looked up first, changed after: the keys point into the fixes.
    std::unordered_map<const TRefName*, size_t, THash, TEq> FixByName;
    for (size_t I = 0; I < P.Fixes.size(); ++I) FixByName.emplace(Key(P.Fixes[I].NameAfter), I);
    std::vector<size_t> FixAt(S.Fixes.size(), size_t(-1));
    for (size_t I = 0; I < S.Fixes.size(); ++I)
      if (auto It = FixByName.find(Key(S.Fixes[I].NameBefore)); It != FixByName.end())
        FixAt[I] = It->second;
    FixByName.clear();
    for (size_t I = 0; I < S.Fixes.size(); ++I) {
      if (FixAt[I] == size_t(-1)) {
        P.Fixes.push_back(std::move(S.Fixes[I]));
      } else {
        P.Fixes[FixAt[I]].After = S.Fixes[I].After;
        P.Fixes[FixAt[I]].NameAfter = std::move(S.Fixes[I].NameAfter);
      }
    }
    std::erase_if(P.Fixes, [](const TBoundsFix& F) {
      return F.Before == F.After && F.NameBefore == F.NameAfter;
    });
    P.SelAfter = std::move(S.SelAfter);
    if (P.Entries.empty() && P.Fixes.empty()) {
      // Nudged there and back: nothing is left to undo.
      Steps.pop_back();
      --Index;
      return true;
    }
    P.Bytes = StepBytes(P);
    Total += P.Bytes;
    return true;
  }

  void Trim(size_t Cap) {
    size_t Drop = 0;
    while (Total > Cap && Steps.size() - Drop > 1 && Drop < Index) Total -= Steps[Drop++].Bytes;
    if (!Drop) return;
    Steps.erase(Steps.begin(), Steps.begin() + long(Drop));
    Index -= Drop;
    SavedIndex = SavedIndex < long(Drop) ? -1 : SavedIndex - long(Drop);
  }

  void ResetAction() {
    Depth = 0;
    Rec = {};
    Open.clear();
    OpenSet.clear();
    Reopen.clear();
    Sweep.clear();
    TabSweep.clear();
    FirstName.clear();
    Destroyed.clear();
  }

  std::vector<TPersistent*> Apply(bool Forward) {
    Cache.clear();
    const TStep& S = Steps[Forward ? Index : Index - 1];
    ReplayStep(S, Forward, Root);
    Cache.clear();
    Barrier = true;
    if (Forward) {
      ++Index;
      return Lookup(S.SelAfter);
    }
    --Index;
    return Lookup(S.SelBefore);
  }
};

TDesignUndo::TDesignUndo(TComponent* Root, size_t MemoryCap)
    : FImpl(std::make_unique<TImpl>()), FMemoryCap(MemoryCap) {
  FImpl->Root = Root;
  FImpl->Listener.Owner = FImpl.get();
  AddChangeListener(&FImpl->Listener, Root, FImpl.get());
}

TDesignUndo::~TDesignUndo() {
  RemoveChangeListeners(FImpl.get());
}

void TDesignUndo::BeginAction(std::string Caption, const std::vector<TPersistent*>& SelectionBefore,
                              std::string MergeKey) {
  TImpl& I = *FImpl;
  if (I.Depth++ > 0) return;
  I.Rec = {};
  I.Rec.Caption = std::move(Caption);
  I.Rec.MergeKey = std::move(MergeKey);
  I.Rec.SelBefore = I.Names(SelectionBefore);
  I.TakeSweep();
}

void TDesignUndo::WillChange(TComponent* C) {
  TImpl& I = *FImpl;
  if (!I.Depth || !C) return;
  I.TakeReopen();
  I.OpenEntry(C);
}

void TDesignUndo::WillReorder(TControl* C) {
  // The place among siblings is part of what WillChange records.
  WillChange(C);
}

void TDesignUndo::Created(TComponent* C) {
  TImpl& I = *FImpl;
  if (!I.Depth || !C) return;
  I.TakeReopen();
  // References and places of others change here without a word.
  I.Cache.clear();
  // What others did before this component existed is one segment; what they
  // do after (take it as their popup menu) another.
  I.CloseOpen([](TComponent*) { return true; }, false);
  TSubtreeEntry E;
  E.Created = true;
  E.Name = RefNameOf(C, I.Root);
  E.Parent = RefNameOf(C->GetParentComponent(), I.Root);
  E.ChildOrder = ChildOrderOf(C);
  if (auto* W = dynamic_cast<TWinControl*>(C); W && W->Parent()) E.TabOrder = W->TabOrder();
  E.Stream = WriteSubtree(C, I.Root);
  for (TComponent* X : SubtreeOf(C, I.Root))
    if (X->Owner() == I.Root) E.OwnerIndex.push_back({X->Name(), X->ComponentIndex()});
  std::sort(E.OwnerIndex.begin(), E.OwnerIndex.end(),
            [](const auto& A, const auto& B) { return A.second < B.second; });
  I.Rec.Entries.emplace_back(std::in_place_type<TSubtreeEntry>, std::move(E));
}

void TDesignUndo::WillDestroy(TComponent* C) {
  TImpl& I = *FImpl;
  // Inside a subtree already recorded as going: it goes with it.
  if (!I.Depth || !C || I.Destroyed.count(C)) return;
  I.TakeReopen();
  const std::vector<TComponent*> Sub = SubtreeOf(C, I.Root);
  std::vector<const TComponent*> Sorted(Sub.begin(), Sub.end());
  std::sort(Sorted.begin(), Sorted.end());
  auto Inside = [&](const TComponent* X) {
    for (; X; X = X->Owner())
      if (std::binary_search(Sorted.begin(), Sorted.end(), X)) return true;
    return false;
  };
  // Components that stay are opened again once this one is gone, so that
  // what they hold afterwards does not name it.
  I.CloseOpen([&](TComponent* X) { return !Inside(X); }, true);
  // Holders of references to it lose them here without a word.
  I.Cache.clear();
  std::erase_if(I.Reopen, [&](TComponent* X) {
    for (const TComponent* P = X; P; P = P->GetParentComponent())
      if (P == C) return true;
    return false;
  });

  TSubtreeEntry E;
  E.Name = RefNameOf(C, I.Root);
  E.Parent = RefNameOf(C->GetParentComponent(), I.Root);
  E.ChildOrder = ChildOrderOf(C);
  if (auto* W = dynamic_cast<TWinControl*>(C); W && W->Parent()) E.TabOrder = W->TabOrder();
  E.Stream = WriteSubtree(C, I.Root);
  for (TComponent* X : Sub)
    if (X->Owner() == I.Root) E.OwnerIndex.push_back({X->Name(), X->ComponentIndex()});
  std::sort(E.OwnerIndex.begin(), E.OwnerIndex.end(),
            [](const auto& A, const auto& B) { return A.second < B.second; });
  E.Holds = FindReferencesTo(Sorted, I.Root);
  for (TComponent* X : Sub) {
    I.Destroyed.insert(X);
    for (TComponent* Owned : X->ComponentList()) I.Destroyed.insert(Owned);
  }
  I.Rec.Entries.emplace_back(std::in_place_type<TSubtreeEntry>, std::move(E));
}

void TDesignUndo::EndAction(const std::vector<TPersistent*>& SelectionAfter) {
  TImpl& I = *FImpl;
  if (!I.Depth || --I.Depth > 0) return;
  I.TakeReopen();
  I.CloseOpen([](TComponent*) { return false; }, false);
  I.Rec.Fixes = I.SweepFixes();
  I.Rec.SelAfter = I.Names(SelectionAfter);
  TStep S = std::move(I.Rec);
  I.ResetAction();
  if (S.Entries.empty() && S.Fixes.empty()) {
    // A click that changed nothing ends a run of merged steps all the same.
    if (I.Steps.empty() || S.MergeKey != I.Steps.back().MergeKey) I.Barrier = true;
    return;
  }
  if (!I.TryMerge(S)) I.Push(std::move(S));
  I.Barrier = false;
  I.Trim(FMemoryCap);
}

void TDesignUndo::CancelAction() {
  FImpl->ResetAction();
}

void TDesignUndo::RevertAction() {
  TImpl& I = *FImpl;
  if (!I.Depth) return;
  I.TakeReopen();
  I.CloseOpen([](TComponent*) { return false; }, false);
  I.Rec.Fixes = I.SweepFixes();
  TStep S = std::move(I.Rec);
  I.ResetAction();
  I.Barrier = true;
  if (S.Entries.empty() && S.Fixes.empty()) return;
  // Recorded as any step, undone at once, then forgotten: the redo it leaves
  // would replay the refused change.
  I.Push(std::move(S));
  I.Apply(false);
  I.Total -= I.Steps.back().Bytes;
  I.Steps.pop_back();
}

bool TDesignUndo::InAction() const {
  return FImpl->Depth > 0;
}

bool TDesignUndo::CanUndo() const {
  return !InAction() && FImpl->Index > 0;
}

bool TDesignUndo::CanRedo() const {
  return !InAction() && FImpl->Index < FImpl->Steps.size();
}

std::string TDesignUndo::UndoCaption() const {
  return FImpl->Index > 0 ? FImpl->Steps[FImpl->Index - 1].Caption : std::string();
}

std::string TDesignUndo::RedoCaption() const {
  return FImpl->Index < FImpl->Steps.size() ? FImpl->Steps[FImpl->Index].Caption : std::string();
}

std::vector<TPersistent*> TDesignUndo::Undo() {
  if (!CanUndo()) return {};
  return FImpl->Apply(false);
}

std::vector<TPersistent*> TDesignUndo::Redo() {
  if (!CanRedo()) return {};
  return FImpl->Apply(true);
}

void TDesignUndo::MarkSaved() {
  FImpl->SavedIndex = long(FImpl->Index);
  FImpl->Barrier = true;
}

bool TDesignUndo::AtSavePoint() const {
  return FImpl->SavedIndex == long(FImpl->Index);
}

void TDesignUndo::Clear() {
  TImpl& I = *FImpl;
  I.Cache.clear();
  const bool Saved = I.SavedIndex == long(I.Index);
  I.ResetAction();
  I.Steps.clear();
  I.Index = 0;
  I.Total = 0;
  I.SavedIndex = Saved ? 0 : -1;
  I.Barrier = true;
}

size_t TDesignUndo::MemoryUsed() const {
  return FImpl->Total;
}

void TDesignUndo::SetFullCaptureLimit(size_t Components) {
  FImpl->FullCaptureLimit = Components;
}

size_t TDesignUndo::StepCount() const {
  return FImpl->Steps.size();
}
