// Published properties as one value type, by name and by path through
// sub-objects: each value family on catalogue classes, reads that must not
// make sub-objects, errors, the typed reads with a fallback, and text forms.
#include <gtest/gtest.h>

#include <cmath>

#include "lcl/controlsubobjects.h"
#include "lcl/forms.h"
#include "lcl/graphics.h"
#include "lcl/sysutils.h"
#include "lcl/typinfo.h"

using namespace lcl;

namespace lcl {
// Lets gtest print a TPropValue in failure messages; each family prints through its own accessor,
// so only the accessor that matches Family() is called.
void PrintTo(const TPropValue& V, std::ostream* Out) {
  switch (V.Family()) {
    case TValueFamily::vfOrdinal: *Out << "ordinal " << V.AsOrdinal(); break;
    case TValueFamily::vfFloat: *Out << "float " << double(V.AsFloat()); break;
    case TValueFamily::vfString: *Out << "string \"" << V.AsString() << '"'; break;
    case TValueFamily::vfObject: *Out << "object " << V.AsObject(); break;
    case TValueFamily::vfMethod: *Out << "method " << V.AsMethod().Code; break;
    case TValueFamily::vfNone: *Out << "no value"; break;
  }
}
}  // namespace lcl

namespace {

// Deleter for the fixture's root form: it releases the form with Free() rather than delete.
struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

// Each test gets a fresh form that owns every component Add makes.
struct PropValue : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  TForm* Form = Root.get();

  // Creates a component of a catalogue class by its name, owned by Form, and parents it to Form
  // when it is a control. The result is nullptr when the made component is not a T, so callers
  // that ask for a narrower type must check it.
  template <class T = TControl>
  T* Add(const char* ClassName, const char* Name) {
    TComponent* C = ClassInfoOf(ClassName).CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Form);
    return dynamic_cast<T*>(C);
  }
};

// Only its address matters: it serves as the Code pointer of the OnClick case, which makes that
// method value differ from an empty one.
const int Token = 0;  // a handler's identity; the designer never calls it

}  // namespace

// For each case a fresh component gets a unique name, X1, X2 and so on. The descriptor found for
// the path must have the case's family. The value that is set must read back equal, both by path
// and through the descriptor found after the write.
TEST_F(PropValue, SetAndGetEachFamilyByNameAndPath) {
  TControl* Panel = Add("TPanel", "Panel1");
  struct TCase {
    const char* ClassName;
    const char* Path;
    TPropValue Value;
  };
  // Tag at 1 << 40 needs more than 32 bits. Increment at -0.0 checks that the sign survives, since
  // equality tells the two zeros apart. PopupMenu takes a null object, and OnClick takes a method
  // with Token as its code and no data.
  const TCase Cases[] = {
      {"TButton", "Left", TPropValue::Ordinal(-17)},
      {"TButton", "align", TPropValue::Ordinal(int64_t(TAlign::alClient))},
      {"TButton", "Anchors", TPropValue::Ordinal(0b1001)},
      {"TCheckBox", "Checked", TPropValue::Ordinal(1)},
      {"TEdit", "PasswordChar", TPropValue::Ordinal('*')},
      {"TLabel", "Tag", TPropValue::Ordinal(int64_t(1) << 40)},
      {"TLabel", "Font.Style", TPropValue::Ordinal(0b11)},
      {"TLabel", "Font.Color", TPropValue::Ordinal(clRed)},
      {"TButton", "BorderSpacing.Left", TPropValue::Ordinal(6)},
      {"TButton", "Constraints.MinWidth", TPropValue::Ordinal(40)},
      {"TPanel", "ChildSizing.ControlsPerLine", TPropValue::Ordinal(3)},
      {"TScrollBox", "HorzScrollBar.Range", TPropValue::Ordinal(500)},
      {"TFloatSpinEdit", "Value", TPropValue::Float(2.5L)},
      {"TFloatSpinEdit", "Increment", TPropValue::Float(-0.0L)},
      {"TButton", "Caption", TPropValue::String("Zwölf € ok")},
      {"TLabeledEdit", "EditLabel.Caption", TPropValue::String("Name:")},
      {"TButton", "AnchorSideLeft.Control", TPropValue::Object(Panel)},
      {"TButton", "PopupMenu", TPropValue::Object(nullptr)},
      {"TButton", "OnClick", TPropValue::Method({&Token, nullptr})},
  };
  int N = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.ClassName) + "." + C.Path);
    TComponent* X = Add<TComponent>(C.ClassName, ("X" + std::to_string(++N)).c_str());
    TPropPath Found = FindPropPath(X, C.Path);
    ASSERT_TRUE(Found);
    EXPECT_EQ(Found.Prop->Family(), C.Value.Family());
    SetPropValue(X, C.Path, C.Value);
    EXPECT_EQ(GetPropValue(X, C.Path), C.Value);
    // Reached through the descriptor as well, so both routes agree.
    TPropPath After = FindPropPath(X, C.Path);
    // The path is looked up again after the write because the write makes the sub-object. Before
    // the write, as ReadsThroughSubObjectsNeverMadeMakeNothing shows, Instance can be null.
    ASSERT_NE(After.Instance, nullptr);
    EXPECT_EQ(GetPropValue(After.Instance, After.Prop), C.Value);
  }
}

// Writes by path must land in the typed members, so they are checked through the controls' own
// getters rather than through GetPropValue.
TEST_F(PropValue, SettersReachTheTypedMembers) {
  auto* B = Add("TButton", "Button1");
  auto* Target = Add("TPanel", "Panel1");
  SetPropValue(B, "BorderSpacing.Around", TPropValue::Ordinal(4));
  SetPropValue(B, "Constraints.MaxHeight", TPropValue::Ordinal(90));
  SetPropValue(B, "AnchorSideTop.Control", TPropValue::Object(Target));
  SetPropValue(B, "Width", TPropValue::Ordinal(120));
  EXPECT_EQ(B->BorderSpacing()->Around(), 4);
  EXPECT_EQ(B->Constraints()->MaxHeight(), 90);
  EXPECT_EQ(B->AnchorSideTop()->AnchorControl(), Target);
  EXPECT_EQ(B->Width(), 120);
  // An ordinal serves a float property, as a literal "3" typed into it.
  auto* F = Add("TFloatSpinEdit", "Float1");
  // 300 goes in as an ordinal and reads back as the float 300.0.
  SetPropValue(F, "MaxValue", TPropValue::Ordinal(300));
  EXPECT_EQ(GetFloatProp(F, "MaxValue", 0), 300.0L);
}

// Reads through sub-objects not made yet answer the values a new one would hold (0, true, an
// increment of 8) without creating it. The Find* accessors stay null, and FindPropPath resolves
// the property but leaves Instance null.
TEST_F(PropValue, ReadsThroughSubObjectsNeverMadeMakeNothing) {
  auto* B = Add("TButton", "Button1");
  auto* P = Add<TWinControl>("TPanel", "Panel1");
  auto* S = Add<TScrollingWinControl>("TScrollBox", "Box1");
  EXPECT_EQ(GetPropValue(B, "BorderSpacing.Left"), TPropValue::Ordinal(0));
  EXPECT_EQ(GetPropValue(B, "Constraints.MinWidth"), TPropValue::Ordinal(0));
  EXPECT_EQ(GetPropValue(B, "AnchorSideLeft.Control"), TPropValue::Object(nullptr));
  EXPECT_EQ(GetPropValue(B, "AnchorSideRight.Side"), TPropValue::Ordinal(0));
  EXPECT_EQ(GetOrdProp(P, "ChildSizing.ControlsPerLine", -1), 0);
  EXPECT_EQ(GetBoolProp(S, "VertScrollBar.Visible"), true);
  EXPECT_EQ(GetPropValue(S, "HorzScrollBar.Increment"), TPropValue::Ordinal(8));
  TPropPath Path = FindPropPath(B, "BorderSpacing.Top");
  ASSERT_TRUE(Path);
  EXPECT_EQ(Path.Instance, nullptr);
  EXPECT_EQ(B->FindBorderSpacing(), nullptr);
  EXPECT_EQ(B->FindConstraints(), nullptr);
  EXPECT_EQ(B->FindAnchorSide(akLeft), nullptr);
  EXPECT_EQ(P->FindChildSizing(), nullptr);
  EXPECT_EQ(S->FindVertScrollBar(), nullptr);
  EXPECT_EQ(S->FindHorzScrollBar(), nullptr);
  // The fresh values read are the ones a made sub-object holds.
  EXPECT_EQ(B->BorderSpacing()->Left(), 0);
  EXPECT_EQ(S->HorzScrollBar()->Increment(), 8);
  // A reference to no component is no sub-object: the path leads nowhere.
  EXPECT_FALSE(FindPropPath(B, "AnchorSideLeft.Control.Caption"));
  EXPECT_FALSE(FindPropPath(B, "PopupMenu.Name"));
  // Once Control points at Panel1, a path through the reference resolves into that component.
  SetObjectProp(B, "AnchorSideLeft.Control", P);
  EXPECT_EQ(GetStrProp(B, "AnchorSideLeft.Control.Name"), "Panel1");
  // Writing makes it.
  SetOrdProp(B, "Constraints.MinWidth", 10);
  ASSERT_NE(B->FindConstraints(), nullptr);
  EXPECT_EQ(B->FindConstraints()->MinWidth(), 10);
}

// Each malformed or unknown path is refused by every route. FindPropPath is false, and
// TryGetPropValue returns false and leaves V at 5. The throwing routes raise EPropertyError, and
// the typed get and set answer the fallback or false.
TEST_F(PropValue, UnknownPathsReadOnlyPropertiesAndWrongFamiliesAreRefused) {
  auto* B = Add("TButton", "Button1");
  auto* G = Add<TComponent>("TStringGrid", "Grid1");
  for (const char* Path :
       {"", "Nope", "Font.Nope", "Caption.Length", "Font.", ".Left", "Left.", "Font..Size"}) {
    SCOPED_TRACE(Path);
    EXPECT_FALSE(FindPropPath(B, Path));
    TPropValue V = TPropValue::Ordinal(5);
    EXPECT_FALSE(TryGetPropValue(B, Path, V));
    EXPECT_EQ(V, TPropValue::Ordinal(5));
    EXPECT_THROW(GetPropValue(B, Path), EPropertyError);
    EXPECT_THROW(SetPropValue(B, Path, TPropValue::Ordinal(1)), EPropertyError);
    EXPECT_EQ(GetOrdProp(B, Path, 7), 7);
    EXPECT_FALSE(SetOrdProp(B, Path, 1));
  }
  // VisibleColCount is read-only on a string grid, so both setters refuse it.
  EXPECT_THROW(SetPropValue(G, "VisibleColCount", TPropValue::Ordinal(3)), EPropertyError);
  EXPECT_FALSE(SetOrdProp(G, "VisibleColCount", 3));
  // Writes do not convert between families, except an ordinal into a float as shown earlier. A
  // string into an ordinal, an ordinal into a string, an empty value and a float into an ordinal
  // are all refused.
  EXPECT_THROW(SetPropValue(B, "Left", TPropValue::String("3")), EPropertyError);
  EXPECT_THROW(SetPropValue(B, "Caption", TPropValue::Ordinal(3)), EPropertyError);
  EXPECT_THROW(SetPropValue(B, "Left", TPropValue()), EPropertyError);
  EXPECT_THROW(SetPropValue(B, "Left", TPropValue::Float(1.5L)), EPropertyError);
  // Typed reads of another family answer the fallback.
  EXPECT_EQ(GetOrdProp(B, "Caption", 7), 7);
  EXPECT_EQ(GetStrProp(B, "Left", "none"), "none");
  EXPECT_EQ(GetObjectProp(B, "Left"), nullptr);
  EXPECT_FALSE(SetStrProp(B, "Left", "3"));
  // The refused SetStrProp left Left unchanged, so the getter and the property read agree.
  EXPECT_EQ(B->Left(), GetOrdProp(B, "Left", -1));
  // Reading through the wrong accessor throws. AsFloat on an ordinal is the one cross-family read
  // shown to work.
  EXPECT_THROW(TPropValue::Ordinal(1).AsString(), EPropertyError);
  EXPECT_THROW(TPropValue().AsOrdinal(), EPropertyError);
}

// Equality compares the family first, so Ordinal(1) differs from Float(1.0), and an empty string
// differs from no value. Floats compare so that 0.0 and -0.0 differ. NaN is checked with isnan
// because NaN never equals itself.
TEST(PropValueType, ComparesByFamilyAndFloatSign) {
  EXPECT_NE(TPropValue::Float(0.0L), TPropValue::Float(-0.0L));
  EXPECT_EQ(TPropValue::Float(1.0L), TPropValue::Float(1.0L));
  EXPECT_NE(TPropValue::Ordinal(1), TPropValue::Float(1.0L));
  EXPECT_NE(TPropValue::String(""), TPropValue());
  EXPECT_EQ(TPropValue::Ordinal(3).AsFloat(), 3.0L);
  EXPECT_TRUE(std::isnan(double(TPropValue::Float(NAN).AsFloat())));
}

// Each text is parsed for the property's type; if accepted, the value is written, read back and
// shown again, so the shown form is the canonical one. Names take their declared case ("alclient"
// becomes "alClient"), and sets list their elements in element order. A number that names a colour
// shows as the colour's name, so 255 shows as clRed.
TEST_F(PropValue, TextFormsRoundTrip) {
  struct TCase {
    const char* ClassName;
    const char* Path;
    const char* Text;
    const char* Shown;  // nullptr: refused
  };
  const TCase Cases[] = {
      {"TButton", "Align", "alclient", "alClient"},
      {"TButton", "Align", "alNowhere", nullptr},
      {"TButton", "Anchors", "[ akLeft , akTop ]", "[akTop,akLeft]"},  // in element order
      {"TButton", "Anchors", "[]", "[]"},
      {"TButton", "Anchors", "[akLeft,akNope]", nullptr},
      {"TButton", "Anchors", "akLeft", nullptr},
      {"TLabel", "Font.Style", "[fsItalic,fsBold]", "[fsBold,fsItalic]"},
      {"TButton", "Left", " -12 ", "-12"},
      {"TButton", "Left", "+7", "7"},
      {"TButton", "Left", "12px", nullptr},
      {"TButton", "Left", "", nullptr},
      {"TButton", "Left", "4294967296", nullptr},
      {"TButton", "Color", "clred", "clRed"},
      {"TButton", "Color", "255", "clRed"},
      {"TButton", "Cursor", "crHandPoint", "crHandPoint"},
      {"TButton", "Visible", "False", "False"},
      {"TButton", "Tag", "-9223372036854775808", "-9223372036854775808"},
      {"TEdit", "PasswordChar", "*", "*"},
      {"TEdit", "PasswordChar", "**", nullptr},
      {"TFloatSpinEdit", "Value", "2.5", "2.5"},
      {"TFloatSpinEdit", "Value", "1e3", "1000"},
      {"TFloatSpinEdit", "Value", "2,5", nullptr},
      {"TButton", "Caption", " spaced ", " spaced "},
  };
  int N = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Path) + " <- " + C.Text);
    TComponent* X = Add<TComponent>(C.ClassName, ("X" + std::to_string(++N)).c_str());
    // The write lookup is used because P.Instance is written to below.
    TPropPath P = FindPropPathForWrite(X, C.Path);
    ASSERT_TRUE(P);
    TPropValue V;
    // A refusal is a false return, which the case marks with a null Shown. Numbers may carry
    // spaces and a plus sign, but they must be whole and use a point as the decimal mark. They
    // must also fit the type: 4294967296 is 2^32, too big for Left. Captions keep their spaces.
    ASSERT_EQ(TextToPropValue(P.Prop, C.Text, V), C.Shown != nullptr);
    if (!C.Shown) continue;
    SetPropValue(P.Instance, P.Prop, V);
    EXPECT_EQ(PropValueToText(P.Prop, GetPropValue(P.Instance, P.Prop)), C.Shown);
  }
  TControl* Panel = Add("TPanel", "Panel1");
  TControl* B = Add("TButton", "Button1");
  // A component reference shows as the component's name, and a null reference shows as an empty
  // text.
  const TPropInfo* Side = FindPropPath(B, "AnchorSideLeft.Control").Prop;
  EXPECT_EQ(PropValueToText(Side, TPropValue::Object(Panel)), "Panel1");
  EXPECT_EQ(PropValueToText(Side, TPropValue::Object(nullptr)), "");
}

// These types are built by hand, so each case tests the text parser alone against a type's kind
// and MaxValue. 256 exceeds Byte's 255, a wide char takes exactly one UTF-16 unit, and a char
// keeps a lone space.
TEST(PropValueText, CharactersAndSubranges) {
  const TTypeInfo WideChar{.Kind = TTypeKind::tkWChar, .Name = "WideChar", .MaxValue = 0xFFFF};
  const TTypeInfo Char{.Kind = TTypeKind::tkChar, .Name = "Char", .MaxValue = 255};
  const TTypeInfo Byte{.Kind = TTypeKind::tkInteger, .Name = "Byte", .MaxValue = 255};
  struct TCase {
    const TTypeInfo* Type;
    const char* Text;
    const char* Shown;  // nullptr: refused
  };
  const TCase Cases[] = {
      {&WideChar, "\xE2\x82\xAC", "\xE2\x82\xAC"},  // one UTF-16 unit from three bytes
      {&WideChar, "ab", nullptr},
      {&WideChar, "\xF0\x9F\x98\x80", nullptr},  // a surrogate pair is no single character
      {&Char, " ", " "},                         // not trimmed away
      {&Byte, "255", "255"},
      {&Byte, "256", nullptr},
      {&Byte, "-1", nullptr},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    // A bare descriptor that names only P and its type is enough for both text conversions here.
    const TPropInfo Prop{.Name = "P", .PropType = C.Type};
    TPropValue V;
    ASSERT_EQ(TextToPropValue(&Prop, C.Text, V), C.Shown != nullptr);
    if (C.Shown) {
      EXPECT_EQ(PropValueToText(&Prop, V), C.Shown);
    }
  }
}
