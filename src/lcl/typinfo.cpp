/*
 * Holds the run-time type catalogue and the generic property access built on it. Hand-written
 * classes register factories, property accessors and stored functions by exact class name into
 * maps that outlive static start-up. On first use the catalogue indexes every generated class by
 * lower-cased name, links parents and item classes, and binds each property to the nearest
 * ancestor's accessor and stored function. Registrations made after that first use still reach
 * creation, which looks factories up on each call, but never reach property bindings. The typed
 * setters call the bound accessor, then report the change unless the instance was freed meanwhile.
 */
#include "typinfo.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>

#include "catalogue.h"
#include "changenotify.h"
#include "classes.h"
#include "sysutils.h"

namespace lcl {

// Folds only ASCII A-Z, so UTF-8 bytes above 0x7F must match exactly; "Caption" and "CAPTION" are
// equal, but strings of different byte length never are.
bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I) {
    char X = A[I], Y = B[I];
    if (X >= 'A' && X <= 'Z') X = char(X + 32);
    if (Y >= 'A' && Y <= 'Z') Y = char(Y + 32);
    if (X != Y) return false;
  }
  return true;
}

namespace {

// Uses the same folding as SameText, so a lookup in ByLowerName agrees with a SameText comparison
// of the names.
std::string Lower(std::string_view S) {
  std::string R(S);
  for (char& C : R)
    if (C >= 'A' && C <= 'Z') C = char(C + 32);
  return R;
}

using TKey = std::pair<std::string, std::string>;  // class, property

// Keys are case-sensitive exact names, unlike catalogue lookups; registering the same key again
// replaces the earlier entry.
struct TRegistrations {
  std::map<std::string, TComponentFactory, std::less<>> ComponentFactories;
  std::map<std::string, TPersistentFactory, std::less<>> PersistentFactories;
  std::map<TKey, const TPropAccessor*> Accessors;
  std::map<TKey, TStoredFunc> StoredFuncs;
};

// A function-local static is built on first call, so registration objects in other files can use
// it whatever order statics initialise in.
TRegistrations& Registrations() {
  static TRegistrations R;
  return R;
}

struct TCatalogue {
  std::vector<const TClassInfo*> All;
  std::unordered_map<std::string, TClassInfo*> ByLowerName;
};

// Walks from Class through its parents and returns the first binding found, so a subclass binding
// hides an ancestor's; T must accept nullptr for the case where no class in the chain has one.
template <class T>
T Nearest(const std::map<TKey, T>& Map, const TClassInfo* Class, std::string_view Prop) {
  for (const TClassInfo* C = Class; C; C = C->Parent) {
    auto It = Map.find(TKey(std::string(C->Name), std::string(Prop)));
    if (It != Map.end()) return It->second;
  }
  return nullptr;
}

// call_once makes concurrent first callers wait for one build; each pass needs the one before it,
// since parent links need every name indexed and binding walks the parent links.
TCatalogue& Catalogue() {
  static TCatalogue Cat;
  static std::once_flag Once;
  std::call_once(Once, [] {
    RegisterLclClasses();
    std::span<TClassInfo> Classes = GeneratedClassInfos();
    for (TClassInfo& C : Classes) {
      Cat.All.push_back(&C);
      // emplace keeps the first class when two names differ only in case.
      Cat.ByLowerName.emplace(Lower(C.Name), &C);
    }
    for (TClassInfo& C : Classes) {
      if (!C.ParentName.empty()) {
        auto It = Cat.ByLowerName.find(Lower(C.ParentName));
        // An unknown parent name leaves Parent null, which ends every ancestor walk at this class.
        C.Parent = It == Cat.ByLowerName.end() ? nullptr : It->second;
      }
      if (!C.ItemClassName.empty()) {
        auto It = Cat.ByLowerName.find(Lower(C.ItemClassName));
        C.ItemClass = It == Cat.ByLowerName.end() ? nullptr : It->second;
      }
    }
    const TRegistrations& R = Registrations();
    for (TClassInfo& C : Classes)
      for (TPropInfo& P : C.Props) {
        P.Accessor = Nearest(R.Accessors, &C, P.Name);
        // Properties with no registered accessor fall back to the instance's property store.
        if (!P.Accessor) P.Accessor = StoreAccessor();
        P.IsStoredFn = Nearest(R.StoredFuncs, &C, P.Name);
      }
  });
  return Cat;
}

}  // namespace

std::string_view TypeKindName(TTypeKind Kind) {
  static constexpr std::string_view Names[] = {
      "tkUnknown", "tkInteger", "tkChar",      "tkEnumeration", "tkFloat",        "tkSet",
      "tkMethod",  "tkSString", "tkLString",   "tkAString",     "tkWString",      "tkVariant",
      "tkArray",   "tkRecord",  "tkInterface", "tkClass",       "tkObject",       "tkWChar",
      "tkBool",    "tkInt64",   "tkQWord",     "tkDynArray",    "tkInterfaceRaw", "tkProcVar",
      "tkUString", "tkUChar",   "tkHelper",    "tkFile",        "tkClassRef",     "tkPointer"};
  // The name array follows the enum's order; any value past its end reads as tkUnknown.
  size_t I = size_t(Kind);
  return I < std::size(Names) ? Names[I] : "tkUnknown";
}

// { TIdentMap }

bool TIdentMap::IdentToInt(std::string_view Ident, int64_t& Value) const {
  // Only entries marked Accepted are matched, and the first matching entry wins.
  for (const auto& E : Entries)
    if (E.Accepted && SameText(E.Name, Ident)) {
      Value = E.Value;
      return true;
    }
  return false;
}

bool TIdentMap::IntToIdent(int64_t Value, std::string_view& Ident) const {
  // Only entries marked WrittenAs are used, so of several names sharing one value only a written
  // one is produced.
  for (const auto& E : Entries)
    if (E.WrittenAs && E.Value == Value) {
      Ident = E.Name;
      return true;
    }
  return false;
}

// { TTypeInfo }

std::string_view TTypeInfo::EnumName(int64_t Value) const {
  // A subrange reads names from its base type, since values index the base enumeration.
  if (BaseType) return BaseType->EnumName(Value);
  if (Value < 0 || size_t(Value) >= Names.size()) return {};
  return Names[size_t(Value)];
}

int64_t TTypeInfo::EnumValue(std::string_view Name) const {
  // A name of the base type that falls outside this subrange's MinValue..MaxValue counts as not a
  // value.
  if (BaseType) {
    int64_t V = BaseType->EnumValue(Name);
    return V >= MinValue && V <= MaxValue ? V : -1;
  }
  for (size_t I = 0; I < Names.size(); ++I)
    if (SameText(Names[I], Name)) return int64_t(I);
  return -1;
}

// { TClassInfo }

bool TClassInfo::InheritsFrom(const TClassInfo* Other) const {
  for (const TClassInfo* C = this; C; C = C->Parent)
    if (C == Other) return true;
  return false;
}

bool TClassInfo::InheritsFrom(std::string_view OtherName) const {
  for (const TClassInfo* C = this; C; C = C->Parent)
    if (SameText(C->Name, OtherName)) return true;
  return false;
}

const TPropInfo* TClassInfo::FindProp(std::string_view PropName) const {
  for (const TPropInfo& P : Props)
    if (SameText(P.Name, PropName)) return &P;
  return nullptr;
}

TComponent* TClassInfo::CreateComponent(TComponent* Owner) const {
  // Abstract classes are rejected before any factory search.
  if (Abstract) throw EClassNotFound("Class " + std::string(Name) + " cannot be created");
  const auto& F = Registrations().ComponentFactories;
  for (const TClassInfo* C = this; C; C = C->Parent) {
    auto It = F.find(C->Name);
    // Passes this, not the ancestor found, so a shared factory (say on TControl) learns the
    // concrete class to build.
    if (It != F.end()) return It->second(Owner, this);
  }
  throw EClassNotFound("Class " + std::string(Name) + " is not a component");
}

TPersistent* TClassInfo::CreatePersistent() const {
  const auto& F = Registrations().PersistentFactories;
  for (const TClassInfo* C = this; C; C = C->Parent) {
    auto It = F.find(C->Name);
    if (It != F.end()) return It->second(this);
  }
  throw EClassNotFound("Class " + std::string(Name) + " cannot be created");
}

// { catalogue }

const TClassInfo* FindClassInfo(std::string_view Name) {
  auto& Cat = Catalogue();
  // Asking for a class builds the catalogue on first use.
  auto It = Cat.ByLowerName.find(Lower(Name));
  return It == Cat.ByLowerName.end() ? nullptr : It->second;
}

const std::vector<const TClassInfo*>& AllClassInfos() {
  return Catalogue().All;
}

void RegisterComponentFactory(std::string_view ClassName, TComponentFactory Factory) {
  Registrations().ComponentFactories[std::string(ClassName)] = Factory;
}
void RegisterPersistentFactory(std::string_view ClassName, TPersistentFactory Factory) {
  Registrations().PersistentFactories[std::string(ClassName)] = Factory;
}
void RegisterPropAccessor(std::string_view ClassName, std::string_view PropName,
                          const TPropAccessor* Accessor) {
  Registrations().Accessors[TKey(ClassName, PropName)] = Accessor;
}
void RegisterStoredFunc(std::string_view ClassName, std::string_view PropName, TStoredFunc Fn) {
  Registrations().StoredFuncs[TKey(ClassName, PropName)] = Fn;
}

// { generic access }

const TPropInfo* GetPropInfo(const TPersistent* Instance, std::string_view PropName) {
  return Instance->ClassType()->FindProp(PropName);
}

std::span<TPropInfo> GetPropList(const TPersistent* Instance) {
  return Instance->ClassType()->Props;
}

bool IsStoredProp(const TPersistent* Instance, const TPropInfo* Prop) {
  // ssTrue and ssFalse are fixed; every other spec asks a bound function, or else the answer
  // recorded for a fresh instance.
  switch (Prop->StoredSpec) {
    case TStoredSpec::ssTrue: return true;
    case TStoredSpec::ssFalse: return false;
    default:
      // Without a hand-written rule the fresh instance's answer stands.
      return Prop->IsStoredFn ? Prop->IsStoredFn(Instance, Prop) : Prop->StoredOnFresh;
  }
}

// Defined with the control model: the handle of the control showing
// Instance hears of the change.
void NotifyPropertyChanged(TPersistent* Instance, const TPropInfo* Prop);

namespace {
[[noreturn]] void NoAccess(const TPropInfo* Prop, const char* What) {
  // The message names the property and its type kind, e.g. "Property Font cannot be read as
  // tkClass".
  throw EPropertyError("Property " + std::string(Prop->Name) + " cannot be " + What + " as " +
                       std::string(TypeKindName(Prop->Kind())));
}
}  // namespace

int64_t GetOrdProp(const TPersistent* I, const TPropInfo* P) {
  if (!P->Accessor->GetOrd) NoAccess(P, "read");
  return P->Accessor->GetOrd(I, P);
}
void SetOrdProp(TPersistent* I, const TPropInfo* P, int64_t V) {
  if (!P->Accessor->SetOrd) NoAccess(P, "written");
  TComponentWatch Watch(I);  // a typed setter's listener may free I
  P->Accessor->SetOrd(I, P, V);
  // The change is reported only after the setter returns, and never for an instance freed inside
  // it.
  if (!Watch.Gone()) NotifyPropertyChanged(I, P);
}
long double GetFloatProp(const TPersistent* I, const TPropInfo* P) {
  if (!P->Accessor->GetFloat) NoAccess(P, "read");
  return P->Accessor->GetFloat(I, P);
}
void SetFloatProp(TPersistent* I, const TPropInfo* P, long double V) {
  if (!P->Accessor->SetFloat) NoAccess(P, "written");
  TComponentWatch Watch(I);  // a typed setter's listener may free I
  P->Accessor->SetFloat(I, P, V);
  if (!Watch.Gone()) NotifyPropertyChanged(I, P);
}
std::string GetStrProp(const TPersistent* I, const TPropInfo* P) {
  if (!P->Accessor->GetStr) NoAccess(P, "read");
  return P->Accessor->GetStr(I, P);
}
void SetStrProp(TPersistent* I, const TPropInfo* P, const std::string& V) {
  if (!P->Accessor->SetStr) NoAccess(P, "written");
  TComponentWatch Watch(I);  // a typed setter's listener may free I
  P->Accessor->SetStr(I, P, V);
  if (!Watch.Gone()) NotifyPropertyChanged(I, P);
}
TPersistent* GetObjectProp(const TPersistent* I, const TPropInfo* P) {
  if (!P->Accessor->GetObj) NoAccess(P, "read");
  return P->Accessor->GetObj(I, P);
}
void SetObjectProp(TPersistent* I, const TPropInfo* P, TPersistent* V) {
  if (!P->Accessor->SetObj) NoAccess(P, "written");
  TComponentWatch Watch(I);  // a typed setter's listener may free I
  P->Accessor->SetObj(I, P, V);
  if (!Watch.Gone()) NotifyPropertyChanged(I, P);
}
TMethod GetMethodProp(const TPersistent* I, const TPropInfo* P) {
  if (!P->Accessor->GetMethod) NoAccess(P, "read");
  return P->Accessor->GetMethod(I, P);
}
void SetMethodProp(TPersistent* I, const TPropInfo* P, const TMethod& V) {
  if (!P->Accessor->SetMethod) NoAccess(P, "written");
  // Event assignments report no change, unlike the other setters.
  P->Accessor->SetMethod(I, P, V);
}

std::string GetEnumProp(const TPersistent* I, const TPropInfo* P) {
  return std::string(P->PropType->EnumName(GetOrdProp(I, P)));
}

// Bit i maps to element i of the component type; bits with no name are dropped, so Value 5 yields
// the names of elements 0 and 2.
std::vector<std::string_view> SetToNames(const TTypeInfo* SetType, int64_t Value) {
  std::vector<std::string_view> Out;
  const TTypeInfo* E = SetType->CompType;
  for (int Bit = 0; Bit < 64; ++Bit)
    if (Value & (int64_t(1) << Bit)) {
      std::string_view N = E ? E->EnumName(Bit) : std::string_view();
      if (!N.empty()) Out.push_back(N);
    }
  return Out;
}

bool NamesToSet(const TTypeInfo* SetType, std::span<const std::string> Names, int64_t& Value) {
  // Value is cleared first, so a failed call leaves only the bits of names read before the bad
  // one.
  Value = 0;
  const TTypeInfo* E = SetType->CompType;
  for (const auto& N : Names) {
    int64_t Bit = E ? E->EnumValue(N) : -1;
    // An element beyond bit 63 cannot fit the mask and fails like an unknown name.
    if (Bit < 0 || Bit >= 64) return false;
    Value |= int64_t(1) << Bit;
  }
  return true;
}

}  // namespace lcl
