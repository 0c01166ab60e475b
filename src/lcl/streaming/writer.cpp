/*
 * Serialises a component tree into the binary component format. All output collects in TImpl's
 * string buffer and reaches the stream only on Flush, which WriteRootComponent, FlushBuffer and
 * the destructor call. WriteComponent writes a header, the properties and an end marker, then the
 * children through GetChildren and a second end marker. Ordinal, boolean and float values equal to
 * their declared default, and empty strings, are left out. Sub-objects are written flattened under
 * dotted names such as "Font.Size" by extending PropPath for the time their properties are
 * written.
 */
#include "lcl/streaming/writer.h"

#include <cstring>
#include <memory>

#include "lcl/collection.h"
#include "lcl/streaming/extendedvalue.h"
#include "lcl/streaming/utf16.h"

namespace lcl {

struct TWriter::TImpl {
  TStream& Stream;
  std::string Buf;
  std::string PropPath;  // "Font." while a sub-object's properties are written
  explicit TImpl(TStream& S) : Stream(S) {}
  void Flush() {
    // Nothing is written to the stream when no output is pending.
    if (Buf.empty()) return;
    Stream.WriteBuffer(Buf);
    Buf.clear();
  }
  template <class T>
  void Fixed(T V) {
    char B[sizeof(T)];
    std::memcpy(B, &V, sizeof(T));  // little-endian hosts only
    Buf.append(B, sizeof(T));
  }
};

namespace {

bool IsComponentClass(const TPropInfo* P) {
  // A property whose class type is unknown counts as no component.
  const TClassInfo* C = P->PropType->ClassType;
  return C && C->InheritsFrom("TComponent");
}

bool IsSubComponentOf(TPersistent* Value, const TPersistent* Instance) {
  auto* C = dynamic_cast<TComponent*>(Value);
  // An unowned sub-component is treated like one owned by Instance.
  return C && (C->ComponentStyle() & csSubComponent) &&
         (C->Owner() == Instance || C->Owner() == nullptr);
}

}  // namespace

TWriter::TWriter(TStream& Stream) : FImpl(new TImpl(Stream)) {}

TWriter::~TWriter() {
  try {
    FImpl->Flush();
  } catch (...) {
    // A destructor cannot report; WriteRootComponent has flushed already.
  }
  delete FImpl;
}

// { components }

void TWriter::FlushBuffer() {
  FImpl->Flush();
}

void TWriter::WriteSignature() {
  FImpl->Buf.append(FilerSignature, 4);
}

void TWriter::WriteRootComponent(TComponent* Root) {
  // References are resolved against the root from here on.
  FRoot = FLookupRoot = Root;
  WriteSignature();
  WriteComponent(Root);
  FImpl->Flush();
}

void TWriter::WriteComponent(TComponent* Component) {
  // The flags byte marks the component as inline for readers and for the scanner's Header.
  if (Component->HasState(csInline)) WriteValue(TValueType(0xF0 | ffInline));
  WriteStr(Component->ClassName());
  WriteStr(Component->Name());

  // An inline component is the root of what it holds, its references included.
  TComponent* SavedRoot = FRoot;
  TComponent* SavedLookupRoot = FLookupRoot;
  // Restored after the children, so an inline component is the reference root only inside itself.
  if (Component->HasState(csInline)) FRoot = FLookupRoot = Component;

  std::string SavedPath;
  // A component's own properties never carry the prefix of an enclosing sub-object; the prefix
  // comes back afterwards.
  SavedPath.swap(FImpl->PropPath);
  WriteProperties(Component);
  FImpl->PropPath.swap(SavedPath);
  WriteListEnd();

  // The callback gets this writer through the Data pointer and recurses for each child.
  Component->GetChildren(
      [](void* Data, TComponent* Child) { static_cast<TWriter*>(Data)->WriteComponent(Child); },
      this, FRoot);
  FRoot = SavedRoot;
  FLookupRoot = SavedLookupRoot;
  WriteListEnd();
}

// { properties }

void TWriter::WriteProperties(TPersistent* Instance) {
  // Only properties that IsStoredProp accepts are written; DefineProperties then calls back into
  // DefineProperty and DefineBinaryProperty.
  for (const TPropInfo& P : Instance->ClassType()->Props)
    if (IsStoredProp(Instance, &P)) WriteProperty(Instance, &P);
  Instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop) {
  const TTypeInfo* Type = Prop->PropType;
  // Class properties are dispatched before the Writable test because read-only sub-components are
  // still written.
  if (Type->Kind == TTypeKind::tkClass) return WriteClassProperty(Instance, Prop);
  if (!Prop->Writable) return;
  const int64_t Def = Prop->Default;
  switch (Type->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
    case TTypeKind::tkWChar:
    case TTypeKind::tkUChar: {
      int64_t V = Instance->StreamedOrdValue(Prop, GetOrdProp(Instance, Prop));
      // NoDefault means the value is always written.
      if (V == Def && Def != NoDefault) return;
      WritePropName(Prop->Name);
      switch (Type->Kind) {
        case TTypeKind::tkInteger: {
          std::string_view Ident;
          // An integer that has an identifier in the type's map is written as that identifier.
          if (Type->IdentMap && Type->IdentMap->IntToIdent(V, Ident))
            WriteIdent(Ident);
          else
            WriteInteger(V);
          break;
        }
        case TTypeKind::tkChar: WriteString(std::string(1, char(V))); break;
        case TTypeKind::tkEnumeration: WriteIdent(Type->EnumName(V)); break;
        case TTypeKind::tkSet: {
          WriteValue(TValueType::vaSet);
          // Only the low 32 bits count: V = 5 writes the names of elements 0 and 2, then the empty
          // name that ends the set.
          for (int Bit = 0; Bit < 32; ++Bit)
            if (V & (int64_t(1) << Bit))
              WriteStr(Type->CompType ? Type->CompType->EnumName(Bit) : std::string_view());
          WriteStr({});
          break;
        }
        default:  // wide characters
          WriteWideString(Utf16ToUtf8(std::u16string(1, char16_t(V))));
          break;
      }
      break;
    }
    case TTypeKind::tkBool: {
      bool V = GetOrdProp(Instance, Prop) != 0;
      // A boolean default is any nonzero Def meaning True.
      if (V == (Def != 0) && Def != NoDefault) return;
      WritePropName(Prop->Name);
      WriteBoolean(V);
      break;
    }
    case TTypeKind::tkInt64:
    case TTypeKind::tkQWord: {
      int64_t V = GetOrdProp(Instance, Prop);
      if (V == Def && Def != NoDefault) return;
      WritePropName(Prop->Name);
      WriteInteger(V);
      break;
    }
    case TTypeKind::tkFloat: {
      long double V = GetFloatProp(Instance, Prop);
      if (Def != NoDefault && V == (long double)Def) return;
      WritePropName(Prop->Name);
      WriteFloat(V);
      break;
    }
    case TTypeKind::tkSString:
    case TTypeKind::tkLString:
    case TTypeKind::tkAString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString: {
      std::string V = GetStrProp(Instance, Prop);
      // Empty strings are never written, whatever the default.
      if (V.empty()) return;
      WritePropName(Prop->Name);
      if (Type->Kind == TTypeKind::tkWString)
        WriteWideString(V);
      else if (Type->Kind == TTypeKind::tkUString)
        WriteUnicodeString(V);
      else
        WriteString(V);
      break;
    }
    case TTypeKind::tkMethod: {
      TMethod M = GetMethodProp(Instance, Prop);
      // Without OnFindMethodName, or a name from it, the handler is not written.
      if (!M.Assigned() || !OnFindMethodName) return;
      std::string Name;
      OnFindMethodName(*this, M, Name);
      if (Name.empty()) return;
      WritePropName(Prop->Name);
      WriteIdent(Name);
      break;
    }
    default: break;  // variants and the rest never occur in designs
  }
}

void TWriter::WriteClassProperty(TPersistent* Instance, const TPropInfo* Prop) {
  TPersistent* Value = nullptr;
  // A store-kept sub-object that was never used is written as a fresh one
  // would be, without making it live on in the design.
  std::unique_ptr<TPersistent> Fresh;
  // A store-kept object that was never created is stood in for by a fresh temporary one, freed
  // when this function returns.
  if (Prop->Accessor == StoreAccessor() && !IsComponentClass(Prop)) {
    Value = Instance->Store().FindOwnedObject(Prop);
    const TClassInfo* Class = Prop->PropType->ClassType;
    if (!Value && Class && Prop->Writable) {
      try {
        Fresh.reset(Class->CreatePersistent());
      } catch (const EClassNotFound&) {
        // A class that cannot be created leaves the property out.
        return;
      }
      SetPersistentOwner(Fresh.get(), Instance);
      Value = Fresh.get();
    }
  } else {
    Value = GetObjectProp(Instance, Prop);
  }
  if (!Value) return;
  // Non-components and sub-components are written inline; any other component is written as a
  // reference by name.
  const bool SubObject = !dynamic_cast<TComponent*>(Value) || IsSubComponentOf(Value, Instance);
  if (!Prop->Writable && !IsSubComponentOf(Value, Instance)) return;

  if (!SubObject) {
    auto* C = static_cast<TComponent*>(Value);
    if (C->ComponentStyle() & csTransient) return;
    std::string Name = ReferenceName(C);
    // A component that cannot be named from the lookup root is left out.
    if (Name.empty()) return;
    WritePropName(Prop->Name);
    WriteIdent(Name);
    return;
  }
  std::string Saved = FImpl->PropPath;
  FImpl->PropPath += Prop->Name;
  FImpl->PropPath += '.';
  // Properties of the sub-object are prefixed with "Prop.", e.g. "Font.Size".
  WriteProperties(Value);
  FImpl->PropPath = Saved;
  // After its own properties, a collection writes its items under the plain property name with the
  // outer prefix, and the items with no prefix.
  if (auto* Coll = dynamic_cast<TCollection*>(Value)) {
    WritePropName(Prop->Name);
    FImpl->PropPath.clear();
    WriteCollection(Coll);
    FImpl->PropPath = Saved;
  }
}

// The name a reference is written under: plain for the lookup root's own
// components, dotted through owners otherwise, "Owner" for the root itself.
std::string TWriter::ReferenceName(TComponent* Component) const {
  std::string Name;
  TComponent* C = Component;
  // Button1 owned by the lookup root gives "Button1"; Label1 owned by Frame1, which the lookup
  // root owns, gives "Frame1.Label1"; the lookup root itself gives "Owner".
  while (C && !C->Name().empty()) {
    if (!Name.empty()) Name.insert(0, ".");
    if (C->Owner() == FLookupRoot) {
      Name.insert(0, C->Name());
      break;
    }
    if (C == FLookupRoot) {
      Name.insert(0, "Owner");
      break;
    }
    Name.insert(0, C->Name());
    C = C->Owner();
  }
  // An unowned component named Form2 that is not the lookup root runs C to null and gives
  // "Form2.Owner".
  if (!C && !Component->Owner() && !Name.empty()) Name += ".Owner";  // a foreign root
  return Name;
}

void TWriter::WriteCollection(TCollection* Value) {
  WriteValue(TValueType::vaCollection);
  // A null collection is written as an empty one.
  if (Value)
    for (int I = 0; I < Value->Count(); ++I) {
      WriteListBegin();
      WriteProperties(Value->Items(I));
      WriteListEnd();
    }
  WriteListEnd();
}

void TWriter::DefineProperty(std::string_view Name, const TReaderProc&,
                             const TWriterProc& WriteData, bool HasData) {
  // Nothing is written without data or a writer callback, so the name never appears alone.
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(*this);
}

void TWriter::DefineBinaryProperty(std::string_view Name, const TStreamProc&,
                                   const TStreamProc& WriteData, bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  // Binary data is collected first because its length is written before it.
  TMemoryStream M;
  WriteData(M);
  WriteBinary(M.Memory(), M.Size());
}

// { primitives }

void TWriter::WriteStr(std::string_view S) {
  // The length must fit its single byte, so longer text is cut to 255 bytes.
  if (S.size() > 255) S = S.substr(0, 255);
  FImpl->Buf += char(S.size());
  FImpl->Buf.append(S);
}

void TWriter::WritePropName(std::string_view Name) {
  if (FImpl->PropPath.empty()) return WriteStr(Name);
  WriteStr(FImpl->PropPath + std::string(Name));
}

void TWriter::WriteValue(TValueType Value) {
  FImpl->Buf += char(Value);
}

void TWriter::WriteInteger(int64_t V) {
  // Uses the smallest form: 100 gives vaInt8, -129 and 200 give vaInt16, 40000 gives vaInt32.
  if (V >= -128 && V <= 127) {
    WriteValue(TValueType::vaInt8);
    FImpl->Fixed(int8_t(V));
  } else if (V >= -32768 && V <= 32767) {
    WriteValue(TValueType::vaInt16);
    FImpl->Fixed(int16_t(V));
  } else if (V >= INT32_MIN && V <= INT32_MAX) {
    WriteValue(TValueType::vaInt32);
    FImpl->Fixed(int32_t(V));
  } else {
    WriteValue(TValueType::vaInt64);
    FImpl->Fixed(V);
  }
}

void TWriter::WriteBoolean(bool Value) {
  WriteValue(Value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteFloat(long double Value) {
  WriteValue(TValueType::vaExtended);
  uint8_t B[10];
  LongDoubleToExtended(Value, B);
  FImpl->Buf.append(reinterpret_cast<const char*>(B), 10);
}

void TWriter::WriteString(std::string_view Value) {
  // 255 bytes still fit a short string; 256 switch to vaLString with a 4-byte length.
  if (Value.size() <= 255) {
    WriteValue(TValueType::vaString);
    FImpl->Buf += char(Value.size());
  } else {
    WriteValue(TValueType::vaLString);
    FImpl->Fixed(uint32_t(Value.size()));
  }
  FImpl->Buf.append(Value);
}

namespace {
void AppendUtf16(std::string& Buf, std::string_view Utf8) {
  std::u16string W = Utf8ToUtf16(Utf8);
  // The count is in UTF-16 units, not bytes; each unit is then written low byte first.
  uint32_t N = uint32_t(W.size());
  Buf.append(reinterpret_cast<const char*>(&N), 4);
  for (char16_t C : W) {
    Buf += char(C & 0xFF);
    Buf += char(C >> 8);
  }
}
}  // namespace

void TWriter::WriteUnicodeString(std::string_view Utf8) {
  WriteValue(TValueType::vaUString);
  AppendUtf16(FImpl->Buf, Utf8);
}

void TWriter::WriteWideString(std::string_view Utf8) {
  WriteValue(TValueType::vaWString);
  AppendUtf16(FImpl->Buf, Utf8);
}

void TWriter::WriteIdent(std::string_view Ident) {
  // These identifiers, in any case, become their own value types instead of vaIdent.
  if (SameText(Ident, "nil")) return WriteValue(TValueType::vaNil);
  if (SameText(Ident, "False")) return WriteValue(TValueType::vaFalse);
  if (SameText(Ident, "True")) return WriteValue(TValueType::vaTrue);
  if (SameText(Ident, "Null")) return WriteValue(TValueType::vaNull);
  WriteValue(TValueType::vaIdent);
  WriteStr(Ident);
}

void TWriter::WriteListBegin() {
  WriteValue(TValueType::vaList);
}

void TWriter::WriteListEnd() {
  WriteValue(TValueType::vaNull);
}

void TWriter::WriteBinary(const void* Data, int64_t Size) {
  WriteValue(TValueType::vaBinary);
  FImpl->Fixed(uint32_t(Size));
  if (Size > 0) FImpl->Buf.append(static_cast<const char*>(Data), size_t(Size));
}

void WriteComponentAsBinaryToStream(TStream& Stream, TComponent* Component) {
  TWriter Writer(Stream);
  Writer.WriteRootComponent(Component);
}

void WriteComponentsToStream(TStream& Stream, std::span<TComponent* const> Components,
                             TComponent* Root) {
  // Every component is checked before anything is written, so a bad selection writes nothing.
  for (TComponent* C : Components)
    if (!C || C == Root || C->Owner() != Root)
      throw EInvalidOperation("Only components of the design can be written as a selection" +
                              std::string(C ? " (" + C->Name() + ")" : ""));
  TWriter Writer(Stream);
  Writer.SetRoot(Root);
  // Each component gets its own signature, making the stream a run of separate component streams.
  for (TComponent* C : Components) {
    Writer.WriteSignature();
    Writer.WriteComponent(C);
  }
  Writer.FlushBuffer();
}

std::string ComponentsToText(std::span<TComponent* const> Components, TComponent* Root) {
  std::string Text;
  for (TComponent* C : Components) {
    TMemoryStream Bin;
    // Each component becomes its own binary, so its text is converted on its own.
    WriteComponentsToStream(Bin, std::span(&C, 1), Root);
    Text += ObjectBinaryToText(Bin.View(), TObjectTextEncoding::oteLFM);
  }
  return Text;
}

}  // namespace lcl
