// Markers of non-visual components, the surface's hit tests and the naming
// rule for new components.
#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

#include "designfixture.h"
#include "lcl/picture.h"

using namespace lcl;
using namespace designtest;

// The name is the class name minus its first character, followed by the smallest free number
// counted from 1.
TEST(DesignMarkers, UniqueNames) {
  struct {
    std::vector<const char*> Taken;
    const char* ClassName;
    const char* Want;
  } Cases[] = {
      {{}, "TButton", "Button1"},
      {{"Button1", "Button3"}, "TButton", "Button2"},
      {{"button1"}, "TButton", "Button2"},  // names compare without case
      {{"Button1"}, "TMenuItem", "MenuItem1"},
      {{}, "Button", "utton1"},  // the first character always goes
      {{}, "", "1"},
  };
  for (const auto& C : Cases) {
    auto F = NewDesign();
    // The taken names are held by timers; only the names count, not the class.
    for (const char* N : C.Taken) Add(F.get(), "TTimer", N);
    EXPECT_EQ(CreateUniqueComponentName(F.get(), C.ClassName), C.Want) << C.ClassName;
  }
  // No cap, and reserved names (still to come in a paste) are passed over.
  auto F = NewDesign();
  for (int I = 1; I <= 150; ++I) Add(F.get(), "TTimer", ("Timer" + std::to_string(I)).c_str());
  // With Timer1 to Timer150 taken, the number simply keeps going.
  EXPECT_EQ(CreateUniqueComponentName(F.get(), "TTimer"), "Timer151");
  const std::unordered_set<std::string> Reserved{"timer151", "timer152"};
  // Both reserved names are skipped; the set here is in lower case.
  EXPECT_EQ(CreateUniqueComponentName(F.get(), "TTimer", &Reserved), "Timer153");
}

TEST(DesignMarkers, PositionIsSigned16BitAndClamped) {
  auto F = NewDesign();
  TComponent* T = Add(F.get(), "TTimer", "Timer1");
  struct {
    TPoint Set, Want;
  } Cases[] = {
      {{12, 34}, {12, 34}},
      {{-3, -32768}, {-3, -32768}},
      {{40000, -40000}, {32767, -32768}},
      {{INT32_MIN, INT32_MAX}, {-32768, 32767}},
  };
  // Each axis is clamped on its own into -32768 to 32767.
  for (const auto& C : Cases) {
    SetMarkerPosition(T, C.Set);
    EXPECT_EQ(MarkerPosition(T), C.Want);
  }
  SetMarkerPosition(T, {-3, 5});
  // x goes in the low 16 bits and y in the high 16: -3 is 0xFFFD, and 5 is shifted up.
  EXPECT_EQ(T->DesignInfo(), int32_t((5 << 16) | 0xFFFD));
  // A marker is a 24 by 24 square with its top-left at the position: -3 + 24 = 21 and 5 + 24 = 29.
  EXPECT_EQ(MarkerRect(T), (TRect{-3, 5, 21, 29}));
}

TEST(DesignMarkers, ComponentAtPos) {
  auto F = NewDesign();
  TWinControl* Panel = Win(Add(F.get(), "TPanel", "Panel1", nullptr, {100, 100, 300, 200}));
  TControl* Late = Ctl(Add(F.get(), "TButton", "Button1", nullptr, {10, 10, 90, 40}));
  TControl* Early = Ctl(Add(F.get(), "TButton", "Button2", nullptr, {50, 20, 130, 50}));
  TControl* Inner = Ctl(Add(F.get(), "TButton", "Button3", Panel, {10, 10, 50, 30}));
  TControl* Hidden = Ctl(Add(F.get(), "TButton", "Button4", nullptr, {400, 10, 480, 40}));
  // Marked as not visible at design time and also hidden, so the hit test must pass it over.
  Hidden->SetControlStyle(Hidden->ControlStyle() | csNoDesignVisible);
  Hidden->SetVisible(false);
  TComponent* Timer = Add(F.get(), "TTimer", "Timer1");
  TComponent* Timer2 = Add(F.get(), "TTimer", "Timer2");
  SetMarkerPosition(Timer, {60, 25});
  SetMarkerPosition(Timer2, {70, 30});
  // Stacking puts Button2 at the bottom; creation order still finds it.
  Early->SendToBack();
  (void)Late;
  // Both client origins are in screen coordinates, so their difference plus 15 gives a point 15
  // pixels into the panel's client area in the form's coordinates, whatever the borders.
  const TPoint PO = Panel->ClientOrigin(), FO = F->ClientOrigin();
  const TPoint InPanel{PO.X - FO.X + 15, PO.Y - FO.Y + 15};

  struct {
    TPoint P;
    bool ShowNonVisual;
    TComponent* Want;
  } Cases[] = {
      {{60, 25}, true, Timer},
      {{90, 50}, true, Timer2},  // overlapping markers: last wins
      {{93, 53}, true, Timer2},
      {{94, 49}, true, Early},  // marker edges: right exclusive    {{60, 25}, false, Early}, {{20,
                                // 20}, false, Late},
      {{89, 39}, false, Early},
      {{130, 30}, false, F.get()},  // right edge exclusive
      {{50, 20}, false, Early},     // left/top inclusive
      {InPanel, false, Inner},
      {{410, 20}, false, F.get()},  // hidden: not found
      {{590, 390}, true, F.get()},
  };
  // With ShowNonVisual false, markers are never hit, even where they cover a point.
  for (const auto& C : Cases)
    EXPECT_EQ(ComponentAtPos(F.get(), F.get(), C.P, C.ShowNonVisual), C.Want)
        << C.P.X << "," << C.P.Y;
}

TEST(DesignMarkers, RectangleSelectionOverlapsStrictly) {
  auto F = NewDesign();
  TComponent* B1 = Add(F.get(), "TButton", "Button1", nullptr, {10, 10, 90, 40});
  TComponent* B2 = Add(F.get(), "TButton", "Button2", nullptr, {200, 10, 280, 40});
  TComponent* Timer = Add(F.get(), "TTimer", "Timer1");
  SetMarkerPosition(Timer, {100, 100});
  struct {
    TRect R;
    std::vector<TPersistent*> Start, Want;
  } Cases[] = {
      {{90, 40, 200, 100}, {}, {}},  // touching edges only
      {{89, 39, 201, 100}, {}, Sel({B2, B1})},
      {{201, 41, 89, 39}, Sel({F.get()}), Sel({B2, B1})},  // unordered corners, form dropped
      {{123, 123, 500, 500}, Sel({B1}), Sel({B1, Timer})},
      {{124, 124, 500, 500}, Sel({B1}), Sel({B1})},
  };
  for (const auto& C : Cases) {
    std::vector<TPersistent*> S = C.Start;
    // The return value is expected to be true exactly when the resulting selection is not empty.
    EXPECT_EQ(SelectComponentsInRect(F.get(), F.get(), C.R, S), !C.Want.empty());
    EXPECT_EQ(S, C.Want);
  }
}

namespace {

// Records what is drawn; text is 7 pixels a character.
class TRecordingCanvas : public TCanvas {
 public:
  std::vector<std::string> Calls;
  int32_t Width() const override { return 600; }
  int32_t Height() const override { return 400; }
  TRect ClipRect() const override { return {0, 0, 600, 400}; }
  void Polyline(std::span<const TPoint>) override {}
  void Rectangle(const TRect& R) override {
    std::ostringstream S;
    S << "rect " << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom << " pen "
      << Pen()->Color() << " brush " << Brush()->Color();
    Calls.push_back(S.str());
  }
  void RoundRect(const TRect&, int32_t, int32_t) override {}
  void Ellipse(const TRect&) override {}
  void Pie(const TRect&, int32_t, int32_t, int32_t, int32_t) override {}
  void Arc(const TRect&, int32_t, int32_t, int32_t, int32_t) override {}
  void Polygon(std::span<const TPoint>) override {}
  void FillRect(const TRect&) override {}
  void FrameRect(const TRect&) override {}
  void GradientFill(const TRect&, TColor, TColor, TGradientDirection) override {}
  void TextOut(int32_t X, int32_t Y, std::string_view Text) override {
    Calls.push_back("text " + std::to_string(X) + "," + std::to_string(Y) + " " +
                    std::string(Text));
  }
  void TextRect(const TRect&, int32_t, int32_t, std::string_view, const TTextStyle&) override {}
  // size counts bytes, so each byte of text is 7 pixels wide and every line is 13 high.
  TSize TextExtent(std::string_view Text) override { return {int32_t(7 * Text.size()), 13}; }
  void Draw(int32_t X, int32_t Y, const TGraphic* G) override {
    Calls.push_back("icon " + std::to_string(X) + "," + std::to_string(Y) + " " +
                    (G ? std::string(G->ClassName()) : "none"));
  }
  void StretchDraw(const TRect&, const TGraphic*) override {}
  // Every graphic is measured as 24 by 24, the size of a marker.
  TSize GraphicSize(const TGraphic*) override { return {24, 24}; }

 protected:
  void DrawLine(int32_t, int32_t, int32_t, int32_t) override {}
};

}  // namespace

TEST(DesignMarkers, DrawnLastFirstWithNamesCentredBelow) {
  auto F = NewDesign();
  TComponent* Timer = Add(F.get(), "TTimer", "Timer1");
  TComponent* Menu = Add(F.get(), "TMainMenu", "MainMenuWithALongName");
  Add(F.get(), "TButton", "Button1");
  SetMarkerPosition(Timer, {10, 20});
  SetMarkerPosition(Menu, {100, 50});
  TBitmap TimerIcon;
  TIcon Fallback;
  // Only TTimer has its own icon; the menu is drawn with the fallback the callback returns for an
  // empty class name, and Button1 is a control with no marker.
  auto Icons = [&](std::string_view Class) -> const TGraphic* {
    if (Class == "TTimer") return &TimerIcon;
    if (Class.empty()) return &Fallback;
    return nullptr;
  };

  TRecordingCanvas C;
  // The marker's box must be drawn with a black pen and white brush, not this leftover red.
  C.Brush()->SetColor(clRed);  // left over from a control's paint
  DrawNonVisualMarkers(C, F.get(), Icons, false);
  // Name of 21 characters: 147 px, so it starts (147 - 24) / 2 = 61 px left.
  const std::string Black = std::to_string(clBlack), White = std::to_string(clWhite);
  // The menu, added last, is drawn first. Each box lies one pixel outside its 24 by 24 marker, the
  // icon sits on the marker, and the name starts one pixel below the box.
  EXPECT_EQ(C.Calls, (std::vector<std::string>{
                         "rect 99,49,125,75 pen " + Black + " brush " + White, "icon 100,50 TIcon",
                         "text 39,76 MainMenuWithALongName",
                         "rect 9,19,35,45 pen " + Black + " brush " + White, "icon 10,20 TBitmap",
                         "text 1,46 Timer1",  // 42 px: (42 - 24) / 2 = 9 left
                     }));

  TRecordingCanvas Resizing;
  DrawNonVisualMarkers(Resizing, F.get(), Icons, true);
  // While resizing, each marker gets only its box and icon, with no name.
  EXPECT_EQ(Resizing.Calls.size(), 4u);  // no names

  TRecordingCanvas NoIcons;
  DrawNonVisualMarkers(
      NoIcons, F.get(), [](std::string_view) { return nullptr; }, false);
  // With no icon at all, not even a fallback, nothing is drawn, not even the box.
  EXPECT_TRUE(NoIcons.Calls.empty());
}
