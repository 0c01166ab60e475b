// Run-time type information of published properties and events, in the
// platform's vocabulary: type kinds, ordinal/enum/set/float/class/method type
// data, property descriptors, and class descriptors that carry the property
// tables. Streaming, the inspector and Go generation all read these tables.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lcl {

class TPersistent;
class TComponent;
struct TClassInfo;
struct TPropInfo;

enum class TTypeKind : uint8_t {
  tkUnknown,
  tkInteger,
  tkChar,
  tkEnumeration,
  tkFloat,
  tkSet,
  tkMethod,
  tkSString,
  tkLString,
  tkAString,
  tkWString,
  tkVariant,
  tkArray,
  tkRecord,
  tkInterface,
  tkClass,
  tkObject,
  tkWChar,
  tkBool,
  tkInt64,
  tkQWord,
  tkDynArray,
  tkInterfaceRaw,
  tkProcVar,
  tkUString,
  tkUChar,
  tkHelper,
  tkFile,
  tkClassRef,
  tkPointer,
};
std::string_view TypeKindName(TTypeKind Kind);

// What a kind holds, as generic code reads and writes it: enumerations,
// booleans, characters and sets (as bit masks) are ordinals, every string
// kind is a UTF-8 string. Decided here only, so streaming, copying and the
// inspector agree; vfNone covers the kinds designs never hold (variants,
// interfaces, records...).
enum class TValueFamily : uint8_t { vfNone, vfOrdinal, vfFloat, vfString, vfObject, vfMethod };
TValueFamily ValueFamily(TTypeKind Kind);

enum class TOrdType : uint8_t {
  otSByte,
  otUByte,
  otSWord,
  otUWord,
  otSLong,
  otULong,
  otSQWord,
  otUQWord
};
enum class TFloatType : uint8_t { ftSingle, ftDouble, ftExtended, ftComp, ftCurr };
enum class TMethodKind : uint8_t { mkProcedure, mkFunction };

// Parameter flags of method types, bit values as the platform stores them.
enum TParamFlag : uint16_t {
  pfVar = 1,
  pfConst = 2,
  pfArray = 4,
  pfAddress = 8,
  pfReference = 16,
  pfOut = 32,
  pfConstRef = 64,
  pfHidden = 128,
  pfHigh = 256,
  pfSelf = 512,
  pfVmt = 1024,
  pfResult = 2048,
};

struct TParamInfo {
  uint16_t Flags;
  std::string_view Name;
  std::string_view TypeName;
};

// Integer values that stream as identifiers (clRed, crDefault, ANSI_CHARSET).
struct TIdentMapEntry {
  std::string_view Name;
  int64_t Value;
  bool Accepted;   // the reader turns the name into Value; false: rejected
  bool WrittenAs;  // the writer uses this name for Value
};
struct TIdentMap {
  std::string_view TypeName;
  std::span<const TIdentMapEntry> Entries;
  // Case-insensitive, as the platform's identifier tables.
  bool IdentToInt(std::string_view Ident, int64_t& Value) const;
  bool IntToIdent(int64_t Value, std::string_view& Ident) const;
};

struct TTypeInfo {
  TTypeKind Kind = TTypeKind::tkUnknown;
  std::string_view Name;
  // Ordinal kinds.
  TOrdType OrdType = TOrdType::otSLong;
  int64_t MinValue = 0;
  int64_t MaxValue = 0;
  // Enumerations and booleans: value names in order. Sets: see CompType.
  std::span<const std::string_view> Names;
  const TTypeInfo* BaseType = nullptr;  // enumeration subranges
  const TTypeInfo* CompType = nullptr;  // element type of sets
  const TIdentMap* IdentMap = nullptr;  // integer types written as identifiers
  TFloatType FloatType = TFloatType::ftDouble;
  const TClassInfo* ClassType = nullptr;  // tkClass
  // tkMethod: parameters in declaration order, the hidden $self first.
  TMethodKind MethodKind = TMethodKind::mkProcedure;
  std::span<const TParamInfo> Params;
  std::string_view ResultType;

  // Enumerations: the name of Value, or empty when out of range.
  std::string_view EnumName(int64_t Value) const;
  // Case-insensitive lookup; -1 when not a value name.
  int64_t EnumValue(std::string_view Name) const;
};

// An event value. The designer never binds handlers, so Code is a name-free
// token; Data identifies the handler's owner.
struct TMethod {
  const void* Code = nullptr;
  const void* Data = nullptr;
  bool Assigned() const { return Code != nullptr; }
  bool operator==(const TMethod&) const = default;
};

// How one property reads and writes its value on an instance. Each pointer
// is used for the kinds it serves; hand-written classes bind their typed
// members, everything else goes through the instance's property store.
struct TPropAccessor {
  int64_t (*GetOrd)(const TPersistent*, const TPropInfo*) = nullptr;
  void (*SetOrd)(TPersistent*, const TPropInfo*, int64_t) = nullptr;
  long double (*GetFloat)(const TPersistent*, const TPropInfo*) = nullptr;
  void (*SetFloat)(TPersistent*, const TPropInfo*, long double) = nullptr;
  std::string (*GetStr)(const TPersistent*, const TPropInfo*) = nullptr;
  void (*SetStr)(TPersistent*, const TPropInfo*, const std::string&) = nullptr;
  TPersistent* (*GetObj)(const TPersistent*, const TPropInfo*) = nullptr;
  void (*SetObj)(TPersistent*, const TPropInfo*, TPersistent*) = nullptr;
  TMethod (*GetMethod)(const TPersistent*, const TPropInfo*) = nullptr;
  void (*SetMethod)(TPersistent*, const TPropInfo*, const TMethod&) = nullptr;
  // The object held, without making a sub-object that was never used (nullptr
  // then); absent when GetObj never makes one or cannot avoid it.
  TPersistent* (*PeekObj)(const TPersistent*, const TPropInfo*) = nullptr;
};

// The "stored" clause of a property declaration.
enum class TStoredSpec : uint8_t { ssTrue, ssFalse, ssField, ssMethod, ssVirtualMethod };
using TStoredFunc = bool (*)(const TPersistent*, const TPropInfo*);

// The platform's marker for "no default" (always written).
inline constexpr int64_t NoDefault = int64_t(std::numeric_limits<int32_t>::min());
inline constexpr int32_t NoIndex = std::numeric_limits<int32_t>::min();

// The value a fresh instance holds, for properties kept in the store.
struct TPropInitial {
  int64_t Ord = 0;
  long double Float = 0;
  std::string_view Str;
};

struct TPropInfo {
  std::string_view Name;
  const TTypeInfo* PropType = nullptr;
  int64_t Default = NoDefault;  // ordinal and set kinds (sets as bit masks)
  int32_t Index = NoIndex;
  TStoredSpec StoredSpec = TStoredSpec::ssTrue;
  bool Readable = true;
  bool Writable = true;
  bool StoredOnFresh = true;  // what the stored clause answered on a fresh instance
  TPropInitial Initial;
  // Bound at start-up from the hand-written classes (see RegisterPropAccessor).
  const TPropAccessor* Accessor = nullptr;
  TStoredFunc IsStoredFn = nullptr;

  TTypeKind Kind() const { return PropType->Kind; }
  TValueFamily Family() const { return ValueFamily(PropType->Kind); }
};

// What DefineProperties of a fresh instance declares (for the catalogue check).
struct TDefinedPropInfo {
  std::string_view Name;
  bool Binary;
};

using TComponentFactory = TComponent* (*)(TComponent* Owner, const TClassInfo* Class);
using TPersistentFactory = TPersistent* (*)(const TClassInfo* Class);

struct TClassInfo {
  std::string_view Name;
  std::string_view UnitName;
  std::string_view ParentName;
  const TClassInfo* Parent = nullptr;
  std::span<TPropInfo> Props;  // published, in stream order, base class first
  std::span<const TDefinedPropInfo> DefinedProps;
  std::string_view ItemClassName;  // collections
  const TClassInfo* ItemClass = nullptr;
  // Controls: ControlStyle of a fresh instance and the class default size.
  std::span<const std::string_view> ControlStyle;
  int32_t DefaultWidth = 0, DefaultHeight = 0;
  std::span<const std::string_view> ComponentStyle;
  bool IsComponent = false, IsControl = false, IsWinControl = false;
  bool IsCollection = false, IsCollectionItem = false;
  bool Abstract = false;  // only named as an ancestor; never instantiated

  bool InheritsFrom(const TClassInfo* Other) const;
  bool InheritsFrom(std::string_view OtherName) const;
  const TPropInfo* FindProp(std::string_view PropName) const;  // case-insensitive
  // Creates an instance of this class through the nearest ancestor with a factory.
  TComponent* CreateComponent(TComponent* Owner) const;
  TPersistent* CreatePersistent() const;
};

// { class catalogue }
// Every known class (designable, property classes, ancestors); case-insensitive
// lookup as the platform's class list.
const TClassInfo* FindClassInfo(std::string_view Name);
const std::vector<const TClassInfo*>& AllClassInfos();

// Hand-written classes announce how instances are made and how their typed
// members serve properties. Lookups walk the class's ancestors, so one binding
// on TControl serves every control. Call these from static registration
// objects (see LCL_REGISTER_*) before the catalogue is first used.
void RegisterComponentFactory(std::string_view ClassName, TComponentFactory Factory);
void RegisterPersistentFactory(std::string_view ClassName, TPersistentFactory Factory);
void RegisterPropAccessor(std::string_view ClassName, std::string_view PropName,
                          const TPropAccessor* Accessor);
void RegisterStoredFunc(std::string_view ClassName, std::string_view PropName, TStoredFunc Fn);

// { generic property access, as the platform's TypInfo unit }
const TPropInfo* GetPropInfo(const TPersistent* Instance, std::string_view PropName);
std::span<TPropInfo> GetPropList(const TPersistent* Instance);
bool IsStoredProp(const TPersistent* Instance, const TPropInfo* Prop);
int64_t GetOrdProp(const TPersistent* Instance, const TPropInfo* Prop);
void SetOrdProp(TPersistent* Instance, const TPropInfo* Prop, int64_t Value);
long double GetFloatProp(const TPersistent* Instance, const TPropInfo* Prop);
void SetFloatProp(TPersistent* Instance, const TPropInfo* Prop, long double Value);
std::string GetStrProp(const TPersistent* Instance, const TPropInfo* Prop);
void SetStrProp(TPersistent* Instance, const TPropInfo* Prop, const std::string& Value);
TPersistent* GetObjectProp(const TPersistent* Instance, const TPropInfo* Prop);
void SetObjectProp(TPersistent* Instance, const TPropInfo* Prop, TPersistent* Value);
TMethod GetMethodProp(const TPersistent* Instance, const TPropInfo* Prop);
void SetMethodProp(TPersistent* Instance, const TPropInfo* Prop, const TMethod& Value);
// Enumerations by name, sets as "[a,b]"-free element name lists.
std::string GetEnumProp(const TPersistent* Instance, const TPropInfo* Prop);
std::vector<std::string_view> SetToNames(const TTypeInfo* SetType, int64_t Value);
// Element names to a bit mask; false when a name is not an element.
bool NamesToSet(const TTypeInfo* SetType, std::span<const std::string> Names, int64_t& Value);

// The object a class-typed property holds, without making a sub-object that
// was never used: nullptr then, and the sub-object's values are its fresh ones.
TPersistent* PeekObjectProp(const TPersistent* Instance, const TPropInfo* Prop);

// { one value of any family }
// What the inspector, undo and generic copies hold: a property's value with
// no regard to its kind beyond the family.
class TPropValue {
 public:
  TPropValue() = default;  // no value: vfNone
  static TPropValue Ordinal(int64_t Value) { return TPropValue(Value); }
  static TPropValue Float(long double Value) { return TPropValue(Value); }
  static TPropValue String(std::string Value) { return TPropValue(std::move(Value)); }
  static TPropValue Object(TPersistent* Value) { return TPropValue(Value); }
  static TPropValue Method(const TMethod& Value) { return TPropValue(Value); }

  TValueFamily Family() const { return TValueFamily(FValue.index()); }
  bool Empty() const { return FValue.index() == 0; }
  // The value in its own family; EPropertyError for another. AsFloat also
  // takes an ordinal, as an integer literal in a float property.
  int64_t AsOrdinal() const;
  long double AsFloat() const;
  const std::string& AsString() const;
  TPersistent* AsObject() const;
  TMethod AsMethod() const;
  // Floats compare bitwise in sign, so -0.0 differs from 0.0 as in the store.
  bool operator==(const TPropValue& Other) const;

 private:
  template <class T>
  explicit TPropValue(T&& Value) : FValue(std::forward<T>(Value)) {}
  // In TValueFamily order.
  std::variant<std::monostate, int64_t, long double, std::string, TPersistent*, TMethod> FValue;
};

// Any readable property as one value; EPropertyError when it has no family.
TPropValue GetPropValue(const TPersistent* Instance, const TPropInfo* Prop);
// EPropertyError when the property is read-only or Value is of another
// family (an ordinal serves a float property).
void SetPropValue(TPersistent* Instance, const TPropInfo* Prop, const TPropValue& Value);

// { properties by name and by path }
// A path reaches a property through class-typed properties: "Caption",
// "Font.Style", "BorderSpacing.Left", "AnchorSideLeft.Control". Each step is
// a case-insensitive name.
struct TPropPath {
  // The object holding Prop; nullptr when a sub-object on the way was never
  // made, so reads answer the property's fresh value.
  TPersistent* Instance = nullptr;
  const TPropInfo* Prop = nullptr;  // nullptr: no such property
  explicit operator bool() const { return Prop != nullptr; }
};
// For reading: sub-objects are peeked at, not made.
TPropPath FindPropPath(const TPersistent* Instance, std::string_view Path);
// For writing: sub-objects on the way are made as their getters make them.
TPropPath FindPropPathForWrite(TPersistent* Instance, std::string_view Path);

// EPropertyError for an unknown path, as the platform's by-name functions.
TPropValue GetPropValue(const TPersistent* Instance, std::string_view Path);
void SetPropValue(TPersistent* Instance, std::string_view Path, const TPropValue& Value);
// False, Value untouched, when there is no such readable property.
bool TryGetPropValue(const TPersistent* Instance, std::string_view Path, TPropValue& Value);

// Typed reads by name or path that answer Default when the instance has no
// such property or it is of another family: hand-written code and the
// widgetset read the long tail of catalogue properties this way.
int64_t GetOrdProp(const TPersistent* Instance, std::string_view Path, int64_t Default = 0);
bool GetBoolProp(const TPersistent* Instance, std::string_view Path, bool Default = false);
long double GetFloatProp(const TPersistent* Instance, std::string_view Path,
                         long double Default = 0);
std::string GetStrProp(const TPersistent* Instance, std::string_view Path,
                       std::string_view Default = {});
// The value's name for enumerations; empty otherwise.
std::string GetEnumProp(const TPersistent* Instance, std::string_view Path);
// Makes a never-used sub-object, as the property's getter does; nullptr when absent.
TPersistent* GetObjectProp(const TPersistent* Instance, std::string_view Path);
// False, nothing changed, when there is no such writable property of the family.
bool SetOrdProp(TPersistent* Instance, std::string_view Path, int64_t Value);
bool SetStrProp(TPersistent* Instance, std::string_view Path, const std::string& Value);
bool SetObjectProp(TPersistent* Instance, std::string_view Path, TPersistent* Value);

// { text forms }
// How the inspector shows a value: enumeration names, sets as "[a,b]",
// integers through their ident maps (clRed, crDefault), floats in the
// shortest form that reads back, objects by component name.
std::string PropValueToText(const TPropInfo* Prop, const TPropValue& Value);
// The reverse for ordinal, float and string properties; false when Text is
// not a value of the property's type.
bool TextToPropValue(const TPropInfo* Prop, std::string_view Text, TPropValue& Value);

bool SameText(std::string_view A, std::string_view B);

}  // namespace lcl
