/*
 * Implements ordered collections of owned items, and the copying of published properties between
 * persistents by property name. A TCollection keeps its items in a vector and gives each one an ID
 * from a counter that only grows. Items join through InsertItem and leave through RemoveItem,
 * which an item's destructor and SetCollection both call. A change goes through Changed, which
 * BeginUpdate and EndUpdate hold back and then report once; Update then runs OnUpdate and tells
 * the owning persistent through NotifyOwnerOfChange.
 */
#include "collection.h"

#include <algorithm>

namespace lcl {

namespace {

// Used when the catalogue does not list the classes (early start-up, tests).
const TClassInfo FallbackCollection{
    .Name = "TCollection", .UnitName = "Classes", .IsCollection = true};
const TClassInfo FallbackCollectionItem{
    .Name = "TCollectionItem", .UnitName = "Classes", .IsCollectionItem = true};

// StaticClass keeps its answer in a function-local static, so the first call decides for good
// whether the catalogue entry or the fallback is used.
const TClassInfo& KnownOr(std::string_view Name, const TClassInfo& Fallback) {
  const TClassInfo* C = FindClassInfo(Name);
  return C ? *C : Fallback;
}

[[noreturn]] void IndexError(int Index) {
  throw EListError("List index (" + std::to_string(Index) + ") out of bounds");
}

bool IsComponentClass(const TPropInfo& P) {
  const TClassInfo* C = P.PropType->ClassType;
  return C && C->InheritsFrom("TComponent");
}

}  // namespace

// { TCollectionItem }

const TClassInfo& TCollectionItem::StaticClass() {
  static const TClassInfo& Info = KnownOr("TCollectionItem", FallbackCollectionItem);
  return Info;
}

// Leaving the collection here means a plain delete, as in Delete and Clear, also takes the item
// out of the list.
TCollectionItem::~TCollectionItem() {
  if (FCollection) FCollection->RemoveItem(this);
}

// The item is appended and gets a fresh ID: an item with ID 3 moved into a collection whose next
// ID is 7 becomes ID 7.
void TCollectionItem::SetCollection(TCollection* Value) {
  if (Value == FCollection) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this, Value->Count());
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  const auto& L = FCollection->FItems;
  return int(std::find(L.begin(), L.end(), this) - L.begin());
}

// Value must be a valid index in the current list, checked before anything moves. With items A B
// C, moving A from 0 to 2 erases it first and then inserts it, giving B C A; the whole collection
// is then reported as changed.
void TCollectionItem::SetIndex(int Value) {
  int Cur = Index();
  if (Cur < 0 || Cur == Value) return;
  auto& L = FCollection->FItems;
  if (Value < 0 || size_t(Value) >= L.size()) IndexError(Value);
  L.erase(L.begin() + Cur);
  L.insert(L.begin() + Value, this);
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() const {
  return FCollection;
}

std::string TCollectionItem::GetNamePath() const {
  if (!FCollection) return std::string(ClassName());
  return FCollection->GetNamePath() + "[" + std::to_string(Index()) + "]";
}

// A source of this item's class or a descendant is copied property by property. Assigning the item
// to itself does nothing. Any other source goes to TPersistent::Assign, which asks the source's
// AssignTo or raises EConvertError.
void TCollectionItem::Assign(const TPersistent* Source) {
  if (Source && Source != this && Source->ClassType()->InheritsFrom(ClassType())) {
    AssignPublishedProperties(this, Source);
    return;
  }
  if (Source == this) return;
  TPersistent::Assign(Source);
}

// Nothing is reported inside BeginUpdate/EndUpdate, and EndUpdate reports the whole collection
// once. AllItems false passes this item to OnUpdate.
void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

// { TCollection }

const TClassInfo& TCollection::StaticClass() {
  static const TClassInfo& Info = KnownOr("TCollection", FallbackCollection);
  return Info;
}

TCollection::TCollection(const TClassInfo* Class, TPersistent* AOwner)
    : TPersistent(Class), FItemClass(Class->ItemClass) {
  if (AOwner) SetPersistentOwner(this, AOwner);
}

// Each delete runs the item's destructor, whose RemoveItem takes the last entry out, so the loop
// shrinks the vector until it is empty.
TCollection::~TCollection() {
  // No change notifications while going away.
  FUpdateCount = 1;
  while (!FItems.empty()) delete FItems.back();
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || size_t(Index) >= FItems.size()) IndexError(Index);
  return FItems[size_t(Index)];
}

// A created object that is not a collection item is deleted before raising. A good item is
// returned without being inserted.
TCollectionItem* TCollection::CreateItem() {
  if (!FItemClass)
    throw EInvalidOperation("Collection " + std::string(ClassName()) + " has no item class");
  TPersistent* P = FItemClass->CreatePersistent();
  auto* Item = dynamic_cast<TCollectionItem*>(P);
  if (!Item) {
    delete P;
    throw EInvalidCast("Class " + std::string(FItemClass->Name) + " is not a collection item");
  }
  return Item;
}

TCollectionItem* TCollection::Add() {
  TCollectionItem* Item = CreateItem();
  InsertItem(Item, Count());
  return Item;
}

// Index may equal Count, which appends.
TCollectionItem* TCollection::Insert(int Index) {
  if (Index < 0 || Index > Count()) IndexError(Index);
  TCollectionItem* Item = CreateItem();
  InsertItem(Item, Index);
  return Item;
}

// cnDeleting is sent while the item is still whole; its destructor then sends cnExtracting and
// removes it.
void TCollection::Delete(int Index) {
  TCollectionItem* Item = Items(Index);
  Notify(Item, TCollectionNotification::cnDeleting);
  delete Item;
}

// The update bracket turns one report per item into a single Changed at EndUpdate, or into none at
// all when an outer update is still open.
void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  while (!FItems.empty()) {
    Notify(FItems.back(), TCollectionNotification::cnDeleting);
    delete FItems.back();
  }
  EndUpdate();
}

// The two Items calls only check the indices, so a bad one raises EListError before anything is
// swapped.
void TCollection::Exchange(int Index1, int Index2) {
  Items(Index1);
  Items(Index2);
  std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
  Changed();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (TCollectionItem* I : FItems)
    if (I->FID == ID) return I;
  return nullptr;
}

// Index is not checked here: Add and Insert check it first.
void TCollection::InsertItem(TCollectionItem* Item, int Index) {
  FItems.insert(FItems.begin() + Index, Item);
  Item->FCollection = this;
  Item->FID = FNextID++;
  Notify(Item, TCollectionNotification::cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  Notify(Item, TCollectionNotification::cnExtracting);
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It != FItems.end()) FItems.erase(It);
  Item->FCollection = nullptr;
  Changed();
}

void TCollection::BeginUpdate() {
  ++FUpdateCount;
}

// An EndUpdate without a matching BeginUpdate leaves the count at zero and reports nothing.
void TCollection::EndUpdate() {
  if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem* Item) {
  if (OnUpdate) OnUpdate(*this, Item);
  NotifyOwnerOfChange(this);
}

// If Add or an item's Assign throws, the catch still closes the update bracket. On success, the
// inner Clear and Adds report nothing, and the final EndUpdate reports once.
void TCollection::Assign(const TPersistent* Source) {
  auto* Src = dynamic_cast<const TCollection*>(Source);
  if (!Src) return TPersistent::Assign(Source);
  if (Src == this) return;
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* I : Src->FItems) Add()->Assign(I);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Because |= is used, every item is visited even after a reference has been found.
bool TCollection::ClearReferencesTo(const TComponent* Component) {
  bool Any = TPersistent::ClearReferencesTo(Component);
  for (TCollectionItem* I : FItems) Any |= I->ClearReferencesTo(Component);
  return Any;
}

// This finds the owner's object property whose current value is this collection. Its name builds
// paths such as "ListView1.Columns", and the items extend that to "ListView1.Columns[0]".
std::string TCollection::PropName() const {
  TPersistent* Owner = GetOwner();
  if (!Owner) return {};
  for (const TPropInfo& P : Owner->ClassType()->Props)
    if (P.Family() == TValueFamily::vfObject && P.Accessor && P.Readable &&
        PeekObjectProp(Owner, &P) == this)
      return std::string(P.Name);
  return {};
}

std::string TCollection::GetNamePath() const {
  TPersistent* Owner = GetOwner();
  std::string Prop = PropName();
  if (!Owner || Prop.empty()) return std::string(ClassName());
  return Owner->GetNamePath() + "." + Prop;
}

// { copying }

void AssignPublishedProperties(TPersistent* Dest, const TPersistent* Source) {
  // Properties are matched on Dest's class by name. Ordinal, float, string and method values are
  // copied only when the families match and Dest's property can be written.
  for (const TPropInfo& P : Source->ClassType()->Props) {
    const TPropInfo* D = Dest->ClassType()->FindProp(P.Name);
    if (!D || !P.Readable || !P.Accessor) continue;
    switch (P.Family()) {
      case TValueFamily::vfOrdinal:
      case TValueFamily::vfFloat:
      case TValueFamily::vfString:
      case TValueFamily::vfMethod:
        if (D->Writable && D->Family() == P.Family())
          SetPropValue(Dest, D, GetPropValue(Source, &P));
        break;
      case TValueFamily::vfObject: {
        TPersistent* V = PeekObjectProp(Source, &P);
        // A sub-component owned by Source is copied by value into Dest's own. Any other component
        // is shared as a reference.
        if (IsComponentClass(P)) {
          auto* C = dynamic_cast<TComponent*>(V);
          // Subcomponents belong to their owner and are copied as values.
          if (C && (C->ComponentStyle() & csSubComponent) && C->Owner() == Source) {
            if (TPersistent* DV = GetObjectProp(Dest, D)) DV->Assign(V);
          } else if (D->Writable) {
            SetObjectProp(Dest, D, V);
          }
        } else if (V) {
          if (TPersistent* DV = GetObjectProp(Dest, D)) DV->Assign(V);
        } else if (TPersistent* DV = PeekObjectProp(Dest, D)) {
          // The source's was never made: the copy's goes back to fresh values.
          DV->Assign(GetObjectProp(Source, &P));
        }
        break;
      }
      default: break;
    }
  }
}

namespace {
// Property classes with no behaviour of their own (a grid column's title, a
// list view's icon options): their published properties live in the store.
class TGenericPersistent : public TPersistent {
 public:
  explicit TGenericPersistent(const TClassInfo* Class) : TPersistent(Class) {}
  // Same rule as TCollectionItem::Assign: copy from its own class or a descendant, do nothing for
  // itself, otherwise defer.
  void Assign(const TPersistent* Source) override {
    if (Source && Source != this && Source->ClassType()->InheritsFrom(ClassType()))
      return AssignPublishedProperties(this, Source);
    if (Source != this) TPersistent::Assign(Source);
  }
};
}  // namespace

// Each factory receives the class actually being made, so one factory serves every descendant that
// reaches it.
void RegisterCollectionClasses() {
  RegisterPersistentFactory("TPersistent", [](const TClassInfo* Class) -> TPersistent* {
    return new TGenericPersistent(Class);
  });
  RegisterPersistentFactory("TCollection", [](const TClassInfo* Class) -> TPersistent* {
    return new TCollection(Class);
  });
  RegisterPersistentFactory("TCollectionItem", [](const TClassInfo* Class) -> TPersistent* {
    return new TCollectionItem(Class);
  });
}

}  // namespace lcl
