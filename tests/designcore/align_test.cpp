// The alignment actions and z-order commands on a live design.
#include <gtest/gtest.h>

#include "designer/core/uDesignAlign.h"
#include "designfixture.h"
#include "document/uComponentManager.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"

using namespace lcl;
using namespace designtest;

namespace {

// Streams the root the way the component manager saves it and converts the result to text, so the
// tests can read the component order as a saved file would show it.
std::string SavedText(TComponent* Root) {
  TMemoryStream Out;
  TComponentManager::WriteComponentToStream(Root, Out);
  return ObjectBinaryToText(Out.View());
}

// The order the saved design lists the named components in.
std::vector<std::string> SavedOrder(TComponent* Root, const std::vector<std::string>& Names) {
  const std::string Text = SavedText(Root);
  std::vector<std::pair<size_t, std::string>> Found;
  // Each name is located by its "object Name:" header; the colon stops "Button1" from matching
  // "Button10".
  for (const std::string& N : Names) Found.emplace_back(Text.find("object " + N + ":"), N);
  std::sort(Found.begin(), Found.end());
  std::vector<std::string> Order;
  // A name that was not found sorts last (npos is the largest position) and is given a "?" prefix,
  // so a failure shows which component is missing.
  for (auto& [Pos, N] : Found) Order.push_back(Pos == std::string::npos ? "?" + N : N);
  return Order;
}

}  // namespace

TEST(DesignAlign, EachActionOnTheOtherControls) {
  struct {
    TAlignAction Action;
    // Left gives X R's left 100 and keeps its width 30, giving 100..130; Right puts X's right edge
    // at 150, so its left is 150-30=120. Bottom gives a top of 60-25=35, and the content actions
    // give X R's height 40 or width 50 or both, keeping its top-left.
    TRect Want;  // of the second control, which starts at (10, 80, 40, 105)
  } Cases[] = {
      {TAlignAction::Left, {100, 80, 130, 105}},      {TAlignAction::Top, {10, 20, 40, 45}},
      {TAlignAction::Right, {120, 80, 150, 105}},     {TAlignAction::Bottom, {10, 35, 40, 60}},
      {TAlignAction::VContent, {10, 80, 40, 120}},    {TAlignAction::HContent, {10, 80, 60, 105}},
      {TAlignAction::AutoContent, {10, 80, 60, 120}},
  };
  for (const auto& C : Cases) {
    auto F = NewDesign();
    TComponent* Timer = Add(F.get(), "TTimer", "Timer1");
    TControl* R = Ctl(Add(F.get(), "TButton", "Button1", nullptr, {100, 20, 150, 60}));
    TControl* X = Ctl(Add(F.get(), "TButton", "Button2", nullptr, {10, 80, 40, 105}));
    std::vector<TComponent*> Heard;
    // The timer comes first but is no control: the button is the reference.
    EXPECT_TRUE(AlignSelection(C.Action, Sel({Timer, R, X, F.get()}),
                               [&](TComponent* Comp) { Heard.push_back(Comp); }));
    // The reference control R never moves, and the callback reports only the control that actually
    // moved.
    EXPECT_EQ(X->BoundsRect(), C.Want) << int(C.Action);
    EXPECT_EQ(R->BoundsRect(), (TRect{100, 20, 150, 60}));
    EXPECT_EQ(Heard, (std::vector<TComponent*>{X})) << int(C.Action);
    // A fresh design gives the default form position, so comparing with it shows the form in the
    // selection was not moved.
    EXPECT_EQ(F->Left(), TDesignFormPtr(NewDesign())->Left());
    // Done twice: nothing left to change, nobody told.
    Heard.clear();
    EXPECT_FALSE(
        AlignSelection(C.Action, Sel({R, X}), [&](TComponent* Comp) { Heard.push_back(Comp); }));
    EXPECT_TRUE(Heard.empty());
  }
}

TEST(DesignAlign, EdgesConvertBetweenParents) {
  auto F = NewDesign();
  TWinControl* Panel = Win(Add(F.get(), "TPanel", "Panel1", nullptr, {40, 30, 240, 230}));
  TControl* R = Ctl(Add(F.get(), "TButton", "Button1", nullptr, {100, 50, 150, 75}));
  TControl* X = Ctl(Add(F.get(), "TButton", "Button2", Panel, {5, 5, 35, 30}));
  // Offset converts between the panel's and the form's client coordinates; it is measured from the
  // live windows rather than assumed to be the panel's bounds.
  const TPoint Offset{Panel->ClientOrigin().X - F->ClientOrigin().X,
                      Panel->ClientOrigin().Y - F->ClientOrigin().Y};
  ASSERT_TRUE(AlignSelection(TAlignAction::Right, Sel({R, X})));
  // R's right edge 150 in form coordinates, shifted into the panel, minus X's width 30.
  EXPECT_EQ(X->Left(), 150 - Offset.X - 30);
  ASSERT_TRUE(AlignSelection(TAlignAction::Top, Sel({R, X})));
  EXPECT_EQ(X->Top(), 50 - Offset.Y);
  // And back: the panel's child as reference for a control on the form.
  ASSERT_TRUE(AlignSelection(TAlignAction::Left, Sel({X, R})));
  // With the panel child X as reference, R's new left is X's left converted back into form
  // coordinates.
  EXPECT_EQ(R->Left(), X->Left() + Offset.X);
}

TEST(DesignAlign, TheFrameOfAFrameDocumentStaysPut) {
  auto F = NewDesign();
  TFrame* Frame = F->CreateFrameRoot();
  TControl* B = Ctl(Add(Frame, "TButton", "Button1", Frame, {100, 50, 150, 75}));
  const TRect Before = Frame->BoundsRect();
  // B is the reference and the frame root is the only other item; it is held in place, so nothing
  // changes and the result is false.
  EXPECT_FALSE(AlignSelection(TAlignAction::Left, Sel({B, Frame})));
  EXPECT_FALSE(AlignSelection(TAlignAction::AutoContent, Sel({B, Frame})));
  EXPECT_EQ(Frame->BoundsRect(), Before);
  EXPECT_FALSE(BringSelectionToFront(Sel({Frame})));
}

TEST(DesignAlign, ZOrderShowsInTheSavedDesign) {
  auto F = NewDesign();
  TComponent* B1 = Add(F.get(), "TButton", "Button1");
  TComponent* B2 = Add(F.get(), "TButton", "Button2");
  TComponent* B3 = Add(F.get(), "TButton", "Button3");
  TComponent* Timer = Add(F.get(), "TTimer", "Timer1");
  const std::vector<std::string> All{"Button1", "Button2", "Button3"};
  std::vector<TControl*> Heard;
  auto Hear = [&](TControl* C) { Heard.push_back(C); };

  // Selected controls keep their order among themselves.
  EXPECT_TRUE(BringSelectionToFront(Sel({B2, Timer, B1}), Hear));
  // The saved order follows the z-order with the front last: B1 and B2 move behind Button3 in
  // their original relative order, and the timer is skipped because it is no control.
  EXPECT_EQ(SavedOrder(F.get(), All), (std::vector<std::string>{"Button3", "Button1", "Button2"}));
  EXPECT_EQ(Heard, (std::vector<TControl*>{Ctl(B1), Ctl(B2)}));

  Heard.clear();
  EXPECT_TRUE(SendSelectionToBack(Sel({B1, B2}), Hear));
  EXPECT_EQ(SavedOrder(F.get(), All), (std::vector<std::string>{"Button1", "Button2", "Button3"}));
  // Already there: nothing changes, nobody is told.
  Heard.clear();
  EXPECT_FALSE(SendSelectionToBack(Sel({B1}), Hear));
  // B1 is already at the back and B3 already at the front, with the timer ignored, so both calls
  // return false.
  EXPECT_FALSE(BringSelectionToFront(Sel({B3, Timer}), Hear));
  EXPECT_TRUE(Heard.empty());
}

TEST(DesignAlign, ArrangeCentresSpacesAndSizesPerParent) {
  struct {
    TArrangeAction Action;
    // Of A, B and C in the panel, which start at these bounds; -1: from the
    // panel's client size.
    TRect A, B, C;
  } Cases[] = {
      {TArrangeAction::SpaceHorizontally, {10, 10, 40, 30}, {95, 50, 145, 80}, {200, 20, 220, 35}},
      // C lies between A and B vertically; B keeps its place as the last.
      {TArrangeAction::SpaceVertically, {10, 10, 40, 30}, {100, 50, 150, 80}, {200, 32, 220, 47}},
      {TArrangeAction::SameWidth, {10, 10, 60, 30}, {100, 50, 150, 80}, {200, 20, 250, 35}},
      {TArrangeAction::SameHeight, {10, 10, 40, 40}, {100, 50, 150, 80}, {200, 20, 220, 50}},
      {TArrangeAction::CenterHorizontally, {-1, 10, -1, 30}, {}, {}},
      {TArrangeAction::CenterVertically, {10, -1, 40, -1}, {}, {}},
  };
  for (const auto& Case : Cases) {
    auto F = NewDesign();
    TComponent* Timer = Add(F.get(), "TTimer", "Timer1");
    TWinControl* Panel = Win(Add(F.get(), "TPanel", "Panel1", nullptr, {0, 0, 300, 200}));
    TControl* A = Ctl(Add(F.get(), "TButton", "A", Panel, {10, 10, 40, 30}));
    TControl* B = Ctl(Add(F.get(), "TButton", "B", Panel, {100, 50, 150, 80}));
    TControl* C = Ctl(Add(F.get(), "TButton", "C", Panel, {200, 20, 220, 35}));
    TControl* Alone = Ctl(Add(F.get(), "TButton", "Alone", nullptr, {400, 300, 430, 320}));
    std::vector<TComponent*> Heard;
    // The selection order is shuffled and includes the timer and the form, which arranging must
    // skip.
    const auto Selection = Sel({Timer, F.get(), C, A, B});
    // For SpaceHorizontally, A and C stay as the outermost controls; the span 10..220 minus the
    // widths 100 leaves 110, so each gap is 55 and B's left is 40+55=95. For SpaceVertically the
    // order is A, C, B, the span 70 minus the heights 65 gives gaps of 2.5, and C's top is rounded
    // down to 32.
    ASSERT_TRUE(CanArrangeSelection(Case.Action, Selection));
    EXPECT_TRUE(
        ArrangeSelection(Case.Action, Selection, [&](TComponent* X) { Heard.push_back(X); }));
    const int Row = int(&Case - Cases);
    if (Case.Action == TArrangeAction::CenterHorizontally) {
      // The group (10 .. 220) moves as one to the middle.
      const int32_t L = (Panel->ClientWidth() - 210) / 2;
      EXPECT_EQ(A->Left(), L);
      EXPECT_EQ(C->Left(), L + 190);
      EXPECT_EQ(A->Top(), 10);
    } else if (Case.Action == TArrangeAction::CenterVertically) {
      // The vertical span runs from A's top 10 to B's bottom 80, a height of 70, and B stays 40
      // below A.
      const int32_t T = (Panel->ClientHeight() - 70) / 2;
      EXPECT_EQ(A->Top(), T);
      EXPECT_EQ(B->Top(), T + 40);
      EXPECT_EQ(A->Left(), 10);
    } else {
      EXPECT_EQ(A->BoundsRect(), Case.A) << Row;
      EXPECT_EQ(B->BoundsRect(), Case.B) << Row;
      EXPECT_EQ(C->BoundsRect(), Case.C) << Row;
    }
    EXPECT_EQ(F->Left(), TDesignFormPtr(NewDesign())->Left()) << Row;
    for (TComponent* X : Heard) EXPECT_TRUE(X == A || X == B || X == C) << Row;
    // Done twice: nothing left to change.
    EXPECT_FALSE(ArrangeSelection(Case.Action, Selection)) << Row;
    // A control of another parent is a group of its own: centring moves it
    // in the form, spacing needs three of one parent.
    const auto Mixed = Sel({A, B, Alone});
    // Centring works per parent, so Alone forms a group of its own and is accepted; spacing needs
    // three controls of one parent, and A and B are only two.
    EXPECT_EQ(CanArrangeSelection(Case.Action, Mixed),
              Case.Action != TArrangeAction::SpaceHorizontally &&
                  Case.Action != TArrangeAction::SpaceVertically)
        << Row;
  }
}

TEST(DesignAlign, MirrorSwapsPlacesWithinTheSpanAndBackAgain) {
  struct {
    TArrangeAction Action;
    TRect A, B, C;  // A, B and C start at {10,10,40,30}, {100,50,150,80}, {200,20,220,35}
  } Cases[] = {
      {TArrangeAction::MirrorHorizontally, {190, 10, 220, 30}, {80, 50, 130, 80}, {10, 20, 30, 35}},
      {TArrangeAction::MirrorVertically, {10, 60, 40, 80}, {100, 10, 150, 40}, {200, 55, 220, 70}},
  };
  for (const auto& Case : Cases) {
    auto F = NewDesign();
    TWinControl* Panel = Win(Add(F.get(), "TPanel", "Panel1", nullptr, {0, 0, 300, 200}));
    // Mirroring within the span 10..220 sets each left to 10+220-right: A becomes 230-40=190, B
    // 230-150=80 and C 10. Vertically, with the span 10..80, each top becomes 90-bottom, giving
    // 60, 10 and 55.
    TControl* A = Ctl(Add(F.get(), "TButton", "A", Panel, {10, 10, 40, 30}));
    TControl* B = Ctl(Add(F.get(), "TButton", "B", Panel, {100, 50, 150, 80}));
    TControl* C = Ctl(Add(F.get(), "TButton", "C", Panel, {200, 20, 220, 35}));
    const int Row = int(&Case - Cases);
    EXPECT_FALSE(CanArrangeSelection(Case.Action, Sel({A, F.get()}))) << "one control: no span";
    const auto Selection = Sel({F.get(), C, A, B});
    ASSERT_TRUE(CanArrangeSelection(Case.Action, Selection));
    EXPECT_TRUE(ArrangeSelection(Case.Action, Selection));
    EXPECT_EQ(A->BoundsRect(), Case.A) << Row;
    EXPECT_EQ(B->BoundsRect(), Case.B) << Row;
    EXPECT_EQ(C->BoundsRect(), Case.C) << Row;
    // Mirroring keeps the span unchanged, so a second call restores every control's original
    // bounds.
    EXPECT_TRUE(ArrangeSelection(Case.Action, Selection));
    EXPECT_EQ(A->BoundsRect(), (TRect{10, 10, 40, 30})) << "twice is back: " << Row;
    EXPECT_EQ(C->BoundsRect(), (TRect{200, 20, 220, 35})) << Row;
  }
}
