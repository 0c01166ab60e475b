// Copy, paste and delete on live designs: what the selection's text holds,
// where pasted components land and what they are called, and that deleting
// destroys each component once.
#include <gtest/gtest.h>

#include "designer/core/uDesignClipboard.h"
#include "designfixture.h"
#include "document/uComponentManager.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"

using namespace lcl;
using namespace designtest;

namespace {

// Builds the naming callback that PasteText wants: each call asks CreateUniqueComponentName for a
// name that is still free among Root's components, for the class name it is given.
auto UniqueIn(TComponent* Root) {
  return
      [Root](const std::string& ClassName) { return CreateUniqueComponentName(Root, ClassName); };
}

// Every paste in these tests takes its free names from Root, the design that receives the paste.
// At, when given, is handed through to PasteText as the point for the pasted group.
TPasteResult Paste(TComponent* Root, TWinControl* Parent, const std::string& Text,
                   std::optional<TPoint> At = std::nullopt) {
  return PasteText(Root, Parent, Text, UniqueIn(Root), At);
}

// Counts lines whose first characters are exactly Prefix, so "object " matches only top-level
// blocks and "  object " matches only blocks nested one level deep. Empty text gives 0.
int CountLinesStartingWith(const std::string& Text, const std::string& Prefix) {
  int N = 0;
  for (size_t Pos = 0; Pos < Text.size();) {
    size_t End = Text.find('\n', Pos);
    // A last line without '\n' ends at the end of the text, so it is still checked.
    if (End == std::string::npos) End = Text.size();
    // compare clips the count to what is left of the text, so a line shorter than Prefix never
    // matches.
    if (Text.compare(Pos, Prefix.size(), Prefix) == 0) ++N;
    // Steps past the newline; after a trailing '\n' Pos equals the size and the loop ends.
    Pos = End + 1;
  }
  return N;
}

// Form1 with Panel1 (Button1, Button2 inside) and a timer.
struct TPanelDesign {
  // Members are initialised in declaration order, so Form must stay first: every following member
  // adds to it.
  TDesignFormPtr Form = NewDesign();
  // A TRect is left, top, right, bottom, so the panel is 200 by 100 at (40, 30) on the form; a
  // null parent puts it on the form.
  TWinControl* Panel1 = Win(Add(Form.get(), "TPanel", "Panel1", nullptr, {40, 30, 240, 130}));
  // The buttons' bounds are in Panel1's coordinates, because Panel1 is their parent.
  TControl* Button1 = Ctl(Add(Form.get(), "TButton", "Button1", Panel1, {8, 8, 83, 33}));
  TControl* Button2 = Ctl(Add(Form.get(), "TButton", "Button2", Panel1, {8, 50, 83, 75}));
  // No parent and no bounds: the timer is non-visual and is shown by a marker.
  TComponent* Timer1 = Add(Form.get(), "TTimer", "Timer1");
  // Runs after every member is built, so Timer1 exists when its marker is placed.
  TPanelDesign() { SetMarkerPosition(Timer1, {100, 200}); }
};

}  // namespace

TEST(DesignClipboard, PanelWithChildrenIsOneBlockAndPastesUnderFreeNames) {
  TPanelDesign D;
  const std::string Text = SelectionToText(D.Form.get(), Sel({D.Panel1}));
  // One block at column 0 holding two blocks indented by two spaces: the buttons are written
  // inside the panel, not beside it.
  EXPECT_EQ(CountLinesStartingWith(Text, "object "), 1);
  EXPECT_EQ(CountLinesStartingWith(Text, "  object "), 2);
  // The text converts to exactly one binary, one per top-level block.
  EXPECT_EQ(ObjectTextToBinaries(Text).size(), 1u);

  // Panel1, Button1 and Button2 exist, so the copies take the next free numbers: Panel2, Button3,
  // Button4.
  const TPasteResult R = Paste(D.Form.get(), D.Form.get(), Text);
  ASSERT_EQ(R.Error, "");
  // Components holds the parent first and then its children in text order; TopLevel holds only the
  // panel.
  ASSERT_EQ(R.Components.size(), 3u);
  EXPECT_EQ(R.Components[0]->Name(), "Panel2");
  EXPECT_EQ(R.Components[1]->Name(), "Button3");
  EXPECT_EQ(R.Components[2]->Name(), "Button4");
  ASSERT_EQ(R.TopLevel.size(), 1u);
  TControl* Panel2 = R.TopLevel[0];
  // Offset by ten on both axes: (40, 30) becomes (50, 40), and the size of 200 by 100 is kept.
  EXPECT_EQ(Panel2->BoundsRect(), (TRect{50, 40, 250, 140}));
  // Nested controls keep the places they had inside the copied panel.
  EXPECT_EQ(Ctl(R.Components[1])->Parent(), Panel2);
  EXPECT_EQ(Ctl(R.Components[1])->BoundsRect(), D.Button1->BoundsRect());
  EXPECT_EQ(Ctl(R.Components[2])->BoundsRect(), D.Button2->BoundsRect());
  // No pasted component may be left in the loading state once PasteText returns.
  for (TComponent* C : R.Components) EXPECT_FALSE(C->HasState(csLoading)) << C->Name();

  // The same text again: another copy, offset from the copied place, not
  // from the first paste.
  const TPasteResult Again = Paste(D.Form.get(), D.Form.get(), Text);
  // Pasting the same text a second time must still give exactly one top-level control.
  ASSERT_EQ(Again.TopLevel.size(), 1u);
  EXPECT_EQ(Again.Components[0]->Name(), "Panel3");
  // Left is 50 again, 40 plus ten, and not 60: the offset is taken from the bounds in the text.
  EXPECT_EQ(Again.TopLevel[0]->Left(), 50);
}

TEST(DesignClipboard, WhatTheSelectionTextLeavesOut) {
  TPanelDesign D;
  TComponent* F = D.Form.get();
  // Reference texts from single selections; the cases compare whole strings, so writing the same
  // selection twice must give the same text.
  const std::string PanelText = SelectionToText(F, Sel({D.Panel1}));
  const std::string ButtonText = SelectionToText(F, Sel({D.Button1}));
  struct {
    std::vector<TPersistent*> Selection;
    std::string Want;
  } Cases[] = {
      {Sel({F}), ""},
      {Sel({}), ""},
      {Sel({F, D.Button1}), ButtonText},
      // A child selected with its parent is written once, inside it.
      {Sel({D.Panel1, D.Button1}), PanelText},
      {Sel({D.Button1, D.Panel1}), PanelText},
      {Sel({D.Button1, D.Button1}), ButtonText},
  };
  // The root alone or an empty selection gives empty text; the root next to a button is dropped; a
  // child selected with its parent adds nothing, in either order; a duplicate is written once.
  for (const auto& C : Cases) EXPECT_EQ(SelectionToText(F, C.Selection), C.Want);
  // Selection order decides the block order.
  EXPECT_EQ(SelectionToText(F, Sel({D.Timer1, D.Button1})),
            SelectionToText(F, Sel({D.Timer1})) + ButtonText);
}

TEST(DesignClipboard, PasteParentRule) {
  TPanelDesign D;
  TWinControl* F = D.Form.get();
  // No bounds are given, so Add leaves the label's bounds as they are; it only sits in Panel1.
  TControl* Label1 = Ctl(Add(F, "TLabel", "Label1", D.Panel1));
  // Button9 sits directly on the form.
  TControl* Button9 = Ctl(Add(F, "TButton", "Button9"));
  struct {
    std::vector<TPersistent*> Selection;
    TWinControl* Want;
  } Cases[] = {
      {Sel({D.Panel1}), D.Panel1},
      {Sel({D.Button1}), D.Panel1},
      {Sel({Label1, D.Timer1}), D.Panel1},
      {Sel({D.Timer1, D.Panel1}), F},
      {Sel({Button9}), F},
      {Sel({}), F},
      {Sel({F}), F},
  };
  // The cases show that order matters: Label1 before Timer1 gives Panel1, while Timer1 before
  // Panel1 gives the form. A selected panel is itself the parent, and a selected button gives its
  // parent.
  for (const auto& C : Cases) EXPECT_EQ(ChoosePasteParent(F, C.Selection), C.Want);

  // Pasted into the panel: the button lands there, offset in its coordinates.
  const TPasteResult R = Paste(F, D.Panel1, SelectionToText(F, Sel({Button9})));
  ASSERT_EQ(R.TopLevel.size(), 1u);
  EXPECT_EQ(R.TopLevel[0]->Parent(), D.Panel1);
  // Button9 kept its own bounds, so the copy sits ten pixels to the right of the same Left.
  EXPECT_EQ(R.TopLevel[0]->Left(), Button9->Left() + 10);
}

TEST(DesignClipboard, MarkersMoveByTenAndClampAtTheEdge) {
  TPanelDesign D;
  TComponent* F = D.Form.get();
  // Far sits near the top of the signed 16-bit marker range on x, and above the surface on y.
  TComponent* Far = Add(F, "TTimer", "Timer2");
  SetMarkerPosition(Far, {32760, -5});
  const TPasteResult R = Paste(F, D.Form.get(), SelectionToText(F, Sel({D.Timer1, Far})));
  ASSERT_EQ(R.Error, "");
  ASSERT_EQ(R.Components.size(), 2u);
  // Timer1 and Timer2 both exist, so the first copy becomes Timer3.
  EXPECT_EQ(R.Components[0]->Name(), "Timer3");
  EXPECT_EQ(MarkerPosition(R.Components[0]), (TPoint{110, 210}));
  // 32760 plus 10 is 32770, which clamps to 32767; -5 plus 10 gives 5.
  EXPECT_EQ(MarkerPosition(R.Components[1]), (TPoint{32767, 5}));
  // Markers are not controls, so a paste of markers alone leaves TopLevel empty.
  EXPECT_TRUE(R.TopLevel.empty());

  // A menu's items have no marker: they keep no position that would be saved.
  TComponent* Menu = Add(F, "TMainMenu", "MainMenu1");
  // The item is owned by the form but made the menu's child, so it is written inside the menu's
  // block and pasted as the child of the menu's copy.
  Add(F, "TMenuItem", "MenuItem1")->SetParentComponent(Menu);
  const TPasteResult M = Paste(F, D.Form.get(), SelectionToText(F, Sel({Menu})));
  ASSERT_EQ(M.Components.size(), 2u);
  EXPECT_EQ(M.Components[1]->GetParentComponent(), M.Components[0]);
  // The menu's marker was never set, and its copy lands at (10, 10).
  EXPECT_EQ(MarkerPosition(M.Components[0]), (TPoint{10, 10}));
  // The item's copy gets no offset: its DesignInfo stays 0.
  EXPECT_EQ(M.Components[1]->DesignInfo(), 0);
}

TEST(DesignClipboard, ShortTextIsIgnoredAndJunkIsAnError) {
  TPanelDesign D;
  const auto Before = Names(D.Form.get());
  // These four texts give neither an error nor any component.
  for (std::string Text : {"", "abc", "obje", "中文字"}) {
    const TPasteResult R = Paste(D.Form.get(), D.Form.get(), Text);
    EXPECT_EQ(R.Error, "") << Text;
    EXPECT_TRUE(R.Components.empty()) << Text;
  }
  // Prose, a property with no value, and an "inherited" block must each give an error and paste
  // nothing.
  for (std::string Text : {"hello world, this is no design", "object Button1: TButton\n  Left = \n",
                           "inherited Button1: TButton\n  Left = 500\nend\n"}) {
    const TPasteResult R = Paste(D.Form.get(), D.Form.get(), Text);
    EXPECT_NE(R.Error, "") << Text;
    EXPECT_TRUE(R.Components.empty()) << Text;
  }
  EXPECT_EQ(Names(D.Form.get()), Before);
  // The broken block is also named Button1, but the existing Button1 keeps its Left of 8.
  EXPECT_EQ(D.Button1->Left(), 8);
}

TEST(DesignClipboard, ReadingIsTolerantWhereTheDesignCanCope) {
  auto F = NewDesign();
  // Unknown property, unresolvable handler name, reference to a component
  // this design lacks: the button is pasted all the same.
  const TPasteResult R = Paste(F.get(), F.get(),
                               "object Button1: TButton\n"
                               "  Left = 5\n"
                               "  NoSuchProperty = 1\n"
                               "  OnClick = Button1Click\n"
                               "  PopupMenu = PopupMenu7\n"
                               "  Caption = 'Go'\n"
                               "end\n");
  // The unknown property, the handler name and the missing PopupMenu7 cause no error.
  ASSERT_EQ(R.Error, "");
  ASSERT_EQ(R.TopLevel.size(), 1u);
  EXPECT_EQ(R.TopLevel[0]->Caption(), "Go");
  // The missing PopupMenu7 leaves the pasted button without a popup menu.
  EXPECT_EQ(R.TopLevel[0]->PopupMenu(), nullptr);
  // Left 5 from the text plus the paste offset of ten.
  EXPECT_EQ(R.TopLevel[0]->Left(), 15);
}

TEST(DesignClipboard, FailureKeepsWhatWasReadWhole) {
  auto F = NewDesign();
  const TPasteResult R = Paste(F.get(), F.get(),
                               "object Button1: TButton\n  Left = 1\nend\n"
                               "object Thing1: TNoSuchThing\nend\n"
                               "object Button2: TButton\nend\n");
  // The error names the class that could not be created.
  EXPECT_NE(R.Error.find("TNoSuchThing"), std::string::npos) << R.Error;
  // Button1's block was read whole before the failing block and is kept, while Button2's block
  // after it is not read at all.
  ASSERT_EQ(R.Components.size(), 1u);
  EXPECT_EQ(R.Components[0]->Name(), "Button1");
  EXPECT_FALSE(R.Components[0]->HasState(csLoading));
  // The design is empty, so Button1 keeps its own name, and the failed block leaves no component
  // behind.
  EXPECT_EQ(Names(F.get()), (std::vector<std::string>{"Button1"}));
}

TEST(DesignClipboard, ChineseCaptionSurvivesCopyAndPaste) {
  // B is a second, empty design, so the pasted button can keep the name Button1.
  auto A = NewDesign(), B = NewDesign("Form2");
  TControl* Button = Ctl(Add(A.get(), "TButton", "Button1"));
  Button->SetCaption("确定 OK");
  const std::string Text = SelectionToText(A.get(), Sel({Button}));
  // The caption appears in the text as its own UTF-8 bytes.
  EXPECT_NE(Text.find("确定 OK"), std::string::npos) << Text;
  const TPasteResult R = Paste(B.get(), B.get(), Text);
  ASSERT_EQ(R.TopLevel.size(), 1u);
  EXPECT_EQ(R.TopLevel[0]->Caption(), "确定 OK");
  EXPECT_EQ(R.TopLevel[0]->Name(), "Button1");
}

TEST(DesignClipboard, SeveralComponentsPasteAllAndReferencesFollowTheCopies) {
  TPanelDesign D;
  TComponent* F = D.Form.get();
  // The menu is non-visual and owned by the form; both the edit and Button1 point at it.
  TComponent* Menu = Add(F, "TPopupMenu", "PopupMenu1");
  TControl* Edit = Ctl(Add(F, "TEdit", "Edit1", nullptr, {300, 10, 380, 33}));
  Edit->SetPopupMenu(Menu);
  D.Button1->SetPopupMenu(Menu);

  const TPasteResult R = Paste(F, D.Form.get(), SelectionToText(F, Sel({Edit, Menu, D.Timer1})));
  ASSERT_EQ(R.Error, "");
  ASSERT_EQ(R.Components.size(), 3u);
  // Edit1, PopupMenu1 and Timer1 exist, so each copy takes the number 2.
  EXPECT_EQ(R.Components[0]->Name(), "Edit2");
  EXPECT_EQ(R.Components[1]->Name(), "PopupMenu2");
  EXPECT_EQ(R.Components[2]->Name(), "Timer2");
  // The pasted edit uses the pasted menu; the originals keep theirs.
  EXPECT_EQ(Ctl(R.Components[0])->PopupMenu(), R.Components[1]);
  EXPECT_EQ(Edit->PopupMenu(), Menu);
  EXPECT_EQ(D.Button1->PopupMenu(), Menu);

  // Copied alone, the edit still points at the design's own menu.
  const TPasteResult Alone = Paste(F, D.Form.get(), SelectionToText(F, Sel({Edit})));
  ASSERT_EQ(Alone.TopLevel.size(), 1u);
  // Without the menu in the text, the reference resolves to PopupMenu1 of the design that receives
  // the paste.
  EXPECT_EQ(Alone.TopLevel[0]->PopupMenu(), Menu);
}

TEST(DesignClipboard, PasteAtPlacesTheGroupsTopLeftCorner) {
  TPanelDesign D;
  TWinControl* F = D.Form.get();
  TControl* A = Ctl(Add(F, "TButton", "Button5", nullptr, {20, 30, 95, 55}));
  TControl* B = Ctl(Add(F, "TEdit", "Edit1", nullptr, {60, 80, 140, 103}));
  // B is selected first, so its block comes first and it is TopLevel[0].
  const std::string Text = SelectionToText(F, Sel({B, A}));

  // The group's top-left corner is (20, 30), the smallest Left and Top of the two, so the whole
  // group moves by (80, -25) to land at (100, 5) inside the panel.
  const TPasteResult R = Paste(F, D.Panel1, Text, TPoint{100, 5});
  ASSERT_EQ(R.TopLevel.size(), 2u);
  EXPECT_EQ(R.TopLevel[0]->Parent(), D.Panel1);
  // B moves from (60, 80, 140, 103) to (140, 55, 220, 78).
  EXPECT_EQ(R.TopLevel[0]->BoundsRect(), (TRect{140, 55, 220, 78}));
  // A's top-left is the group's corner, so it lands exactly on the point, and its size of 75 by 25
  // is kept.
  EXPECT_EQ(R.TopLevel[1]->BoundsRect(), (TRect{100, 5, 175, 30}));

  // A marker alone goes to the point too.
  const TPasteResult T = Paste(F, F, SelectionToText(F, Sel({D.Timer1})), TPoint{7, 9});
  ASSERT_EQ(T.Components.size(), 1u);
  // Given a point, the marker at (100, 200) goes straight there, with no offset of ten.
  EXPECT_EQ(MarkerPosition(T.Components[0]), (TPoint{7, 9}));
}

TEST(DesignClipboard, FrameDocumentPastesIntoTheFrameAndSavesIt) {
  auto Form = NewDesign();
  // The frame becomes the design root; the button is owned by the frame and placed in it.
  TFrame* Frame = Form->CreateFrameRoot();
  Frame->SetName("Frame1");
  TControl* Button = Ctl(Add(Frame, "TButton", "Button1", Frame, {10, 10, 85, 35}));
  const std::string Text = SelectionToText(Frame, Sel({Button}));
  ASSERT_NE(Text, "");

  // The parent the paste rule picks for a selected button on the frame is the frame itself.
  const TPasteResult R = Paste(Frame, ChoosePasteParent(Frame, Sel({Button})), Text);
  ASSERT_EQ(R.TopLevel.size(), 1u);
  EXPECT_EQ(R.TopLevel[0]->Owner(), Frame);
  EXPECT_EQ(R.TopLevel[0]->Parent(), Frame);
  // Button1 is taken in the frame, so the copy becomes Button2.
  EXPECT_EQ(R.TopLevel[0]->Name(), "Button2");

  TMemoryStream Out;
  TComponentManager::WriteComponentToStream(Frame, Out);
  // The component is written in binary form and converted back to text, so that the saved blocks
  // can be searched for by name.
  const std::string Saved = ObjectBinaryToText(Out.View());
  EXPECT_NE(Saved.find("object Button2: TButton"), std::string::npos) << Saved;
  EXPECT_NE(Saved.find("object Button1: TButton"), std::string::npos) << Saved;
}

TEST(DesignClipboard, DeleteDestroysEachOnceWhateverTheOrder) {
  // Runs both selection orders, the child before its parent and after it, on a fresh design each
  // time.
  for (bool ChildFirst : {false, true}) {
    TPanelDesign D;
    TComponent* F = D.Form.get();
    TControl* Other = Ctl(Add(F, "TButton", "Button3"));
    std::vector<std::string> Heard;
    auto Selection =
        ChildFirst ? Sel({D.Button1, D.Panel1, D.Timer1}) : Sel({D.Panel1, D.Button1, D.Timer1});
    // The callback hears each deleted component once; Button1 goes with Panel1 and is not reported
    // on its own.
    EXPECT_TRUE(DeleteComponents(F, Selection, [&](TComponent* C) { Heard.push_back(C->Name()); }));
    // In both orders the test expects Timer1 to be reported before Panel1.
    EXPECT_EQ(Heard, (std::vector<std::string>{"Timer1", "Panel1"}));
    // Button2 was not selected, but it goes with its parent Panel1; only the unselected Button3
    // remains.
    EXPECT_EQ(Names(F), (std::vector<std::string>{"Button3"}));
    EXPECT_EQ(Other->Parent(), F);
  }
}

TEST(DesignClipboard, DeleteRefusesTheSurface) {
  TPanelDesign D;
  TComponent* F = D.Form.get();
  const auto Before = Names(F);
  // An empty selection deletes nothing and returns false.
  EXPECT_FALSE(DeleteComponents(F, {}));
  EXPECT_FALSE(DeleteComponents(F, Sel({D.Button1, F})));

  auto Form = NewDesign("Form2");
  TFrame* Frame = Form->CreateFrameRoot();
  // The frame is a windowed control, so it can be the button's parent as well as its owner.
  TComponent* B = Add(Frame, "TButton", "Button1", Frame);
  // The frame is the root here; a selection holding the form that made the frame is refused,
  // button included.
  EXPECT_FALSE(DeleteComponents(Frame, Sel({B, Form.get()})));
  EXPECT_FALSE(DeleteComponents(Frame, Sel({Frame})));
  // Both refusals left the button in place.
  EXPECT_EQ(Frame->ComponentCount(), 1);
  EXPECT_EQ(Names(F), Before);
  EXPECT_TRUE(DeleteComponents(Frame, Sel({B})));
  EXPECT_EQ(Frame->ComponentCount(), 0);
}

// Names come without a cap, and a new name never takes one a later block of
// the text has, so each reference finds the block it named.
TEST(DesignClipboard, FreeNamesHaveNoCapAndRenameChainsKeepTheirReferences) {
  TPanelDesign D;
  TComponent* F = D.Form.get();
  // PopupMenu1 is taken in the design, so the first block must be renamed, and the name PopupMenu2
  // is claimed by the second block.
  TComponent* Menu = Add(F, "TPopupMenu", "PopupMenu1");
  const std::string Text =
      "object PopupMenu1: TPopupMenu\nend\n"
      "object PopupMenu2: TPopupMenu\nend\n"
      "object Button8: TButton\n  PopupMenu = PopupMenu2\nend\n"
      "object Button9: TButton\n  PopupMenu = PopupMenu1\nend\n";
  const TPasteResult R = Paste(F, D.Form.get(), Text);
  ASSERT_EQ(R.Error, "");
  ASSERT_EQ(R.Components.size(), 4u);
  TComponent* First = R.Components[0];
  TComponent* Second = R.Components[1];
  EXPECT_NE(First->Name(), "PopupMenu2") << "the name a later block has";
  EXPECT_EQ(Second->Name(), "PopupMenu2");
  // Button8 names PopupMenu2 and gets the second block's copy, which kept that name.
  EXPECT_EQ(Ctl(R.Components[2])->PopupMenu(), Second);
  // Button9 names PopupMenu1 and follows the first block to its new name, not to the design's own
  // PopupMenu1.
  EXPECT_EQ(Ctl(R.Components[3])->PopupMenu(), First);
  EXPECT_EQ(Menu->Name(), "PopupMenu1");

  std::string Many;
  // Three hundred blocks that all carry the same name must each get a distinct free name.
  for (int I = 0; I < 300; ++I) Many += "object Button1: TButton\nend\n";
  const TPasteResult M = Paste(F, D.Form.get(), Many);
  EXPECT_EQ(M.Error, "");
  EXPECT_EQ(M.Components.size(), 300u);
  const std::string Next = CreateUniqueComponentName(F, "TButton");
  // After the paste the next name handed out is really unused.
  EXPECT_EQ(F->FindComponent(Next), nullptr) << Next;
}
