// The property editor base (values through the generic value layer, the one
// edit path, defaults from a fresh instance), the registry that picks an
// editor for a property, and the common properties of a selection.
#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "lcl/classes.h"
#include "lcl/collection.h"
#include "lcl/picture.h"
#include "lcl/stringlist.h"
#include "propeditorclasses.h"
#include "propeditordefaults.h"

using namespace lcl;

// { fresh instances }

namespace {

// One fresh object per class, made without owner, never freed: defaults are
// read from it on every refresh, so it must not be made per call.
struct TFreshCache {
  // Classes that failed to create are stored as null, so creation is not retried.
  std::unordered_map<const TClassInfo*, TPersistent*> Objects;
};

TFreshCache& FreshCache() {
  // Allocated once and never deleted, so cached objects stay valid for the program's life.
  static auto* Cache = new TFreshCache;
  return *Cache;
}

}  // namespace

// Returns the cached object for Class, making it on first use; components are made with a null
// owner.
TPersistent* FreshInstance(const TClassInfo* Class) {
  if (!Class) return nullptr;
  auto& Map = FreshCache().Objects;
  auto It = Map.find(Class);
  if (It != Map.end()) return It->second;
  TPersistent* Obj = nullptr;
  try {
    Obj = Class->IsComponent ? Class->CreateComponent(nullptr) : Class->CreatePersistent();
  } catch (const std::exception&) {
    Obj = nullptr;  // not creatable alone: the table's initial values serve
  }
  Map.emplace(Class, Obj);
  return Obj;
}

namespace {

// A sub-component is a component flagged csSubComponent whose owner is the holder.
bool IsSubComponentOf(const TPersistent* Value, const TPersistent* Holder) {
  auto* C = dynamic_cast<const TComponent*>(Value);
  return C && (C->ComponentStyle() & csSubComponent) && C->Owner() == Holder;
}

// Any other component value refers to a component elsewhere, not to a part of the holder.
bool IsComponentRef(const TPersistent* Value, const TPersistent* Holder) {
  return dynamic_cast<const TComponent*>(Value) && !IsSubComponentOf(Value, Holder);
}

// Whether the class-typed Prop of Obj holds anything the fresh object
// (Fresh, may be null) does not.
bool ObjectPropDiffers(const TPersistent* Obj, const TPersistent* Fresh, const TPropInfo* Prop,
                       int Depth);

// Lists differ from the fresh list by Equals or, with no fresh list, by being non-empty;
// collections, pictures and graphics differ when non-empty; other objects are compared property by
// property.
bool ObjectDiffers(const TPersistent* Obj, const TPersistent* Fresh, int Depth) {
  if (!Obj) return false;
  if (auto* S = dynamic_cast<const TStrings*>(Obj)) {
    auto* FS = dynamic_cast<const TStrings*>(Fresh);
    return FS ? !S->Equals(*FS) : S->Count() > 0;
  }
  if (auto* C = dynamic_cast<const TCollection*>(Obj)) return C->Count() > 0;
  if (auto* P = dynamic_cast<const TPicture*>(Obj)) return !P->Empty();
  if (auto* G = dynamic_cast<const TGraphic*>(Obj)) return !G->Empty();
  // Recursion stops below depth 4 and reports no difference there.
  if (Depth > 4) return false;
  for (const TPropInfo& P : Obj->ClassType()->Props) {
    if (!P.Readable || P.Family() == TValueFamily::vfMethod || P.Family() == TValueFamily::vfNone ||
        P.Name == "Name")
      continue;
    const TPropInfo* FP = Fresh ? Fresh->ClassType()->FindProp(P.Name) : nullptr;
    // Nested objects recurse, given the fresh object only when its class has the same property.
    if (P.Family() == TValueFamily::vfObject) {
      if (ObjectPropDiffers(Obj, FP ? Fresh : nullptr, &P, Depth + 1)) return true;
      continue;
    }
    // An ordinal with a declared default (not a set or class) is compared with that default, not
    // with the fresh object: Default 0 and value 3 differ.
    if (P.Kind() != TTypeKind::tkSet && P.Kind() != TTypeKind::tkClass && P.Default != NoDefault &&
        P.Family() == TValueFamily::vfOrdinal) {
      if (GetOrdProp(Obj, &P) != P.Default) return true;
      continue;
    }
    TPropValue V = GetPropValue(Obj, &P);
    TPropValue F = FP ? GetPropValue(Fresh, FP) : TPropValue();
    // Without a fresh counterpart, the table's Initial value of the matching family is the
    // reference; other families compare against an empty value.
    if (!FP) {
      switch (P.Family()) {
        case TValueFamily::vfOrdinal: F = TPropValue::Ordinal(P.Initial.Ord); break;
        case TValueFamily::vfFloat: F = TPropValue::Float(P.Initial.Float); break;
        case TValueFamily::vfString: F = TPropValue::String(std::string(P.Initial.Str)); break;
        default: break;
      }
    }
    if (!(V == F)) return true;
  }
  return false;
}

bool ObjectPropDiffers(const TPersistent* Obj, const TPersistent* Fresh, const TPropInfo* Prop,
                       int Depth) {
  TPersistent* V = PeekObjectProp(Obj, Prop);
  TPersistent* F = Fresh ? PeekObjectProp(Fresh, Prop) : nullptr;
  // A sub-object never made counts as unchanged.
  if (!V) return false;  // never made: as fresh
  // A reference differs unless the fresh object holds the very same component.
  if (IsComponentRef(V, Obj)) return !F || V != F;
  // If Peek found nothing on the fresh object, GetObjectProp makes it there, so nested values
  // compare against a real default object.
  if (!F && Fresh) F = GetObjectProp(Fresh, Prop);
  return ObjectDiffers(V, F, Depth);
}

// Sets Obj's values back to Fresh's, within one change.
void RevertObject(TPersistent* Obj, const TPersistent* Fresh, int Depth) {
  // Mirrors ObjectDiffers: the same kinds, the same skipped properties and the same depth limit.
  if (!Obj) return;
  if (auto* S = dynamic_cast<TStrings*>(Obj)) {
    auto* FS = dynamic_cast<const TStrings*>(Fresh);
    if (FS)
      S->Assign(FS);
    else
      S->Clear();
    return;
  }
  // Collections are cleared whatever the fresh object holds.
  if (auto* C = dynamic_cast<TCollection*>(Obj)) return C->Clear();
  // Both take null as "clear".
  if (dynamic_cast<TPicture*>(Obj) || dynamic_cast<TGraphic*>(Obj)) return Obj->Assign(Fresh);
  if (Depth > 4) return;
  for (const TPropInfo& P : Obj->ClassType()->Props) {
    if (!P.Readable || P.Family() == TValueFamily::vfMethod || P.Family() == TValueFamily::vfNone ||
        P.Name == "Name")
      continue;
    const TPropInfo* FP = Fresh ? Fresh->ClassType()->FindProp(P.Name) : nullptr;
    if (P.Family() == TValueFamily::vfObject) {
      TPersistent* V = PeekObjectProp(Obj, &P);
      if (!V) continue;
      // References are cleared only when the property is writable.
      if (IsComponentRef(V, Obj)) {
        if (P.Writable) SetPropValue(Obj, &P, TPropValue::Object(nullptr));
        continue;
      }
      RevertObject(V, FP ? GetObjectProp(Fresh, FP) : nullptr, Depth + 1);
      continue;
    }
    if (!P.Writable) continue;
    TPropValue Want;
    // A declared ordinal default wins over the fresh value; with neither, the property is left as
    // it is.
    if (P.Family() == TValueFamily::vfOrdinal && P.Default != NoDefault)
      Want = TPropValue::Ordinal(P.Default);
    else if (FP)
      Want = GetPropValue(Fresh, FP);
    else
      continue;
    // Writes only on a difference, so setters do not run for unchanged values.
    if (!(GetPropValue(Obj, &P) == Want)) SetPropValue(Obj, &P, Want);
  }
}

}  // namespace

// { TPropertyEditor }

TPropertyEditor::TPropertyEditor(TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets,
                                 const TPropInfo* Prop, std::string ParentPath)
    : FHook(Hook), FTargets(std::move(Targets)), FProp(Prop) {
  // Stores, per target, the property info of that target's own class.
  FTargetProps.reserve(FTargets.size());
  for (TPropTarget& T : FTargets) {
    // A target without a root is its own root, which makes DefaultValue use just the property
    // name.
    if (!T.Root) T.Root = T.Instance;
    const TPropInfo* P = Prop;
    if (T.Instance) {
      auto Props = T.Instance->ClassType()->Props;
      // Prop may come from another class's table; then the same name is looked up in this target's
      // class, keeping Prop if the lookup fails.
      bool Own = Prop >= Props.data() && Prop < Props.data() + Props.size();
      if (!Own)
        if (const TPropInfo* Found = T.Instance->ClassType()->FindProp(Prop->Name)) P = Found;
    }
    FTargetProps.push_back(P);
  }
  // The path joins parent and name, e.g. "Font" and "Color" give "Font.Color".
  FPath = ParentPath.empty() ? std::string(Prop->Name)
                             : std::move(ParentPath) + "." + std::string(Prop->Name);
}

TPropertyEditor::~TPropertyEditor() = default;

std::string TPropertyEditor::GetName() const {
  return std::string(FProp->Name);
}

uint32_t TPropertyEditor::GetAttributes() const {
  uint32_t A = paMultiSelect | paRevertable;
  if (!FProp->Writable) A |= paReadOnly;
  return A;
}

std::string TPropertyEditor::GetValue() const {
  if (FTargets.empty() || !AllEqual()) return {};
  if (FProp->Family() == TValueFamily::vfNone) return {};
  // Mixed values show as an empty string.
  return PropValueToText(FProp, GetPropValue(FTargets.front().Instance, PropOf(0)));
}

bool TPropertyEditor::AllEqual() const {
  // With fewer than two targets, values are equal by definition.
  if (FTargets.size() < 2) return true;
  if (FProp->Family() == TValueFamily::vfNone) return true;
  TPropValue First = GetPropValue(FTargets.front().Instance, PropOf(0));
  for (size_t I = 1; I < FTargets.size(); ++I)
    if (!(GetPropValue(FTargets[I].Instance, PropOf(I)) == First)) return false;
  return true;
}

void TPropertyEditor::GetValues(std::vector<std::string>& Values) const {}

void TPropertyEditor::SetValue(const std::string& Text) {
  TPropValue V;
  // Text that does not parse throws and writes nothing.
  if (!TextToPropValue(FProp, Text, V))
    throw EPropertyEditorError("\"" + Text + "\" is not a valid value for " + GetName());
  SetPropValueAll(V);
}

void TPropertyEditor::GetProperties(TPropertyEditorList& Result) const {}

// Default order: a declared ordinal default, then the value read along the path from a fresh
// instance of the root's class, then the table's initial value; e.g. Font.Size on a button is read
// as "Font.Size" from a fresh button.
TPropValue TPropertyEditor::DefaultValue(size_t Index) const {
  const TPropTarget& T = FTargets[Index];
  if (FProp->Family() == TValueFamily::vfOrdinal && FProp->Default != NoDefault &&
      FProp->Kind() != TTypeKind::tkClass)
    return TPropValue::Ordinal(FProp->Default);
  TPersistent* Fresh = FreshInstance(T.Root->ClassType());
  // The path from the selected object down to this property.
  std::string_view Path = FPath;
  // A top-level target reads the property by its own name rather than the full path.
  if (T.Root == T.Instance) Path = FProp->Name;
  TPropValue V;
  if (Fresh && TryGetPropValue(Fresh, Path, V)) return V;
  switch (FProp->Family()) {
    case TValueFamily::vfOrdinal: return TPropValue::Ordinal(FProp->Initial.Ord);
    case TValueFamily::vfFloat: return TPropValue::Float(FProp->Initial.Float);
    case TValueFamily::vfString: return TPropValue::String(std::string(FProp->Initial.Str));
    case TValueFamily::vfObject: return TPropValue::Object(nullptr);
    default: return {};
  }
}

// Returns the sub-object at the same path in the fresh root, or null when there is no fresh root
// or the path does not end at an object property.
TPersistent* TPropertyEditor::FreshObject(size_t Index) const {
  const TPropTarget& T = FTargets[Index];
  TPersistent* Fresh = FreshInstance(T.Root->ClassType());
  if (!Fresh) return nullptr;
  std::string_view Path = T.Root == T.Instance ? FProp->Name : std::string_view(FPath);
  TPropPath P = FindPropPathForWrite(Fresh, Path);
  if (!P || P.Prop->Family() != TValueFamily::vfObject) return nullptr;
  return GetObjectProp(P.Instance, P.Prop);
}

bool TPropertyEditor::IsNotDefault() const {
  // Only the first target is checked.
  if (FTargets.empty() || !FProp->Readable) return false;
  const TPropTarget& T = FTargets.front();
  switch (FProp->Family()) {
    case TValueFamily::vfNone:
    case TValueFamily::vfMethod: return false;
    case TValueFamily::vfObject: {
      TPersistent* V = PeekObjectProp(T.Instance, PropOf(0));
      if (!V) return false;
      // Any component reference counts as non-default.
      if (IsComponentRef(V, T.Instance)) return true;
      return ObjectDiffers(V, FreshObject(0), 0);
    }
    default: return !(GetPropValue(T.Instance, PropOf(0)) == DefaultValue(0));
  }
}

// Object properties are reverted in one change: references are cleared, other sub-objects are
// reset toward their fresh counterparts.
void TPropertyEditor::Revert() {
  if (!FProp->Readable) return;
  if (FProp->Family() == TValueFamily::vfObject) {
    Change([this] {
      for (size_t I = 0; I < FTargets.size(); ++I) {
        TPersistent* Inst = FTargets[I].Instance;
        TPersistent* V = PeekObjectProp(Inst, PropOf(I));
        if (!V) continue;
        if (IsComponentRef(V, Inst)) {
          if (FProp->Writable) SetPropValue(Inst, PropOf(I), TPropValue::Object(nullptr));
        } else {
          RevertObject(V, FreshObject(I), 0);
        }
      }
    });
    return;
  }
  // Read-only, valueless and event properties are not reverted.
  if (!FProp->Writable || FProp->Family() == TValueFamily::vfNone ||
      FProp->Family() == TValueFamily::vfMethod)
    return;
  Change([this] {
    // Each target gets its own default, since targets may be of different classes.
    for (size_t I = 0; I < FTargets.size(); ++I)
      SetPropValue(FTargets[I].Instance, PropOf(I), DefaultValue(I));
  });
}

void TPropertyEditor::Edit() {}

int64_t TPropertyEditor::GetSwatchColor(const std::string& Value) const {
  return 0;
}

std::pair<const TCustomImageList*, int> TPropertyEditor::GetImage(const std::string& Value) const {
  return {nullptr, -1};
}

// Runs Body through the hook's ChangeComponents with the path and the affected components, or
// directly without a hook; every failure reaches the caller as EPropertyEditorError.
void TPropertyEditor::Change(const std::function<void()>& Body) {
  // Setters raise lcl exceptions (a rename refused, a value out of range);
  // the inspector shows one kind of error.
  auto Guarded = [&Body] {
    try {
      Body();
    } catch (const EPropertyEditorError&) {
      throw;
    } catch (const lcl::Exception& E) {
      throw EPropertyEditorError(E.Message());
    } catch (const std::exception& E) {
      throw EPropertyEditorError(E.what());
    }
  };
  try {
    // The outer catch converts lcl exceptions raised by the hook itself, outside Body.
    if (FHook)
      FHook->ChangeComponents(FPath, Components(), Guarded);
    else
      Guarded();
  } catch (const EPropertyEditorError&) {
    throw;
  } catch (const lcl::Exception& E) {
    throw EPropertyEditorError(E.Message());
  }
}

// Writes the same value to every target inside one change.
void TPropertyEditor::SetPropValueAll(const TPropValue& Value) {
  Change([this, &Value] {
    for (size_t I = 0; I < FTargets.size(); ++I)
      SetPropValue(FTargets[I].Instance, PropOf(I), Value);
  });
}

// Distinct components in target order; two sub-objects of the same button give one entry.
std::vector<TComponent*> TPropertyEditor::Components() const {
  std::vector<TComponent*> R;
  for (const TPropTarget& T : FTargets)
    if (T.Component && std::find(R.begin(), R.end(), T.Component) == R.end())
      R.push_back(T.Component);
  return R;
}

// { the registry }

namespace {

struct TRegistration {
  std::string TypeName, PersistentClass, PropName;
  TPropertyEditorFactory Factory;
};

std::vector<TRegistration>& Registrations() {
  // Allocated once and never deleted.
  static auto* R = new std::vector<TRegistration>;
  return *R;
}

// How many steps up from Class to Name; -1 when Class does not inherit it.
int Distance(const TClassInfo* Class, std::string_view Name) {
  // Walks Parent links counting steps; a null Class gives -1.
  int D = 0;
  for (const TClassInfo* C = Class; C; C = C->Parent, ++D)
    if (SameText(C->Name, Name)) return D;
  return -1;
}

// An exact type name is 0; otherwise only class types match, through their ancestry.
int TypeDistance(const TTypeInfo* Type, std::string_view Name) {
  if (SameText(Type->Name, Name)) return 0;
  if (Type->Kind == TTypeKind::tkClass && Type->ClassType) return Distance(Type->ClassType, Name);
  return -1;
}

}  // namespace

void AddPropertyEditorRegistration(std::string_view TypeName, std::string_view PersistentClass,
                                   std::string_view PropName, TPropertyEditorFactory Factory) {
  // Appends without loading the built-ins; RegisterBuiltinPropertyEditors uses it for that reason.
  Registrations().push_back({std::string(TypeName), std::string(PersistentClass),
                             std::string(PropName), std::move(Factory)});
}

void RegisterPropertyEditor(std::string_view TypeName, std::string_view PersistentClass,
                            std::string_view PropName, TPropertyEditorFactory Factory) {
  // The built-ins go in first, so this registration comes later and wins ties.
  RegisterBuiltinPropertyEditors();
  Registrations().push_back({std::string(TypeName), std::string(PersistentClass),
                             std::string(PropName), std::move(Factory)});
}

std::unique_ptr<TPropertyEditor> CreatePropertyEditor(TPropertyEditorHook* Hook,
                                                      std::vector<TPropTarget> Targets,
                                                      const TPropInfo* Prop,
                                                      std::string ParentPath) {
  // Picks the best registration for Prop on the first target's class; the kind editor serves when
  // none matches.
  RegisterBuiltinPropertyEditors();
  const TClassInfo* Owner = Targets.empty() || !Targets.front().Instance
                                ? nullptr
                                : Targets.front().Instance->ClassType();
  // Score: a name beats a class beats a type; then nearer classes, nearer
  // types, later registrations.
  const TRegistration* Best = nullptr;
  // Tuples compare left to right, so the first differing element decides.
  std::tuple<int, int, int, int, size_t> BestScore{};
  const auto& Regs = Registrations();
  for (size_t I = 0; I < Regs.size(); ++I) {
    const TRegistration& R = Regs[I];
    int TD = TypeDistance(Prop->PropType, R.TypeName);
    if (TD < 0) continue;
    // A registration naming a property applies only to that property.
    if (!R.PropName.empty() && !SameText(R.PropName, Prop->Name)) continue;
    int CD = 0;
    if (!R.PersistentClass.empty()) {
      // A class registration applies only when the owner inherits it; a null owner skips it.
      CD = Distance(Owner, R.PersistentClass);
      if (CD < 0) continue;
    }
    // E.g. the TControl/TAnchorSide/Control registration scores (1, 1, 0, 0, I), which beats
    // TComponent's (0, 0, 0, -TD, I) on its first element.
    std::tuple<int, int, int, int, size_t> Score{!R.PropName.empty(), !R.PersistentClass.empty(),
                                                 -CD, -TD, I};
    // The index makes each score unique, so among equal matches the later registration wins.
    if (!Best || Score > BestScore) Best = &R, BestScore = Score;
  }
  if (Best) {
    // Targets and the path are copied here, so they remain for the kind fallback if the factory
    // returns null.
    if (auto Ed = Best->Factory(Hook, Targets, Prop, ParentPath)) return Ed;
  }
  return CreateKindPropertyEditor(Hook, std::move(Targets), Prop, std::move(ParentPath));
}

// { the selection's properties }

namespace {

// A component is its own component; other objects use their owning component.
TComponent* ComponentOf(TPersistent* Obj) {
  if (auto* C = dynamic_cast<TComponent*>(Obj)) return C;
  return OwningComponent(Obj);
}

}  // namespace

TPropertyEditorList GetPersistentProperties(const std::vector<TPersistent*>& Selection,
                                            TPropertyEditorHook* Hook, bool Events) {
  TPropertyEditorList Result;
  // An empty selection or any null entry yields no rows.
  if (Selection.empty() ||
      std::find(Selection.begin(), Selection.end(), nullptr) != Selection.end())
    return Result;
  const bool Multi = Selection.size() > 1;
  std::vector<TPropTarget> Base;
  Base.reserve(Selection.size());
  // Each selected object is its own root.
  for (TPersistent* P : Selection) Base.push_back({P, ComponentOf(P), P});
  for (const TPropInfo& Prop : Selection.front()->ClassType()->Props) {
    if (!Prop.Readable || Prop.Family() == TValueFamily::vfNone) continue;
    // Events selects either the event properties or all the others.
    if ((Prop.Kind() == TTypeKind::tkMethod) != Events) continue;
    bool Common = true;
    for (size_t I = 1; I < Selection.size() && Common; ++I) {
      // A property is shown only when every selected class has it with the same type.
      const TPropInfo* Other = Selection[I]->ClassType()->FindProp(Prop.Name);
      Common = Other && Other->PropType == Prop.PropType;
    }
    if (!Common) continue;
    auto Ed = CreatePropertyEditor(Hook, Base, &Prop);
    // With several objects selected, editors without paMultiSelect are dropped.
    if (!Ed || (Multi && !(Ed->GetAttributes() & paMultiSelect))) continue;
    Result.push_back(std::move(Ed));
  }
  return Result;
}
