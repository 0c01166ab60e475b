// The control model's own rules: text following the name, anchors and their
// stored rule, settings inherited from the parent, tab order, parents that
// refuse, roots' child order and what a main menu does to its form.
#include <gtest/gtest.h>

#include "lcl/actnlist.h"
#include "lcl/comctrls.h"
#include "lcl/extctrls.h"
#include "lcl/forms.h"
#include "lcl/menus.h"
#include "lcl/picture.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"
#include "lcl/stringlist.h"

using namespace lcl;

namespace {

// Deleter for unique_ptr, so each form the tests hold goes away through Free rather than delete.
struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

// Each test gets a fresh form owned by Root; Form is only an alias and must not be freed.
struct TFormFixture : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  TForm* Form = Root.get();

  // The form owns every component made here, and controls are parented to Parent or to the form.
  // The result is a dynamic_cast, so it is nullptr when the class is not a T, and the caller must
  // pick a T that fits.
  template <class T = TControl>
  T* Add(const char* ClassName, const char* Name, TWinControl* Parent = nullptr) {
    TComponent* C = ClassInfoOf(ClassName).CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Parent ? Parent : Form);
    return dynamic_cast<T*>(C);
  }
  // The whole form as object text, so tests can search for the property lines the writer produced.
  std::string Text() {
    TMemoryStream S;
    WriteComponentAsBinaryToStream(S, Form);
    return ObjectBinaryToText(S.View());
  }
};

// Whether the writer would store this property for this instance, which is how "follows" or
// "implied" values are told apart from set ones.
bool IsStored(const TPersistent* I, const char* Prop) {
  return IsStoredProp(I, GetPropInfo(I, Prop));
}

}  // namespace

using ControlModel = TFormFixture;

TEST_F(ControlModel, TextFollowsTheNameWhileItEqualsIt) {
  struct TCase {
    const char* ClassName;
    const char* Prop;
    bool Follows;
  };
  const TCase Cases[] = {
      {"TButton", "Caption", true},          {"TEdit", "Text", true},
      {"TLabel", "Caption", true},           {"TAction", "Caption", true},
      {"TMenuItem", "Caption", true},        {"TSpeedButton", "Caption", false},  // no csSetCaption
      {"TDirectoryEdit", "Directory", true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.ClassName);
    // Strips the leading T, so "TButton" gives names ButtonA, ButtonB and ButtonC.
    const std::string Base = std::string(C.ClassName).substr(1);
    TComponent* X = Add<TComponent>(C.ClassName, (Base + "A").c_str());
    const TPropInfo* P = GetPropInfo(X, C.Prop);
    EXPECT_EQ(GetStrProp(X, P), C.Follows ? Base + "A" : "");
    X->SetName(Base + "B");
    EXPECT_EQ(GetStrProp(X, P), C.Follows ? Base + "B" : "");
    // Once the text differs from the name it no longer follows, so the rename to C must leave
    // "Edited".
    SetStrProp(X, P, "Edited");
    X->SetName(Base + "C");
    EXPECT_EQ(GetStrProp(X, P), "Edited");
  }
  // A memo's text is its lines.
  auto* Memo = Add<TWinControl>("TMemo", "Memo1");
  auto* Lines = dynamic_cast<TStrings*>(GetObjectProp(Memo, GetPropInfo(Memo, "Lines")));
  ASSERT_NE(Lines, nullptr);
  ASSERT_EQ(Lines->Count(), 1);
  EXPECT_EQ(Lines->Strings(0), "Memo1");
}

TEST_F(ControlModel, ALabeledEditOwnsItsLabelAndMovesItAlong) {
  auto* Edit = Add<TCustomLabeledEdit>("TLabeledEdit", "LabeledEdit1");
  TBoundLabel* Label = Edit->EditLabel();
  ASSERT_NE(Label, nullptr);
  EXPECT_EQ(Label->Owner(), Edit);
  EXPECT_EQ(Label->Name(), "SubLabel");
  EXPECT_TRUE(Label->ComponentStyle() & csSubComponent);
  EXPECT_EQ(Label->Parent(), Form);
  // Form is not yet designing here; after SetDesigning(true) below, the label's caption follows
  // the edit's name.
  EXPECT_EQ(Label->Caption(), "");  // follows the name only in a designer
  auto* Panel = Add<TWinControl>("TPanel", "Panel1");
  Edit->SetParent(Panel);
  EXPECT_EQ(Label->Parent(), Panel);

  Form->SetDesigning(true);
  Edit->SetName("NameEdit");
  EXPECT_EQ(Label->Caption(), "NameEdit");
  Label->SetCaption("&Name:");
  Edit->SetName("NameEdit2");
  // A caption set by hand stops the following, as with the controls above.
  EXPECT_EQ(Label->Caption(), "&Name:");
}

TEST_F(ControlModel, AnchorsAreStoredOnlyWhenTheAlignmentDoesNotImplyThem) {
  auto* B = Add("TButton", "Button1");
  EXPECT_FALSE(IsStored(B, "Anchors"));
  // alLeft implies top, left and bottom, so those anchors are not written.
  B->SetAlign(TAlign::alLeft);  // anchors that were the old alignment's follow
  EXPECT_EQ(B->Anchors(), AnchorBit(akTop) | AnchorBit(akLeft) | AnchorBit(akBottom));
  EXPECT_FALSE(IsStored(B, "Anchors"));
  // Left and right are not what alLeft implies, so they are now stored.
  B->SetAnchors(AnchorBit(akLeft) | AnchorBit(akRight));
  EXPECT_TRUE(IsStored(B, "Anchors"));
  B->SetAlign(TAlign::alClient);  // anchors of one's own stay
  EXPECT_EQ(B->Anchors(), AnchorBit(akLeft) | AnchorBit(akRight));
  // A class made aligned starts with its alignment's anchors.
  auto* Bar = Add("TToolBar", "ToolBar1");
  EXPECT_EQ(Bar->Align(), TAlign::alTop);
  EXPECT_FALSE(IsStored(Bar, "Anchors"));
}

TEST_F(ControlModel, ParentSettingsFlowDownUntilAChildSetsItsOwn) {
  auto* Panel = Add<TWinControl>("TPanel", "Panel1");
  auto* Inner = Add<TWinControl>("TGroupBox", "GroupBox1", Panel);
  auto* Edit = Add("TEdit", "Edit1", Inner);
  auto* Label = Add("TLabel", "Label1", Inner);

  // Fonts: a grandchild made before the change follows through a parent
  // that has no font object yet.
  TFont* EditFont = Edit->Font();
  Form->Font()->SetHeight(-20);
  EXPECT_EQ(EditFont->Height(), -20);
  EXPECT_EQ(Label->Font()->Height(), -20);
  EXPECT_TRUE(Edit->ParentFont());
  EXPECT_FALSE(IsStored(Edit, "Font"));
  // Changing any part of the child's own font turns ParentFont off and makes the font stored.
  Edit->Font()->SetName("Courier");
  EXPECT_FALSE(Edit->ParentFont());
  EXPECT_TRUE(IsStored(Edit, "Font"));
  Form->Font()->SetHeight(-8);
  EXPECT_EQ(Edit->Font()->Height(), -20);
  // Turning ParentFont back on copies the whole parent font again, so the name "Courier" is lost
  // as well.
  Edit->SetParentFont(true);
  EXPECT_EQ(Edit->Font()->Height(), -8);
  EXPECT_EQ(Edit->Font()->Name(), "default");

  // Colour: a panel follows its parent; a label (ParentColor off) does not.
  Form->SetColor(clRed);
  EXPECT_EQ(Panel->Color(), clRed);
  EXPECT_EQ(Inner->Color(), clRed);
  EXPECT_EQ(Label->Color(), clNone);
  Inner->SetColor(clBlue);
  EXPECT_FALSE(Inner->ParentColor());
  EXPECT_TRUE(IsStored(Inner, "Color"));
  // Inner has its own colour now, so the panel's green stops there.
  Panel->SetColor(clGreen);
  EXPECT_EQ(Inner->Color(), clBlue);

  // Hints.
  Panel->SetShowHint(true);
  EXPECT_TRUE(Edit->ShowHint());
  // ShowHint inherited from the panel is not stored on the edit; only the panel that set it stores
  // it.
  EXPECT_FALSE(IsStored(Edit, "ShowHint"));
  EXPECT_TRUE(IsStored(Panel, "ShowHint"));
}

TEST_F(ControlModel, TabOrderFollowsInsertionAndCanBeMoved) {
  auto* A = Add<TWinControl>("TEdit", "A");
  // Labels take no tab order, so B gets 1, not 2.
  Add("TLabel", "L");  // not in the tab order
  auto* B = Add<TWinControl>("TButton", "B");
  auto* C = Add<TWinControl>("TCheckBox", "C");
  EXPECT_EQ(A->TabOrder(), 0);
  EXPECT_EQ(B->TabOrder(), 1);
  EXPECT_EQ(C->TabOrder(), 2);
  // Moving C to 0 shifts the others up: C 0, A 1, B 2.
  C->SetTabOrder(0);
  EXPECT_EQ(C->TabOrder(), 0);
  EXPECT_EQ(A->TabOrder(), 1);
  B->SetTabOrder(99);  // past the end: last
  EXPECT_EQ(B->TabOrder(), 2);
  // Removing A closes the gap (C 0, B 1); re-adding it appends it as 2.
  A->SetParent(nullptr);
  EXPECT_EQ(B->TabOrder(), 1);
  A->SetParent(Form);

  // Read back, the stream's tab order wins over the children's order.
  TMemoryStream S;
  // A is now the last child (children L, B, C, A) but its tab order is 2, so the copy must follow
  // the stored order C, B, A rather than B, C, A.
  WriteComponentAsBinaryToStream(S, Form);
  std::unique_ptr<TForm, TFreeLater> Copy(new TForm(nullptr));
  S.SetPosition(0);
  TReader(S).ReadRootComponent(Copy.get());
  std::vector<std::string> Tabs;
  for (TWinControl* W : Copy->TabList()) Tabs.push_back(W->Name());
  EXPECT_EQ(Tabs, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(ControlModel, ParentsThatRefuse) {
  auto* Panel = Add<TWinControl>("TPanel", "Panel1");
  auto* Inner = Add<TWinControl>("TPanel", "Panel2", Panel);
  // A control may not become its own parent or a child of its own descendant.
  EXPECT_THROW(Panel->SetParent(Panel), EInvalidOperation);
  EXPECT_THROW(Panel->SetParent(Inner), EInvalidOperation);
  auto* Pages = Add<TWinControl>("TPageControl", "PageControl1");
  TComponent* S = ClassInfoOf("TTabSheet").CreateComponent(Form);
  // A tab sheet accepts only the page control as parent; the form and a timer are both refused.
  EXPECT_THROW(static_cast<TControl*>(S)->SetParent(Form), EInvalidOperation);
  static_cast<TControl*>(S)->SetParent(Pages);
  EXPECT_EQ(static_cast<TControl*>(S)->Parent(), Pages);
  EXPECT_THROW(static_cast<TControl*>(S)->SetParentComponent(Add<TComponent>("TTimer", "T")),
               EInvalidOperation);
}

TEST_F(ControlModel, ARootWritesItsControlsThenItsOtherComponents) {
  Add<TComponent>("TTimer", "Timer1");
  auto* Panel = Add<TWinControl>("TPanel", "Panel1");
  Add("TButton", "Button1", Panel);
  Add("TButton", "Button2");
  Add<TComponent>("TPopupMenu", "PopupMenu1");
  // Button2 is made the form's first child, ahead of Panel1, although it was made after it.
  Form->SetChildOrder(Form->FindComponent("Button2"), 0);  // z-order is the order of children
  std::string T = Text();
  std::vector<size_t> At;
  // Controls in child order with nested ones inside their parent's block, then non-visual
  // components; Timer1 comes after the controls although it was made first.
  for (const char* N : {"Button2:", "Panel1:", "Button1:", "Timer1:", "PopupMenu1:"})
    At.push_back(T.find(N));
  EXPECT_TRUE(std::is_sorted(At.begin(), At.end())) << T;
  EXPECT_NE(T.find("\n  ClientWidth = 320\n"), std::string::npos);  // stored: it has children
}

TEST_F(ControlModel, AMainMenuMadeForAFormBecomesItsMenu) {
  auto* First = Add<TComponent>("TMainMenu", "MainMenu1");
  // The first main menu made for the form is assigned as its Menu automatically.
  EXPECT_EQ(Form->Menu(), First);
  Add<TComponent>("TMainMenu", "MainMenu2");
  EXPECT_EQ(Form->Menu(), First);  // the first one stays
  First->Free();
  EXPECT_EQ(Form->Menu(), nullptr);
  // A popup menu is not a main menu, so nothing is assigned.
  Add<TComponent>("TPopupMenu", "PopupMenu1");
  EXPECT_EQ(Form->Menu(), nullptr);
}

TEST_F(ControlModel, LinkingAnActionCopiesItsValuesAndStopsStoringThem) {
  auto* List = Add<TCustomActionList>("TActionList", "ActionList1");
  auto* Action = Add<TCustomAction>("TAction", "Action1");
  Action->SetActionList(List);
  // Enabled is set through its ordinal property; 0 is false, and the linked button must copy that.
  SetOrdProp(Action, GetPropInfo(Action, "Enabled"), 0);
  auto* Button = Add("TButton", "Button1");
  Button->SetAction(Action);
  EXPECT_EQ(Button->Caption(), "Action1");
  EXPECT_FALSE(Button->Enabled());
  // A caption that comes from the linked action is not stored on the button.
  EXPECT_FALSE(IsStored(Button, "Caption"));
  Action->SetCaption("Run");
  EXPECT_EQ(Button->Caption(), "Run");
  Button->SetCaption("Mine");
  EXPECT_TRUE(IsStored(Button, "Caption"));
}

TEST_F(ControlModel, ConstraintsBoundTheSize) {
  auto* B = Add("TButton", "Button1");
  // The current width is cut to the new maximum at once.
  B->Constraints()->SetMaxWidth(50);
  EXPECT_EQ(B->Width(), 50);  // applied at once
  B->Constraints()->SetMinHeight(40);
  // A width of 10 is within the limits, and the height of 10 is raised to 40: left 1 + 10 gives
  // 11, top 2 + 40 gives 42.
  B->SetBounds(1, 2, 10, 10);
  EXPECT_EQ(B->BoundsRect(), (TRect{1, 2, 11, 42}));
  // A minimum of 80 above the maximum of 50 raises the maximum to 80.
  B->Constraints()->SetMinWidth(80);  // lifts the maximum with it
  EXPECT_EQ(B->Constraints()->MaxWidth(), 80);
}

TEST_F(ControlModel, ClientSizeKeepsTheFrameReadFromTheStream) {
  auto* Box = Add<TWinControl>("TGroupBox", "GroupBox1");
  Add("TButton", "Button1", Box);
  // While loading, the client width is taken as it is given, keeping the frame implied by the
  // width already read; afterwards, width 200 gives client 196 and client 100 gives width 104, a
  // frame of 4 either way.
  Box->SetLoading(true);
  Box->SetClientWidth(181);  // Width 185 already read
  Box->SetLoading(false);
  EXPECT_EQ(Box->ClientWidth(), 181);
  Box->SetWidth(200);
  EXPECT_EQ(Box->ClientWidth(), 196);
  Box->SetClientWidth(100);
  EXPECT_EQ(Box->Width(), 104);
}

TEST(Pictures, ImageDataRoundTripsAsTheStreamHadIt) {
  // The same bytes go through both graphic classes and must come back unchanged, so the picture
  // keeps the bytes as given.
  const std::string Png = std::string("\x89PNG\r\n\x1a\n", 8) + "pixels";
  for (const char* Format : {"TPortableNetworkGraphic", "TJPEGImage"}) {
    SCOPED_TRACE(Format);
    std::unique_ptr<TForm, TFreeLater> Form(new TForm(nullptr));
    Form->SetName("Form1");
    TComponent* Image = ClassInfoOf("TImage").CreateComponent(Form.get());
    Image->SetName("Image1");
    static_cast<TControl*>(Image)->SetParent(Form.get());
    auto* Picture = dynamic_cast<TPicture*>(GetObjectProp(Image, GetPropInfo(Image, "Picture")));
    ASSERT_NE(Picture, nullptr);
    std::unique_ptr<TGraphic> G = CreateGraphic(Format);
    G->LoadFromBytes(Png);
    Picture->SetGraphic(std::move(G));

    TMemoryStream S;
    WriteComponentAsBinaryToStream(S, Form.get());
    std::string Text = ObjectBinaryToText(S.View());
    EXPECT_NE(Text.find("Picture.Data = {"), std::string::npos) << Text;
    std::unique_ptr<TForm, TFreeLater> Copy(new TForm(nullptr));
    S.SetPosition(0);
    TReader(S).ReadRootComponent(Copy.get());
    TComponent* Read = Copy->FindComponent("Image1");
    auto* P = dynamic_cast<TPicture*>(GetObjectProp(Read, GetPropInfo(Read, "Picture")));
    ASSERT_TRUE(P && P->Graphic());
    // The graphic's class name travels with the data, so the copy recreates the same graphic
    // class.
    EXPECT_EQ(P->Graphic()->StreamClassName(), Format);
    EXPECT_EQ(P->Graphic()->ImageBytes(), Png);
  }
}

TEST(Graphics, FontSizeAndHeightConvertAtThePixelDensity) {
  TFont F;
  F.SetSize(9);
  // Size 9 at the default density: 9 * 96 / 72 = 12, given as the negative height -12.
  EXPECT_EQ(F.Height(), -12);
  F.SetHeight(-13);
  // Height -13 gives 13 * 72 / 96 = 9.75 points, which rounds to 10.
  EXPECT_EQ(F.Size(), 10);  // 9.75 rounds up
  F.SetPixelsPerInch(120);  // keeps the point size
  EXPECT_EQ(F.Size(), 10);
  // The point size 10 stays while the density changes: 10 * 120 / 72 = 16.67, so the height is
  // -17.
  EXPECT_EQ(F.Height(), -17);
  EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
  // A colour with no name is written as $ and eight hex digits.
  EXPECT_EQ(ColorToString(0x123456), "$00123456");
  EXPECT_EQ(StringToColor("clRed"), clRed);
  EXPECT_EQ(StringToColor("$00FF0000"), clBlue);
  // An unknown colour name raises EConvertError rather than returning a default.
  EXPECT_THROW(StringToColor("clNoSuchColour"), EConvertError);
}
