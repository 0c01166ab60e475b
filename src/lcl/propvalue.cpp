// { TPropValue } and property access by name and path: the generic layer of
// typinfo.h that the inspector, undo, copies and the widgetset stand on.
#include <charconv>
#include <cmath>

#include "classes.h"
#include "lcl/streaming/utf16.h"
#include "sysutils.h"
#include "typinfo.h"

namespace lcl {

// Groups type kinds into the five families accessors serve; sets, characters and booleans are all
// ordinals, and any kind not listed falls to vfNone, which GetPropValue and SetPropValue reject.
TValueFamily ValueFamily(TTypeKind Kind) {
  switch (Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
    case TTypeKind::tkWChar:
    case TTypeKind::tkBool:
    case TTypeKind::tkInt64:
    case TTypeKind::tkQWord:
    case TTypeKind::tkUChar: return TValueFamily::vfOrdinal;
    case TTypeKind::tkFloat: return TValueFamily::vfFloat;
    case TTypeKind::tkSString:
    case TTypeKind::tkLString:
    case TTypeKind::tkAString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString: return TValueFamily::vfString;
    case TTypeKind::tkClass: return TValueFamily::vfObject;
    case TTypeKind::tkMethod: return TValueFamily::vfMethod;
    default: return TValueFamily::vfNone;
  }
}

// Uses the accessor's PeekObj when it has one, which for bound sub-objects and store-backed ones
// answers without making anything; accessors without it fall back to the ordinary read.
TPersistent* PeekObjectProp(const TPersistent* Instance, const TPropInfo* Prop) {
  if (Prop->Accessor->PeekObj) return Prop->Accessor->PeekObj(Instance, Prop);
  return GetObjectProp(Instance, Prop);
}

// { TPropValue }

namespace {

// The single error every As* accessor raises on a family mismatch.
[[noreturn]] void WrongFamily() {
  throw EPropertyError("Invalid property value type");
}

}  // namespace

int64_t TPropValue::AsOrdinal() const {
  if (auto* V = std::get_if<int64_t>(&FValue)) return *V;
  WrongFamily();
}

// Also accepts an ordinal, converted, which lets SetPropValue put Ordinal(3) into a float property
// as 3.0.
long double TPropValue::AsFloat() const {
  if (auto* V = std::get_if<long double>(&FValue)) return *V;
  if (auto* V = std::get_if<int64_t>(&FValue)) return (long double)*V;
  WrongFamily();
}

const std::string& TPropValue::AsString() const {
  if (auto* V = std::get_if<std::string>(&FValue)) return *V;
  WrongFamily();
}

TPersistent* TPropValue::AsObject() const {
  if (auto* V = std::get_if<TPersistent*>(&FValue)) return *V;
  WrongFamily();
}

TMethod TPropValue::AsMethod() const {
  if (auto* V = std::get_if<TMethod>(&FValue)) return *V;
  WrongFamily();
}

// Floats compare with their sign, so -0.0 differs from 0.0 as in TPropertyStore::SetFloat; other
// pairs use variant equality, so Ordinal(1) never equals Float(1.0).
bool TPropValue::operator==(const TPropValue& Other) const {
  auto* A = std::get_if<long double>(&FValue);
  auto* B = std::get_if<long double>(&Other.FValue);
  if (A && B) return *A == *B && std::signbit(*A) == std::signbit(*B);
  return FValue == Other.FValue;
}

// { one value of any family }

TPropValue GetPropValue(const TPersistent* Instance, const TPropInfo* Prop) {
  // Dispatches on the property's family; vfNone falls through to an error naming the type kind.
  switch (Prop->Family()) {
    case TValueFamily::vfOrdinal: return TPropValue::Ordinal(GetOrdProp(Instance, Prop));
    case TValueFamily::vfFloat: return TPropValue::Float(GetFloatProp(Instance, Prop));
    case TValueFamily::vfString: return TPropValue::String(GetStrProp(Instance, Prop));
    case TValueFamily::vfObject: return TPropValue::Object(GetObjectProp(Instance, Prop));
    case TValueFamily::vfMethod: return TPropValue::Method(GetMethodProp(Instance, Prop));
    case TValueFamily::vfNone: break;
  }
  throw EPropertyError("Property " + std::string(Prop->Name) + " cannot be read as " +
                       std::string(TypeKindName(Prop->Kind())));
}

void SetPropValue(TPersistent* Instance, const TPropInfo* Prop, const TPropValue& Value) {
  // Read-only is reported before any family mismatch.
  if (!Prop->Writable)
    throw EPropertyError("Property " + std::string(Prop->Name) + " is read-only");
  TValueFamily F = Prop->Family();
  bool Fits = Value.Family() == F ||
              (F == TValueFamily::vfFloat && Value.Family() == TValueFamily::vfOrdinal);
  if (!Fits) throw EPropertyError("Invalid value for property " + std::string(Prop->Name));
  switch (F) {
    case TValueFamily::vfOrdinal: return SetOrdProp(Instance, Prop, Value.AsOrdinal());
    case TValueFamily::vfFloat: return SetFloatProp(Instance, Prop, Value.AsFloat());
    case TValueFamily::vfString: return SetStrProp(Instance, Prop, Value.AsString());
    case TValueFamily::vfObject: return SetObjectProp(Instance, Prop, Value.AsObject());
    case TValueFamily::vfMethod: return SetMethodProp(Instance, Prop, Value.AsMethod());
    case TValueFamily::vfNone: break;
  }
}

// { paths }

namespace {

// Splits off the first step of Path; Last tells whether it was the final
// one, so a trailing dot leaves an empty step that no property matches.
std::string_view NextStep(std::string_view& Path, bool& Last) {
  // "Font.Size" gives step "Font" with Path "Size" and Last false, then step "Size" with Last
  // true.
  size_t Dot = Path.find('.');
  std::string_view Step = Path.substr(0, Dot);
  Last = Dot == std::string_view::npos;
  Path = Last ? std::string_view() : Path.substr(Dot + 1);
  return Step;
}

const TPropInfo* StepProp(const TClassInfo* Class, std::string_view Step) {
  // A null class or an empty step, such as after a trailing dot, matches no property.
  return Class && !Step.empty() ? Class->FindProp(Step) : nullptr;
}

// A class-typed step's class, for walking on past a sub-object never made.
const TClassInfo* StepClass(const TPropInfo* Prop) {
  // Only object-family properties lead on to a further step.
  return Prop->Family() == TValueFamily::vfObject ? Prop->PropType->ClassType : nullptr;
}

// The value a fresh instance holds, for reads through a sub-object never made.
TPropValue FreshValue(const TPropInfo* Prop) {
  // Objects read as null and methods as unassigned, as a fresh instance holds them.
  switch (Prop->Family()) {
    case TValueFamily::vfOrdinal: return TPropValue::Ordinal(Prop->Initial.Ord);
    case TValueFamily::vfFloat: return TPropValue::Float(Prop->Initial.Float);
    case TValueFamily::vfString: return TPropValue::String(std::string(Prop->Initial.Str));
    case TValueFamily::vfObject: return TPropValue::Object(nullptr);
    case TValueFamily::vfMethod: return TPropValue::Method({});
    case TValueFamily::vfNone: break;
  }
  return {};
}

}  // namespace

// Walks for reading and never makes sub-objects: each step peeks, and past one never made Obj
// becomes null and the walk goes on by the declared class. "Font.Size" on a control whose font was
// never made thus answers {nullptr, Size}, and callers read the descriptor's initial value. A
// missing component reference ends the walk with an empty path.
TPropPath FindPropPath(const TPersistent* Instance, std::string_view Path) {
  if (!Instance) return {};
  // The result carries a mutable pointer; the walk itself only peeks.
  auto* Obj = const_cast<TPersistent*>(Instance);
  const TClassInfo* Class = Obj->ClassType();
  for (bool Last = false;;) {
    const TPropInfo* Prop = StepProp(Class, NextStep(Path, Last));
    if (!Prop) return {};
    if (Last) return {Obj, Prop};
    if (!Prop->Readable || !StepClass(Prop)) return {};
    // Past a sub-object never made the walk goes on by class alone; a
    // reference to no component leads nowhere.
    Obj = Obj ? PeekObjectProp(Obj, Prop) : nullptr;
    Class = StepClass(Prop);
    // Once Obj is null it stays null; while it exists its runtime class replaces the declared one,
    // so properties of descendant classes are found.
    if (Obj)
      Class = Obj->ClassType();
    else if (Class && Class->InheritsFrom("TComponent"))
      return {};
  }
}

// Walks for writing through GetObjectProp, which may make sub-objects on the way; a step that
// answers null ends the loop with an empty path.
TPropPath FindPropPathForWrite(TPersistent* Instance, std::string_view Path) {
  for (bool Last = false; Instance;) {
    const TPropInfo* Prop = StepProp(Instance->ClassType(), NextStep(Path, Last));
    if (!Prop) return {};
    if (Last) return {Instance, Prop};
    if (!Prop->Readable || !StepClass(Prop)) return {};
    Instance = GetObjectProp(Instance, Prop);
  }
  return {};
}

bool TryGetPropValue(const TPersistent* Instance, std::string_view Path, TPropValue& Value) {
  TPropPath P = FindPropPath(Instance, Path);
  // False for an unknown path, a write-only final property or one of no family; a sub-object never
  // made reads as FreshValue.
  if (!P || !P.Prop->Readable || P.Prop->Family() == TValueFamily::vfNone) return false;
  Value = P.Instance ? GetPropValue(P.Instance, P.Prop) : FreshValue(P.Prop);
  return true;
}

TPropValue GetPropValue(const TPersistent* Instance, std::string_view Path) {
  TPropValue V;
  if (!TryGetPropValue(Instance, Path, V))
    throw EPropertyError("Unknown property: \"" + std::string(Path) + "\"");
  return V;
}

// The walk runs before SetPropValue's checks, so sub-objects it makes remain even when the final
// write throws for read-only or a wrong family.
void SetPropValue(TPersistent* Instance, std::string_view Path, const TPropValue& Value) {
  TPropPath P = FindPropPathForWrite(Instance, Path);
  if (!P) throw EPropertyError("Unknown property: \"" + std::string(Path) + "\"");
  SetPropValue(P.Instance, P.Prop, Value);
}

// { typed reads with a fallback }

namespace {

// The property at Path when it is readable and of family F; Instance null
// for a sub-object never made.
TPropPath Readable(const TPersistent* Instance, std::string_view Path, TValueFamily F) {
  TPropPath P = FindPropPath(Instance, Path);
  // The family must match exactly: unlike SetPropValue there is no widening, so GetFloatProp on an
  // ordinal property answers its Default.
  if (!P || !P.Prop->Readable || P.Prop->Family() != F) return {};
  return P;
}

TPropPath Writable(TPersistent* Instance, std::string_view Path, TValueFamily F) {
  TPropPath P = FindPropPathForWrite(Instance, Path);
  // Any mismatch answers an empty path, which the path setters report as false rather than throw.
  if (!P || !P.Prop->Writable || P.Prop->Family() != F) return {};
  return P;
}

}  // namespace

// Default is returned for any unknown, unreadable or wrong-family path; a sub-object never made
// gives Initial.Ord.
int64_t GetOrdProp(const TPersistent* Instance, std::string_view Path, int64_t Default) {
  TPropPath P = Readable(Instance, Path, TValueFamily::vfOrdinal);
  if (!P) return Default;
  return P.Instance ? GetOrdProp(P.Instance, P.Prop) : P.Prop->Initial.Ord;
}

bool GetBoolProp(const TPersistent* Instance, std::string_view Path, bool Default) {
  // Default goes in as 0 or 1 and any nonzero result counts as true.
  return GetOrdProp(Instance, Path, Default) != 0;
}

long double GetFloatProp(const TPersistent* Instance, std::string_view Path, long double Default) {
  TPropPath P = Readable(Instance, Path, TValueFamily::vfFloat);
  if (!P) return Default;
  return P.Instance ? GetFloatProp(P.Instance, P.Prop) : P.Prop->Initial.Float;
}

std::string GetStrProp(const TPersistent* Instance, std::string_view Path,
                       std::string_view Default) {
  TPropPath P = Readable(Instance, Path, TValueFamily::vfString);
  if (!P) return std::string(Default);
  return P.Instance ? GetStrProp(P.Instance, P.Prop) : std::string(P.Prop->Initial.Str);
}

std::string GetEnumProp(const TPersistent* Instance, std::string_view Path) {
  // Accepts any ordinal property; the text comes from the type's EnumName, and an unknown path
  // gives an empty string.
  TPropPath P = Readable(Instance, Path, TValueFamily::vfOrdinal);
  if (!P) return {};
  int64_t V = P.Instance ? GetOrdProp(P.Instance, P.Prop) : P.Prop->Initial.Ord;
  return std::string(P.Prop->PropType->EnumName(V));
}

TPersistent* GetObjectProp(const TPersistent* Instance, std::string_view Path) {
  // Unlike the other reads this walks for writing, so the sub-objects along the path, and the
  // final one, may be made by the call.
  TPropPath P = FindPropPathForWrite(const_cast<TPersistent*>(Instance), Path);
  if (!P || !P.Prop->Readable || P.Prop->Family() != TValueFamily::vfObject) return nullptr;
  return GetObjectProp(P.Instance, P.Prop);
}

bool SetOrdProp(TPersistent* Instance, std::string_view Path, int64_t Value) {
  TPropPath P = Writable(Instance, Path, TValueFamily::vfOrdinal);
  // Answers whether the path resolved; errors from the setter itself pass through.
  if (P) SetOrdProp(P.Instance, P.Prop, Value);
  return bool(P);
}

bool SetStrProp(TPersistent* Instance, std::string_view Path, const std::string& Value) {
  TPropPath P = Writable(Instance, Path, TValueFamily::vfString);
  if (P) SetStrProp(P.Instance, P.Prop, Value);
  return bool(P);
}

bool SetObjectProp(TPersistent* Instance, std::string_view Path, TPersistent* Value) {
  TPropPath P = Writable(Instance, Path, TValueFamily::vfObject);
  if (P) SetObjectProp(P.Instance, P.Prop, Value);
  return bool(P);
}

// { text forms }

namespace {

// Strips a leading '+', which from_chars refuses; "+12" gives 12, while "12px", "" and "+" alone
// all fail.
bool ParseInt(std::string_view Text, int64_t& V) {
  if (!Text.empty() && Text[0] == '+') Text.remove_prefix(1);
  auto [End, Err] = std::from_chars(Text.data(), Text.data() + Text.size(), V);
  return Err == std::errc() && End == Text.data() + Text.size() && !Text.empty();
}

// Only spaces and tabs count as blanks.
std::string_view Trim(std::string_view S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t')) S.remove_suffix(1);
  return S;
}

// Enumerations fall back to the number when EnumName is empty; sets read "[a,b]"; other integers
// use the type's identifier map first, then decimal.
std::string OrdinalText(const TTypeInfo* T, int64_t V) {
  switch (T->Kind) {
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkBool: {
      std::string_view N = T->EnumName(V);
      return N.empty() ? std::to_string(V) : std::string(N);
    }
    case TTypeKind::tkSet: {
      std::string S = "[";
      for (std::string_view N : SetToNames(T, V)) {
        // S starts as "[", so a comma goes before every name but the first.
        if (S.size() > 1) S += ',';
        S += N;
      }
      return S + "]";
    }
    case TTypeKind::tkChar: return std::string(1, char(V));
    case TTypeKind::tkWChar:
    case TTypeKind::tkUChar: return Utf16ToUtf8(std::u16string(1, char16_t(V)));
    default: {
      std::string_view Ident;
      if (T->IdentMap && T->IdentMap->IntToIdent(V, Ident)) return std::string(Ident);
      return std::to_string(V);
    }
  }
}

// The inverse of OrdinalText; Text arrives already trimmed except for character kinds.
bool TextToOrdinal(const TTypeInfo* T, std::string_view Text, int64_t& V) {
  switch (T->Kind) {
    case TTypeKind::tkEnumeration:
    // A negative EnumValue is taken as no such name.
    case TTypeKind::tkBool: V = T->EnumValue(Text); return V >= 0;
    case TTypeKind::tkSet: {
      if (Text.size() < 2 || Text.front() != '[' || Text.back() != ']') return false;
      std::vector<std::string> Names;
      // "[a, b]" yields {"a","b"} and "[ ]" yields no names; "[a,,b]" yields an empty name, left
      // for NamesToSet to judge.
      for (std::string_view Rest = Text.substr(1, Text.size() - 2); !Trim(Rest).empty();) {
        size_t Comma = Rest.find(',');
        Names.emplace_back(Trim(Rest.substr(0, Comma)));
        Rest = Comma == std::string_view::npos ? std::string_view() : Rest.substr(Comma + 1);
      }
      return NamesToSet(T, Names, V);
    }
    case TTypeKind::tkChar:
      if (Text.size() != 1) return false;
      // Through uint8_t, so bytes above 127 give 128..255 rather than negatives.
      V = uint8_t(Text[0]);
      return true;
    case TTypeKind::tkWChar:
    case TTypeKind::tkUChar: {
      std::u16string W = Utf8ToUtf16(Text);
      // Exactly one UTF-16 unit is required, so a character needing a surrogate pair is refused.
      if (W.size() != 1) return false;
      V = W[0];
      return true;
    }
    default:
      // Identifier names are tried before digits.
      if (T->IdentMap && T->IdentMap->IdentToInt(Text, V)) return true;
      if (!ParseInt(Text, V)) return false;
      // Integers keep to their type's range; 64-bit kinds carry none.
      return T->MinValue >= T->MaxValue || (V >= T->MinValue && V <= T->MaxValue);
  }
}

}  // namespace

// Methods and vfNone give an empty string; a component shows its Name, another object
// "(ClassName)", null nothing.
std::string PropValueToText(const TPropInfo* Prop, const TPropValue& Value) {
  switch (Value.Family()) {
    case TValueFamily::vfOrdinal: return OrdinalText(Prop->PropType, Value.AsOrdinal());
    case TValueFamily::vfFloat: {
      char Buf[64];
      // Without a format to_chars writes the shortest text that reads back to the same value.
      auto R = std::to_chars(Buf, Buf + sizeof Buf, Value.AsFloat());
      return std::string(Buf, R.ptr);
    }
    case TValueFamily::vfString: return Value.AsString();
    case TValueFamily::vfObject: {
      auto* C = dynamic_cast<TComponent*>(Value.AsObject());
      if (C) return C->Name();
      return Value.AsObject() ? "(" + std::string(Value.AsObject()->ClassName()) + ")" : "";
    }
    case TValueFamily::vfMethod:
    case TValueFamily::vfNone: break;
  }
  return {};
}

// Strings are taken verbatim, untrimmed; objects and methods have no text form and answer false.
bool TextToPropValue(const TPropInfo* Prop, std::string_view Text, TPropValue& Value) {
  switch (Prop->Family()) {
    case TValueFamily::vfOrdinal: {
      int64_t V = 0;
      // A character may well be a space.
      TTypeKind K = Prop->Kind();
      bool Chars = K == TTypeKind::tkChar || K == TTypeKind::tkWChar || K == TTypeKind::tkUChar;
      if (!TextToOrdinal(Prop->PropType, Chars ? Text : Trim(Text), V)) return false;
      Value = TPropValue::Ordinal(V);
      return true;
    }
    case TValueFamily::vfFloat: {
      std::string_view T = Trim(Text);
      // from_chars refuses '+' but accepts "inf" and "nan", so those parse as floats.
      if (!T.empty() && T[0] == '+') T.remove_prefix(1);
      long double V = 0;
      auto [End, Err] = std::from_chars(T.data(), T.data() + T.size(), V);
      if (T.empty() || Err != std::errc() || End != T.data() + T.size()) return false;
      Value = TPropValue::Float(V);
      return true;
    }
    case TValueFamily::vfString: Value = TPropValue::String(std::string(Text)); return true;
    default: return false;
  }
}

}  // namespace lcl
