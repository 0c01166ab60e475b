// Editors of names, references, sub-objects, sub-components, collection
// items and image indexes, and the dialogs that edit a copy.
#include <gtest/gtest.h>

#include "lcl/collection.h"
#include "lcl/imglist.h"
#include "lcl/picture.h"
#include "lcl/stringlist.h"
#include "propeditsfixture.h"

using namespace lcl;
using namespace propedits_test;

namespace {

// PopupMenu1 and Foreign1 are made from the same class info, so only the design that owns them
// tells them apart. The editor must list PopupMenu1, leave Foreign1 out, and refuse Foreign1 when
// it is typed in.
TEST_F(PropEdits, ReferencesOfferOnlyFittingComponentsOfTheDesign) {
  auto* A = Add("TButton", "ButtonA");
  Add("TButton", "ButtonB");
  auto* Panel = Add("TPanel", "Panel1");
  Add("TButton", "Inner", Panel);
  Add("TPopupMenu", "PopupMenu1");
  // Another design's popup is never offered.
  std::unique_ptr<TForm, TFreeLater> Other{new TForm(nullptr)};
  FindClassInfo("TPopupMenu")->CreateComponent(Other.get())->SetName("Foreign1");

  std::vector<std::string> V;
  Find({A}, "PopupMenu")->GetValues(V);
  // "(none)" comes first. The buttons and the panel are left out by type, and Foreign1 is left out
  // because its owner is Other, not this design.
  EXPECT_EQ(V, (std::vector<std::string>{"(none)", "PopupMenu1"}));
  EXPECT_NE(ErrorOf([&] { Find({A}, "PopupMenu")->SetValue("Foreign1"); }), "(no error)");

  // An anchor goes to a sibling or the parent, never to the control itself
  // nor into another container.
  V.clear();
  // The expected list drops ButtonA itself and Inner, which sits inside Panel1. It keeps Form1,
  // the parent, and the siblings ButtonB and Panel1.
  Find({A}, "AnchorSideLeft.Control")->GetValues(V);
  EXPECT_EQ(V, (std::vector<std::string>{"(none)", "Form1", "ButtonB", "Panel1"}));
  TPropertyEditor* Side = Find({A}, "AnchorSideLeft.Control");
  Side->SetValue("Panel1");
  EXPECT_EQ(Side->GetValue(), "Panel1");
  // Writing "(none)" clears the reference. It then reads back as an empty string, not as "(none)".
  Side->SetValue("(none)");
  EXPECT_EQ(Side->GetValue(), "");
}

TEST_F(PropEdits, NameIsCheckedForTheDesignAndTheGeneratedGo) {
  auto* A = Add("TButton", "Button1");
  Add("TButton", "Button2");
  TPropertyEditor* Name = Find({A}, "Name");
  struct TCase {
    const char* Text;
    const char* Why;
  };
  // Each case pairs a refused text with a phrase its error message must contain. "button2" differs
  // from Button2 only in case and is still refused as existing, so names compare without regard to
  // case.
  const TCase Refused[] = {
      {"1Button", "letters, digits and _"},
      {"", "needs a name"},
      {"button2", "already exists"},
      {"Form1", "the form itself"},
  };
  // After each refusal the button must still be called Button1, so a refused name never reaches
  // the component.
  for (const TCase& C : Refused) {
    std::string Msg = ErrorOf([&] { Name->SetValue(C.Text); });
    EXPECT_NE(Msg.find(C.Why), std::string::npos) << C.Text << ": " << Msg;
    EXPECT_EQ(A->Name(), "Button1");
  }
  Name->SetValue("OkButton");
  EXPECT_EQ(A->Name(), "OkButton");
  // The root renames through SetName, checked against what Go needs.
  TPropertyEditor* RootName = Find({Form}, "Name");
  RootName->SetValue("MainForm");
  EXPECT_EQ(Form->Name(), "MainForm");
  EXPECT_NE(ErrorOf([&] { RootName->SetValue("string"); }), "(no error)");
  EXPECT_NE(ErrorOf([&] { RootName->SetValue("OkButton"); }).find("already exists"),
            std::string::npos);
  EXPECT_EQ(Form->Name(), "MainForm");
}

// The ImageIndex row of a tool button takes its values from its toolbar's Images list. With no
// list, only -1 is offered.
TEST_F(PropEdits, ImageIndexListsTheImagesOfTheListThatApplies) {
  auto* Bar = Add("TToolBar", "ToolBar1");
  auto* Btn = Add("TToolButton", "ToolButton1", Bar);
  auto* List = dynamic_cast<TCustomImageList*>(Add("TImageList", "ImageList1"));
  TPropertyEditor* Index = Find({Btn}, "ImageIndex");
  std::vector<std::string> V;
  Index->GetValues(V);
  EXPECT_EQ(V, std::vector<std::string>{"-1"});  // no list yet
  SetObjectProp(Bar, "Images", List);
  // One image's worth of pixels, Width times Height entries of a single colour. Adding it three
  // times gives indexes 0, 1 and 2.
  const std::vector<uint32_t> Pixels(size_t(List->Width() * List->Height()), 0xFF0000FFu);
  for (int I = 0; I < 3; ++I) List->Add(Pixels);
  V.clear();
  Index->GetValues(V);
  EXPECT_EQ(V, (std::vector<std::string>{"-1", "0", "1", "2"}));
  // GetImage turns a listed text into the list and index to draw. For "-1" there is no image, so
  // the list is null.
  EXPECT_EQ(Index->GetImage("2"), std::make_pair((const TCustomImageList*)List, 2));
  EXPECT_EQ(Index->GetImage("-1").first, nullptr);
}

// Each override changes the value it is given in a fixed way and returns Confirm, so a test
// chooses accept or cancel. Seen records which dialog ran, with its title, for those overrides
// that push to it.
struct TFakeDialogs : TPropertyEditorDialogs {
  bool Confirm = true;
  std::vector<std::string> Seen;
  bool EditText(const std::string& Title, std::string& Text) override {
    Seen.push_back("text " + Title);
    // Appending rather than replacing makes the result checkable: Caption must read
    // "Button1\nmore" afterwards.
    Text += "\nmore";
    return Confirm;
  }
  bool EditStrings(const std::string& Title, TPersistent& Strings) override {
    Seen.push_back("strings " + Title);
    // Each call adds one line, so two edits of a memo's Lines give its name plus two "added"
    // lines.
    dynamic_cast<TStrings&>(Strings).Add("added");
    return Confirm;
  }
  bool EditColor(const std::string& Title, int64_t& Color) override {
    Color = 0x00FF00;
    return Confirm;
  }
  bool EditFont(const std::string& Title, TPersistent& Font) override {
    Seen.push_back("font " + Title);
    SetOrdProp(&Font, "Size", 20);
    return Confirm;
  }
  // A 2x3 PNG into a picture, a 4x5 bitmap into a glyph (headers suffice).
  bool EditGraphic(const std::string& Title, TPersistent& Graphic) override {
    Seen.push_back("graphic " + Title);
    if (auto* P = dynamic_cast<TPicture*>(&Graphic)) {
      auto Png = CreateGraphic("TPortableNetworkGraphic");
      Png->LoadFromBytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\2\0\0\0\3", 24));
      P->SetGraphic(std::move(Png));
    } else if (auto* G = dynamic_cast<TGraphic*>(&Graphic)) {
      std::string Bmp(26, '\0');
      Bmp[0] = 'B', Bmp[1] = 'M', Bmp[18] = 4, Bmp[22] = 5;
      G->LoadFromBytes(Bmp);
    }
    return Confirm;
  }
  bool EditShortCut(const std::string&, int64_t& ShortCut) override {
    ShortCut = 0x4000 + 'Q';
    return Confirm;
  }
  bool EditDateTime(const std::string&, long double& Value, bool, bool) override {
    Value = 45351;
    return Confirm;
  }
  // Nothing is changed here and nothing is returned. The fake only records the owner's name and
  // the property path so the test can check what the editor passed.
  void EditCollection(TPropertyEditorHook*, TComponent* Owner, TPersistent* Collection,
                      const std::string& PropPath) override {
    Seen.push_back("collection " + Owner->Name() + "." + PropPath);
  }
  void EditImageList(TPropertyEditorHook*, TCustomImageList*) override {}
};

// The fake is installed for the whole test and removed at the end, so later tests do not reach it.
TEST_F(PropEdits, DialogsEditACopyThatIsAssignedBackInOneStep) {
  TFakeDialogs Dialogs;
  SetPropertyEditorDialogs(&Dialogs);
  auto* Btn = Add("TButton", "Button1");
  auto* Memo = Add("TMemo", "Memo1");
  auto* Bar = Add("TStatusBar", "StatusBar1");
  auto* Act = Add("TAction", "Action1");
  auto* Picker = Add("TDateTimePicker", "Picker1");

  TPropertyEditor* Font = Find({Btn}, "Font");
  EXPECT_FALSE(Font->IsNotDefault());
  // On cancel the fake still sets Size 20 on what it was handed. Size reading 0 afterwards shows
  // it was given a copy, which was then dropped.
  Dialogs.Confirm = false;
  Font->Edit();
  EXPECT_EQ(Find({Btn}, "Font.Size")->GetValue(), "0");  // cancelled: the copy is dropped
  Dialogs.Confirm = true;
  // An accepted font edit reaches the design as exactly one change call, not one per sub-property.
  Calls.clear();
  Font->Edit();
  EXPECT_EQ(Find({Btn}, "Font.Size")->GetValue(), "20");
  EXPECT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(Font->IsNotDefault());  // a sub-property differs: the row is bold
  Font->Revert();
  EXPECT_EQ(Find({Btn}, "Font.Size")->GetValue(), "0");
  EXPECT_FALSE(Font->IsNotDefault());

  TPropertyEditor* Lines = Find({Memo}, "Lines");
  EXPECT_EQ(Lines->GetValue(), "Memo1");  // a new memo shows its name
  // Two edits add two lines to the single line a new memo starts with ("Memo1"), hence 3 lines.
  Lines->Edit();
  Lines->Edit();
  EXPECT_EQ(Lines->GetValue(), "Memo1 ... (3 lines)");
  EXPECT_TRUE(Lines->IsNotDefault());
  // Reverting empties the list, which then shows its class name instead of a summary.
  Lines->Revert();
  EXPECT_EQ(Lines->GetValue(), "(TStrings)");

  Find({Btn}, "Caption")->Edit();
  EXPECT_EQ(Find({Btn}, "Caption")->GetValue(), "Button1\nmore");
  Find({Btn}, "Color")->Edit();
  EXPECT_EQ(Find({Btn}, "Color")->GetValue(), "clLime");
  Find({Act}, "ShortCut")->Edit();
  EXPECT_EQ(Find({Act}, "ShortCut")->GetValue(), "Ctrl+Q");
  Find({Picker}, "Date")->Edit();
  EXPECT_EQ(Find({Picker}, "Date")->GetValue(), "2024-02-29");

  // A collection row summarises its item count. Its Edit hands the owner and the path to
  // EditCollection, not a copy.
  TPropertyEditor* Panels = Find({Bar}, "Panels");
  EXPECT_EQ(Panels->GetValue(), "(0 items)");
  Panels->Edit();
  EXPECT_EQ(Dialogs.Seen.back(), "collection StatusBar1.Panels");
  SetPropertyEditorDialogs(nullptr);
}

// The label is a sub-component of the labeled edit. Changing its caption is reported as one change
// of the owner, LabeledEdit1, and the dotted path reaches the label's property.
TEST_F(PropEdits, SubComponentRowsWriteTheSubComponentUnderItsOwnersStep) {
  auto* Edit = Add("TLabeledEdit", "LabeledEdit1");
  TPropertyEditor* Label = Find({Edit}, "EditLabel");
  ASSERT_NE(dynamic_cast<TSubComponentPropertyEditor*>(Label), nullptr);
  TPropertyEditor* Caption = Find({Edit}, "EditLabel.Caption");
  ASSERT_NE(Caption, nullptr);
  EXPECT_EQ(Caption->GetPath(), "EditLabel.Caption");
  Calls.clear();
  Caption->SetValue("First name");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Components, std::vector<TComponent*>{Edit});
  EXPECT_EQ(GetStrProp(Edit, "EditLabel.Caption"), "First name");
  EXPECT_TRUE(Label->IsNotDefault());
}

// A row found over a collection item targets the component that owns the collection, so the change
// call lists StatusBar1, not the item.
TEST_F(PropEdits, CollectionItemsAreEditedUnderTheirComponent) {
  auto* Bar = Add("TStatusBar", "StatusBar1");
  auto* Panels = dynamic_cast<TCollection*>(GetObjectProp(Bar, "Panels"));
  ASSERT_NE(Panels, nullptr);
  TCollectionItem* Item = Panels->Add();
  TPropertyEditor* Width = Find({Item}, "Width");
  ASSERT_NE(Width, nullptr);
  EXPECT_EQ(Width->Targets()[0].Component, Bar);
  EXPECT_FALSE(Width->IsNotDefault());
  Calls.clear();
  Width->SetValue("120");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Components, std::vector<TComponent*>{Bar});
  EXPECT_TRUE(Width->IsNotDefault());
  // Reverting Width makes the item default again. The Panels row stays non-default because the
  // collection now holds an item.
  Width->Revert();
  EXPECT_FALSE(Width->IsNotDefault());
  EXPECT_EQ(Find({Bar}, "Panels")->GetValue(), "(1 item)");
  EXPECT_TRUE(Find({Bar}, "Panels")->IsNotDefault());
}

TEST_F(PropEdits, GraphicsShowTheirKindAndSizeAndEditACopy) {
  TFakeDialogs Dialogs;
  SetPropertyEditorDialogs(&Dialogs);
  struct TCase {
    const char* Class;
    const char* Prop;
    const char* Shown;
  };
  const TCase Cases[] = {{"TImage", "Picture", "(TPortableNetworkGraphic 2x3)"},
                         {"TBitBtn", "Glyph", "(TBitmap 4x5)"}};
  for (const TCase& C : Cases) {
    // The component name is the class name without its leading T plus "1", e.g. "Image1" and
    // "BitBtn1".
    TComponent* Obj = Add(C.Class, std::string(C.Class).substr(1) + "1");
    TPropertyEditor* Ed = Find({Obj}, C.Prop);
    ASSERT_NE(dynamic_cast<TGraphicPropertyEditor*>(Ed), nullptr) << C.Prop;
    EXPECT_EQ(Ed->GetValue(), "(none)");
    EXPECT_FALSE(Ed->IsNotDefault());
    // The fake loads graphic data into the copy. After it is assigned back, the row shows the
    // graphic's class and size.
    Ed->Edit();
    EXPECT_EQ(Ed->GetValue(), C.Shown);
    EXPECT_TRUE(Ed->IsNotDefault());
    Ed->Revert();
    EXPECT_EQ(Ed->GetValue(), "(none)");
  }
  SetPropertyEditorDialogs(nullptr);
}

}  // namespace
