/*
 * Records design components as trees of published property values addressed by name, compares two
 * such records down to what changed, merges them, and sets them back. It also finds and restores
 * references between components and streams whole component subtrees. A record is taken with
 * CaptureComponent before and after an action. DiffStates then prunes both records to the
 * differing properties, using a cached fresh instance of the class for sub-objects one side never
 * made, and ApplyParent and ApplyProps put either side back. Components are named by owner paths
 * from Root and looked up again through ResolveRef, so a record outlives the objects it was taken
 * from.
 */
#include "uDesignUndoState.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "lcl/actnlist.h"
#include "lcl/collection.h"
#include "lcl/comctrls.h"
#include "lcl/menus.h"
#include "lcl/picture.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/writer.h"
#include "lcl/stringlist.h"

using namespace lcl;

namespace designundo {

namespace {

// Sub-objects nest a few levels at most (a font in a title in a column).
constexpr int MaxDepth = 8;

// True when the property's declared type is a component class; such a property is stored as a
// reference unless its value is a sub-component of the holder.
bool IsComponentProp(const TPropInfo& P) {
  const TClassInfo* C = P.PropType->ClassType;
  return C && C->IsComponent;
}

// A component marked csSubComponent and owned by Holder belongs to it and is captured as a
// sub-object; a null V gives false through the dynamic_cast.
bool IsSubComponentOf(const TPersistent* V, const TPersistent* Holder) {
  auto* C = dynamic_cast<const TComponent*>(V);
  return C && (C->ComponentStyle() & csSubComponent) && C->Owner() == Holder;
}

// Objects whose content is more than published properties: kept whole.
bool KeptWhole(const TPersistent* V) {
  return dynamic_cast<const TStrings*>(V) || dynamic_cast<const TCollection*>(V) ||
         dynamic_cast<const TStreamedItems*>(V) || V->InheritsFrom("TPicture") ||
         V->InheritsFrom("TGraphic");
}

// Writes Obj's properties, or a collection's items, with a writer rooted at Root so references
// come out as names; the resulting bytes are what clones are compared by.
std::string BytesOf(TPersistent* Obj, TComponent* Root) {
  TMemoryStream S;
  {
    // The writer lives in its own block so it is gone before the stream is read.
    TWriter W(S);
    W.SetRoot(Root);
    if (auto* Coll = dynamic_cast<TCollection*>(Obj))
      W.WriteCollection(Coll);
    else
      W.WriteProperties(Obj);
    W.FlushBuffer();
  }
  return std::string(S.View());
}

// The Name exclusion holds only at depth 0, so a sub-object's own Name property is still captured.
bool Considered(const TPropInfo& P, int Depth) {
  if (!P.Readable || !P.Accessor) return false;
  if (Depth == 0 && SameText(P.Name, "Name")) return false;  // renames are the caller's
  return P.Family() != TValueFamily::vfNone;
}

// A stored reference keeps its path in Value only for rkPath; the other kinds need no path.
TRefName RefOf(const TPropState& S) {
  return {S.RefKind, S.RefKind == TRefName::rkPath ? S.Value.AsString() : std::string()};
}

void CaptureObj(TPersistent* Obj, TComponent* Root, TObjState& Out, int Depth);

// A made sub-object, whole or property by property; false when it cannot be kept.
bool CaptureMade(TPersistent* V, TComponent* Root, TPropState& S, int Depth) {
  // The detached copy is made by the class's own CreatePersistent and filled by Assign; it fails
  // only when the class yields no instance.
  if (KeptWhole(V)) {
    auto Clone = std::make_shared<TClone>();
    Clone->Copy.reset(V->ClassType()->CreatePersistent());
    if (!Clone->Copy) return false;
    Clone->Copy->Assign(V);
    Clone->Bytes = BytesOf(V, Root);
    S.Kind = TPropState::pkClone;
    S.Clone = std::move(Clone);
  } else {
    auto Sub = std::make_shared<TObjState>();
    CaptureObj(V, Root, *Sub, Depth + 1);
    S.Kind = TPropState::pkSub;
    S.Sub = std::move(Sub);
  }
  return true;
}

// Fills S for one property and answers whether it is kept. S is reset first because CaptureProp
// passes in a caller's slot. Example: a label's Font at depth 0 becomes pkSub, and Font.Name at
// depth 1 is kept as pkValue.
bool CaptureOne(TPersistent* Obj, const TPropInfo& P, TComponent* Root, int Depth, TPropState& S) {
  if (!Considered(P, Depth)) return false;
  S = {};
  S.Prop = &P;
  if (P.Family() != TValueFamily::vfObject) {
    // A read-only plain value could not be set back, so it is not kept; a read-only object
    // property is still captured below, since its contents can be set in place.
    if (!P.Writable) return false;
    S.Value = GetPropValue(Obj, &P);
    return true;
  }
  TPersistent* V = PeekObjectProp(Obj, &P);
  if (IsComponentProp(P) && !IsSubComponentOf(V, Obj)) {
    if (!P.Writable) return false;
    S.Kind = TPropState::pkRef;
    TRefName R = RefNameOf(dynamic_cast<TComponent*>(V), Root);
    S.RefKind = R.Kind;
    if (R.Kind == TRefName::rkPath) S.Value = TPropValue::String(std::move(R.Path));
    return true;
  }
  if (Depth >= MaxDepth) return false;
  // Never made: the class's fresh values, looked up only if it changes.
  if (!V) {
    S.Kind = TPropState::pkFresh;
    return true;
  }
  return CaptureMade(V, Root, S, Depth);
}

// Props ends up holding only the kept properties, in the order GetPropList gives; DiffObj and
// UnionObj depend on that order. Each slot is appended and then popped again when CaptureOne keeps
// nothing.
void CaptureObj(TPersistent* Obj, TComponent* Root, TObjState& Out, int Depth) {
  const std::span<TPropInfo> List = GetPropList(Obj);
  Out.Props.reserve(List.size());
  for (const TPropInfo& P : List) {
    TPropState& S = Out.Props.emplace_back();
    if (!CaptureOne(Obj, P, Root, Depth, S)) Out.Props.pop_back();
  }
}

bool DiffObj(TObjState& A, TObjState& B, TPersistent* Fresh, TComponent* Root, int Depth);

// Sub trees may be shared between copies of a state, so one held elsewhere is copied before
// DiffObj prunes it.
void Unshare(std::shared_ptr<TObjState>& Sub) {
  if (Sub.use_count() > 1) Sub = std::make_shared<TObjState>(*Sub);
}

// Equal after keeping only what differs inside sub-objects.
bool DiffProp(TPropState& A, TPropState& B, TPersistent* Fresh, TComponent* Root, int Depth) {
  const bool FA = A.Kind == TPropState::pkFresh, FB = B.Kind == TPropState::pkFresh;
  if (FA && FB) return false;
  if (FA != FB) {
    // One side made it: the other's values are those of a fresh one.
    TPersistent* V = Fresh ? GetObjectProp(Fresh, A.Prop) : nullptr;
    if (!V || !CaptureMade(V, Root, FA ? A : B, Depth)) return true;
  }
  // Different kinds, such as a sub-component on one side and a reference on the other, count as a
  // change.
  if (A.Kind != B.Kind) return true;
  switch (A.Kind) {
    case TPropState::pkValue: return !(A.Value == B.Value);
    case TPropState::pkRef: return A.RefKind != B.RefKind || !(A.Value == B.Value);
    case TPropState::pkClone: return A.Clone->Bytes != B.Clone->Bytes;
    // Both sub-trees are pruned to their differing leaves, with the fresh instance's matching
    // sub-object passed down for deeper fresh entries.
    case TPropState::pkSub: {
      Unshare(A.Sub);
      Unshare(B.Sub);
      TPersistent* FreshSub = Fresh ? GetObjectProp(Fresh, A.Prop) : nullptr;
      return DiffObj(*A.Sub, *B.Sub, FreshSub, Root, Depth + 1);
    }
    case TPropState::pkFresh: return false;
  }
  return true;
}

// Both lists are in class order, so J only moves forward. A property missing on one side is
// dropped, and the walk ends when B runs out. Example: A {Caption="x", Left=1} and B {Caption="x",
// Left=5} both end holding only Left.
bool DiffObj(TObjState& A, TObjState& B, TPersistent* Fresh, TComponent* Root, int Depth) {
  std::vector<TPropState> KA, KB;
  size_t J = 0;
  for (TPropState& PA : A.Props) {
    while (J < B.Props.size() && B.Props[J].Prop != PA.Prop) ++J;
    if (J == B.Props.size()) break;
    TPropState& PB = B.Props[J++];
    if (DiffProp(PA, PB, Fresh, Root, Depth)) {
      KA.push_back(std::move(PA));
      KB.push_back(std::move(PB));
    }
  }
  A.Props = std::move(KA);
  B.Props = std::move(KB);
  return !A.Props.empty();
}

// Merges two lists ordered by TPropInfo address. Entries found only in P are moved, and those
// found only in S are copied. On a match P wins, except that two sub-objects are merged into a new
// TObjState so that neither original tree changes.
void UnionObj(TObjState& P, const TObjState& S) {
  std::vector<TPropState> Out;
  size_t I = 0, J = 0;
  std::less<const TPropInfo*> Before;
  while (I < P.Props.size() || J < S.Props.size()) {
    if (J == S.Props.size() || (I < P.Props.size() && Before(P.Props[I].Prop, S.Props[J].Prop))) {
      Out.push_back(std::move(P.Props[I++]));
    } else if (I == P.Props.size() || Before(S.Props[J].Prop, P.Props[I].Prop)) {
      Out.push_back(S.Props[J++]);
    } else {
      TPropState& X = P.Props[I++];
      const TPropState& Y = S.Props[J++];
      if (X.Kind == TPropState::pkSub && Y.Kind == TPropState::pkSub) {
        auto Merged = std::make_shared<TObjState>(*X.Sub);
        UnionObj(*Merged, *Y.Sub);
        X.Sub = Merged;
      }
      Out.push_back(std::move(X));
    }
  }
  P.Props = std::move(Out);
}

// Checks that Obj currently holds every value in S. Fresh entries are ignored, a missing
// sub-object fails, and clones are compared by streaming the live object again.
bool SameObj(TPersistent* Obj, const TObjState& S, TComponent* Root) {
  for (const TPropState& P : S.Props) {
    switch (P.Kind) {
      case TPropState::pkValue:
        if (!(GetPropValue(Obj, P.Prop) == P.Value)) return false;
        break;
      case TPropState::pkRef:
        if (PeekObjectProp(Obj, P.Prop) != ResolveRef(RefOf(P), Root)) return false;
        break;
      case TPropState::pkSub: {
        TPersistent* V = GetObjectProp(Obj, P.Prop);
        if (!V || !SameObj(V, *P.Sub, Root)) return false;
        break;
      }
      case TPropState::pkClone: {
        TPersistent* V = GetObjectProp(Obj, P.Prop);
        if (!V || BytesOf(V, Root) != P.Clone->Bytes) return false;
        break;
      }
      case TPropState::pkFresh: break;
    }
  }
  return true;
}

// A setter runs only when the current value differs. A clone is handed to the property's setter
// when one exists; otherwise it is assigned into the live object and the owner is told. In both
// cases the clone keeps ownership of Copy.
void ApplyObj(TPersistent* Obj, const TObjState& S, TComponent* Root) {
  for (const TPropState& P : S.Props) {
    switch (P.Kind) {
      case TPropState::pkValue:
        if (!(GetPropValue(Obj, P.Prop) == P.Value)) SetPropValue(Obj, P.Prop, P.Value);
        break;
      case TPropState::pkRef: {
        TComponent* Target = ResolveRef(RefOf(P), Root);
        if (PeekObjectProp(Obj, P.Prop) != Target) SetObjectProp(Obj, P.Prop, Target);
        break;
      }
      case TPropState::pkSub:
        if (TPersistent* V = GetObjectProp(Obj, P.Prop)) ApplyObj(V, *P.Sub, Root);
        break;
      case TPropState::pkClone: {
        TPersistent* V = GetObjectProp(Obj, P.Prop);
        if (!V || BytesOf(V, Root) == P.Clone->Bytes) break;
        if (P.Prop->Writable && P.Prop->Accessor->SetObj) {
          SetObjectProp(Obj, P.Prop, P.Clone->Copy.get());
        } else {
          V->Assign(P.Clone->Copy.get());
          NotifyOwnerOfChange(V);
        }
        break;
      }
      case TPropState::pkFresh: break;
    }
  }
}

// A fresh instance per class: the values of sub-objects a component never made.
TComponent* FreshInstance(const TClassInfo* Class) {
  struct TCache {
    std::vector<std::pair<const TClassInfo*, TComponent*>> Items;
    ~TCache() {
      for (auto& [C, X] : Items) X->Free();
    }
  };
  static TCache Cache;
  for (auto& [C, X] : Cache.Items)
    if (C == Class) return X;
  TComponent* X = nullptr;
  try {
    X = Class->CreateComponent(nullptr);
  } catch (const Exception&) {
  }
  Cache.Items.push_back({Class, X});
  return X;
}

// { references }

void FindRefs(TPersistent* Obj, const std::vector<const TComponent*>& Targets,
              const TRefName& Holder, std::vector<TRefHold::TStep>& Steps,
              std::vector<TRefHold>& Out, TComponent* Root, int Depth) {
  // Steps is a shared stack holding the path from the holder, and each reference found stores a
  // copy of it. Targets must be sorted for binary_search. Example: a column inside Grid1's Columns
  // collection yields Steps [{Columns,-1},{null,2},{Prop,-1}].
  for (const TPropInfo& P : GetPropList(Obj)) {
    if (!P.Readable || !P.Accessor || P.Family() != TValueFamily::vfObject) continue;
    TPersistent* V = PeekObjectProp(Obj, &P);
    if (!V) continue;
    // Pushed before the branch and popped at its end, so every path leaves Steps as it found it.
    Steps.push_back({&P, -1});
    if (IsComponentProp(P) && !IsSubComponentOf(V, Obj)) {
      auto* C = static_cast<const TComponent*>(dynamic_cast<TComponent*>(V));
      if (C && std::binary_search(Targets.begin(), Targets.end(), C))
        Out.push_back({Holder, Steps, RefNameOf(C, Root)});
    } else if (Depth < MaxDepth) {
      if (auto* Coll = dynamic_cast<TCollection*>(V)) {
        for (int I = 0; I < Coll->Count(); ++I) {
          Steps.push_back({nullptr, I});
          FindRefs(Coll->Items(I), Targets, Holder, Steps, Out, Root, Depth + 1);
          Steps.pop_back();
        }
      } else {
        FindRefs(V, Targets, Holder, Steps, Out, Root, Depth + 1);
      }
    }
    Steps.pop_back();
  }
}

// Event values travel in subtree streams as names made of their tokens.
constexpr std::string_view HandlerPrefix = "UndoHandler_";

// Encodes the code and data pointers in hex after the prefix, for example Code 0x1a2b and Data
// 0x3c give "UndoHandler_1a2b_3c"; 64 bytes hold two 16-digit numbers and the underscore.
std::string HandlerName(const TMethod& M) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%llx_%llx", (unsigned long long)uintptr_t(M.Code),
                (unsigned long long)uintptr_t(M.Data));
  return std::string(HandlerPrefix) + Buf;
}

// False when the prefix is missing or no '_' follows the first number; M is left untouched then.
bool ParseHandlerName(std::string_view Name, TMethod& M) {
  if (Name.substr(0, HandlerPrefix.size()) != HandlerPrefix) return false;
  std::string Rest(Name.substr(HandlerPrefix.size()));
  char* End = nullptr;
  unsigned long long Code = std::strtoull(Rest.c_str(), &End, 16);
  if (*End != '_') return false;
  unsigned long long Data = std::strtoull(End + 1, nullptr, 16);
  M.Code = reinterpret_cast<const void*>(uintptr_t(Code));
  M.Data = reinterpret_cast<const void*>(uintptr_t(Data));
  return true;
}

}  // namespace

// { names }

TRefName RefNameOf(const TComponent* C, const TComponent* Root) {
  // Builds the path from C's owner chain up to Root: C owned by Root gives "Edit1", and C owned by
  // Edit1 gives "Edit1.SubLabel". It answers nil when C is unowned or unnamed, or when the chain
  // ends without reaching Root.
  if (!C) return {};
  if (C == Root) return {TRefName::rkRoot, {}};
  std::string Path = C->Name();
  for (const TComponent* O = C->Owner(); O && O != Root; O = O->Owner()) {
    // Outside the design: nothing undo could find again.
    if (!O->Owner()) return {};
    Path = O->Name() + "." + Path;
  }
  if (!C->Owner() || Path.empty()) return {};
  return {TRefName::rkPath, std::move(Path)};
}

// Looks up each dot-separated name from Root with FindComponent; the first name not found makes C
// null, which ends the loop. Start passes the path's size after the last name, which also ends it.
TComponent* ResolveRef(const TRefName& Ref, TComponent* Root) {
  switch (Ref.Kind) {
    case TRefName::rkNil: return nullptr;
    case TRefName::rkRoot: return Root;
    case TRefName::rkPath: break;
  }
  TComponent* C = Root;
  size_t Start = 0;
  while (C && Start <= Ref.Path.size()) {
    size_t Dot = Ref.Path.find('.', Start);
    if (Dot == std::string::npos) Dot = Ref.Path.size();
    C = C->FindComponent(std::string_view(Ref.Path).substr(Start, Dot - Start));
    Start = Dot + 1;
  }
  return C;
}

// { component states }

size_t TObjState::Bytes() const {
  // An estimate used against the memory cap: strings count by length, sub-trees recursively,
  // clones twice their bytes.
  size_t N = sizeof(*this) + Props.capacity() * sizeof(TPropState);
  for (const TPropState& P : Props) {
    if (P.Value.Family() == TValueFamily::vfString) N += P.Value.AsString().size();
    if (P.Sub) N += P.Sub->Bytes();
    // The copy costs about what it writes.
    if (P.Clone) N += P.Clone->Bytes.size() * 2;
  }
  return N;
}

TCompState CaptureCore(TComponent* C, TComponent* Root) {
  TCompState S;
  S.Name = C->Name();
  S.Parent = RefNameOf(C->GetParentComponent(), Root);
  S.ChildOrder = ChildOrderOf(C);
  S.DesignInfo = C->DesignInfo();
  return S;
}

TCompState CaptureComponent(TComponent* C, TComponent* Root) {
  TCompState S = CaptureCore(C, Root);
  CaptureObj(C, Root, S.Props, 0);
  return S;
}

bool CaptureProp(TComponent* C, const TPropInfo* Prop, TComponent* Root, TPropState& Out) {
  return CaptureOne(C, *Prop, Root, 0, Out);
}

// The Has flags are set alike on both sides. Example: moving a control from Panel1 to Panel2 sets
// HasParent and HasOrder even when its z-position number is the same. A rename makes the diff
// non-empty without a flag, since Name is always kept.
bool DiffStates(TCompState& A, TCompState& B, const TClassInfo* Class, TComponent* Root) {
  A.HasParent = B.HasParent = !(A.Parent == B.Parent);
  // A new parent puts the control last: its place must go back too.
  A.HasOrder = B.HasOrder = A.HasParent || A.ChildOrder != B.ChildOrder;
  A.HasDesignInfo = B.HasDesignInfo = A.DesignInfo != B.DesignInfo;
  const bool Props = DiffObj(A.Props, B.Props, Class ? FreshInstance(Class) : nullptr, Root, 0);
  return Props || A.HasParent || A.HasOrder || A.HasDesignInfo || A.Name != B.Name;
}

// Parent, order and DesignInfo are taken from S only where P holds none; P's Name is kept.
void UnionStates(TCompState& P, const TCompState& S) {
  if (!P.HasParent && S.HasParent) {
    P.Parent = S.Parent;
    P.HasParent = true;
  }
  if (!P.HasOrder && S.HasOrder) {
    P.ChildOrder = S.ChildOrder;
    P.HasOrder = true;
  }
  if (!P.HasDesignInfo && S.HasDesignInfo) {
    P.DesignInfo = S.DesignInfo;
    P.HasDesignInfo = true;
  }
  UnionObj(P.Props, S.Props);
}

bool SameProps(TPersistent* Obj, const TObjState& S, TComponent* Root) {
  return SameObj(Obj, S, Root);
}

// Nothing is set when S holds no parent or the control already has it. Controls go through
// SetParent; other components go through SetParentComponent.
void ApplyParent(TComponent* C, const TCompState& S, TComponent* Root) {
  if (!S.HasParent) return;
  TComponent* P = ResolveRef(S.Parent, Root);
  if (C->GetParentComponent() == P) return;
  if (auto* Ctl = dynamic_cast<TControl*>(C))
    Ctl->SetParent(dynamic_cast<TWinControl*>(P));
  else
    C->SetParentComponent(P);
}

void ApplyProps(TComponent* C, const TCompState& S, TComponent* Root) {
  if (S.HasDesignInfo) C->SetDesignInfo(S.DesignInfo);
  // Setters that copy values along (an action into its client, a parent's
  // font) can undo an earlier one: a second pass settles them.
  for (int Pass = 0; Pass < 3; ++Pass) {
    ApplyObj(C, S.Props, Root);
    if (SameObj(C, S.Props, Root)) break;
  }
}

// -1 for components without an ordered place; SetChildOrder ignores it.
int ChildOrderOf(const TComponent* C) {
  if (auto* Ctl = dynamic_cast<const TControl*>(C)) return Ctl->ZOrderPosition();
  if (auto* Item = dynamic_cast<const TMenuItem*>(C)) return Item->MenuIndex();
  if (auto* Action = dynamic_cast<const TContainedAction*>(C)) return Action->Index();
  return -1;
}

void SetChildOrder(TComponent* C, int Order) {
  if (Order < 0 || ChildOrderOf(C) == Order) return;
  if (TComponent* P = C->GetParentComponent()) P->SetChildOrder(C, Order);
}

// { references }

std::vector<TRefHold> FindReferencesTo(const std::vector<const TComponent*>& Targets,
                                       TComponent* Root) {
  std::vector<TRefHold> Out;
  std::vector<TRefHold::TStep> Steps;
  // Holders that are themselves targets are skipped. Root and every component in its ComponentList
  // are scanned.
  auto Scan = [&](TComponent* H) {
    if (std::binary_search(Targets.begin(), Targets.end(), static_cast<const TComponent*>(H)))
      return;
    FindRefs(H, Targets, RefNameOf(H, Root), Steps, Out, Root, 0);
  };
  Scan(Root);
  for (TComponent* H : Root->ComponentList()) Scan(H);
  return Out;
}

// Follows the steps from the holder and sets the last step's property to the resolved target. A
// step that cannot be followed, such as a missing sub-object or an index beyond the collection,
// ends it without a change.
void RestoreReference(const TRefHold& Hold, TComponent* Root) {
  TPersistent* Obj = ResolveRef(Hold.Holder, Root);
  for (size_t I = 0; Obj && I < Hold.Steps.size(); ++I) {
    const TRefHold::TStep& S = Hold.Steps[I];
    if (I + 1 == Hold.Steps.size()) {
      SetObjectProp(Obj, S.Prop, ResolveRef(Hold.Target, Root));
      return;
    }
    if (S.Prop) {
      Obj = GetObjectProp(Obj, S.Prop);
    } else {
      auto* Coll = dynamic_cast<TCollection*>(Obj);
      Obj = Coll && S.Item < Coll->Count() ? Coll->Items(S.Item) : nullptr;
    }
  }
}

// { subtrees }

std::vector<TComponent*> SubtreeOf(TComponent* C, TComponent* Root) {
  // Each component's children are appended while Out is being walked, so the loop ends once no new
  // children come.
  std::vector<TComponent*> Out{C};
  for (size_t I = 0; I < Out.size(); ++I)
    Out[I]->GetChildren(
        [](void* Data, TComponent* Child) {
          static_cast<std::vector<TComponent*>*>(Data)->push_back(Child);
        },
        &Out, Root);
  return Out;
}

std::string WriteSubtree(TComponent* C, TComponent* Root) {
  // Only components owned directly by Root are written; event handlers go out as tokens so that
  // ReadSubtree can rebuild each TMethod from its name.
  if (C->Owner() != Root)
    throw EInvalidOperation("Only components of the design can be recorded (" + C->Name() + ")");
  TMemoryStream S;
  {
    TWriter W(S);
    W.SetRoot(Root);
    W.OnFindMethodName = [](TWriter&, const TMethod& M, std::string& Name) {
      Name = HandlerName(M);
    };
    W.WriteSignature();
    W.WriteComponent(C);
    W.FlushBuffer();
  }
  return std::string(S.View());
}

TComponent* ReadSubtree(const std::string& Stream, TComponent* Root, TComponent* Parent) {
  TMemoryStream S;
  S.WriteBuffer(Stream.data(), int64_t(Stream.size()));
  S.SetPosition(0);
  std::vector<TComponent*> Made;
  try {
    TReader R(S);
    // A name that is not a token leaves M as it was, and the error is cleared.
    R.OnFindMethod = [](TReader&, const std::string& Name, TMethod& M, bool& Error) {
      Error = false;
      ParseHandlerName(Name, M);
    };
    // Properties the reader cannot find are skipped rather than failing the read.
    R.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
      Skip = true;
    };
    // Anything that would be skipped makes the restore fail instead.
    R.OnError = [](TReader&, const std::string&, bool& Handled) { Handled = false; };
    // Exactly one top-level component is expected, read under Parent or Root. Zero or several
    // raise, and whatever was made is freed.
    R.ReadComponents(Root, Parent ? Parent : Root, [&](TComponent* C) { Made.push_back(C); });
    if (Made.size() != 1) throw EReadError("The recorded component could not be read");
  } catch (...) {
    for (TComponent* C : Made) C->Free();
    throw;
  }
  return Made.front();
}

TBoundsState BoundsOf(const TControl* C) {
  auto* W = dynamic_cast<const TWinControl*>(C);
  // The tab order is kept only for windowed controls that have a parent; others get -1.
  return {C->BaseBounds(), C->BoundsRect(), W && W->Parent() ? W->TabOrder() : -1};
}

}  // namespace designundo
