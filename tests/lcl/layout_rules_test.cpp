// The layout rules on small hand-made trees, and a seeded storm of random
// settings (extreme sizes, cycles, contradicting constraints, deep nesting)
// that must settle without hanging, crashing or overflowing.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "lcl/controls.h"
#include "lcl/forms.h"
#include "lcl/layout.h"
#include "lcl/menus.h"
#include "lcl/metricsprofile.h"
#include "lcl/stringlist.h"
#include "lcl/textmetrics.h"

using namespace lcl;

namespace {

struct TFreeRoot {
  void operator()(TComponent* C) const { C->Free(); }
};

struct TLayoutForm {
  std::unique_ptr<TForm, TFreeRoot> Form{new TForm(nullptr)};
  TLayoutForm(int32_t W = 400, int32_t H = 300) {
    Form->SetBounds(0, 0, W, H);
    TLayoutEngine::Activate(Form.get());
  }
  template <class T = TControl>
  T* Add(const char* Class, TWinControl* Parent, TRect B) {
    auto* C = dynamic_cast<T*>(ClassInfoOf(Class).CreateComponent(Form.get()));
    C->SetBounds(B.Left, B.Top, B.Right, B.Bottom);  // left, top, width, height
    C->SetParent(Parent);
    return C;
  }
};

TRect Bounds(const TControl* C) {
  return {C->Left(), C->Top(), C->Width(), C->Height()};
}

}  // namespace

TEST(LayoutRules, AlignFillsSidesInThePlatformsOrder) {
  TLayoutForm F;
  TWinControl* P = F.Form.get();
  auto* Client = F.Add("TPanel", P, {0, 0, 10, 10});
  auto* Bottom = F.Add("TPanel", P, {0, 0, 50, 30});
  auto* Top2 = F.Add("TPanel", P, {0, 50, 50, 20});
  auto* Top1 = F.Add("TPanel", P, {0, 10, 50, 40});
  auto* Left = F.Add("TPanel", P, {0, 0, 60, 10});
  auto* Right = F.Add("TPanel", P, {0, 0, 70, 10});
  Client->SetAlign(TAlign::alClient);
  Bottom->SetAlign(TAlign::alBottom);
  Top2->SetAlign(TAlign::alTop);
  Top1->SetAlign(TAlign::alTop);
  Left->SetAlign(TAlign::alLeft);
  Right->SetAlign(TAlign::alRight);
  Left->BorderSpacing()->SetAround(4);
  // Tops stack by their Top; left/right/client take what is left between.
  // Top2 was aligned first and took the top; Top1 (Top 10) comes after it.
  EXPECT_EQ(Bounds(Top2), (TRect{0, 0, 400, 20}));
  EXPECT_EQ(Bounds(Top1), (TRect{0, 20, 400, 40}));
  EXPECT_EQ(Bounds(Bottom), (TRect{0, 270, 400, 30}));
  EXPECT_EQ(Bounds(Left), (TRect{4, 64, 60, 202}));
  EXPECT_EQ(Bounds(Right), (TRect{330, 60, 70, 210}));
  EXPECT_EQ(Bounds(Client), (TRect{68, 60, 262, 210}));
  // Parent resize: aligned controls follow.
  F.Form->SetBounds(0, 0, 500, 300);
  EXPECT_EQ(Bounds(Client), (TRect{68, 60, 362, 210}));
}

TEST(LayoutRules, AnchorsKeepTheirDistancesAsTheParentResizes) {
  TLayoutForm F;
  TWinControl* P = F.Form.get();
  auto* R = F.Add("TButton", P, {300, 250, 75, 25});
  R->SetAnchors(AnchorBit(akRight) | AnchorBit(akBottom));
  auto* Stretch = F.Add("TButton", P, {10, 10, 380, 25});
  Stretch->SetAnchors(AnchorBit(akLeft) | AnchorBit(akRight) | AnchorBit(akTop));
  auto* None = F.Add("TButton", P, {150, 100, 100, 20});
  None->SetAnchors(0);
  F.Form->SetBounds(0, 0, 600, 400);
  EXPECT_EQ(Bounds(R), (TRect{500, 350, 75, 25}));
  EXPECT_EQ(Bounds(Stretch), (TRect{10, 10, 580, 25}));
  EXPECT_EQ(Bounds(None), (TRect{250, 136, 100, 20}));  // the centre keeps its proportion
  F.Form->SetBounds(0, 0, 400, 300);
  EXPECT_EQ(Bounds(R), (TRect{300, 250, 75, 25}));
}

TEST(LayoutRules, AnchorSidesFollowSiblingsAndTheParent) {
  TLayoutForm F;
  TWinControl* P = F.Form.get();
  auto* Edit = F.Add("TPanel", P, {100, 40, 120, 30});
  auto* Label = F.Add("TPanel", P, {0, 0, 50, 10});
  Label->AnchorSideLeft()->SetAnchorControl(Edit);
  Label->AnchorSideLeft()->SetSide(TAnchorSideReference::asrBottom);  // right of Edit
  Label->AnchorSideTop()->SetAnchorControl(Edit);
  Label->AnchorSideTop()->SetSide(TAnchorSideReference::asrCenter);
  Label->BorderSpacing()->SetLeft(6);
  EXPECT_EQ(Bounds(Label), (TRect{226, 50, 50, 10}));
  Edit->SetBounds(10, 100, 120, 50);
  EXPECT_EQ(Bounds(Label), (TRect{136, 120, 50, 10}));
  // To the parent's right edge.
  auto* Pinned = F.Add("TPanel", P, {0, 0, 40, 10});
  Pinned->SetAnchors(AnchorBit(akRight) | AnchorBit(akTop));
  Pinned->AnchorSideRight()->SetAnchorControl(P);
  Pinned->AnchorSideRight()->SetSide(TAnchorSideReference::asrBottom);
  Pinned->BorderSpacing()->SetAround(8);
  EXPECT_EQ(Bounds(Pinned), (TRect{352, 0, 40, 10}));
}

// Switches the metrics profile for one test and puts the old one back.
class TProfileScope {
 public:
  explicit TProfileScope(TMetricsProfile P) : FSaved(MetricsProfile()) { SetMetricsProfile(P); }
  ~TProfileScope() { SetMetricsProfile(FSaved); }

 private:
  TMetricsProfile FSaved;
};

TEST(LayoutRules, ContentSizesAndClientAreas) {
  // As each platform measured them: DejaVu Sans 10 under gtk2, the 9-point
  // face and Windows's control heights otherwise.
  struct TCase {
    TMetricsProfile Profile;
    TRect Label;
    int32_t TwoLines, BoxTop, Button, Edit, Combo;
  };
  for (const TCase& K : {TCase{TMetricsProfile::Gtk2, {8, 8, 54, 17}, 34, 17, 27, 25, 27},
                         TCase{TMetricsProfile::Windows, {8, 8, 51, 15}, 30, 15, 25, 23, 23}}) {
    SCOPED_TRACE(MetricsProfileName(K.Profile));
    TProfileScope Scope(K.Profile);
    TLayoutForm F;
    TWinControl* P = F.Form.get();
    auto* Label = F.Add("TLabel", P, {8, 8, 1, 1});
    Label->SetCaption("Seconds");
    EXPECT_EQ(Bounds(Label), K.Label);
    Label->SetCaption("Two\nlines");
    EXPECT_EQ(Label->Height(), K.TwoLines);
    auto* Box = F.Add<TWinControl>("TGroupBox", P, {0, 50, 200, 100});
    Box->SetCaption("Options");
    EXPECT_EQ(Box->GetClientRect(), (TRect{2, K.BoxTop, 198, 98}));
    auto* Inside = F.Add("TPanel", Box, {0, 0, 10, 10});
    Inside->SetAlign(TAlign::alClient);
    EXPECT_EQ(Bounds(Inside), (TRect{0, 0, 196, 98 - K.BoxTop}));
    auto* Button = F.Add("TButton", P, {300, 0, 75, 1});
    Button->SetAutoSize(true);
    EXPECT_EQ(Button->Height(), K.Button);
    EXPECT_EQ(F.Add("TEdit", P, {300, 40, 80, 1})->Height(), K.Edit);
    EXPECT_EQ(F.Add("TComboBox", P, {300, 80, 80, 1})->Height(), K.Combo);
  }
}

TEST(LayoutRules, TextIsMeasuredAsThePlatformMeasuresIt) {
  // Widths the gtk2 platform gave labels: kerned pairs (Tr, To), letters
  // beyond ASCII (Latin, Cyrillic, Greek), the fractional 10-point em, and
  // f-ligatures that round as one glyph.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  struct TCase {
    const char* Text;
    int32_t Width;
  };
  for (const TCase& K : {TCase{"Tracker:", 50}, TCase{"Total:", 35}, TCase{"Масштаб:", 67},
                         TCase{"Tamaño:", 55}, TCase{"PreferredAppMode (Need restart)", 216},
                         TCase{"Exclude files", 82}, TCase{"Shortcut files:", 89}, TCase{"α", 9}}) {
    EXPECT_EQ(TextMetrics().TextExtent(nullptr, K.Text), (TSize{K.Width, 17})) << K.Text;
  }
  // Wide scripts come from a wider fallback face with a taller line.
  EXPECT_EQ(TextMetrics().TextExtent(nullptr, "線の太さ: 5"), (TSize{84, 21}));
  // gtk2 takes a positive font height as the em's size, as a negative one.
  TFont Positive, Negative;
  Positive.SetHeight(16);
  Negative.SetHeight(-16);
  EXPECT_EQ(TextMetrics().TextExtent(&Positive, "Tg"), (TSize{20, 19}));
  EXPECT_EQ(TextMetrics().TextExtent(&Negative, "Tg"), (TSize{20, 19}));
}

TEST(LayoutRules, AnotherProfileLaysOutTheShownTreesAgain) {
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  auto* Label = F.Add("TLabel", F.Form.get(), {8, 8, 1, 1});
  Label->SetCaption("Seconds");
  auto* Below = F.Add("TEdit", F.Form.get(), {8, 40, 80, 10});
  Below->AnchorSideTop()->SetAnchorControl(Label);
  Below->AnchorSideTop()->SetSide(TAnchorSideReference::asrBottom);
  ASSERT_EQ(Bounds(Below), (TRect{8, 25, 80, 25}));
  SetMetricsProfile(TMetricsProfile::Windows);
  EXPECT_EQ(Bounds(Label), (TRect{8, 8, 51, 15}));
  EXPECT_EQ(Bounds(Below), (TRect{8, 23, 80, 23}));
  SetMetricsProfile(TMetricsProfile::Gtk2);
  EXPECT_EQ(Bounds(Below), (TRect{8, 25, 80, 25}));
}

TEST(LayoutRules, PanelsAndConstraints) {
  TLayoutForm F;
  TWinControl* P = F.Form.get();
  auto* Panel = F.Add<TWinControl>("TPanel", P, {0, 200, 100, 50});
  auto* Fill = F.Add("TPanel", Panel, {0, 0, 10, 10});
  Fill->SetAlign(TAlign::alClient);
  EXPECT_EQ(Bounds(Fill), (TRect{1, 1, 98, 48}));  // inside the raised bevel
  // Constraints win over alignment; contradicting ones do not hang.
  Fill->Constraints()->SetMaxWidth(30);
  EXPECT_EQ(Fill->Width(), 30);
  Fill->Constraints()->SetMinWidth(50);
  EXPECT_GE(Fill->Width(), 0);
}

TEST(LayoutRules, NothingMovesUntilTheTreeIsActivated) {
  std::unique_ptr<TForm, TFreeRoot> Form(new TForm(nullptr));
  auto* C = dynamic_cast<TControl*>(ClassInfoOf("TPanel").CreateComponent(Form.get()));
  C->SetParent(Form.get());
  C->SetBounds(5, 5, 10, 10);
  C->SetAlign(TAlign::alClient);
  EXPECT_EQ(Bounds(C), (TRect{5, 5, 10, 10}));
  TLayoutEngine::Activate(Form.get());
  EXPECT_EQ(Bounds(C), (TRect{0, 0, Form->ClientWidth(), Form->ClientHeight()}));
}

TEST(LayoutRules, RandomSettingsSettleWithoutHangOrOverflow) {
  const char* Classes[] = {"TPanel",    "TButton",    "TLabel",     "TGroupBox", "TEdit",
                           "TCheckBox", "TFlowPanel", "TScrollBox", "TToolBar"};
  const int32_t Extremes[] = {0, -1, 1, 7, 300, -100000, 100000, INT32_MAX, INT32_MIN};
  for (uint32_t Seed = 1; Seed <= 20; ++Seed) {
    std::mt19937 Rng(Seed);
    auto Pick = [&](int N) { return int(Rng() % uint32_t(N)); };
    auto Value = [&] { return Pick(3) ? Pick(400) - 50 : Extremes[Pick(9)]; };
    TLayoutForm F;
    std::vector<TControl*> All;
    std::vector<TWinControl*> Containers{F.Form.get()};
    // A deep chain of nested panels.
    for (int I = 0; I < 60; ++I) {
      auto* W = F.Add<TWinControl>("TPanel", Containers.back(), {1, 1, 500 - I, 400 - I});
      W->SetAlign(I % 2 ? TAlign::alClient : TAlign::alNone);
      Containers.push_back(W);
      All.push_back(W);
    }
    for (int I = 0; I < 150; ++I) {
      auto* C = F.Add(Classes[Pick(9)], Containers[size_t(Pick(int(Containers.size())))],
                      {Value(), Value(), Value(), Value()});
      All.push_back(C);
      if (auto* W = dynamic_cast<TWinControl*>(C)) Containers.push_back(W);
    }
    for (int Step = 0; Step < 600; ++Step) {
      TControl* C = All[size_t(Pick(int(All.size())))];
      try {
        switch (Pick(9)) {
          case 0: C->SetBounds(Value(), Value(), Value(), Value()); break;
          case 1: C->SetAlign(TAlign(Pick(7))); break;
          case 2: C->SetAnchors(TAnchors(Pick(16))); break;
          case 3: {
            TAnchorSide* S = C->AnchorSide(TAnchorKind(Pick(4)));
            TControl* To = Pick(5) ? All[size_t(Pick(int(All.size())))] : C->Parent();
            S->SetAnchorControl(To == C ? C->Parent() : To);  // itself is refused
            S->SetSide(TAnchorSideReference(Pick(3)));
            break;
          }
          case 4: C->BorderSpacing()->SetAround(Value()); break;
          case 5:
            C->Constraints()->SetMinWidth(Value());
            C->Constraints()->SetMaxWidth(Value());
            C->Constraints()->SetMinHeight(Value());
            break;
          case 6: C->SetAutoSize(Pick(2)); break;
          case 7: C->SetCaption(std::string(size_t(Pick(50)), 'W')); break;
          default: C->SetVisible(Pick(4) != 0); break;
        }
      } catch (const Exception& E) {
        ADD_FAILURE() << "seed " << Seed << " step " << Step << ": " << E.FullMessage();
      }
    }
    F.Form->SetBounds(0, 0, 900, 700);
    F.Form->SetBounds(0, 0, 50, 40);
    for (TControl* C : All) {
      ASSERT_GE(C->Width(), 0);
      ASSERT_GE(C->Height(), 0);
    }
  }
}

TEST(LayoutRules, LabeledEditKeepsItsLabelBesideIt) {
  TLayoutForm F;
  auto* Edit = F.Add("TLabeledEdit", F.Form.get(), {100, 80, 120, 23});
  TControl* Label = dynamic_cast<TControl*>(GetObjectProp(Edit, GetPropInfo(Edit, "EditLabel")));
  ASSERT_TRUE(Label);
  Label->SetBounds(0, 0, 40, 15);
  // An edit sizes its height to its font; the label centres on what it got.
  const int32_t H = Edit->Height(), Mid = 80 + (H - 15) / 2;
  struct TCase {
    int64_t Position;
    TRect Want;  // left, top, width, height
  };
  // Above, below, left and right, 3 pixels apart.
  for (const TCase& C : {TCase{0, {100, 62, 40, 15}}, TCase{1, {100, 80 + H + 3, 40, 15}},
                         TCase{2, {57, Mid, 40, 15}}, TCase{3, {223, Mid, 40, 15}}}) {
    SetOrdProp(Edit, GetPropInfo(Edit, "LabelPosition"), C.Position);
    EXPECT_EQ(Bounds(Label), C.Want) << "position " << C.Position;
  }
  // The label follows the edit, and extreme places do not overflow.
  SetOrdProp(Edit, GetPropInfo(Edit, "LabelPosition"), 0);
  Edit->SetBounds(10, 40, 120, 23);
  EXPECT_EQ(Bounds(Label), (TRect{10, 22, 40, 15}));
  Edit->SetBounds(INT32_MIN, INT32_MIN, 120, 23);
  EXPECT_GE(Label->Top(), -(1 << 24));
}

TEST(LayoutRules, ButtonsMeasureTheImageTheyShow) {
  // A bit button without a glyph of its own shows its image list's image
  // (at ImageWidth when set); a fixed Margin adds to the side it is on.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  auto* Images = ClassInfoOf("TImageList").CreateComponent(F.Form.get());
  SetOrdProp(Images, Images->ClassType()->FindProp("Width"), 32);
  SetOrdProp(Images, Images->ClassType()->FindProp("Height"), 32);
  const int32_t Text = TextMetrics().TextExtent(nullptr, "Trunk").cx;
  struct TCase {
    int64_t Index, ImageWidth, Layout, Margin;
    TSize Want;
  };
  for (const TCase& K :
       {TCase{-1, 0, 0, -1, {Text + 10, 27}}, TCase{4, 0, 0, -1, {Text + 4 + 32 + 10, 42}},
        TCase{4, 16, 0, -1, {Text + 4 + 16 + 10, 27}},
        TCase{4, 0, 2, 5, {std::max(Text, 32) + 10, 17 + 4 + 32 + 5 + 10}}}) {
    SCOPED_TRACE(K.Index * 1000 + K.ImageWidth * 10 + K.Layout);
    auto* B = F.Add("TBitBtn", F.Form.get(), {0, 0, 10, 10});
    SetObjectProp(B, B->ClassType()->FindProp("Images"), Images);
    SetOrdProp(B, B->ClassType()->FindProp("ImageWidth"), K.ImageWidth);
    SetOrdProp(B, B->ClassType()->FindProp("Layout"), K.Layout);
    SetOrdProp(B, B->ClassType()->FindProp("Margin"), K.Margin);
    SetOrdProp(B, B->ClassType()->FindProp("ImageIndex"), K.Index);
    B->SetCaption("Trunk");
    B->SetAutoSize(true);
    EXPECT_EQ((TSize{B->Width(), B->Height()}), K.Want);
  }
}

TEST(LayoutRules, AutoSizedContainersMeasureWhatFillsThem) {
  // An auto-sized panel filled by a notebook takes the notebook's largest
  // page, a hidden one too; children that only stretch with their
  // container (filling it, or anchored to its far edge) ask for nothing, so
  // the panel does not grow with them on each pass.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F(900, 700);
  auto* Panel = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 300, 200});
  SetOrdProp(Panel, Panel->ClassType()->FindProp("BevelOuter"), 0);
  auto* Book = F.Add<TWinControl>("TPageControl", Panel, {0, 0, 300, 200});
  Book->SetAlign(TAlign::alClient);
  auto* Shown = F.Add<TWinControl>("TTabSheet", Book, {0, 0, 10, 10});
  auto* Hidden = F.Add<TWinControl>("TTabSheet", Book, {0, 0, 10, 10});
  Hidden->SetVisible(false);
  auto* List = F.Add("TListBox", Shown, {0, 0, 10, 10});
  List->SetAlign(TAlign::alClient);
  auto* Stretched = F.Add("TEdit", Hidden, {8, 0, 100, 25});
  Stretched->SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight));
  auto* Wide = F.Add<TWinControl>("TPanel", Hidden, {20, 30, 450, 260});
  Panel->SetAutoSize(true);
  const TRect Page = Book->GetClientRect();
  const int32_t FrameW = Book->Width() - Page.Width(), FrameH = Book->Height() - Page.Height();
  EXPECT_EQ(Panel->Width(), 20 + 450 + FrameW);
  EXPECT_EQ(Panel->Height(), 30 + 260 + FrameH);
  // Laid out again, nothing grows.
  TLayoutEngine::Activate(F.Form.get(), false);
  TLayoutEngine::Activate(F.Form.get());
  EXPECT_EQ(Panel->Width(), 20 + 450 + FrameW);
  EXPECT_EQ(Wide->Left() + Wide->Width(), 470);
}

TEST(LayoutRules, SpeedButtonsFrameTheirContentTightly) {
  // Drawn by the LCL rather than the theme: two pixels around the content.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  auto* B = F.Add("TSpeedButton", F.Form.get(), {0, 0, 50, 50});
  B->SetAutoSize(true);
  EXPECT_EQ(Bounds(B), (TRect{0, 0, 4, 4}));  // no caption takes no line
  B->SetCaption("Go");
  EXPECT_EQ(B->Width(), TextMetrics().TextExtent(nullptr, "Go").cx + 4);
}

TEST(LayoutRules, AutoSizedContainersMakeRoomForChainsFromTheFarSide) {
  // Labels anchored to the right of an edit that is anchored to the right
  // of the box: when the chain reaches past the box's left edge and the
  // label's spacing, the box grows until it fits.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  auto* Box = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 100, 60});
  SetOrdProp(Box, Box->ClassType()->FindProp("BevelOuter"), 0);
  auto* Edit = F.Add("TEdit", Box, {60, 0, 40, 25});
  Edit->SetAnchors(AnchorBit(akTop) | AnchorBit(akRight));
  auto* Label = F.Add("TLabel", Box, {0, 4, 10, 17});
  Label->SetAnchors(AnchorBit(akTop) | AnchorBit(akRight));
  Label->AnchorSideRight()->SetAnchorControl(Edit);
  Label->BorderSpacing()->SetLeft(8);
  Label->BorderSpacing()->SetRight(4);
  Label->SetCaption("A long caption here");
  Box->SetAutoSize(true);
  const int32_t Text = TextMetrics().TextExtent(nullptr, "A long caption here").cx;
  EXPECT_EQ(Label->Left(), 8);
  EXPECT_EQ(Box->Width(), 8 + Text + 4 + 40);
  EXPECT_EQ(Edit->Left() + Edit->Width(), Box->Width());
}

TEST(LayoutRules, AutoSizedContainersShrinkToTheirChildrenMovedUpToTheCorner) {
  // Children placed where they were given move together to the top left
  // corner; an anchor chain counts each child at its preferred size; the
  // container shrinks to what they need, not only grows.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F(900, 700);
  auto* Box = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 400, 300});
  SetOrdProp(Box, Box->ClassType()->FindProp("BevelOuter"), 0);
  auto* Label = F.Add("TLabel", Box, {30, 20, 200, 40});
  Label->SetCaption("Name");
  auto* Edit = F.Add("TEdit", Box, {300, 60, 120, 25});
  Edit->AnchorSideLeft()->SetAnchorControl(Label);
  Edit->AnchorSideLeft()->SetSide(asrRight);
  Edit->BorderSpacing()->SetLeft(6);
  Box->SetAutoSize(true);
  const TSize Text = TextMetrics().TextExtent(nullptr, "Name");
  EXPECT_EQ(Bounds(Label), (TRect{0, 0, Text.cx, Text.cy}));
  EXPECT_EQ(Bounds(Edit), (TRect{Text.cx + 6, 40, 120, 25}));
  EXPECT_EQ(Box->Width(), Text.cx + 6 + 120);
  EXPECT_EQ(Box->Height(), 65);
}

TEST(LayoutRules, Gtk2ScrollBarsKeepTheirBreadthHoweverAligned) {
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  auto* V = F.Add("TScrollBar", F.Form.get(), {0, 0, 62, 50});
  SetOrdProp(V, V->ClassType()->FindProp("Kind"), 1);
  V->SetAlign(TAlign::alRight);
  auto* H = F.Add("TScrollBar", F.Form.get(), {0, 0, 50, 40});
  H->SetAlign(TAlign::alClient);
  EXPECT_EQ(Bounds(V), (TRect{384, 0, 16, 300}));
  EXPECT_EQ(Bounds(H), (TRect{0, 0, 384, 16}));
}

TEST(LayoutRules, MenuBarsAndUpDownsTakeThePlatformsPlaces) {
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F(300, 200);
  TForm* Form = F.Form.get();
  // A bar whose items are all hidden still shows its empty frame.
  auto* Menu = static_cast<TMenu*>(ClassInfoOf("TMainMenu").CreateComponent(Form));
  auto* Item = static_cast<TMenuItem*>(ClassInfoOf("TMenuItem").CreateComponent(Form));
  Menu->Items()->Add(Item);
  Form->SetMenu(Menu);
  EXPECT_EQ(TLayoutEngine::MenuBarHeight(Form), 27);
  // A caption in a wide script takes a taller line, and the bar with it.
  Item->SetCaption("ファイル");
  EXPECT_EQ(TLayoutEngine::MenuBarHeight(Form), 31);
  SetOrdProp(Item, Item->ClassType()->FindProp("Visible"), 0);
  EXPECT_EQ(TLayoutEngine::MenuBarHeight(Form), 6);
  // An up-down bound to an edit stands level with it and as high.
  auto* Edit = F.Add("TEdit", Form, {8, 10, 60, 21});
  auto* UpDown = F.Add("TUpDown", Form, {68, 12, 17, 21});
  SetObjectProp(UpDown, UpDown->ClassType()->FindProp("Associate"), Edit);
  Form->DoLayout();
  EXPECT_EQ(Bounds(UpDown), (TRect{68, Edit->Top(), 17, Edit->Height()}));
  EXPECT_EQ(Edit->Height(), 25);
}

TEST(LayoutRules, ControlsMeasureTheirActionsCaption) {
  // A control without a caption of its own shows its action's.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  auto* Action = ClassInfoOf("TAction").CreateComponent(F.Form.get());
  SetStrProp(Action, Action->ClassType()->FindProp("Caption"), "Calculate totals");
  const int32_t Text = TextMetrics().TextExtent(nullptr, "Calculate totals").cx;
  auto* Button = F.Add("TButton", F.Form.get(), {0, 0, 10, 10});
  auto* Check = F.Add("TCheckBox", F.Form.get(), {0, 40, 10, 10});
  for (TControl* C : {Button, Check}) {
    SetObjectProp(C, C->ClassType()->FindProp("Action"), Action);
    C->SetAutoSize(true);
  }
  EXPECT_EQ(Button->Width(), Text + 10);
  EXPECT_EQ(Check->Width(), Text + 23);
  Button->SetCaption("Go");  // its own caption wins
  EXPECT_EQ(Button->Width(), TextMetrics().TextExtent(nullptr, "Go").cx + 10);
}

TEST(LayoutRules, Gtk2ListComboBoxesMeasureTheirRows) {
  // Without an entry the box is as high as its rows; an empty list leaves
  // room for a blank row, higher than text. A colour box's rows are the
  // colours its Style adds.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  struct TCase {
    const char* Class;
    int64_t Style;
    bool Rows;
    int32_t Height;
  };
  for (const TCase& K :
       {TCase{"TComboBox", 0, false, 27}, TCase{"TComboBox", 0, true, 27},
        TCase{"TComboBox", 2, false, 29}, TCase{"TComboBox", 2, true, 25},
        TCase{"TComboBox", 3, false, 29}, TCase{"TComboBox", 3, true, 25},
        TCase{"TColorBox", 0x43, false, 25}, TCase{"TColorBox", 0xC0, false, 29}}) {
    SCOPED_TRACE(std::string(K.Class) + " style " + std::to_string(K.Style));
    TControl* C = F.Add(K.Class, F.Form.get(), {0, 0, 100, 1});
    ASSERT_TRUE(SetOrdProp(C, "Style", K.Style));
    if (K.Rows) dynamic_cast<TStrings*>(GetObjectProp(C, "Items"))->Add("one");
    C->SetBounds(0, 0, 100, 2);
    EXPECT_EQ(C->Height(), K.Height);
    // A small font does not make the box lower than its arrow.
    C->Font()->SetHeight(-11);
    EXPECT_EQ(C->Height(), K.Height - 2);
  }
}

TEST(LayoutRules, CellsTakeWhatTheirWidgetsMeasure) {
  // A cell layout asks an edit for its height even when it does not
  // auto-size; a plain panel keeps its own. The grid starts at the client
  // area's corner, inside no bevel.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  auto* Grid = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 300, 200});
  Grid->ChildSizing()->SetLayout(TControlChildrenLayout::cclLeftToRightThenTopToBottom);
  Grid->ChildSizing()->SetControlsPerLine(2);
  auto* Edit = F.Add("TEdit", Grid, {0, 0, 80, 36});
  Edit->SetAutoSize(false);
  auto* Box = F.Add("TPanel", Grid, {0, 0, 40, 10});
  Grid->SetBounds(0, 0, 300, 201);
  EXPECT_EQ(Bounds(Edit), (TRect{0, 0, 80, 25}));
  EXPECT_EQ(Bounds(Box), (TRect{80, 0, 40, 25}));
  // A control anchored otherwise than by its left and top stays out of the
  // grid and keeps its anchors.
  auto* Right = F.Add("TPanel", Grid, {200, 50, 60, 20});
  Right->SetAnchors(AnchorBit(akTop) | AnchorBit(akRight));
  EXPECT_EQ(Bounds(Right), (TRect{200, 50, 60, 20}));
  EXPECT_EQ(Box->Top(), 0);
  // A slider asks for its breadth only: the caption above it sets the
  // column, however wide the slider was.
  auto* Column = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 220, 300, 100});
  Column->ChildSizing()->SetLayout(TControlChildrenLayout::cclLeftToRightThenTopToBottom);
  Column->ChildSizing()->SetControlsPerLine(1);
  F.Add("TLabel", Column, {0, 0, 10, 10})->SetCaption("Seconds");
  auto* Slider = F.Add("TTrackBar", Column, {0, 0, 250, 20});
  Column->SetAutoSize(true);
  EXPECT_EQ(Bounds(Slider), (TRect{0, 17, 54, 39}));
  // An edit asks for the width gtk2 gives an empty entry, however wide it
  // was.
  auto* Entries = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 340, 300, 100});
  SetOrdProp(Entries, "BevelOuter", 0);
  Entries->ChildSizing()->SetLayout(TControlChildrenLayout::cclLeftToRightThenTopToBottom);
  Entries->ChildSizing()->SetControlsPerLine(1);
  F.Add("TLabel", Entries, {0, 0, 10, 10})->SetCaption("Seconds");
  auto* Entry = F.Add("TEdit", Entries, {0, 0, 250, 20});
  Entries->SetAutoSize(true);
  EXPECT_EQ(Bounds(Entry), (TRect{0, 17, 80, 25}));
}

TEST(LayoutRules, AutoSizedContainersWithNothingShownKeepAPixel) {
  TLayoutForm F;
  auto* Box = F.Add<TWinControl>("TPanel", F.Form.get(), {10, 10, 120, 40});
  SetOrdProp(Box, Box->ClassType()->FindProp("BevelOuter"), 0);
  auto* Hidden = F.Add("TButton", Box, {0, 0, 75, 25});
  Hidden->SetVisible(false);
  Box->SetAutoSize(true);
  EXPECT_EQ(Box->Width(), 1);
  EXPECT_EQ(Box->Height(), 1);
}

TEST(LayoutRules, CellGridsMeasureTheirChildrenAndKeepTheirSpacing) {
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  // An auto-sized row of buttons (no ControlsPerLine, top to bottom: one
  // per column) sizes to the buttons' own sizes, not to where the grid put
  // them; BorderSpacing widens the gap between two cells, constraints widen
  // a cell.
  auto* Row = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 400, 100});
  SetOrdProp(Row, "BevelOuter", 0);
  Row->ChildSizing()->SetLayout(TControlChildrenLayout::cclTopToBottomThenLeftToRight);
  auto* A = F.Add("TButton", Row, {0, 0, 200, 60});
  auto* B = F.Add("TButton", Row, {0, 0, 200, 60});
  for (TControl* C : {A, B}) {
    C->SetCaption("Go");
    C->SetAutoSize(true);
    C->Constraints()->SetMinWidth(75);
  }
  B->BorderSpacing()->SetLeft(6);
  Row->SetAutoSize(true);
  EXPECT_EQ(Bounds(A), (TRect{0, 0, 75, 27}));
  EXPECT_EQ(Bounds(B), (TRect{81, 0, 75, 27}));
  EXPECT_EQ(Row->Width(), 156);
  EXPECT_EQ(Row->Height(), 27);
  // A combo box asks the grid for no width: the label sets the column.
  auto* Column = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 120, 300, 100});
  SetOrdProp(Column, "BevelOuter", 0);
  Column->ChildSizing()->SetLayout(TControlChildrenLayout::cclLeftToRightThenTopToBottom);
  Column->ChildSizing()->SetControlsPerLine(1);
  auto* Label = F.Add("TLabel", Column, {0, 0, 10, 10});
  Label->SetCaption("Seconds");
  auto* Combo = F.Add("TComboBox", Column, {0, 0, 200, 10});
  Column->SetAutoSize(true);
  EXPECT_EQ(Column->Width(), 54);
  EXPECT_EQ(Bounds(Combo), (TRect{0, 17, 54, 27}));
  // A bevel does not hold the grid in: it spans the whole client area, and
  // an auto-sized panel adds only the far side's bevel to it.
  auto* Framed = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 250, 300, 100});
  Framed->ChildSizing()->SetLayout(TControlChildrenLayout::cclLeftToRightThenTopToBottom);
  Framed->ChildSizing()->SetControlsPerLine(2);
  auto* Left = F.Add("TButton", Framed, {0, 0, 40, 20});
  auto* Right = F.Add("TButton", Framed, {0, 0, 40, 20});
  Left->SetCaption("Go");
  Right->SetCaption("Go");
  const int32_t Cell = TextMetrics().TextExtent(nullptr, "Go").cx + 10;
  Framed->SetAutoSize(true);
  EXPECT_EQ(Bounds(Left), (TRect{0, 0, Cell, 27}));
  EXPECT_EQ(Framed->Width(), 2 * Cell + 1);
  EXPECT_EQ(Framed->Height(), 28);
  Framed->SetAutoSize(false);
  Framed->ChildSizing()->SetEnlargeHorizontal(TChildControlResizeStyle::crsHomogenousChildResize);
  Framed->SetBounds(0, 250, 2 * Cell + 3, 28);
  EXPECT_EQ(Bounds(Right), (TRect{Cell + 2, 0, Cell + 1, 27}));
}

TEST(LayoutRules, AnchorsToTheParentKeepItsChildSizingSpacing) {
  TLayoutForm F;
  auto* P = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 200, 100});
  SetOrdProp(P, "BevelOuter", 0);
  P->ChildSizing()->SetLeftRightSpacing(5);
  P->ChildSizing()->SetTopBottomSpacing(3);
  auto* C = F.Add("TPanel", P, {0, 0, 50, 20});
  C->SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight));
  C->AnchorSideLeft()->SetAnchorControl(P);
  C->AnchorSideTop()->SetAnchorControl(P);
  C->AnchorSideRight()->SetAnchorControl(P);
  C->AnchorSideRight()->SetSide(TAnchorSideReference::asrBottom);
  C->BorderSpacing()->SetTop(8);  // more than the parent's spacing wins
  EXPECT_EQ(Bounds(C), (TRect{5, 8, 190, 20}));
}

TEST(LayoutRules, ConstrainedRightAlignedControlsKeepTheirEdge) {
  TLayoutForm F;
  auto* P = F.Add("TPanel", F.Form.get(), {0, 0, 30, 30});
  P->SetAlign(TAlign::alRight);
  P->Constraints()->SetMinWidth(100);
  EXPECT_EQ(Bounds(P), (TRect{300, 0, 100, 300}));
  // So does an auto-sized button anchored to the right, narrower than its
  // least width.
  auto* B = F.Add("TButton", F.Form.get(), {200, 10, 30, 25});
  B->SetAnchors(AnchorBit(akTop) | AnchorBit(akRight));
  B->AnchorSideRight()->SetAnchorControl(P);
  B->BorderSpacing()->SetRight(6);
  B->Constraints()->SetMinWidth(120);
  B->SetCaption("OK");
  B->SetAutoSize(true);
  EXPECT_EQ(B->Width(), 120);
  EXPECT_EQ(B->Left() + B->Width(), 300 - 6);
}

TEST(LayoutRules, Gtk2ButtonsMeasureGlyphsCaptionsAndActions) {
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F;
  TWinControl* P = F.Form.get();
  auto AutoSized = [&](const char* Class) {
    TControl* C = F.Add(Class, P, {0, 0, 200, 60});
    C->SetAutoSize(true);
    return C;
  };
  // The LCL paints a speed button: a 2-pixel frame around what it shows.
  TControl* Bare = AutoSized("TSpeedButton");
  EXPECT_EQ(Bounds(Bare), (TRect{0, 0, 4, 4}));
  TControl* Hidden = AutoSized("TSpeedButton");
  Hidden->SetCaption("Seconds");
  ASSERT_TRUE(SetOrdProp(Hidden, "ShowCaption", 0));
  Hidden->SetBounds(0, 0, 1, 1);
  EXPECT_EQ(Bounds(Hidden), (TRect{0, 0, 4, 4}));
  // A bit button's glyph from its image list, beside its caption or alone.
  auto* Images = ClassInfoOf("TImageList").CreateComponent(F.Form.get());
  ASSERT_TRUE(SetOrdProp(Images, "Width", 32));
  ASSERT_TRUE(SetOrdProp(Images, "Height", 32));
  TControl* Glyph = AutoSized("TBitBtn");
  ASSERT_TRUE(SetObjectProp(Glyph, "Images", Images));
  ASSERT_TRUE(SetOrdProp(Glyph, "ImageIndex", 0));
  Glyph->SetBounds(0, 0, 1, 1);
  EXPECT_EQ(Bounds(Glyph), (TRect{0, 0, 42, 42}));
  Glyph->SetCaption("Seconds");
  EXPECT_EQ(Bounds(Glyph), (TRect{0, 0, 32 + 4 + 54 + 10, 42}));
  // A button linked to an action shows (and is as wide as) its caption.
  auto* Action = ClassInfoOf("TAction").CreateComponent(F.Form.get());
  ASSERT_TRUE(SetStrProp(Action, "Caption", "Seconds"));
  TControl* Linked = AutoSized("TButton");
  Linked->SetCaption("");
  ASSERT_TRUE(SetObjectProp(Linked, "Action", Action));
  Linked->SetBounds(0, 0, 1, 1);
  EXPECT_EQ(Linked->Width(), 54 + 10);
}

TEST(LayoutRules, PanelsOnPagesNeverShownAnswerTheDefaultClientArea) {
  // Until something paints on it (a label measuring its caption), a panel
  // on a page never shown has no window: its client area is the default
  // one, 2 px in from each side, and an auto-sized one grows by that much.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F(600, 400);
  auto* Book = F.Add<TWinControl>("TPageControl", F.Form.get(), {0, 0, 500, 300});
  auto* Shown = F.Add<TWinControl>("TTabSheet", Book, {0, 0, 10, 10});
  auto* Hidden = F.Add<TWinControl>("TTabSheet", Book, {0, 0, 10, 10});
  struct TCase {
    TWinControl* Page;
    bool Label;
    int32_t ClientW, ClientH;
  };
  for (const TCase& K :
       {TCase{Hidden, false, 96, 46}, TCase{Hidden, true, 100, 50}, TCase{Shown, false, 100, 50}}) {
    auto* Outer = F.Add<TWinControl>("TPanel", K.Page, {10, 10, 100, 50});
    auto* Inner = F.Add<TWinControl>("TPanel", Outer, {0, 0, 30, 20});
    if (K.Label) F.Add("TLabel", Inner, {0, 0, 10, 10})->SetCaption("Name");
    EXPECT_EQ(Outer->GetClientRect().Width(), K.ClientW) << K.Label;
    EXPECT_EQ(Outer->GetClientRect().Height(), K.ClientH) << K.Label;
  }
  auto* Sized = F.Add<TWinControl>("TPanel", Hidden, {10, 100, 100, 50});
  SetOrdProp(Sized, Sized->ClassType()->FindProp("BevelOuter"), 0);
  auto* Button = F.Add("TButton", Sized, {0, 0, 40, 25});
  Button->SetAlign(TAlign::alLeft);
  Sized->SetAutoSize(true);
  EXPECT_EQ(Sized->Width(), Button->Width() + 4);
  EXPECT_EQ(Sized->Height(), Button->Height() + 4);
}

TEST(LayoutRules, ScrollBarsTakeTheThemesBreadth) {
  // Across a scroll bar control gtk2 gives its theme's breadth, whatever was
  // stored; the Windows profile keeps what was stored.
  for (const auto Profile : {TMetricsProfile::Gtk2, TMetricsProfile::Windows}) {
    TProfileScope Scope(Profile);
    TLayoutForm F;
    auto* Horz = F.Add("TScrollBar", F.Form.get(), {0, 0, 100, 12});
    Horz->SetAlign(TAlign::alBottom);
    auto* Vert = F.Add("TScrollBar", F.Form.get(), {0, 0, 12, 100});
    SetOrdProp(Vert, "Kind", 1);
    Vert->SetAlign(TAlign::alRight);
    const int32_t Breadth = Profile == TMetricsProfile::Gtk2 ? 16 : 12;
    EXPECT_EQ(Horz->Height(), Breadth);
    EXPECT_EQ(Vert->Width(), Breadth);
    EXPECT_EQ(Vert->Height(), 300 - Breadth);
  }
}

TEST(LayoutRules, AlignedNeighboursShareTheLargerSpacing) {
  // Two children aligned side by side are apart by the larger of their
  // facing spacings, and the auto-sized container measures them so.
  TLayoutForm F;
  auto* Row = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 300, 40});
  SetOrdProp(Row, "BevelOuter", 0);
  auto* A = F.Add("TPanel", Row, {0, 0, 50, 40});
  auto* B = F.Add("TPanel", Row, {60, 0, 40, 40});
  A->SetAlign(TAlign::alLeft);
  B->SetAlign(TAlign::alLeft);
  A->BorderSpacing()->SetRight(3);
  B->BorderSpacing()->SetLeft(5);
  B->BorderSpacing()->SetRight(2);
  Row->SetAutoSize(true);
  EXPECT_EQ(B->Left(), 55);
  EXPECT_EQ(Row->Width(), 97);
}

TEST(LayoutRules, CoolBarsPutTheirBandsAfterTheirGrips) {
  // Each band's control goes after the band's grip, VerticalSpacing inside
  // the edges whatever its own spacing; the auto-sized bar keeps the same
  // spacing below it.
  TLayoutForm F;
  auto* Bar = F.Add<TWinControl>("TCoolBar", F.Form.get(), {0, 0, 400, 80});
  Bar->SetAlign(TAlign::alTop);
  auto* Band = F.Add("TPanel", Bar, {0, 0, 100, 30});
  Band->BorderSpacing()->SetTop(4);
  Bar->SetAutoSize(true);
  EXPECT_EQ(Bounds(Band), (TRect{24, 5, 100, 30}));
  EXPECT_EQ(Bar->Height(), 40);
  SetOrdProp(Bar, "EdgeBorders", 0);
  SetOrdProp(Bar, "VerticalSpacing", 1);
  Bar->DoLayout();
  EXPECT_EQ(Bounds(Band), (TRect{22, 1, 100, 30}));
  EXPECT_EQ(Bar->Height(), 32);
}

TEST(LayoutRules, ToolButtonsWidenToTheirImages) {
  // A tool button is the bar's ButtonWidth, or its image and a small frame
  // when the image is wider; one without an image keeps the bar's width.
  TLayoutForm F;
  auto* Bar = F.Add<TWinControl>("TToolBar", F.Form.get(), {0, 0, 400, 40});
  ASSERT_TRUE(SetOrdProp(Bar, "ButtonWidth", 34));
  auto* Images = ClassInfoOf("TImageList").CreateComponent(F.Form.get());
  ASSERT_TRUE(SetOrdProp(Images, "Width", 32));
  ASSERT_TRUE(SetObjectProp(Bar, "Images", Images));
  auto* Shown = F.Add("TToolButton", Bar, {0, 0, 10, 10});
  ASSERT_TRUE(SetOrdProp(Shown, "ImageIndex", 0));
  auto* Plain = F.Add("TToolButton", Bar, {50, 0, 10, 10});
  ASSERT_TRUE(SetOrdProp(Plain, "ImageIndex", -1));
  Bar->DoLayout();
  EXPECT_EQ(Shown->Width(), 36);
  EXPECT_EQ(Plain->Left(), Shown->Left() + 36);
  EXPECT_EQ(Plain->Width(), 34);
}

TEST(LayoutRules, ChildrenThatFollowTheFarSideAskOnlyForTheirSize) {
  // A child held only by the box's bottom follows it, and one stretched
  // to its right edge asks for what it measures: neither keeps an
  // auto-sized box as large as it was.
  TProfileScope Scope(TMetricsProfile::Gtk2);
  TLayoutForm F(600, 500);
  auto* Box = F.Add<TWinControl>("TPanel", F.Form.get(), {0, 0, 400, 300});
  SetOrdProp(Box, "BevelOuter", 0);
  auto* Top = F.Add("TPanel", Box, {10, 10, 100, 40});
  auto* Foot = F.Add("TPanel", Box, {10, 260, 80, 30});
  Foot->SetAnchors(AnchorBit(akLeft) | AnchorBit(akBottom));
  Foot->BorderSpacing()->SetBottom(6);
  auto* Rule = F.Add("TBevel", Box, {10, 55, 380, 4});
  Rule->SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight));
  Box->SetAutoSize(true);
  // The free panel moves up to the corner, and the box wraps it and the
  // rule below it.
  EXPECT_EQ(Bounds(Top), (TRect{0, 0, 100, 40}));
  EXPECT_EQ(Box->Width(), 100);
  EXPECT_EQ(Box->Height(), 49);
  // Both keep their distances from the far sides.
  EXPECT_EQ(Foot->Top() + Foot->Height(), Box->Height() - 10);
  EXPECT_EQ(Rule->Left() + Rule->Width(), Box->Width() - 10);
}
