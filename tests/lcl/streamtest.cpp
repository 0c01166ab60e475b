/*
 * Builds hand-made type, property and class tables for a small set of test classes, then offers
 * helpers that read a binary or text design into a fresh TTestControl root, write it back as
 * binary or text, and assemble raw property bytes. Links between the tables that point into other
 * files (parents, class types) and the factory registrations are filled in by TSetup, which runs
 * once on the first TestClass call. Every helper that builds a root goes through NewRoot, so the
 * tables are complete before any reader or writer sees them.
 */
#include "streamtest.h"

#include "lcl/collection.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/writer.h"
#include "lcl/stringlist.h"

namespace streamtest {

using std::string_view_literals::operator""sv;

// Each name sits at its ordinal, so Align value 0 reads and writes as alNone.
const std::string_view AlignNames[] = {"alNone"sv, "alTop"sv, "alClient"sv};
const std::string_view AnchorNames[] = {"akTop"sv, "akLeft"sv, "akRight"sv, "akBottom"sv};
const std::string_view BoolNames[] = {"False"sv, "True"sv};
// clRed and clOldRed share a value; the last flag being true only for clRed lets the writer choose
// clRed for it.
const TIdentMapEntry ColorEntries[] = {
    {"clRed"sv, 0xFF, true, true},
    {"clDefault"sv, 0x20000000, true, true},
    {"clOldRed"sv, 0xFF, true, false},  // read, never written
};
const TIdentMap ColorMap{"TColor"sv, ColorEntries};
const TIdentMapEntry CursorEntries[] = {{"crHand"sv, -21, true, true}};
const TIdentMap CursorMap{"TCursor"sv, CursorEntries};

const TTypeInfo TInt{.Kind = TTypeKind::tkInteger, .Name = "LongInt"sv};
const TTypeInfo TByteT{
    .Kind = TTypeKind::tkInteger, .Name = "Byte"sv, .OrdType = TOrdType::otUByte};
const TTypeInfo TColorT{.Kind = TTypeKind::tkInteger, .Name = "TColor"sv, .IdentMap = &ColorMap};
// A signed word ordinal together with an ident map lets a negative value such as -21 be written as
// crHand.
const TTypeInfo TCursorT{.Kind = TTypeKind::tkInteger,
                         .Name = "TCursor"sv,
                         .OrdType = TOrdType::otSWord,
                         .IdentMap = &CursorMap};
const TTypeInfo TInt64T{.Kind = TTypeKind::tkInt64, .Name = "Int64"sv};
const TTypeInfo TBoolT{.Kind = TTypeKind::tkBool, .Name = "Boolean"sv, .Names = BoolNames};
const TTypeInfo TAlignT{.Kind = TTypeKind::tkEnumeration, .Name = "TAlign"sv, .Names = AlignNames};
const TTypeInfo TAnchorKindT{
    .Kind = TTypeKind::tkEnumeration, .Name = "TAnchorKind"sv, .Names = AnchorNames};
// A set type names its element enum through CompType; taken as a bit set over AnchorNames, the
// default 3 in ControlProps is bits 0 and 1, akTop and akLeft.
const TTypeInfo TAnchorsT{
    .Kind = TTypeKind::tkSet, .Name = "TAnchors"sv, .CompType = &TAnchorKindT};
const TTypeInfo TDoubleT{.Kind = TTypeKind::tkFloat, .Name = "Double"sv};
const TTypeInfo TStrT{.Kind = TTypeKind::tkAString, .Name = "AnsiString"sv};
const TTypeInfo TWStrT{.Kind = TTypeKind::tkWString, .Name = "WideString"sv};
const TTypeInfo TUStrT{.Kind = TTypeKind::tkUString, .Name = "UnicodeString"sv};
const TTypeInfo TCharT{.Kind = TTypeKind::tkChar, .Name = "Char"sv, .OrdType = TOrdType::otUByte};
const TTypeInfo TWCharT{
    .Kind = TTypeKind::tkWChar, .Name = "WideChar"sv, .OrdType = TOrdType::otUWord};
const TTypeInfo TEventT{.Kind = TTypeKind::tkMethod, .Name = "TNotifyEvent"sv};

// Declared ahead so the tables below can refer to it before its definition further down.
extern TClassInfo FontInfo;

// These are not const because TSetup fills in ClassType at first use.
TTypeInfo TFontT{.Kind = TTypeKind::tkClass, .Name = "TTestFont"sv};
TTypeInfo TItemsT{.Kind = TTypeKind::tkClass, .Name = "TTestItems"sv};
TTypeInfo TStringsT{.Kind = TTypeKind::tkClass, .Name = "TStrings"sv};
TTypeInfo TControlT{.Kind = TTypeKind::tkClass, .Name = "TTestControl"sv};
TTypeInfo TLabelT{.Kind = TTypeKind::tkClass, .Name = "TTestLabel"sv};

// Every property gets the store accessor; passing Initial equal to Default, as several entries
// below do, makes a fresh object start at its default.
TPropInfo P(std::string_view Name, const TTypeInfo* Type, int64_t Default = NoDefault,
            TStoredSpec Stored = TStoredSpec::ssTrue, TPropInitial Initial = {}) {
  TPropInfo R;
  R.Name = Name;
  R.PropType = Type;
  R.Default = Default;
  R.StoredSpec = Stored;
  R.Initial = Initial;
  R.Accessor = StoreAccessor();
  return R;
}

TPropInfo FontProps[] = {
    P("Color", &TColorT, 0x20000000, TStoredSpec::ssTrue, {.Ord = 0x20000000}),
    P("Height", &TInt, 0),
};
TPropInfo ItemProps[] = {
    P("Caption", &TStrT),
    P("Width", &TInt, 50, TStoredSpec::ssTrue, {.Ord = 50}),
    P("Control", &TControlT),
};
// Name is ssFalse since the component name is carried in the object header, as OneProperty shows
// with Form1.
TPropInfo ControlProps[] = {
    P("Name", &TStrT, NoDefault, TStoredSpec::ssFalse),
    P("Tag", &TInt64T, 0),
    P("Left", &TInt, 0),
    P("Caption", &TStrT),
    P("Color", &TColorT, 0x20000000, TStoredSpec::ssTrue, {.Ord = 0x20000000}),
    P("Cursor", &TCursorT, 0),
    P("Small", &TByteT, 0),
    P("Visible", &TBoolT, 1, TStoredSpec::ssTrue, {.Ord = 1}),
    P("Align", &TAlignT, 0),
    P("Anchors", &TAnchorsT, 3, TStoredSpec::ssTrue, {.Ord = 3}),
    P("Ratio", &TDoubleT, 0),
    P("Big", &TInt64T),
    P("PasswordChar", &TCharT, 0),
    P("WideChar", &TWCharT, 0),
    P("WideText", &TWStrT),
    P("UniText", &TUStrT),
    P("Font", &TFontT),
    P("Lines", &TStringsT),
    P("Items", &TItemsT),
    P("Buddy", &TControlT),
    P("EditLabel", &TLabelT),
    P("OnClick", &TEventT),
};
TPropInfo LabelProps[] = {
    P("Name", &TStrT, NoDefault, TStoredSpec::ssFalse),
    P("Caption", &TStrT),
};

// Parent stays null here and is set by TSetup.
TClassInfo FontInfo{.Name = "TTestFont"sv, .Props = FontProps};
TClassInfo ItemInfo{.Name = "TTestItem"sv, .Props = ItemProps, .IsCollectionItem = true};
TClassInfo ItemsInfo{.Name = "TTestItems"sv, .ItemClass = &ItemInfo, .IsCollection = true};
TClassInfo ControlInfo{.Name = "TTestControl"sv, .Props = ControlProps, .IsComponent = true};
TClassInfo TimerInfo{.Name = "TTestTimer"sv, .IsComponent = true};
TClassInfo LabelInfo{.Name = "TTestLabel"sv, .Props = LabelProps, .IsComponent = true};

// Each labeled control owns a sub-label named SubLabel, created in the constructor, marked as a
// subcomponent and without a parent.
TTestLabeled::TTestLabeled(TComponent* AOwner, const TClassInfo* Class)
    : TTestControl(AOwner, Class) {
  FLabel = new TTestControl(this, &LabelInfo);
  FLabel->FHasParent = false;
  FLabel->SetName("SubLabel");
  FLabel->SetSubComponent(true);
}

// Starts out sharing ControlProps; TSetup swaps in a copy whose EditLabel reads through
// LabelAccessor.
TClassInfo LabeledInfo{.Name = "TTestLabeled"sv, .Props = ControlProps, .IsComponent = true};

// The copy of the store accessor is made once, on the first call; GetObj hands back the sub-label
// for a TTestLabeled and null for anything else, and with SetObj null the object cannot be
// replaced through this property.
const TPropAccessor* LabelAccessor() {
  static TPropAccessor A = *StoreAccessor();
  A.GetObj = [](const TPersistent* I, const TPropInfo*) -> TPersistent* {
    auto* L = dynamic_cast<const TTestLabeled*>(I);
    return L ? L->FLabel : nullptr;
  };
  A.SetObj = nullptr;
  return &A;
}

struct TSetup {
  TSetup() {
    // Looking these up here, on first use, keeps the tables from depending on the order in which
    // other files' statics are initialized.
    const TClassInfo& Persistent = ClassInfoOf("TPersistent");
    FontInfo.Parent = &Persistent;
    ItemInfo.Parent = &TCollectionItem::StaticClass();
    ItemsInfo.Parent = &TCollection::StaticClass();
    ControlInfo.Parent = &TComponent::StaticClass();
    TimerInfo.Parent = &TComponent::StaticClass();
    LabelInfo.Parent = &TComponent::StaticClass();
    LabeledInfo.Parent = &ControlInfo;
    TFontT.ClassType = &FontInfo;
    TItemsT.ClassType = &ItemsInfo;
    TStringsT.ClassType = &TStringList::StaticClass();
    TControlT.ClassType = &ControlInfo;
    TLabelT.ClassType = &LabelInfo;
    for (TPropInfo& Prop : ControlProps)
      if (Prop.Name == "EditLabel") Prop.Writable = false;
    // The copy is taken after EditLabel was made read-only, so the labeled class keeps that and
    // differs only in its accessor.
    static TPropInfo LabeledProps[std::size(ControlProps)];
    std::copy(std::begin(ControlProps), std::end(ControlProps), LabeledProps);
    for (TPropInfo& Prop : LabeledProps)
      if (Prop.Name == "EditLabel") Prop.Accessor = LabelAccessor();
    LabeledInfo.Props = LabeledProps;
    RegisterPersistentFactory("TTestFont", [](const TClassInfo* C) -> TPersistent* {
      struct TFont : TPersistent {
        explicit TFont(const TClassInfo* C) : TPersistent(C) {}
        // Assigning one font from another copies its published properties.
        void Assign(const TPersistent* Source) override { AssignPublishedProperties(this, Source); }
      };
      return new TFont(C);
    });
    RegisterComponentFactory("TTestControl",
                             [](TComponent* Owner, const TClassInfo* C) -> TComponent* {
                               return new TTestControl(Owner, C);
                             });
    RegisterComponentFactory("TTestTimer",
                             [](TComponent* Owner, const TClassInfo* C) -> TComponent* {
                               // A timer is a plain test control that has no parent.
                               auto* T = new TTestControl(Owner, C);
                               T->FHasParent = false;
                               return T;
                             });
    RegisterComponentFactory("TTestLabeled",
                             [](TComponent* Owner, const TClassInfo* C) -> TComponent* {
                               return new TTestLabeled(Owner, C);
                             });
  }
};

const TClassInfo* TestClass(const std::string& Name) {
  // A function-local static runs TSetup exactly once; any name other than the three classes gives
  // null.
  static TSetup Setup;
  for (const TClassInfo* C : {&ControlInfo, &TimerInfo, &LabeledInfo})
    if (C->Name == Name) return C;
  return nullptr;
}

// { helpers }

TRootPtr NewRoot() {
  // Called only to force the one-time setup; the null result is ignored.
  TestClass("");
  return TRootPtr(ControlInfo.CreateComponent(nullptr));
}

TReadResult ReadBinary(const std::string& Binary, bool HandleErrors,
                       const std::function<void(TReader&)>& Setup) {
  TReadResult R{NewRoot(), {}};
  TReadOnlyMemoryStream S(Binary);
  TReader Reader(S);
  Reader.OnFindComponentClass = [](TReader&, const std::string& Name, const TClassInfo*& C) {
    C = TestClass(Name);
  };
  // Every message is recorded whether or not HandleErrors marks it handled.
  Reader.OnError = [&](TReader&, const std::string& Message, bool& Handled) {
    R.Errors.push_back(Message);
    Handled = HandleErrors;
  };
  // Setup runs after the default handlers are installed, so it may replace them.
  if (Setup) Setup(Reader);
  Reader.ReadRootComponent(R.Root.get());
  return R;
}

TReadResult ReadText(const std::string& Text) {
  return ReadBinary(ObjectTextToBinary(Text));
}

std::string WriteBinary(TComponent* Root) {
  TMemoryStream S;
  WriteComponentAsBinaryToStream(S, Root);
  return std::string(S.View());
}

std::string WriteText(TComponent* Root) {
  return ObjectBinaryToText(WriteBinary(Root), TObjectTextEncoding::oteLFM);
}

// Round-tripping through binary removes layout differences, so hand-written text can be compared
// with WriteText output.
std::string Canonical(const std::string& Text) {
  return ObjectBinaryToText(ObjectTextToBinary(Text), TObjectTextEncoding::oteLFM);
}

bool Contains(const std::string& Hay, const std::string& Needle) {
  return Hay.find(Needle) != std::string::npos;
}

std::string PropBytes(std::string_view Name, std::string_view Value) {
  // The name length is one byte; for example Name "Tag" gives byte 3, then "Tag", then the value
  // bytes unchanged.
  return char(Name.size()) + std::string(Name) + std::string(Value);
}

TTestControl* Find(TComponent* Root, std::string_view Name) {
  return dynamic_cast<TTestControl*>(Root->FindComponent(Name));
}

const TPropInfo* Prop(std::string_view Name) {
  return ControlInfo.FindProp(Name);
}

// Produces a complete stream: the TPF0 signature, the class name with its length 12, the object
// name Form1 with its length 5, one property, then two zero bytes that end the property list and
// the child list.
std::string OneProperty(std::string_view Name, std::string_view Value) {
  std::string B = "TPF0";
  B += char(12);
  B += "TTestControl";
  B += char(5);
  B += "Form1";
  B += char(Name.size());
  B += Name;
  B += Value;
  B += std::string("\0\0", 2);
  return B;
}

}  // namespace streamtest
