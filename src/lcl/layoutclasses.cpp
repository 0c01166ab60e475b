// { TLayoutEngine }: what each class keeps of its bounds for itself (frames,
// captions, tabs, bevels) and how big the controls that size to their
// content want to be. The figures are the platform's at 96 dpi, on Windows
// or on Linux (gtk2) as the metrics profile says.
#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "classregistry.h"
#include "forms.h"
#include "imglist.h"
#include "layout.h"
#include "menus.h"
#include "metricsprofile.h"
#include "picture.h"
#include "stdctrls.h"
#include "stringlist.h"

namespace lcl {

namespace {

enum class TClientKind : uint8_t { Plain, Root, GroupBox, TabControl, ScrollBox, Panel, ToolBar };
enum class TContentKind : uint8_t {
  None,
  Label,
  CheckBox,
  Button,
  SpeedButton,
  Edit,
  ComboBox,
  DatePicker,
  StatusBar,
  TrackBar,
  Image,
  Container
};

struct TClassLayout {
  TClientKind Client = TClientKind::Plain;
  TContentKind Content = TContentKind::None;
  const TPropInfo* BevelOuter = nullptr;
  const TPropInfo* BevelInner = nullptr;
  const TPropInfo* BevelWidth = nullptr;
  const TPropInfo* BorderWidth = nullptr;
  const TPropInfo* BorderStyle = nullptr;
  const TPropInfo* TabPosition = nullptr;
  const TPropInfo* ShowTabs = nullptr;
  const TPropInfo* EdgeBorders = nullptr;
  const TPropInfo* WordWrap = nullptr;
  const TPropInfo* ShowAccelChar = nullptr;
  const TPropInfo* Style = nullptr;
  const TPropInfo* Picture = nullptr;
  const TPropInfo* Kind = nullptr;
  const TPropInfo* AutoScroll = nullptr;
  const TPropInfo* Glyph = nullptr;
  const TPropInfo* NumGlyphs = nullptr;
  const TPropInfo* Spacing = nullptr;
  const TPropInfo* GlyphLayout = nullptr;
  const TPropInfo* Orientation = nullptr;
  const TPropInfo* Items = nullptr;
  const TPropInfo* ShowCaption = nullptr;
  const TPropInfo* Columns = nullptr;
  const TPropInfo* Margin = nullptr;
  const TPropInfo* HideDateTimeParts = nullptr;
  const TPropInfo* TimeDisplay = nullptr;
  const TPropInfo* ButtonColorSize = nullptr;
  const TPropInfo* Images = nullptr;
  const TPropInfo* ImageIndex = nullptr;
  const TPropInfo* ImageWidth = nullptr;
};

// Kinds go by nearest registered ancestor, so a toggle box (a check box to
// the platform) sizes as a button and a memo as a plain container.
struct TLayoutKinds {
  TClassRegistry<TClientKind> Client;
  TClassRegistry<TContentKind> Content;

  TLayoutKinds() {
    for (const char* N : {"TCustomForm", "TCustomFrame"}) Client.Register(N, TClientKind::Root);
    Client.Register("TCustomGroupBox", TClientKind::GroupBox);
    Client.Register("TCustomTabControl", TClientKind::TabControl);
    Client.Register("TScrollBox", TClientKind::ScrollBox);
    Client.Register("TCustomPanel", TClientKind::Panel);
    Client.Register("TToolBar", TClientKind::ToolBar);

    Content.Register("TWinControl", TContentKind::Container);
    for (const char* N : {"TCustomLabel", "TCustomStaticText"})
      Content.Register(N, TContentKind::Label);
    for (const char* N : {"TCustomButton", "TToggleBox"}) Content.Register(N, TContentKind::Button);
    Content.Register("TCustomCheckBox", TContentKind::CheckBox);
    for (const char* N : {"TCustomSpeedButton", "TToolButton"})
      Content.Register(N, TContentKind::SpeedButton);
    Content.Register("TCustomComboBox", TContentKind::ComboBox);
    Content.Register("TCustomDateTimePicker", TContentKind::DatePicker);
    for (const char* N : {"TCustomEdit", "TCustomAbstractGroupedEdit"})
      Content.Register(N, TContentKind::Edit);
    Content.Register("TCustomMemo", TContentKind::Container);
    Content.Register("TStatusBar", TContentKind::StatusBar);
    Content.Register("TCustomTrackBar", TContentKind::TrackBar);
    Content.Register("TCustomImage", TContentKind::Image);
  }
};

TClassLayout Classify(const TClassInfo* C) {
  static const TLayoutKinds Kinds;
  TClassLayout L;
  L.Client = Kinds.Client.Find(C, TClientKind::Plain);
  L.Content = Kinds.Content.Find(C, TContentKind::None);

  L.BevelOuter = C->FindProp("BevelOuter");
  L.BevelInner = C->FindProp("BevelInner");
  L.BevelWidth = C->FindProp("BevelWidth");
  L.BorderWidth = C->FindProp("BorderWidth");
  L.BorderStyle = C->FindProp("BorderStyle");
  L.TabPosition = C->FindProp("TabPosition");
  L.ShowTabs = C->FindProp("ShowTabs");
  L.EdgeBorders = C->FindProp("EdgeBorders");
  L.WordWrap = C->FindProp("WordWrap");
  L.ShowAccelChar = C->FindProp("ShowAccelChar");
  L.Style = C->FindProp("Style");
  L.Picture = C->FindProp("Picture");
  L.Kind = C->FindProp("Kind");
  L.AutoScroll = C->FindProp("AutoScroll");
  if ((L.Glyph = C->FindProp("Glyph"))) {
    L.NumGlyphs = C->FindProp("NumGlyphs");
    L.Spacing = C->FindProp("Spacing");
    L.GlyphLayout = C->FindProp("Layout");
    L.Images = C->FindProp("Images");
    L.ImageIndex = C->FindProp("ImageIndex");
    L.ImageWidth = C->FindProp("ImageWidth");
    L.Margin = C->FindProp("Margin");
  }
  L.Orientation = C->FindProp("Orientation");
  L.Items = C->FindProp("Items");
  L.ShowCaption = C->FindProp("ShowCaption");
  L.Columns = C->FindProp("Columns");
  L.HideDateTimeParts = C->FindProp("HideDateTimeParts");
  L.TimeDisplay = C->FindProp("TimeDisplay");
  L.ButtonColorSize = C->FindProp("ButtonColorSize");
  return L;
}

const TClassLayout& LayoutOf(const TControl* C) {
  // Layout asks for one class many times running: the last answer is kept
  // per thread (entries are never removed, so it stays valid).
  thread_local const TClassInfo* LastClass = nullptr;
  thread_local const TClassLayout* Last = nullptr;
  if (C->ClassType() == LastClass) return *Last;
  static std::mutex Lock;
  static std::unordered_map<const TClassInfo*, TClassLayout> Cache;
  std::lock_guard<std::mutex> G(Lock);
  auto It = Cache.find(C->ClassType());
  if (It == Cache.end()) It = Cache.emplace(C->ClassType(), Classify(C->ClassType())).first;
  LastClass = C->ClassType();
  Last = &It->second;
  return It->second;
}

int64_t Ord(const TControl* C, const TPropInfo* P, int64_t Fallback) {
  return P ? GetOrdProp(C, P) : Fallback;
}

// Frames, bevels and borders are a few pixels; stored nonsense is capped.
int32_t Small(int64_t V) {
  return int32_t(std::clamp<int64_t>(V, 0, 1000));
}

// What the platform's widgets add around their text, in pixels at 96 dpi.
struct TWidgetMetrics {
  int32_t GroupBoxFrame;   // each side but the caption's
  int32_t TabExtra;        // a tab is its text's height plus this
  int32_t NotebookFrame;   // around a page
  int32_t SingleBorder;    // bsSingle's sunken frame
  int32_t EdgeBorder;      // a tool bar's edge
  int32_t CheckIndicator;  // box or circle and the gap to the text
  int32_t CheckMinHeight;  // a check box is at least this high
  int32_t CheckPaddingY;   // and its text's height plus this
  int32_t ButtonPaddingX, ButtonPaddingY;
  int32_t SpeedButtonPaddingX, SpeedButtonPaddingY;  // the frame the LCL paints
  int32_t EditPaddingY;
  int32_t SpinEditWidth;  // what a spin edit asks a cell for; 0: nothing
  // A combo box without an entry measures its rows: an empty list leaves
  // room for a blank row of the theme's, higher than a row of text.
  int32_t ComboEntryPaddingY, ComboEmptyPaddingY, ComboRowsPaddingY;
  int32_t PickerPaddingY, StatusPaddingY;
  int32_t TrackBarBreadth;   // across the slider whatever was stored; 0: as stored
  int32_t MenuBar;           // a main menu's bar
  int32_t EmptyMenuBar;      // the bar of a main menu whose items are all hidden
  int32_t ScrollBar;         // a scroll box's bar
  int32_t StockGlyph;        // a bit button's glyph for its Kind
  int32_t GroupBoxCaptionX;  // a group box is its caption's width plus this
};

// The LCL's Windows widgetset with its 9-point UI font: buttons 25 high,
// edits and combo boxes 23, check boxes 17.
constexpr TWidgetMetrics WindowsMetrics{.GroupBoxFrame = 2,
                                        .TabExtra = 6,
                                        .NotebookFrame = 2,
                                        .SingleBorder = 2,
                                        .EdgeBorder = 2,
                                        .CheckIndicator = 19,
                                        .CheckMinHeight = 17,
                                        .CheckPaddingY = 2,
                                        .ButtonPaddingX = 16,
                                        .ButtonPaddingY = 10,
                                        .SpeedButtonPaddingX = 16,
                                        .SpeedButtonPaddingY = 10,
                                        .EditPaddingY = 8,
                                        .SpinEditWidth = 0,
                                        .ComboEntryPaddingY = 8,
                                        .ComboEmptyPaddingY = 8,
                                        .ComboRowsPaddingY = 8,
                                        .PickerPaddingY = 8,
                                        .StatusPaddingY = 8,
                                        .TrackBarBreadth = 0,
                                        .MenuBar = 20,
                                        .EmptyMenuBar = 20,
                                        .ScrollBar = 17,
                                        .StockGlyph = 16,
                                        .GroupBoxCaptionX = 10};
// The gtk2 widgetset's default theme with DejaVu Sans 10: buttons 27,
// edits 25, combo boxes 27 with an entry and 25 without (29 while empty).
constexpr TWidgetMetrics Gtk2Metrics{.GroupBoxFrame = 2,
                                     .TabExtra = 12,
                                     .NotebookFrame = 2,
                                     .SingleBorder = 2,
                                     .EdgeBorder = 2,
                                     .CheckIndicator = 23,
                                     .CheckMinHeight = 21,
                                     .CheckPaddingY = 4,
                                     .ButtonPaddingX = 10,
                                     .ButtonPaddingY = 10,
                                     .SpeedButtonPaddingX = 4,
                                     .SpeedButtonPaddingY = 4,
                                     .EditPaddingY = 8,
                                     .SpinEditWidth = 50,
                                     .ComboEntryPaddingY = 10,
                                     .ComboEmptyPaddingY = 12,
                                     .ComboRowsPaddingY = 8,
                                     .PickerPaddingY = 8,
                                     .StatusPaddingY = 4,
                                     .TrackBarBreadth = 39,
                                     .MenuBar = 27,
                                     .EmptyMenuBar = 6,
                                     .ScrollBar = 19,
                                     .StockGlyph = 20,
                                     .GroupBoxCaptionX = 10};

const TWidgetMetrics& Metrics() {
  return MetricsProfile() == TMetricsProfile::Gtk2 ? Gtk2Metrics : WindowsMetrics;
}

int32_t LineHeight(const TControl* C) {
  return TextMetrics().TextExtent(TLayoutEngine::EffectiveFont(C), "Tg").cy;
}

// The caption as drawn: '&' marks the accelerator and is not shown.
std::string Drawn(const std::string& Caption, bool Accel) {
  const std::string_view S = TLayoutEngine::ShownText(Caption);
  if (!Accel || S.find('&') == std::string::npos) return std::string(S);
  std::string R;
  R.reserve(S.size());
  for (size_t I = 0; I < S.size(); ++I) {
    if (S[I] == '&' && I + 1 < S.size())
      ++I;
    else if (S[I] == '&')
      continue;
    R += S[I];
  }
  return R;
}

// The caption a control shows: linking its action at load gives it the
// action's when it has none of its own (or only its name).
std::string ShownCaption(const TControl* C) {
  std::string Own = C->Caption();
  if (!Own.empty() && Own != C->Name()) return Own;
  if (const TPropInfo* P = C->ClassType()->FindProp("Action"))
    if (auto* A = dynamic_cast<const TPersistent*>(GetObjectProp(C, P)))
      if (const TPropInfo* AC = GetPropInfo(A, "Caption")) return GetStrProp(A, AC);
  return Own;
}

// Width and height of multi-line text; with Wrap, lines break at Width.
TSize MeasureText(const TControl* C, std::string_view Text, bool Wrap, int32_t WrapWidth) {
  const TFont* F = TLayoutEngine::EffectiveFont(C);
  TTextMetrics& M = TextMetrics();
  const int32_t LH = M.TextExtent(F, "Tg").cy;
  int64_t W = 0, Lines = 0;
  size_t Start = 0;
  while (true) {
    size_t End = Text.find('\n', Start);
    std::string_view Line(Text.data() + Start,
                          (End == std::string::npos ? Text.size() : End) - Start);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    int32_t LW = M.TextExtent(F, Line).cx;
    if (Wrap && WrapWidth > 0 && LW > WrapWidth) {
      // Greedy word wrap, as the label paints it.
      size_t P = 0;
      while (P < Line.size()) {
        size_t Fit = P, Q = P;
        while (Q < Line.size()) {
          size_t Next = Line.find(' ', Q + 1);
          if (Next == std::string_view::npos) Next = Line.size();
          if (M.TextExtent(F, Line.substr(P, Next - P)).cx > WrapWidth && Fit > P) break;
          Fit = Q = Next;
        }
        W = std::max<int64_t>(W, M.TextExtent(F, Line.substr(P, Fit - P)).cx);
        ++Lines;
        P = Fit;
        while (P < Line.size() && Line[P] == ' ') ++P;
        if (Lines > 100000) break;
      }
    } else {
      W = std::max<int64_t>(W, LW);
      ++Lines;
    }
    if (End == std::string::npos || Lines > 100000) break;
    Start = End + 1;
  }
  return {int32_t(std::min<int64_t>(W, 1 << 24)), int32_t(std::min<int64_t>(Lines * LH, 1 << 24))};
}

// Both sides' BorderSpacing.InnerBorder, which the platform adds to any
// content size.
int32_t InnerBorder(const TControl* C) {
  const TControlBorderSpacing* B = C->FindBorderSpacing();
  return B ? 2 * std::clamp(B->InnerBorder(), 0, 1000) : 0;
}

// The image list a button shows one of its images from, if it does.
const TCustomImageList* ListImage(const TControl* C, const TClassLayout& L) {
  if (!L.Images || Ord(C, L.ImageIndex, -1) < 0) return nullptr;
  return dynamic_cast<const TCustomImageList*>(GetObjectProp(C, L.Images));
}

// A bit button's glyph beside (or above) its caption: its own bitmap, a
// frame of it when it holds several, or the theme's stock one for a Kind.
void ButtonGlyph(const TControl* C, const TClassLayout& L, TSize& Text) {
  if (!L.Glyph) return;
  int GW = 0, GH = 0;
  const auto* G = dynamic_cast<const TGraphic*>(GetObjectProp(C, L.Glyph));
  if (G && !G->Empty() && G->GetSize(GW, GH)) {
    const int64_t N = std::clamp<int64_t>(Ord(C, L.NumGlyphs, 1), 1, 4);
    if (N > 1 && GW >= N * GH) GW = int(GW / N);
  } else if (const auto* Images = ListImage(C, L)) {
    GW = Images->Width();
    GH = Images->Height();
    // ImageWidth, when set, scales the list's images.
    if (const int64_t IW = Ord(C, L.ImageWidth, 0); IW > 0 && IW <= 4096 && GW > 0) {
      GH = int(IW * GH / GW);
      GW = int(IW);
    }
  } else if (Ord(C, L.Kind, 0) != 0) {
    GW = GH = Metrics().StockGlyph;
  }
  if (GW <= 0 || GH <= 0) return;
  GW = std::min(GW, 4096);
  GH = std::min(GH, 4096);
  // No caption takes no line: the glyph alone sets the height.
  if (Text.cx == 0) Text.cy = 0;
  const int32_t Gap = Text.cx > 0 ? int32_t(std::clamp<int64_t>(Ord(C, L.Spacing, 4), 0, 1000)) : 0;
  // A margin (not the default -1) sets the glyph off its side of the frame.
  const int32_t Margin = int32_t(std::clamp<int64_t>(Ord(C, L.Margin, -1), 0, 1000));
  if (Ord(C, L.GlyphLayout, 0) >= 2) {  // above or below the caption
    Text = {std::max(Text.cx, GW), Text.cy + Gap + GH + Margin};
  } else {
    Text = {Text.cx + Gap + GW + Margin, std::max(Text.cy, GH)};
  }
}

// A colour box's Style is its set of colours: it is always owner-drawn.
bool ComboHasEntry(const TControl* C, const TClassLayout& L) {
  if (C->InheritsFrom("TCustomColorBox")) return false;
  const int64_t Style = Ord(C, L.Style, 0);
  return Style <= 1 || Style >= 5;
}

// Whether the list holds rows when the box is first shown: its stored
// items, or for a colour box the colours its Style adds.
bool ComboHasRows(const TControl* C, const TClassLayout& L) {
  if (C->InheritsFrom("TCustomColorBox")) {
    // Standard, extended and system colours, None, Default and Custom...
    constexpr int64_t Populating = 0x3F;
    return (Ord(C, L.Style, 0) & Populating) != 0;
  }
  const auto* Items = L.Items ? dynamic_cast<const TStrings*>(GetObjectProp(C, L.Items)) : nullptr;
  return Items && Items->Count() > 0;
}

}  // namespace

// A radio or check group: its items in Columns, each a button's height and
// as wide as the widest, spaced as ChildSizing says, in the group's frame.
bool ItemGroupContent(TWinControl* W, const TClassLayout& L, int32_t& Width, int32_t& Height) {
  const auto* Items = dynamic_cast<const TStrings*>(GetObjectProp(W, L.Items));
  const int64_t N = Items ? Items->Count() : 0;
  if (N == 0) return false;
  const int64_t Cols = std::clamp<int64_t>(Ord(W, L.Columns, 1), 1, N);
  const int64_t Rows = (N + Cols - 1) / Cols;
  int64_t ItemW = 0;
  for (int I = 0; I < N && I < 10000; ++I)
    ItemW = std::max<int64_t>(ItemW, MeasureText(W, Drawn(Items->Get(I), true), false, 0).cx);
  ItemW += Metrics().CheckIndicator;
  const int64_t ItemH = std::max(Metrics().CheckMinHeight, LineHeight(W) + Metrics().CheckPaddingY);
  const TControlChildSizing* CS = W->FindChildSizing();
  const int64_t LR = CS ? CS->LeftRightSpacing() : 0, TB = CS ? CS->TopBottomSpacing() : 0;
  const int64_t HS = CS ? CS->HorizontalSpacing() : 0, VS = CS ? CS->VerticalSpacing() : 0;
  const TRect R = TLayoutEngine::ClientRect(W);
  const int64_t FrameW = int64_t(W->Width()) - R.Width(),
                FrameH = int64_t(W->Height()) - R.Height();
  const int64_t Caption =
      MeasureText(W, Drawn(W->Caption(), true), false, 0).cx + Metrics().GroupBoxCaptionX;
  Width = int32_t(std::clamp<int64_t>(
      std::max(FrameW + 2 * LR + Cols * ItemW + (Cols - 1) * HS, Caption), 0, 1 << 24));
  Height =
      int32_t(std::clamp<int64_t>(FrameH + 2 * TB + Rows * ItemH + (Rows - 1) * VS, 0, 1 << 24));
  return true;
}

// The size of a ChildSizing grid (layoutcells.cpp).
bool CellsContent(TWinControl* P, const std::vector<TControl*>& Kids, int64_t& Width,
                  int64_t& Height);

namespace {

bool ContainerContent(TWinControl* W, int32_t& Width, int32_t& Height);

// A notebook asks for its largest page's content and its tabs around it.
bool NotebookContent(TWinControl* W, int32_t& Width, int32_t& Height) {
  int64_t PageW = 0, PageH = 0;
  bool Any = false;
  for (TControl* C : W->ControlList()) {
    auto* Page = dynamic_cast<TWinControl*>(C);
    if (!Page || !Page->InheritsFrom("TCustomPage")) continue;
    int32_t PW = 0, PH = 0;
    if (!ContainerContent(Page, PW, PH)) continue;
    Any = true;
    PageW = std::max<int64_t>(PageW, PW);
    PageH = std::max<int64_t>(PageH, PH);
  }
  if (!Any) return false;
  const TRect Client = TLayoutEngine::ClientRect(W);
  Width = int32_t(std::clamp<int64_t>(PageW + W->Width() - Client.Width(), 0, 1 << 24));
  Height = int32_t(std::clamp<int64_t>(PageH + W->Height() - Client.Height(), 0, 1 << 24));
  return true;
}

bool ContainerContent(TWinControl* W, int32_t& Width, int32_t& Height) {
  if (LayoutOf(W).Client == TClientKind::TabControl) return NotebookContent(W, Width, Height);
  int64_t Right = 0, Bottom = 0;
  int64_t StackW = 0, StackH = 0, FillW = 0, FillH = 0;
  // The breadth aligned children need across their stack: their own
  // content, or the size they have when nothing sizes them.
  int64_t AcrossW = 0, AcrossH = 0;
  // How far children placed from their trailing side (a chain anchored to
  // the right) reach before the leading edge and its spacing: the
  // container grows by that much, so they all fit.
  constexpr int64_t NoLead = int64_t(1) << 40;
  int64_t LeadW = NoLead, LeadH = NoLead;
  bool Any = false;
  const TControlChildSizing* Sizing = W->FindChildSizing();
  const int64_t PadW = Sizing ? Sizing->LeftRightSpacing() : 0;
  const int64_t PadH = Sizing ? Sizing->TopBottomSpacing() : 0;
  const bool Cells = Sizing && Sizing->Layout() != TControlChildrenLayout::cclNone;
  std::vector<TControl*> Free;
  for (TControl* C : W->ControlList()) {
    if (!C->IsControlVisible()) continue;
    Any = true;
    const TControlBorderSpacing* B = C->FindBorderSpacing();
    auto Sp = [B](TAnchorKind K) { return B ? B->GetSpace(K) : 0; };
    int32_t PW = C->Width(), PH = C->Height();
    // Only aligned children are measured: the others count where they are.
    const bool Aligned = C->Align() != TAlign::alNone && C->Align() != TAlign::alCustom;
    if (Aligned && !TLayoutEngine::PreferredSize(C, PW, PH) &&
        !TLayoutEngine::WidgetSize(C, PW, PH)) {
      // The parent stretches an aligned child across its stack: the size
      // it has now asks for nothing, only its constraints do (a widget
      // still asks for what it measures).
      const TSizeConstraints* K = C->FindConstraints();
      if (C->Align() == TAlign::alLeft || C->Align() == TAlign::alRight)
        PH = K ? K->MinHeight() : 0;
      if (C->Align() == TAlign::alTop || C->Align() == TAlign::alBottom) PW = K ? K->MinWidth() : 0;
    }
    const int64_t NeedW = int64_t(PW) + Sp(akLeft) + Sp(akRight);
    const int64_t NeedH = int64_t(PH) + Sp(akTop) + Sp(akBottom);
    switch (C->Align()) {
      case TAlign::alTop:
      case TAlign::alBottom:
        StackH += int64_t(C->Height()) + Sp(akTop) + Sp(akBottom);
        AcrossW = std::max(AcrossW, NeedW);
        break;
      case TAlign::alLeft:
      case TAlign::alRight:
        StackW += int64_t(C->Width()) + Sp(akLeft) + Sp(akRight);
        AcrossH = std::max(AcrossH, NeedH);
        break;
      case TAlign::alClient:
        FillW = std::max(FillW, NeedW);
        FillH = std::max(FillH, NeedH);
        break;
      default:
        if (Cells) {
          Free.push_back(C);
          break;
        }
        Right = std::max<int64_t>(Right, int64_t(C->Left()) + C->Width() + Sp(akRight));
        Bottom = std::max<int64_t>(Bottom, int64_t(C->Top()) + C->Height() + Sp(akBottom));
        if (!(C->Anchors() & AnchorBit(akLeft)))
          LeadW =
              std::min<int64_t>(LeadW, int64_t(C->Left()) - std::max<int64_t>(Sp(akLeft), PadW));
        if (!(C->Anchors() & AnchorBit(akTop)))
          LeadH = std::min<int64_t>(LeadH, int64_t(C->Top()) - std::max<int64_t>(Sp(akTop), PadH));
        break;
    }
  }
  if (!Any) return false;
  // A cell layout asks for its grid of the children's own sizes, not for
  // where the cells put them last.
  int64_t GridW = 0, GridH = 0;
  if (!Free.empty()) CellsContent(W, Free, GridW, GridH);
  const TRect Client = TLayoutEngine::ClientRect(W);
  const TRect Adj = TLayoutEngine::AdjustedClientRect(W);
  int64_t FrameW = int64_t(W->Width()) - Client.Width() + Adj.Left + (Client.Width() - Adj.Right),
          FrameH =
              int64_t(W->Height()) - Client.Height() + Adj.Top + (Client.Height() - Adj.Bottom);
  const TClassLayout& L = LayoutOf(W);
  if (L.Client == TClientKind::ScrollBox) {
    // Content that fits brings no scroll bar: only the border frames it.
    FrameW = FrameH = Ord(W, L.BorderStyle, 1) == 1 ? 2 * Metrics().SingleBorder : 0;
  }
  const int64_t OverW = LeadW == NoLead ? 0 : std::max<int64_t>(0, Adj.Left - LeadW);
  const int64_t OverH = LeadH == NoLead ? 0 : std::max<int64_t>(0, Adj.Top - LeadH);
  int64_t ContentW = std::max(
      {Right - Adj.Left + PadW + OverW, StackW + FillW + 2 * PadW, AcrossW + 2 * PadW, GridW});
  int64_t ContentH = std::max(
      {Bottom - Adj.Top + PadH + OverH, StackH + FillH + 2 * PadH, AcrossH + 2 * PadH, GridH});
  // Its own InnerBorder pads the content, as it pads a button's caption.
  const int64_t Inner = InnerBorder(W);
  Width = int32_t(std::clamp<int64_t>(ContentW + FrameW + Inner, 0, 1 << 24));
  Height = int32_t(std::clamp<int64_t>(ContentH + FrameH + Inner, 0, 1 << 24));
  return true;
}

}  // namespace

const TFont* TLayoutEngine::EffectiveFont(const TControl* C) {
  // Walk up to the first control that has a font of its own.
  for (int Depth = 0; C && Depth < 10000; ++Depth, C = C->Parent())
    if (!C->ParentFont() || !C->Parent()) return C->FindFont();
  return nullptr;
}

std::string_view TLayoutEngine::ShownText(std::string_view S) {
  if (S.size() <= MaxShownText) return S;
  size_t N = MaxShownText;
  // Back off UTF-8 continuation bytes so no character is split.
  while (N > 0 && (static_cast<unsigned char>(S[N]) & 0xC0) == 0x80) --N;
  return S.substr(0, N);
}

TRect TLayoutEngine::ClientRect(const TWinControl* W) {
  const int32_t Wd = std::max(0, W->Width()), Ht = std::max(0, W->Height());
  const TClassLayout& L = LayoutOf(W);
  auto Inset = [&](int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    TRect R{Left, Top, Wd - Right, Ht - Bottom};
    R.Right = std::max(R.Left, R.Right);
    R.Bottom = std::max(R.Top, R.Bottom);
    return R;
  };
  switch (L.Client) {
    case TClientKind::Root:
      // The stream's ClientWidth and ClientHeight; a main menu's bar takes
      // its height from the window, whatever client height was stored.
      if (int32_t Bar = TLayoutEngine::MenuBarHeight(W))
        return {0, 0, std::max(0, W->ClientWidth()), std::max(0, Ht - Bar)};
      return {0, 0, std::max(0, W->ClientWidth()), std::max(0, W->ClientHeight())};
    case TClientKind::GroupBox: {
      const int32_t Frame = Metrics().GroupBoxFrame;
      const int32_t Top = W->Caption().empty() ? Frame : LineHeight(W);
      return Inset(Frame, Top, Frame, Frame);
    }
    case TClientKind::TabControl: {
      bool Pages = false;
      for (TControl* C : W->ControlList())
        if (C->InheritsFrom("TCustomPage")) Pages = true;
      const int32_t F = Metrics().NotebookFrame;
      if (!Pages || !Ord(W, L.ShowTabs, 1)) return Inset(F, F, F, F);
      const int32_t Tab = LineHeight(W) + Metrics().TabExtra;
      switch (Ord(W, L.TabPosition, 0)) {
        case 1: return Inset(F, F, F, Tab);
        case 2: return Inset(Tab, F, F, F);
        case 3: return Inset(F, F, Tab, F);
        default: return Inset(F, Tab, F, F);
      }
    }
    case TClientKind::ScrollBox: {
      const int32_t B = Ord(W, L.BorderStyle, 1) == 1 ? Metrics().SingleBorder : 0;
      TRect R = Inset(B, B, B, B);
      if (!Ord(W, L.AutoScroll, 1)) return R;
      // Content that overflows brings in a scroll bar, which takes its
      // breadth from the client area (and may make the other one needed).
      int64_t Right = 0, Bottom = 0;
      for (TControl* C : W->ControlList()) {
        if (!C->IsControlVisible()) continue;
        // Aligned children span the client area across their stack.
        const TAlign A = C->Align();
        if (A == TAlign::alNone || A == TAlign::alLeft || A == TAlign::alRight)
          Right = std::max<int64_t>(Right, int64_t(C->Left()) + C->Width());
        if (A == TAlign::alNone || A == TAlign::alTop || A == TAlign::alBottom)
          Bottom = std::max<int64_t>(Bottom, int64_t(C->Top()) + C->Height());
      }
      const int32_t Bar = Metrics().ScrollBar;
      bool Vert = Bottom > R.Height(), Horz = Right > R.Width() - (Vert ? Bar : 0);
      if (Horz && !Vert) Vert = Bottom > R.Height() - Bar;
      if (Vert) R.Right = std::max(R.Left, R.Right - Bar);
      if (Horz) R.Bottom = std::max(R.Top, R.Bottom - Bar);
      return R;
    }
    case TClientKind::Panel:
      if (Ord(W, L.BorderStyle, 0) == 1) {
        const int32_t B = Metrics().SingleBorder;
        return Inset(B, B, B, B);
      }
      return Inset(0, 0, 0, 0);
    default: return Inset(0, 0, 0, 0);
  }
}

TRect TLayoutEngine::AdjustedClientRect(const TWinControl* W) {
  const TRect C = ClientRect(W);
  TRect R{0, 0, C.Width(), C.Height()};
  const TClassLayout& L = LayoutOf(W);
  int32_t L0 = 0, T0 = 0, R0 = 0, B0 = 0;
  if (L.Client == TClientKind::Panel) {
    const int32_t BW = Small(Ord(W, L.BevelWidth, 1));
    int32_t In = Small(Ord(W, L.BorderWidth, 0));
    if (Ord(W, L.BevelOuter, 0) != 0) In += BW;
    if (Ord(W, L.BevelInner, 0) != 0) In += BW;
    L0 = T0 = R0 = B0 = In;
  } else if (L.Client == TClientKind::ToolBar) {
    const int64_t E = Ord(W, L.EdgeBorders, 2);
    const int32_t Edge = Metrics().EdgeBorder;
    L0 = (E & 1) ? Edge : 0;
    T0 = (E & 2) ? Edge : 0;
    R0 = (E & 4) ? Edge : 0;
    B0 = (E & 8) ? Edge : 0;
  } else if (L.BorderWidth) {
    L0 = T0 = R0 = B0 = Small(Ord(W, L.BorderWidth, 0));
  }
  R.Left += L0;
  R.Top += T0;
  R.Right = std::max(R.Left, R.Right - R0);
  R.Bottom = std::max(R.Top, R.Bottom - B0);
  return R;
}

// The size C's content asks for, auto-sized or not.
static bool ContentSize(TControl* C, const TClassLayout& L, int32_t& Width, int32_t& Height);

bool TLayoutEngine::PreferredSize(TControl* C, int32_t& Width, int32_t& Height) {
  const TClassLayout& L = LayoutOf(C);
  if (L.Content == TContentKind::TrackBar) {
    // The slider takes the breadth the platform gives it, sized or not.
    if (const int32_t B = Metrics().TrackBarBreadth) {
      (Ord(C, L.Orientation, 0) == 0 ? Height : Width) = B;
      return true;
    }
    return false;
  }
  if (!C->AutoSize()) return false;
  return ContentSize(C, L, Width, Height);
}

bool TLayoutEngine::WidgetSize(TControl* C, int32_t& Width, int32_t& Height) {
  const TClassLayout& L = LayoutOf(C);
  switch (L.Content) {
    case TContentKind::Label:
    case TContentKind::CheckBox:
    case TContentKind::Button:
    case TContentKind::Edit:
    case TContentKind::ComboBox:
    case TContentKind::DatePicker:
    case TContentKind::SpeedButton:
    case TContentKind::Container: break;
    default: return PreferredSize(C, Width, Height);
  }
  // An empty label still measures a line.
  if (L.Content == TContentKind::Label && C->Caption().empty()) {
    Width = 0;
    Height = LineHeight(C);
    return true;
  }
  if (!ContentSize(C, L, Width, Height)) return false;
  // Edits and combo boxes measure their height only: they ask for no width
  // (a spin edit asks for the width the platform gives its digits).
  if (L.Content == TContentKind::Edit || L.Content == TContentKind::ComboBox)
    Width = C->InheritsFrom("TCustomFloatSpinEdit") ? Metrics().SpinEditWidth : 0;
  return true;
}

static bool ContentSize(TControl* C, const TClassLayout& L, int32_t& Width, int32_t& Height) {
  switch (L.Content) {
    case TContentKind::Label: {
      // A label without text keeps the size it was given.
      if (C->Caption().empty()) return false;
      const bool Wrap = Ord(C, L.WordWrap, 0) != 0;
      const auto* Label = dynamic_cast<const TCustomLabel*>(C);
      const std::string Text = Label ? Label->GetLabelText() : C->Caption();
      TSize S = MeasureText(C, Drawn(Text, Ord(C, L.ShowAccelChar, 1) != 0), Wrap, C->Width());
      const TControlBorderSpacing* B = C->FindBorderSpacing();
      const int32_t Inner = B ? 2 * std::clamp(B->InnerBorder(), 0, 1000) : 0;
      if (!Wrap || S.cx > C->Width()) Width = S.cx + Inner;
      Height = S.cy + Inner;
      return true;
    }
    case TContentKind::CheckBox: {
      TSize S = MeasureText(C, Drawn(ShownCaption(C), true), false, 0);
      Width = S.cx + Metrics().CheckIndicator;
      Height = std::max(Metrics().CheckMinHeight, S.cy + Metrics().CheckPaddingY);
      return true;
    }
    case TContentKind::Button: {
      TSize S = MeasureText(C, Drawn(ShownCaption(C), true), false, 0);
      ButtonGlyph(C, L, S);
      const int32_t Inner = InnerBorder(C);
      Width = S.cx + Metrics().ButtonPaddingX + Inner;
      Height = S.cy + Metrics().ButtonPaddingY + Inner;
      return true;
    }
    case TContentKind::SpeedButton: {
      if (C->InheritsFrom("TToolButton")) return false;  // the tool bar sizes its buttons
      // The LCL paints the button itself: its frame around caption and glyph.
      TSize S{0, 0};
      if (Ord(C, L.ShowCaption, 1)) S = MeasureText(C, Drawn(ShownCaption(C), true), false, 0);
      if (S.cx == 0) S.cy = 0;
      ButtonGlyph(C, L, S);
      if (L.ButtonColorSize) {
        // A colour button shows its colour as a square glyph.
        const int32_t Swatch = Small(Ord(C, L.ButtonColorSize, 16));
        S = {S.cx + Swatch, std::max(S.cy, Swatch)};
      }
      Width = S.cx + Metrics().SpeedButtonPaddingX;
      Height = S.cy + Metrics().SpeedButtonPaddingY;
      return true;
    }
    case TContentKind::Edit: Height = LineHeight(C) + Metrics().EditPaddingY; return true;
    case TContentKind::ComboBox: {
      // With an entry the box is an edit and an arrow; a list only is a
      // button around its rows.
      const TWidgetMetrics& M = Metrics();
      int32_t Pad = M.ComboEntryPaddingY;
      if (!ComboHasEntry(C, L))
        Pad = ComboHasRows(C, L) ? M.ComboRowsPaddingY : M.ComboEmptyPaddingY;
      Height = LineHeight(C) + Pad;
      return true;
    }
    case TContentKind::DatePicker: {
      // The widest value of each part shown, the date's drop-down arrow and
      // the time's up-down.
      const TFont* F = TLayoutEngine::EffectiveFont(C);
      const int64_t Hidden = Ord(C, L.HideDateTimeParts, 0);
      const int64_t Shown = Ord(C, L.TimeDisplay, 1);  // tdHM, tdHMS, tdHMSMs
      std::string TimeText = "00:00";
      if (Shown >= 1 && !(Hidden & (1 << 5))) TimeText += ":00";
      if (Shown >= 2 && !(Hidden & (1 << 6))) TimeText += ".000";
      TTextMetrics& M = TextMetrics();
      const int32_t Date = M.TextExtent(F, "00/00/0000").cx + 25;
      const int32_t Time = M.TextExtent(F, TimeText).cx;
      switch (Ord(C, L.Kind, 0)) {
        case 0: Width = Date; break;
        case 1: Width = Time + 23; break;
        default: Width = Date + Time + M.TextExtent(F, "00").cx; break;
      }
      Height = LineHeight(C) + Metrics().PickerPaddingY;
      return true;
    }
    case TContentKind::StatusBar: Height = LineHeight(C) + Metrics().StatusPaddingY; return true;
    case TContentKind::Container:
      if (auto* W = dynamic_cast<TWinControl*>(C)) {
        if (L.Items && L.Client == TClientKind::GroupBox)
          return ItemGroupContent(W, L, Width, Height);
        bool Sized = ContainerContent(W, Width, Height);
        // Radio and check groups hold their buttons as items, which this
        // does not measure: they keep their size.
        if (L.Client == TClientKind::GroupBox && !W->Caption().empty() &&
            !W->InheritsFrom("TCustomRadioGroup") && !W->InheritsFrom("TCustomCheckGroup")) {
          // The frame is at least as wide as its caption.
          const TRect R = TLayoutEngine::ClientRect(W);
          if (!Sized) {
            Width = W->Width() - R.Width();
            Height = W->Height() - R.Height();
          }
          const int32_t Caption =
              MeasureText(W, Drawn(W->Caption(), true), false, 0).cx + Metrics().GroupBoxCaptionX;
          Width = std::max(Width, Caption);
          Sized = true;
        }
        return Sized;
      }
      return false;
    default: return false;
  }
}

}  // namespace lcl

namespace lcl {

int32_t TLayoutEngine::MenuBarHeight(const TWinControl* W) {
  auto* Form = dynamic_cast<const TCustomForm*>(W);
  if (!Form) return 0;
  auto* Menu = dynamic_cast<const TMainMenu*>(Form->Menu());
  if (!Menu || !Menu->Items() || Menu->Items()->Count() == 0) return 0;
  // A bar whose items are all hidden keeps only its own frame.
  const TMenuItem* Items = Menu->Items();
  for (int I = 0; I < Items->Count(); ++I)
    if (GetOrdProp(Items->Items(I), "Visible", 1)) return MainMenuBarHeight();
  return Metrics().EmptyMenuBar;
}

int32_t TLayoutEngine::MainMenuBarHeight() {
  return Metrics().MenuBar;
}

int32_t TLayoutEngine::ScrollBarWidth() {
  return Metrics().ScrollBar;
}

}  // namespace lcl
