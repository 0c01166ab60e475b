#include "classes.h"

#include <algorithm>

#include "changenotify.h"
#include "lcl/streaming/filer.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"

namespace lcl {

// Owned components by name, ignoring ASCII case as SameText does: open
// addressing over the components' own names, so naming tens of thousands of
// components costs no allocation and no copy per name.
class TComponentNameIndex {
 public:
  static uint64_t HashOf(std::string_view Name) {
    uint64_t H = 14695981039346656037ull;  // FNV-1a over the lower-case bytes
    for (char C : Name) {
      if (C >= 'A' && C <= 'Z') C = char(C + 32);
      H = (H ^ uint8_t(C)) * 1099511628211ull;
    }
    return H ^ (H >> 29);
  }

  TComponent* Find(std::string_view Name, uint64_t Hash) const {
    if (FSlots.empty()) return nullptr;
    for (size_t I = Home(Hash); FSlots[I].Component; I = Next(I))
      if (FSlots[I].Hash == Hash && SameText(FSlots[I].Component->Name(), Name))
        return FSlots[I].Component;
    return nullptr;
  }

  // The first component given a name keeps it, as with a map's emplace.
  void Add(TComponent* C) {
    const uint64_t Hash = HashOf(C->Name());
    if (Find(C->Name(), Hash)) return;
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    size_t I = Home(Hash);
    while (FSlots[I].Component) I = Next(I);
    FSlots[I] = {C, Hash};
    ++FCount;
  }

  void Remove(TComponent* C) {
    if (FSlots.empty()) return;
    const uint64_t Hash = HashOf(C->Name());
    size_t I = Home(Hash);
    for (;; I = Next(I)) {
      if (!FSlots[I].Component) return;
      if (FSlots[I].Hash == Hash && SameText(FSlots[I].Component->Name(), C->Name())) break;
    }
    if (FSlots[I].Component != C) return;
    // Backward shift: later entries of the run move up unless their home
    // lies between the hole and them.
    for (size_t J = Next(I); FSlots[J].Component; J = Next(J)) {
      const size_t K = Home(FSlots[J].Hash);
      if (I <= J ? (I < K && K <= J) : (I < K || K <= J)) continue;
      FSlots[I] = FSlots[J];
      I = J;
    }
    FSlots[I] = {};
    --FCount;
  }

 private:
  struct TSlot {
    TComponent* Component = nullptr;
    uint64_t Hash = 0;
  };
  size_t Home(uint64_t Hash) const { return size_t(Hash) & (FSlots.size() - 1); }
  size_t Next(size_t I) const { return (I + 1) & (FSlots.size() - 1); }
  void Grow() {
    std::vector<TSlot> Old(std::max<size_t>(16, FSlots.size() * 2));
    Old.swap(FSlots);
    for (const TSlot& S : Old) {
      if (!S.Component) continue;
      size_t I = Home(S.Hash);
      while (FSlots[I].Component) I = Next(I);
      FSlots[I] = S;
    }
  }

  std::vector<TSlot> FSlots;  // a power of two long, at most half full
  size_t FCount = 0;
};

const TClassInfo& ClassInfoOf(std::string_view Name) {
  const TClassInfo* C = FindClassInfo(Name);
  if (!C) throw EClassNotFound("Class " + std::string(Name) + " not found");
  return *C;
}

void SetPersistentOwner(TPersistent* Obj, TPersistent* Owner) {
  Obj->FPersistentOwner = Owner;
}

void NotifyOwnerOfChange(TPersistent* Sub) {
  if (TPersistent* Owner = Sub->GetOwner()) Owner->SubObjectChanged(Sub);
}

TComponent* OwningComponent(TPersistent* Obj) {
  for (TPersistent* P = Obj; P; P = P->GetOwner())
    if (auto* C = dynamic_cast<TComponent*>(P)) return C;
  return nullptr;
}

// { TPersistent }

TPersistent::~TPersistent() = default;

void TPersistent::Assign(const TPersistent* Source) {
  if (Source) {
    Source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign nil to a " + std::string(ClassName()));
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  throw EConvertError("Cannot assign a " + std::string(ClassName()) + " to a " +
                      std::string(Dest->ClassName()));
}

std::string TPersistent::GetNamePath() const {
  TPersistent* Owner = GetOwner();
  if (!Owner) return std::string(ClassName());
  std::string OwnerPath = Owner->GetNamePath();
  // The property that holds this object names it inside its owner.
  for (const TPropInfo& P : Owner->ClassType()->Props)
    if (P.Family() == TValueFamily::vfObject && P.Accessor && P.Accessor->GetObj &&
        P.Accessor == StoreAccessor() && Owner->Store().FindOwnedObject(&P) == this)
      return OwnerPath + "." + std::string(P.Name);
  return OwnerPath;
}

void TPersistent::DefineProperties(TFiler*) {}

bool TPersistent::ClearReferencesTo(const TComponent* Component) {
  return FStore.ClearReferencesTo(Component);
}

// { TComponent }

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo& Info = ClassInfoOf("TComponent");
  return Info;
}

TComponent::TComponent(TComponent* AOwner, const TClassInfo* Class) : TPersistent(Class) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  if (!FDestructionStarted) {
    FDestructionStarted = true;
    Destroying();
    FNameIndex.reset();
    RemoveFreeNotifications();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
  }
}

void TComponent::Free() {
  if (FDestructionStarted) return;
  FDestructionStarted = true;
  Destroying();
  // Every owned component goes with us and nothing looks a sibling up by
  // name while they die: dropping the index at once spares a hashed removal
  // (and a cache miss on a large design) per component.
  FNameIndex.reset();
  BeforeDestruction();
  RemoveFreeNotifications();
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
  delete this;
}

void TComponent::BeforeDestruction() {}

void TComponent::Destroying() {
  if (FComponentState & csDestroying) return;
  FComponentState |= csDestroying;
  ChangeListenersComponentGone(this);
  for (TComponent* C : FComponents) C->Destroying();
}

void TComponent::Changed(std::string_view PropName) {
  // A component being read is still settling; a root being read makes what
  // it owns unready too (a menu's item tree, sub-components).
  if (FComponentState & (csLoading | csDestroying)) return;
  if (FOwner && FOwner->HasState(csLoading)) return;
  NotifyChangeListeners(this, PropName);
}

void TComponent::RemoveFreeNotifications() {
  while (!FFreeNotifies.empty()) {
    TComponent* C = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    // Both sides keep each other in their lists; unhook before telling.
    auto& Theirs = C->FFreeNotifies;
    Theirs.erase(std::remove(Theirs.begin(), Theirs.end(), this), Theirs.end());
    C->Notification(this, TOperation::opRemove);
  }
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* C = FComponents.back();
    RemoveComponent(C);
    C->Free();
  }
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& L = FOwner->FComponents;
  auto It = std::find(L.begin(), L.end(), this);
  return It == L.end() ? -1 : int(It - L.begin());
}

void TComponent::SetComponentIndex(int Index) {
  if (!FOwner) return;
  auto& L = FOwner->FComponents;
  const int Cur = ComponentIndex();
  if (Cur < 0) return;
  Index = std::clamp(Index, 0, int(L.size()) - 1);
  if (Index == Cur) return;
  L.erase(L.begin() + Cur);
  L.insert(L.begin() + Index, this);
}

void TComponent::InsertComponent(TComponent* AComponent) {
  AComponent->ValidateContainer(this);
  if (!AComponent->FName.empty()) ValidateRename(AComponent, "", AComponent->FName);
  FComponents.push_back(AComponent);
  IndexName(AComponent, true);
  AComponent->FOwner = this;
  if (FComponentState & csDesigning) AComponent->SetDesigning(true);
  Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  Notification(AComponent, TOperation::opRemove);
  // Components usually go last first: search from the end.
  auto It = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
  if (It != FComponents.rend()) {
    IndexName(AComponent, false);
    FComponents.erase(std::next(It).base());
  }
  AComponent->FOwner = nullptr;
}

void TComponent::IndexName(TComponent* AComponent, bool Add) {
  if (AComponent->FName.empty() || (FComponentState & csDestroying)) return;
  if (!FNameIndex) {
    if (!Add) return;
    FNameIndex = std::make_unique<TComponentNameIndex>();
  }
  if (Add)
    FNameIndex->Add(AComponent);
  else
    FNameIndex->Remove(AComponent);
}

void TComponent::ChangeName(const std::string& NewName) {
  if (FOwner) FOwner->IndexName(this, false);
  FName = NewName;
  if (FOwner) FOwner->IndexName(this, true);
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  // A dying owner keeps no index (see Free).
  if (AName.empty() || !FNameIndex || (FComponentState & csDestroying)) return nullptr;
  return FNameIndex->Find(AName, TComponentNameIndex::HashOf(AName));
}

bool TComponent::IsValidIdent(std::string_view Ident) {
  if (Ident.empty()) return false;
  auto Alpha = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; };
  if (!Alpha(Ident[0])) return false;
  for (char C : Ident)
    if (!Alpha(C) && !(C >= '0' && C <= '9')) return false;
  return true;
}

void TComponent::SetName(const std::string& NewName) {
  if (FName == NewName) return;
  if (!NewName.empty() && !IsValidIdent(NewName))
    throw EComponentError("Component name \"" + NewName +
                          "\" is not a valid identifier: use letters, digits and _, "
                          "not starting with a digit");
  // A design file holds a name in at most 255 bytes; a longer one would be
  // cut there while the Go code kept it whole.
  if (NewName.size() > 255)
    throw EComponentError("Component name \"" + NewName.substr(0, 40) + "...\" is " +
                          std::to_string(NewName.size()) +
                          " characters long: a design file holds at most 255");
  if (FOwner)
    FOwner->ValidateRename(this, FName, NewName);
  else
    ValidateRename(nullptr, FName, NewName);
  ChangeName(NewName);
  Changed("Name");
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName) {
  if (!AComponent || NewName.empty() || SameText(CurName, NewName)) return;
  TComponent* Other = FindComponent(NewName);
  if (Other && Other != AComponent)
    throw EComponentError("A component named \"" + NewName + "\" already exists");
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
  if (Value)
    FComponentState |= csDesigning;
  else
    FComponentState &= ~uint32_t(csDesigning);
  if (SetChildren)
    for (TComponent* C : FComponents) C->SetDesigning(Value, true);
}

void TComponent::SetDesignInstance(bool Value) {
  if (Value)
    FComponentState |= csDesignInstance;
  else
    FComponentState &= ~uint32_t(csDesignInstance);
}

void TComponent::SetInline(bool Value) {
  if (Value)
    FComponentState |= csInline;
  else
    FComponentState &= ~uint32_t(csInline);
}

void TComponent::SetLoading(bool Value) {
  if (Value)
    FComponentState |= csLoading | csReading;
  else
    FComponentState &= ~uint32_t(csLoading | csReading);
}

void TComponent::SetReading(bool Value) {
  if (Value)
    FComponentState |= csReading;
  else
    FComponentState &= ~uint32_t(csReading);
}

void TComponent::Loaded() {
  FComponentState &= ~uint32_t(csLoading);
}

void TComponent::SetSubComponent(bool Value) {
  if (Value)
    FComponentStyle |= csSubComponent;
  else
    FComponentStyle &= ~uint32_t(csSubComponent);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  if (FOwner && AComponent == FOwner) return;  // the owner hears anyway
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
    FFreeNotifies.push_back(AComponent);
  auto& Theirs = AComponent->FFreeNotifies;
  if (std::find(Theirs.begin(), Theirs.end(), this) == Theirs.end()) Theirs.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent),
                      FFreeNotifies.end());
  auto& Theirs = AComponent->FFreeNotifies;
  Theirs.erase(std::remove(Theirs.begin(), Theirs.end(), this), Theirs.end());
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == TOperation::opRemove) {
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) != FFreeNotifies.end())
      RemoveFreeNotification(AComponent);
    ClearReferencesTo(AComponent);
  }
  // Owned components hear when a sibling goes away, so they drop references
  // to it. Insertions concern only the owner: forwarding them to every
  // sibling would make building a design quadratic.
  if (Operation != TOperation::opRemove) return;
  // While this owner is destroyed, every sibling goes too and none reads a
  // reference while it dies: telling each of them about each other would
  // make closing a large design quadratic.
  if (HasState(csDestroying)) return;
  for (size_t I = FComponents.size(); I-- > 0;) {
    if (I >= FComponents.size()) continue;
    FComponents[I]->Notification(AComponent, Operation);
  }
}

void TComponent::GetChildren(TGetChildProc, void*, TComponent*) {}

void TComponent::DefineProperties(TFiler* Filer) {
  // Non-visual components keep their place on the design surface as Left/Top.
  Filer->DefineProperty(
      "Left", [this](TReader& R) { SetDesignLeft(int16_t(R.ReadInteger())); },
      // The platform writes both halves as unsigned words (-8 streams as 65528).
      [this](TWriter& W) { W.WriteInteger(uint16_t(FDesignInfo & 0xFFFF)); },
      (FDesignInfo & 0xFFFF) != 0);
  Filer->DefineProperty(
      "Top", [this](TReader& R) { SetDesignTop(int16_t(R.ReadInteger())); },
      [this](TWriter& W) { W.WriteInteger(uint16_t(uint32_t(FDesignInfo) >> 16)); },
      (uint32_t(FDesignInfo) >> 16) != 0);
}

void TComponent::SetTag(int64_t Value) {
  if (FTag == Value) return;
  FTag = Value;
  Changed("Tag");
}

void TComponent::SetDesignInfo(int32_t Value) {
  if (FDesignInfo == Value) return;
  FDesignInfo = Value;
  Changed(DesignInfoChange);
}

void TComponent::SetDesignLeft(int16_t X) {
  SetDesignInfo(int32_t((uint32_t(FDesignInfo) & 0xFFFF0000u) | uint16_t(X)));
}

void TComponent::SetDesignTop(int16_t Y) {
  SetDesignInfo(int32_t((uint32_t(FDesignInfo) & 0x0000FFFFu) | (uint32_t(uint16_t(Y)) << 16)));
}

}  // namespace lcl
