// Where controls are in the model, with no widget: client origins through
// containers with frames and a form's menu bar, conversions between client,
// parent and screen coordinates, visibility through parents, the control
// under a point, and values from files far outside the screen.
#include <gtest/gtest.h>

#include <climits>

#include "lcl/forms.h"
#include "lcl/layout.h"
#include "lcl/menus.h"
#include "lcl/sysutils.h"

using namespace lcl;

namespace {

// The same Free-calling deleter, so the root form is released as a component.
struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

struct Geometry : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  TForm* Form = Root.get();

  // Creates a control of the named class owned by the form, sets its bounds, then its parent. The
  // result is not checked, so the class must really be a T.
  template <class T = TControl>
  T* Add(const char* ClassName, TWinControl* Parent, int32_t L, int32_t T0, int32_t W, int32_t H) {
    auto* C = dynamic_cast<T*>(ClassInfoOf(ClassName).CreateComponent(Form));
    C->SetBounds(L, T0, W, H);
    C->SetParent(Parent);
    return C;
  }
  // Gives the form a main menu holding one item. The tests then expect the form's client area to
  // move down by MainMenuBarHeight.
  void AddMainMenu() {
    auto* Menu = static_cast<TMainMenu*>(ClassInfoOf("TMainMenu").CreateComponent(Form));
    Menu->Items()->Add(static_cast<TMenuItem*>(ClassInfoOf("TMenuItem").CreateComponent(Form)));
    Form->SetMenu(Menu);
  }
};

}  // namespace

TEST_F(Geometry, ClientOriginsSumPlacesAndClientOffsets) {
  Form->SetBounds(100, 50, 400, 300);
  auto* Outer = Add<TWinControl>("TPanel", Form, 10, 20, 300, 200);
  auto* Inner = Add<TWinControl>("TPanel", Outer, 5, 7, 200, 150);
  auto* Button = Add("TButton", Inner, 3, 4, 80, 25);
  auto* Box = Add<TWinControl>("TGroupBox", Form, 200, 10, 150, 120);
  Box->SetCaption("Options");
  auto* InBox = Add("TCheckBox", Box, 6, 2, 90, 20);
  // The group box's client area starts inside its frame and caption. Its top offset is larger than
  // its left one.
  const TPoint BoxClient = Box->ClientAreaOffset();
  ASSERT_GT(BoxClient.X, 0);  // the frame and the caption are outside the client area
  ASSERT_GT(BoxClient.Y, BoxClient.X);

  struct TCase {
    const char* What;
    TControl* Control;
    TPoint Origin;
  };
  // Origins add up through the parents. The form is at (100, 50). Outer adds (10, 20) to give
  // (110, 70); Inner adds (5, 7) to give (115, 77); the button adds (3, 4) to give (118, 81). The
  // panels add no client offset, and the group box adds its own.
  const TCase Cases[] = {
      {"form (headless: its Left and Top)", Form, {100, 50}},
      {"panel on the form", Outer, {110, 70}},
      {"panel in the panel", Inner, {115, 77}},
      {"button: its own bounds are its client area", Button, {118, 81}},
      {"group box: inside its frame and caption", Box, {300 + BoxClient.X, 60 + BoxClient.Y}},
      {"check box in the group box", InBox, {306 + BoxClient.X, 62 + BoxClient.Y}},
  };
  for (const TCase& C : Cases) EXPECT_EQ(C.Control->ClientOrigin(), C.Origin) << C.What;

  // A main menu's bar sits above the client area: everything moves down by it.
  AddMainMenu();
  // With the menu, the form and every control inside it move down by the bar's height.
  const int32_t Bar = TLayoutEngine::MainMenuBarHeight();
  ASSERT_GT(Bar, 0);
  EXPECT_EQ(Form->ClientOrigin(), (TPoint{100, 50 + Bar}));
  EXPECT_EQ(Button->ClientOrigin(), (TPoint{118, 81 + Bar}));
}

TEST_F(Geometry, ConversionsRoundTripAndReachAncestors) {
  AddMainMenu();
  Form->SetBounds(30, 40, 500, 400);
  auto* Panel = Add<TWinControl>("TPanel", Form, 10, 10, 300, 200);
  auto* Box = Add<TWinControl>("TGroupBox", Panel, 20, 30, 200, 150);
  auto* Edit = Add("TEdit", Box, 4, 6, 100, 23);

  // The round trips also hold for negative points and points far outside the control.
  for (TPoint P : {TPoint{0, 0}, TPoint{7, -3}, TPoint{-500, 1000}}) {
    EXPECT_EQ(Edit->ScreenToClient(Edit->ClientToScreen(P)), P);
    EXPECT_EQ(Edit->ParentToClient(Edit->ClientToParent(P, Form), Form), P);
  }
  // To an ancestor: the same screen point, seen from there.
  const TPoint InForm = Edit->ClientToParent({1, 2}, Form);
  EXPECT_EQ(Form->ClientToScreen(InForm), Edit->ClientToScreen({1, 2}));
  // The edit at (4, 6) has no client offset, so (1, 2) becomes (5, 8). The group box adds its
  // client offset.
  EXPECT_EQ(Edit->ClientToParent({1, 2}), (TPoint{5, 8}));  // a plain control: its place only
  const TPoint BoxOff = Box->ClientAreaOffset();
  EXPECT_EQ(Box->ClientToParent({0, 0}), (TPoint{20 + BoxOff.X, 30 + BoxOff.Y}));

  // Only ancestors will do.
  auto* Other = Add<TWinControl>("TPanel", Form, 0, 0, 10, 10);
  // Other is a sibling of the box, not an ancestor, so the call throws. The form throws because it
  // has no parent.
  EXPECT_THROW(Edit->ClientToParent({0, 0}, Other), EInvalidOperation);
  EXPECT_THROW(Form->ClientToParent({0, 0}), EInvalidOperation);  // no parent at all
}

TEST_F(Geometry, IsVisibleNeedsEveryParentShown) {
  // IsControlVisible reads only the control's own flag. IsVisible also needs every parent to be
  // shown, so hiding Panel hides Inner and Label but not the form.
  EXPECT_FALSE(Form->IsVisible());  // a form starts hidden
  Form->SetVisible(true);
  auto* Panel = Add<TWinControl>("TPanel", Form, 0, 0, 100, 100);
  auto* Inner = Add<TWinControl>("TPanel", Panel, 0, 0, 50, 50);
  auto* Label = Add("TLabel", Inner, 0, 0, 20, 10);
  EXPECT_TRUE(Label->IsVisible());
  Panel->SetVisible(false);
  EXPECT_TRUE(Label->IsControlVisible());
  EXPECT_FALSE(Label->IsVisible());
  EXPECT_FALSE(Inner->IsVisible());
  EXPECT_TRUE(Form->IsVisible());

  // A page control shows only its active page.
  Panel->SetVisible(true);
  // Only the active tab sheet counts as shown, here the first one added.
  auto* Pages = Add<TWinControl>("TPageControl", Form, 0, 0, 200, 150);
  auto* First = Add<TWinControl>("TTabSheet", Pages, 0, 0, 0, 0);
  auto* Second = Add<TWinControl>("TTabSheet", Pages, 0, 0, 0, 0);
  auto* OnFirst = Add("TLabel", First, 5, 5, 20, 10);
  auto* OnSecond = Add("TLabel", Second, 5, 5, 20, 10);
  EXPECT_TRUE(OnFirst->IsVisible());
  EXPECT_FALSE(OnSecond->IsVisible());
  Panel->SetVisible(false);

  // Being designed, hidden controls are still shown, unless their class
  // asks not to be.
  Form->SetDesigning(true, true);
  EXPECT_TRUE(Label->IsVisible());
  Inner->SetControlStyle(Inner->ControlStyle() | csNoDesignVisible);
  EXPECT_TRUE(Inner->Visible());
  Inner->SetVisible(false);
  EXPECT_FALSE(Label->IsVisible());
}

TEST_F(Geometry, ControlAtPosFindsTheTopmostAndGoesDeeperOnRequest) {
  Form->SetBounds(0, 0, 400, 300);
  auto* Panel = Add<TWinControl>("TPanel", Form, 10, 10, 200, 150);
  auto* Inner = Add<TWinControl>("TPanel", Panel, 20, 20, 100, 80);
  auto* Deep = Add("TButton", Inner, 5, 5, 40, 20);
  auto* Over = Add<TWinControl>("TPanel", Form, 150, 100, 100, 100);  // overlaps Panel
  auto* Shape = Add("TShape", Form, 300, 10, 50, 50);
  auto* Under = Add<TWinControl>("TPanel", Form, 320, 20, 50, 50);  // a windowed control
  auto* Box = Add<TWinControl>("TGroupBox", Form, 10, 200, 150, 80);
  Box->SetCaption("Box");
  auto* Off = Add("TButton", Form, 250, 250, 40, 20);
  Off->SetEnabled(false);

  const TControlAtPosFlags Win = capfAllowWinControls;
  struct TCase {
    const char* What;
    TPoint Pos;
    TControlAtPosFlags Flags;
    TControl* Expected;
  };
  // Points are in the form's client coordinates. Panel covers 10..209 across, so x = 210 is
  // outside it. At (160, 110) both Panel and Over lie, and Over, added later, wins. At (36, 36)
  // the point is 6 into Inner (at 30) and 1 into Deep (at 35). At (31, 31) Deep is missed, so
  // Inner is the result. At (330, 30) both Shape and Under lie. The group box starts at y = 200,
  // so y = 201 is on its frame or caption.
  const TCase Cases[] = {
      {"empty area", {390, 290}, Win, nullptr},
      {"a panel", {15, 15}, Win, Panel},
      {"left and top edges belong to the control", {10, 10}, Win, Panel},
      {"right and bottom edges do not", {210, 80}, Win, nullptr},
      {"the later of two overlapping ones", {160, 110}, Win, Over},
      {"not deeper without the flag", {36, 36}, Win, Panel},
      {"deepest with the flag", {36, 36}, Win | capfRecursive, Deep},
      {"deeper stops where nothing is", {31, 31}, Win | capfRecursive, Inner},
      {"windowed controls lie above graphic ones", {330, 30}, Win, Under},
      {"only graphic controls without the flag", {330, 30}, 0, Shape},
      {"only windowed controls", {305, 15}, capfOnlyWinControls, nullptr},
      {"a disabled control is skipped at run time", {255, 255}, Win, nullptr},
      {"unless allowed", {255, 255}, Win | capfAllowDisabled, Off},
      {"a group box's caption with client areas only",
       {20, 201},
       Win | capfOnlyClientAreas,
       nullptr},
      {"the same point otherwise", {20, 201}, Win, Box},
      {"outside this control's client area", {-1, 5}, Win | capfOnlyClientAreas, nullptr},
  };
  for (const TCase& C : Cases) EXPECT_EQ(Form->ControlAtPos(C.Pos, C.Flags), C.Expected) << C.What;

  // Designed controls are found hidden and disabled.
  Panel->SetVisible(false);
  // Hidden at run time, the panel is not found. Once the form is designed, both the hidden panel
  // and the disabled button are found.
  EXPECT_EQ(Form->ControlAtPos({15, 15}, Win), nullptr);
  Form->SetDesigning(true, true);
  EXPECT_EQ(Form->ControlAtPos({15, 15}, Win), Panel);
  EXPECT_EQ(Form->ControlAtPos({255, 255}, Win), Off);

  // Of a page control's pages only the active one is under the point.
  auto* Pages = Add<TWinControl>("TPageControl", Form, 0, 300, 200, 150);
  auto* First = Add<TWinControl>("TTabSheet", Pages, 0, 0, 0, 0);
  auto* Second = Add<TWinControl>("TTabSheet", Pages, 0, 0, 0, 0);
  // The tab sheets were added with zero size, so they are sized here to take in the labels.
  First->SetBounds(0, 0, 190, 120);
  Second->SetBounds(0, 0, 190, 120);
  auto* OnFirst = Add("TLabel", First, 5, 5, 50, 20);
  Add("TLabel", Second, 5, 5, 50, 20);
  const TPoint InPages = Pages->ClientAreaOffset();
  // Both labels sit at (5, 5) on their sheets, but only the label on the active first sheet is
  // returned.
  const TPoint OnLabel{10 + InPages.X, 310 + InPages.Y};
  EXPECT_EQ(Form->ControlAtPos(OnLabel, Win | capfRecursive), OnFirst);
}

TEST_F(Geometry, HugeValuesClampInsteadOfOverflowing) {
  // Sums of extreme bounds saturate at INT32_MAX or INT32_MIN instead of wrapping around.
  Form->SetBounds(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
  auto* Panel = Add<TWinControl>("TPanel", Form, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
  auto* Button = Add("TButton", Panel, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX);
  AddMainMenu();
  EXPECT_EQ(Panel->ClientOrigin(), (TPoint{INT32_MAX, INT32_MAX}));
  EXPECT_EQ(Button->ClientToScreen({INT32_MAX, INT32_MAX}), (TPoint{INT32_MAX, INT32_MAX}));
  EXPECT_EQ(Button->ScreenToClient({INT32_MIN, INT32_MIN}), (TPoint{INT32_MIN, INT32_MIN}));
  EXPECT_EQ(Button->ClientToParent({INT32_MAX, 0}, Form).X, INT32_MAX);
  // The button lies far left of the panel's client area: not found there.
  EXPECT_EQ(Form->ControlAtPos({INT32_MAX, INT32_MAX}, capfAllowWinControls | capfRecursive),
            Panel);
  // At the negative extreme, the button's origin saturates at INT32_MIN.
  Form->SetBounds(INT32_MIN, INT32_MIN, 10, 10);
  Panel->SetBounds(INT32_MIN, INT32_MIN, 10, 10);
  EXPECT_EQ(Button->ClientOrigin(), (TPoint{INT32_MIN, INT32_MIN}));
}
