/*
 * Keeps the values of properties that have no typed member in a flat vector of entries matched by
 * property name, each holding one variant alternative: ordinal, float, string, method, component
 * reference or owned sub-object. Each setter erases the entry when given the property's initial
 * value, an unassigned method or a null reference, so getters fall back to the descriptor's
 * Initial and a store with nothing changed stays empty. Owned sub-objects are made lazily by
 * GetOwnedObject and deleted through TDeleter when their entry or the store goes.
 * StoreAccessorTable adapts these calls to TPropAccessor.
 */
#include "propstore.h"

#include <algorithm>
#include <cmath>

#include "classes.h"

namespace lcl {

// Defined out of line, so the header's unique_ptr only needs TPersistent declared, not defined.
void TPropertyStore::TDeleter::operator()(TPersistent* P) const {
  delete P;
}

// Defaulted here for the same reason; destroying FEntries deletes every owned sub-object.
TPropertyStore::~TPropertyStore() = default;

// Linear scan by name; a null result means the property holds its initial value, because setters
// erase such entries.
const TPropertyStore::TEntry* TPropertyStore::Find(const TPropInfo* Prop) const {
  for (const TEntry& E : FEntries)
    if (E.Name == Prop->Name) return &E;
  return nullptr;
}

// Appends with a placeholder int64_t 0 that every caller overwrites at once; push_back may
// reallocate, so pointers from an earlier Find do not survive this call.
TPropertyStore::TEntry& TPropertyStore::Slot(const TPropInfo* Prop) {
  for (TEntry& E : FEntries)
    if (E.Name == Prop->Name) return E;
  FEntries.push_back(TEntry{Prop->Name, int64_t(0)});
  return FEntries.back();
}

// Erasing a property that has no entry does nothing.
void TPropertyStore::Erase(const TPropInfo* Prop) {
  auto It = std::find_if(FEntries.begin(), FEntries.end(),
                         [&](const TEntry& E) { return E.Name == Prop->Name; });
  if (It != FEntries.end()) FEntries.erase(It);
}

int64_t TPropertyStore::GetOrd(const TPropInfo* Prop) const {
  const TEntry* E = Find(Prop);
  // An entry holding another alternative than the one asked for is ignored and the initial value
  // is returned.
  if (E)
    if (auto* V = std::get_if<int64_t>(&E->Value)) return *V;
  return Prop->Initial.Ord;
}

void TPropertyStore::SetOrd(const TPropInfo* Prop, int64_t Value) {
  // With Initial.Ord 0, SetOrd(P, 5) adds an entry and SetOrd(P, 0) removes it again, so GetOrd
  // still answers 0 and Empty() can become true.
  if (Value == Prop->Initial.Ord) return Erase(Prop);
  Slot(Prop).Value = Value;
}

long double TPropertyStore::GetFloat(const TPropInfo* Prop) const {
  const TEntry* E = Find(Prop);
  if (E)
    if (auto* V = std::get_if<long double>(&E->Value)) return *V;
  return Prop->Initial.Float;
}

void TPropertyStore::SetFloat(const TPropInfo* Prop, long double Value) {
  // Bitwise comparison keeps -0.0 apart from 0.0.
  long double Init = Prop->Initial.Float;
  // A NaN never compares equal, so it is always stored, even when the initial value is NaN.
  if (Value == Init && std::signbit(Value) == std::signbit(Init)) return Erase(Prop);
  Slot(Prop).Value = Value;
}

std::string TPropertyStore::GetStr(const TPropInfo* Prop) const {
  const TEntry* E = Find(Prop);
  if (E)
    if (auto* V = std::get_if<std::string>(&E->Value)) return *V;
  return std::string(Prop->Initial.Str);
}

void TPropertyStore::SetStr(const TPropInfo* Prop, const std::string& Value) {
  if (Value == Prop->Initial.Str) return Erase(Prop);
  Slot(Prop).Value = Value;
}

TMethod TPropertyStore::GetMethod(const TPropInfo* Prop) const {
  const TEntry* E = Find(Prop);
  if (E)
    if (auto* V = std::get_if<TMethod>(&E->Value)) return *V;
  return {};
}

void TPropertyStore::SetMethod(const TPropInfo* Prop, const TMethod& Value) {
  // No handler needs no entry; GetMethod then answers an empty TMethod.
  if (!Value.Assigned()) return Erase(Prop);
  Slot(Prop).Value = Value;
}

TComponent* TPropertyStore::GetRef(const TPropInfo* Prop) const {
  const TEntry* E = Find(Prop);
  if (E)
    if (auto* V = std::get_if<TRef>(&E->Value)) return V->Component;
  return nullptr;
}

void TPropertyStore::SetRef(const TPropInfo* Prop, TComponent* Value) {
  // A null reference is the same as no entry; GetRef answers nullptr.
  if (!Value) return Erase(Prop);
  Slot(Prop).Value = TRef{Value};
}

TPersistent* TPropertyStore::FindOwnedObject(const TPropInfo* Prop) const {
  const TEntry* E = Find(Prop);
  if (E)
    if (auto* V = std::get_if<TOwned>(&E->Value)) return V->get();
  return nullptr;
}

// Returns the existing sub-object or makes one through the property type's class, owned by Owner;
// answers nullptr when the type has no class.
TPersistent* TPropertyStore::GetOwnedObject(const TPropInfo* Prop, TPersistent* Owner) {
  if (TPersistent* P = FindOwnedObject(Prop)) return P;
  const TClassInfo* Class = Prop->PropType->ClassType;
  if (!Class) return nullptr;
  TPersistent* Obj = Class->CreatePersistent();
  SetPersistentOwner(Obj, Owner);
  Slot(Prop).Value = TOwned(Obj);
  return Obj;
}

bool TPropertyStore::ClearReferencesTo(const TComponent* Component) {
  bool Any = false;
  for (size_t I = FEntries.size(); I-- > 0;) {
    if (auto* R = std::get_if<TRef>(&FEntries[I].Value); R && R->Component == Component) {
      FEntries.erase(FEntries.begin() + std::ptrdiff_t(I));
      Any = true;
    } else if (auto* O = std::get_if<TOwned>(&FEntries[I].Value)) {
      Any |= (*O)->ClearReferencesTo(Component);
    }
  }
  return Any;
}

// { store accessor }

namespace {

// Class-typed properties whose class descends from TComponent are held as references; any other
// class is an owned sub-object.
bool IsComponentRef(const TPropInfo* P) {
  const TClassInfo* C = P->PropType->ClassType;
  return C && C->InheritsFrom("TComponent");
}

TPersistent* Mutable(const TPersistent* I) {
  return const_cast<TPersistent*>(I);
}

// Positional initialisation, so the lambdas must stay in TPropAccessor's member order.
const TPropAccessor StoreAccessorTable = {
    [](const TPersistent* I, const TPropInfo* P) { return I->Store().GetOrd(P); },
    [](TPersistent* I, const TPropInfo* P, int64_t V) { I->Store().SetOrd(P, V); },
    [](const TPersistent* I, const TPropInfo* P) { return I->Store().GetFloat(P); },
    [](TPersistent* I, const TPropInfo* P, long double V) { I->Store().SetFloat(P, V); },
    [](const TPersistent* I, const TPropInfo* P) { return I->Store().GetStr(P); },
    [](TPersistent* I, const TPropInfo* P, const std::string& V) { I->Store().SetStr(P, V); },
    [](const TPersistent* I, const TPropInfo* P) -> TPersistent* {
      if (IsComponentRef(P)) return I->Store().GetRef(P);
      // Reading an owned sub-object makes it on first use, which is why the const instance is cast
      // to mutable.
      return Mutable(I)->Store().GetOwnedObject(P, Mutable(I));
    },
    [](TPersistent* I, const TPropInfo* P, TPersistent* V) {
      if (IsComponentRef(P)) {
        // A value that is not a TComponent becomes null and so erases the reference;
        // FreeNotification is asked only when both sides are components.
        auto* C = dynamic_cast<TComponent*>(V);
        TComponent* Self = OwningComponent(I);
        if (C && Self) C->FreeNotification(Self);
        I->Store().SetRef(P, C);
        return;
      }
      // Owned objects take a copy, as the platform's setters Assign.
      TPersistent* Own = I->Store().GetOwnedObject(P, I);
      // GetOwnedObject runs even for a null value, so setting null still makes the sub-object and
      // leaves it unchanged.
      if (Own && V) Own->Assign(V);
    },
    [](const TPersistent* I, const TPropInfo* P) { return I->Store().GetMethod(P); },
    [](TPersistent* I, const TPropInfo* P, const TMethod& V) { I->Store().SetMethod(P, V); },
    [](const TPersistent* I, const TPropInfo* P) -> TPersistent* {
      if (IsComponentRef(P)) return I->Store().GetRef(P);
      // Never makes anything: a sub-object not yet made answers nullptr.
      return I->Store().FindOwnedObject(P);
    },
};

}  // namespace

// One shared table serves every store-backed property of every class.
const TPropAccessor* StoreAccessor() {
  return &StoreAccessorTable;
}

}  // namespace lcl
