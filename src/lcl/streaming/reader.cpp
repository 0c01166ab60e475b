// TReader: components, properties and references.
#include "lcl/streaming/reader.h"

#include <algorithm>

#include "lcl/changenotify.h"
#include "lcl/collection.h"
#include "lcl/streaming/readerimpl.h"
#include "lcl/streaming/utf16.h"

namespace lcl {

namespace {

// A class counts as a component when it is flagged as one or when it inherits from TComponent by
// name. A null class answers false, so FindComponentClass refuses an unknown name and a
// non-component class in the same way.
bool IsComponentClass(const TClassInfo* C) {
  return C && (C->IsComponent || C->InheritsFrom("TComponent"));
}

// Every identifier table of the catalogue: integer properties accept the
// identifiers of any table, as the platform's global lookup does.
const std::vector<const TIdentMap*>& AllIdentMaps() {
  // The list is built on the first call and kept from then on. It is made by scanning every
  // property of every catalogued class, and each distinct identifier map is kept once, in the
  // order first seen.
  static const std::vector<const TIdentMap*> Maps = [] {
    std::vector<const TIdentMap*> R;
    for (const TClassInfo* C : AllClassInfos())
      for (const TPropInfo& P : C->Props)
        if (P.PropType && P.PropType->IdentMap &&
            std::find(R.begin(), R.end(), P.PropType->IdentMap) == R.end())
          R.push_back(P.PropType->IdentMap);
    return R;
  }();
  return Maps;
}

// The property's own table is tried first, so its meaning wins when two tables share an
// identifier. Only after that is every table searched, and the first one that knows the identifier
// decides.
bool IdentToInt(const TTypeInfo* Type, std::string_view Ident, int64_t& Value) {
  if (Type->IdentMap && Type->IdentMap->IdentToInt(Ident, Value)) return true;
  for (const TIdentMap* M : AllIdentMaps())
    if (M->IdentToInt(Ident, Value)) return true;
  return false;
}

// An ordinal stored into a field of the property's size, as the platform's
// SetOrdProp does.
int64_t FitOrdinal(const TTypeInfo* Type, int64_t V) {
  // The value is cut to the field's width by a cast, so an out-of-range value wraps instead of
  // failing. For example, 300 into otUByte gives 44, and 200 into otSByte gives -56. Other ordinal
  // kinds pass unchanged.
  switch (Type->OrdType) {
    case TOrdType::otSByte: return int8_t(V);
    case TOrdType::otUByte: return uint8_t(V);
    case TOrdType::otSWord: return int16_t(V);
    case TOrdType::otUWord: return uint16_t(V);
    case TOrdType::otSLong: return int32_t(V);
    case TOrdType::otULong: return uint32_t(V);
    default: return V;
  }
}

// "Owner" names the component the path has reached, as the writer emits it
// for references to the root itself.
TComponent* FindNestedComponent(TComponent* Root, std::string_view Path) {
  // The dotted path is walked one part at a time, and each part is looked up among the components
  // the current one owns. For "Frame1.Owner.Button1", Frame1 is found first. Frame1 is kept for
  // "Owner" when it owns nothing by that name, and then Button1 is found inside it. An empty path
  // returns Root, and a part that is not found gives null, which ends the loop.
  TComponent* Result = Root;
  while (!Path.empty() && Result) {
    size_t Dot = Path.find('.');
    std::string_view Part = Path.substr(0, Dot);
    // With no dot the part is the last one, so the path becomes empty; otherwise the path moves
    // past the dot.
    Path = Dot == std::string_view::npos ? std::string_view() : Path.substr(Dot + 1);
    TComponent* C = Result->FindComponent(Part);
    Result = !C && SameText(Part, "Owner") ? Result : C;
  }
  return Result;
}

// This gives the label used in error messages: a component's name, or the class name for an
// unnamed component or a non-component such as a collection item.
std::string InstanceName(TPersistent* Instance) {
  auto* C = dynamic_cast<TComponent*>(Instance);
  if (C && !C->Name().empty()) return C->Name();
  return std::string(Instance->ClassName());
}

// Whether Obj is Outer or lives inside it (a collection item, its sub-objects).
bool IsWithin(TPersistent* Obj, const TPersistent* Outer) {
  // The walk climbs the GetOwner chain starting at Obj itself, so Obj == Outer counts. A null Obj
  // answers false.
  for (TPersistent* P = Obj; P; P = P->GetOwner())
    if (P == Outer) return true;
  return false;
}

}  // namespace

// TImpl records the stream's position as Origin and either views or copies the bytes that follow
// it.
TReader::TReader(TStream& Stream) : FImpl(new TImpl(Stream)) {}

TReader::~TReader() {
  // Pos counts from Origin, so this leaves the stream just after the bytes consumed. It also runs
  // when reading ended in an exception, so the stream stands wherever the read stopped.
  FImpl->Stream.SetPosition(FImpl->Origin + int64_t(FImpl->Pos));
  delete FImpl;
}

const std::string& TReader::PropName() const {
  return FImpl->PropName;
}

// With no handler, or with Handled left false, callers rethrow or raise the error. True means the
// item is skipped and reading goes on.
bool TReader::Error(const std::string& Message) {
  bool Handled = false;
  if (OnError) OnError(*this, Message, Handled);
  return Handled;
}

// OnFindComponentClass gets first say, and the catalogue is searched only when the event leaves
// the class null. A class that is found but is not a component is refused like an unknown name.
const TClassInfo* TReader::FindComponentClass(const std::string& ClassName) {
  const TClassInfo* C = nullptr;
  if (OnFindComponentClass) OnFindComponentClass(*this, ClassName, C);
  if (!C) C = FindClassInfo(ClassName);
  if (!IsComponentClass(C)) throw EClassNotFound("Class \"" + ClassName + "\" not found");
  return C;
}

// { whole components }

TComponent* TReader::ReadRootComponent(TComponent* ARoot) {
  TImpl& I = *FImpl;
  // Change listeners stay quiet for the whole read, including the fixups and the Loaded calls,
  // because Quiet lives until the function returns.
  TChangeListenersQuiet Quiet;
  ReadSignature();
  uint8_t Flags;
  int32_t ChildPos;
  // The root's flags and child position are read only to move past them; neither is used.
  I.ReadPrefix(Flags, ChildPos);
  std::string ClassName(I.ShortString());
  std::string Name(I.ShortString());
  TComponent* Result = ARoot;
  if (!Result) {
    // A root made here has no owner. If reading fails it is freed below, while a root passed in by
    // the caller is left alive.
    Result = FindComponentClass(ClassName)->CreateComponent(nullptr);
  }
  try {
    // A root passed in that is in design state keeps its current name.
    if (!ARoot || !Result->HasState(csDesigning)) {
      if (OnSetName) OnSetName(*this, Result, Name);
      Result->SetName(Name);
    }
    // The root owns the children read directly under it and is their first parent. LookupRoot is
    // where inherited names and references are searched.
    FRoot = FOwner = FParent = Result;
    I.LookupRoot = Result;
    // The root heads both the Loaded queue and the list of components read once, so the root's
    // Loaded runs before any child's.
    I.StartLoaded(Result);
    Result->SetLoading(true);
    ReadData(Result);
    Result->SetReading(false);
    // References are resolved only after the whole tree exists, so a property may name a component
    // that is streamed later. Each queued component's Loaded runs after that.
    FixupReferences();
    CallLoaded();
  } catch (...) {
    // Pending fixups and the Loaded queue are dropped so that no pointers to freed components
    // remain for a later read with this reader.
    I.Fixups.clear();
    I.ClearLoaded();
    if (!ARoot) Result->Free();
    throw;
  }
  return Result;
}

void TReader::ReadComponents(TComponent* AOwner, TComponent* AParent,
                             const std::function<void(TComponent*)>& Proc) {
  TImpl& I = *FImpl;
  TChangeListenersQuiet Quiet;
  // Unlike the root read, nothing is queued for Loaded ahead of the components. AOwner is both the
  // owner and the root that references are resolved against.
  FRoot = FOwner = AOwner;
  FParent = AParent;
  I.LookupRoot = AOwner;
  I.ClearLoaded();
  try {
    // Remaining() is tested before EndOfList because peeking at the end of the data would throw a
    // read error. Every item must begin with its own signature.
    while (I.Remaining() > 0 && !EndOfList()) {
      ReadSignature();
      TComponent* C = ReadComponent();
      // Proc hears only top-level components, and not one that was skipped after a handled error
      // (null).
      if (C && Proc) Proc(C);
    }
    // The closing 00 is consumed only when the data did not simply end.
    if (I.Remaining() > 0) ReadListEnd();
    FixupReferences();
    // Fixups for all pasted components are resolved together, so one pasted component may refer to
    // another.
    CallLoaded();
  } catch (...) {
    I.Fixups.clear();
    I.ClearLoaded();
    throw;
  }
}

// Two lists, each ended by a 00 byte, follow a component's header: its properties, then its child
// components. Each ++Pos steps over one of those 00 bytes.
void TReader::ReadData(TComponent* Instance) {
  TImpl& I = *FImpl;
  while (!EndOfList()) ReadProperty(Instance);
  ++I.Pos;
  TComponent* SavedOwner = FOwner;
  TComponent* SavedParent = FParent;
  // Without frame resources, what is nested in an inline component is its own.
  FOwner = I.LookupRoot;
  FParent = Instance;
  try {
    while (!EndOfList()) ReadComponent();
  } catch (...) {
    // Owner and parent are restored on every exit, so the caller's context is the same after an
    // error as after success.
    FOwner = SavedOwner;
    FParent = SavedParent;
    throw;
  }
  ++I.Pos;
  FOwner = SavedOwner;
  FParent = SavedParent;
}

TComponent* TReader::ReadComponent() {
  TImpl& I = *FImpl;
  // Each level of component nesting counts against MaxObjectTextNesting. The guard lowers the
  // depth again on every exit.
  TImpl::TDepthGuard Guard(I);
  uint8_t Flags;
  int32_t ChildPos;
  I.ReadPrefix(Flags, ChildPos);
  std::string ClassName(I.ShortString());
  std::string Name(I.ShortString());
  // An inherited component already exists in the lookup root from an ancestor, so it is looked up
  // instead of created.
  const bool Inherited = Flags & ffInherited;
  TComponent* Result = nullptr;
  TComponent* Parent = FParent;

  // A component that cannot be made or named is skipped with all it holds.
  auto Recover = [&](const Exception& E) {
    if (Result && !Inherited) Result->Free();
    Result = nullptr;
    I.SkipComponent(false);
    if (!Error(E.Message())) throw;
  };

  try {
    if (Inherited) {
      // Only the components the lookup root owns directly are searched by name; OnAncestorNotFound
      // may supply one that is missing.
      Result = I.LookupRoot ? I.LookupRoot->FindComponent(Name) : nullptr;
      if (!Result && OnAncestorNotFound)
        OnAncestorNotFound(*this, Name, FindComponentClass(ClassName), Result);
      if (!Result) throw EReadError("Ancestor class for \"" + Name + "\" not found.");
      // An inherited component keeps the parent it has; when it has none, the root is used for
      // child ordering.
      Parent = Result->GetParentComponent();
      if (!Parent) Parent = FRoot;
    } else {
      // The new component is owned by FOwner. Its parent and name are set after its sub-components
      // have been marked as loading.
      Result = FindComponentClass(ClassName)->CreateComponent(FOwner);
      if (Flags & ffInline) Result->SetInline(true);
    }
    Result->SetLoading(true);
  } catch (const EStreamDamaged&) {
    throw;
  } catch (const Exception& E) {
    Recover(E);
    return nullptr;
  }

  // Sub-components (csSubComponent) are marked as loading together with their owner, have their
  // reading state cleared with it, and are queued for Loaded just ahead of it.
  std::vector<TComponent*> Subs;
  for (TComponent* C : Result->ComponentList())
    if (C->ComponentStyle() & csSubComponent) {
      Subs.push_back(C);
      C->SetLoading(true);
    }

  if (!Inherited) {
    try {
      Result->SetParentComponent(Parent);
      if (OnSetName) OnSetName(*this, Result, Name);
      Result->SetName(Name);
    } catch (const EStreamDamaged&) {
      throw;
    } catch (const Exception& E) {
      Recover(E);
      return nullptr;
    }
  }

  TComponent* SavedLookupRoot = I.LookupRoot;
  // An inline component becomes the lookup root for its own body, so inherited children and
  // references inside it resolve against it. The previous root is restored on both paths.
  if (Result->HasState(csInline)) I.LookupRoot = Result;
  try {
    ReadData(Result);
  } catch (...) {
    I.LookupRoot = SavedLookupRoot;
    // An error inside the body (a damaged stream, or a property error not handled) frees a
    // component created here but leaves an inherited one alone.
    if (!Inherited) Result->Free();
    throw;
  }
  I.LookupRoot = SavedLookupRoot;

  Result->SetReading(false);
  for (TComponent* C : Subs) C->SetReading(false);
  // The order is applied only when the prefix carried ffChildPos and there is a parent.
  if ((Flags & ffChildPos) && Parent) Parent->SetChildOrder(Result, ChildPos);
  // An inherited component can be met again; it is loaded once.
  if (I.FirstLoad(Result, Inherited)) {
    for (TComponent* C : Subs) I.Loaded.push_back(C);
    I.Loaded.push_back(Result);
  }
  return Result;
}

void TReader::CallLoaded() {
  // The queue is moved out and emptied before any Loaded runs. A Loaded that reads with this same
  // reader therefore starts with an empty queue and a reset once-set.
  std::vector<TComponent*> L;
  L.swap(FImpl->Loaded);
  FImpl->ClearLoaded();
  for (TComponent* C : L) C->Loaded();
}

// { properties }

void TReader::ReadProperty(TPersistent* AInstance) {
  TImpl& I = *FImpl;
  // Path points into the reader's data buffer, not into a copy.
  std::string_view Path = I.ShortString();
  const size_t ValueStart = I.Pos;
  // Walking the value first tells a damaged stream (fatal) from a bad value,
  // and where to go on after a bad one.
  I.SkipValue();
  const size_t ValueEnd = I.Pos;
  I.Pos = ValueStart;

  try {
    try {
      TPersistent* Instance = AInstance;
      const TPropInfo* Prop = nullptr;
      // Answers false when the value was skipped on the handler's word.
      auto HandleMissing = [&](bool IsPath) {
        if (!OnPropertyNotFound) return true;
        std::string Old = I.PropName;
        bool Handled = false, Skip = false;
        OnPropertyNotFound(*this, Instance, I.PropName, IsPath, Handled, Skip);
        if (Skip) {
          I.Pos = ValueEnd;
          return false;
        }
        if (Handled && Old != I.PropName) Prop = GetPropInfo(Instance, I.PropName);
        return true;
      };
      auto Unknown = [&] { throw EReadError("Unknown property: \"" + I.PropName + "\""); };

      std::string_view Rest = Path;
      // Every dotted part before the last must be an object property whose object exists. For
      // "Font.Style", Style is read on the Font object.
      for (size_t Dot; (Dot = Rest.find('.')) != std::string_view::npos;) {
        I.PropName.assign(Rest.substr(0, Dot));
        Rest.remove_prefix(Dot + 1);
        Prop = GetPropInfo(Instance, I.PropName);
        if (!Prop) {
          if (!HandleMissing(true)) return;
          if (!Prop) Unknown();
        }
        TPersistent* Obj =
            Prop->Family() == TValueFamily::vfObject ? GetObjectProp(Instance, Prop) : nullptr;
        if (!Obj) throw EReadError(SInvalidPropertyPath);
        Instance = Obj;
      }
      I.PropName.assign(Rest);
      Prop = GetPropInfo(Instance, I.PropName);
      if (Prop) {
        ReadPropValue(Instance, Prop);
      } else {
        // A name that is not published is offered to DefineProperties. A matching DefineProperty
        // reads the value and empties PropName, so a name still present afterwards means no
        // definer took it.
        Instance->DefineProperties(this);
        if (!I.PropName.empty()) {
          if (!HandleMissing(false)) return;
          if (!Prop) Unknown();
          ReadPropValue(Instance, Prop);
        }
      }
    } catch (const EStreamDamaged&) {
      throw;
    } catch (const Exception& E) {
      // Any error that is not stream damage is rewrapped with the component and the full path,
      // e.g. "Error reading Button1.Font.Size: ...".
      throw EReadError("Error reading " + InstanceName(AInstance) + "." + std::string(Path) + ": " +
                       E.Message());
    }
  } catch (const EStreamDamaged&) {
    throw;
  } catch (const EReadError& E) {
    // After a handled error, reading resumes at the value's end found earlier, whatever the failed
    // property had partly consumed.
    if (!Error(E.Message())) throw;
    I.Pos = ValueEnd;
  }
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Prop) {
  TImpl& I = *FImpl;
  // A read-only property fails before its value is consumed; ReadProperty then jumps to the
  // recorded end.
  if (!Prop->Writable) throw EReadError(SReadOnlyProperty);
  const TTypeInfo* Type = Prop->PropType;
  switch (Type->Kind) {
    case TTypeKind::tkInteger: {
      int64_t V = 0;
      // An identifier stands for an integer through the identifier tables. Any other value must be
      // an 8, 16 or 32-bit integer.
      if (NextValue() == TValueType::vaIdent) {
        if (!IdentToInt(Type, ReadIdent(), V)) TImpl::ValueError();
      } else {
        V = ReadInteger();
      }
      SetOrdProp(Instance, Prop, FitOrdinal(Type, V));
      break;
    }
    case TTypeKind::tkBool: SetOrdProp(Instance, Prop, ReadBoolean() ? 1 : 0); break;
    case TTypeKind::tkChar: {
      std::string S = ReadString();
      // The string must be exactly one byte after conversion to UTF-8, so only a one-byte
      // character fits.
      if (S.size() != 1) TImpl::ValueError();
      SetOrdProp(Instance, Prop, uint8_t(S[0]));
      break;
    }
    case TTypeKind::tkWChar:
    case TTypeKind::tkUChar: {
      std::u16string S = ReadWideString();
      // The value must be exactly one UTF-16 unit, so a surrogate pair is refused.
      if (S.size() != 1) TImpl::ValueError();
      SetOrdProp(Instance, Prop, S[0]);
      break;
    }
    case TTypeKind::tkEnumeration: {
      int64_t V = Type->EnumValue(ReadIdent());
      // A negative answer marks a name the enumeration does not have.
      if (V < 0) TImpl::ValueError();
      SetOrdProp(Instance, Prop, V);
      break;
    }
    case TTypeKind::tkFloat: SetFloatProp(Instance, Prop, ReadFloat()); break;
    case TTypeKind::tkSet: {
      CheckValue(TValueType::vaSet);
      int64_t V = 0;
      // A set is a run of element names ended by an empty name, and each name sets the bit of its
      // ordinal. Ordinals 0 and 2 give 5. Ordinals of 64 or more cannot fit and are refused.
      for (std::string_view N; !(N = I.ShortString()).empty();) {
        int64_t Bit = Type->CompType ? Type->CompType->EnumValue(N) : -1;
        if (Bit < 0 || Bit >= 64) TImpl::ValueError();
        V |= int64_t(1) << Bit;
      }
      SetOrdProp(Instance, Prop, V);
      break;
    }
    case TTypeKind::tkMethod: {
      if (NextValue() == TValueType::vaNil) {
        ++I.Pos;
        SetMethodProp(Instance, Prop, TMethod{});
        break;
      }
      std::string Ident = ReadIdent();
      TMethod Method;
      bool Failed = true;
      // Without OnFindMethod, Failed stays true and every named handler is refused. A method that
      // is found but not assigned leaves the property unchanged.
      if (OnFindMethod) OnFindMethod(*this, Ident, Method, Failed);
      if (Failed) TImpl::ValueError();
      if (Method.Assigned()) SetMethodProp(Instance, Prop, Method);
      break;
    }
    case TTypeKind::tkSString:
    case TTypeKind::tkLString:
    case TTypeKind::tkAString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString: SetStrProp(Instance, Prop, ReadString()); break;
    case TTypeKind::tkInt64:
    case TTypeKind::tkQWord: SetOrdProp(Instance, Prop, ReadInt64()); break;
    case TTypeKind::tkClass:
      switch (NextValue()) {
        case TValueType::vaNil:
          ++I.Pos;
          SetObjectProp(Instance, Prop, nullptr);
          break;
        case TValueType::vaCollection: {
          // A collection value fills the collection the property already holds; that object is
          // never replaced.
          auto* C = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
          if (!C) TImpl::ValueError();
          ++I.Pos;
          ReadCollection(C);
          break;
        }
        default: {
          // Any other value must be an identifier naming a component. It is recorded together with
          // the current lookup root and resolved in FixupReferences once every component exists.
          std::string Name = ReadIdent();
          I.Fixups.push_back({Instance, Prop, I.LookupRoot, std::move(Name),
                              InstanceName(Instance) + "." + std::string(Prop->Name)});
          break;
        }
      }
      break;
    default: throw EReadError("Unknown property type " + std::to_string(int(Type->Kind)));
  }
}

void TReader::ReadCollection(TCollection* Collection) {
  TImpl& I = *FImpl;
  // A collection counts as one nesting level.
  TImpl::TDepthGuard Guard(I);
  // The whole read sits inside BeginUpdate and EndUpdate, whether it succeeds or fails.
  Collection->BeginUpdate();
  try {
    if (!EndOfList()) {
      // Pending references into items about to go must not outlive them.
      std::erase_if(I.Fixups, [&](const TImpl::TFixup& F) {
        return F.Instance != Collection && IsWithin(F.Instance, Collection);
      });
      Collection->Clear();
    }
    while (!EndOfList()) {
      TValueType T = NextValue();
      // An item may carry an index prefix, which is read and discarded; items are added in stream
      // order.
      if (T == TValueType::vaInt8 || T == TValueType::vaInt16 || T == TValueType::vaInt32)
        ReadInteger();
      TCollectionItem* Item = Collection->Add();
      ReadListBegin();
      while (!EndOfList()) ReadProperty(Item);
      ++I.Pos;
    }
    ++I.Pos;
  } catch (...) {
    Collection->EndUpdate();
    throw;
  }
  Collection->EndUpdate();
}

void TReader::FixupReferences() {
  std::vector<TImpl::TFixup> Fixups;
  // The list is swapped out, so an error thrown part of the way through leaves the reader's list
  // empty.
  Fixups.swap(FImpl->Fixups);
  for (const TImpl::TFixup& F : Fixups) {
    // The name is searched first from the lookup root that was current when the property was read,
    // then from the reader's root.
    TComponent* C = FindNestedComponent(F.LookupRoot, F.Name);
    if (!C && F.LookupRoot != FRoot) C = FindNestedComponent(FRoot, F.Name);
    const TClassInfo* Want = F.Prop->PropType->ClassType;
    try {
      if (!C) throw EReadError("Unresolved reference to \"" + F.Name + "\"");
      // A component of the wrong class fails the same way as an unresolved name. A property type
      // with no class accepts any component.
      if (Want && !C->ClassType()->InheritsFrom(Want)) throw EReadError(SInvalidPropertyValue);
      SetObjectProp(F.Instance, F.Prop, C);
    } catch (const Exception& E) {
      std::string Message = "Error reading " + F.Where + ": " + E.Message();
      // An error that is not handled ends the fixups, and entries later in the list are not
      // applied.
      if (!Error(Message)) throw EReadError(Message);
    }
  }
}

// { DefineProperties }

void TReader::DefineProperty(std::string_view Name, const TReaderProc& ReadData, const TWriterProc&,
                             bool) {
  // Only the definition whose name matches the pending property (compared case-insensitively)
  // reads the value. Emptying PropName tells ReadProperty that the value was taken.
  if (ReadData && SameText(Name, FImpl->PropName)) {
    ReadData(*this);
    FImpl->PropName.clear();
  }
}

void TReader::DefineBinaryProperty(std::string_view Name, const TStreamProc& ReadData,
                                   const TStreamProc&, bool) {
  if (!ReadData || !SameText(Name, FImpl->PropName)) return;
  if (NextValue() != TValueType::vaBinary) TImpl::ValueError();
  // The bytes are read in place: a copy per picture or item list costs an
  // allocation each, which large designs feel.
  ReadValue();
  // The payload is a uint32 length followed by that many bytes, exposed as a read-only stream over
  // the reader's own buffer for the length of this call.
  TReadOnlyMemoryStream Buffer(FImpl->Bytes(FImpl->Fixed<uint32_t>()));
  ReadData(Buffer);
  FImpl->PropName.clear();
}

}  // namespace lcl
