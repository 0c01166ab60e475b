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
#include "layoutclassesimpl.h"
#include "menus.h"
#include "metricsprofile.h"
#include "picture.h"
#include "stdctrls.h"
#include "stringlist.h"

namespace lcl {

namespace layoutimpl {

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
    for (const char* N : {"TToolBar", "TCustomCoolBar"}) Client.Register(N, TClientKind::ToolBar);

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
    Content.Register("TCustomScrollBar", TContentKind::ScrollBar);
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
                                        .EditWidth = 0,
                                        .ComboEntryPaddingY = 8,
                                        .ComboEmptyPaddingY = 8,
                                        .ComboRowsPaddingY = 8,
                                        .ComboMinHeight = 0,
                                        .PickerPaddingY = 8,
                                        .StatusPaddingY = 8,
                                        .TrackBarBreadth = 0,
                                        .ScrollBarBreadth = 0,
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
                                     .EditWidth = 80,
                                     .ComboEntryPaddingY = 10,
                                     .ComboEmptyPaddingY = 12,
                                     .ComboRowsPaddingY = 8,
                                     .ComboMinHeight = 25,
                                     .PickerPaddingY = 8,
                                     .StatusPaddingY = 4,
                                     .TrackBarBreadth = 39,
                                     .ScrollBarBreadth = 16,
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
  // A line of a wide script is taller than one of the sans face.
  int64_t Taller = 0;
  size_t Start = 0;
  while (true) {
    size_t End = Text.find('\n', Start);
    std::string_view Line(Text.data() + Start,
                          (End == std::string::npos ? Text.size() : End) - Start);
    if (!Line.empty() && Line.back() == '\r') Line.remove_suffix(1);
    const TSize LS = M.TextExtent(F, Line);
    const int32_t LW = LS.cx;
    Taller += std::max(0, LS.cy - LH);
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
  return {int32_t(std::min<int64_t>(W, 1 << 24)),
          int32_t(std::min<int64_t>(Lines * LH + Taller, 1 << 24))};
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

// A panel on a page never shown has no window until something needs one: a
// label in it that measures its text paints on its window, and on its
// parents'. Without one, the platform answers its default client area, 2 px
// in from each side.
bool MeasuresLabel(const TWinControl* W, int Depth) {
  static const TClassInfo* Label = FindClassInfo("TCustomLabel");
  if (Depth > 200 || !Label) return false;
  for (TControl* C : W->ControlList()) {
    if (auto* Child = dynamic_cast<const TWinControl*>(C)) {
      if (MeasuresLabel(Child, Depth + 1)) return true;
    } else if (C->AutoSize() && !C->Caption().empty() && C->InheritsFrom(*Label)) {
      return true;
    }
  }
  return false;
}

// Asked for each client area a pass measures: the answers are kept until
// the next container's pass starts.
thread_local std::unordered_map<const TWinControl*, bool> WindowCache;

void ForgetWindows() {
  if (!WindowCache.empty()) WindowCache.clear();
}

bool WithoutWindow(const TWinControl* W) {
  bool Hidden = false;
  for (const TControl* C = W; C->Parent() && !Hidden; C = C->Parent())
    Hidden = !C->Parent()->ShowsChild(C);
  if (!Hidden) return false;
  auto [It, Fresh] = WindowCache.emplace(W, false);
  if (Fresh) It->second = !MeasuresLabel(W, 0);
  return It->second;
}

}  // namespace layoutimpl

using namespace layoutimpl;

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
      if (WithoutWindow(W)) return Inset(0, 0, 4, 4);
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

}  // namespace lcl

namespace lcl {

int32_t TLayoutEngine::MenuBarHeight(const TWinControl* W) {
  auto* Form = dynamic_cast<const TCustomForm*>(W);
  if (!Form) return 0;
  auto* Menu = dynamic_cast<const TMainMenu*>(Form->Menu());
  if (!Menu || !Menu->Items() || Menu->Items()->Count() == 0) return 0;
  // A bar whose items are all hidden keeps only its own frame; a caption in
  // a wide script makes the bar as much taller as its line is.
  const TMenuItem* Items = Menu->Items();
  const int32_t Line = TextMetrics().TextExtent(nullptr, "Tg").cy;
  int32_t Tallest = -1;
  for (int I = 0; I < Items->Count() && I < 1000; ++I) {
    const TMenuItem* Item = Items->Items(I);
    if (!GetOrdProp(Item, "Visible", 1)) continue;
    Tallest = std::max(Tallest, Line);
    // Only a wide script (three UTF-8 bytes or more) measures taller.
    const std::string& Caption = Item->Caption();
    if (std::any_of(Caption.begin(), Caption.end(),
                    [](char Ch) { return static_cast<unsigned char>(Ch) >= 0xE1; }))
      Tallest = std::max(Tallest, TextMetrics().TextExtent(nullptr, Caption).cy);
  }
  if (Tallest < 0) return Metrics().EmptyMenuBar;
  return MainMenuBarHeight() + std::max(0, Tallest - Line);
}

int32_t TLayoutEngine::MainMenuBarHeight() {
  return Metrics().MenuBar;
}

int32_t TLayoutEngine::ScrollBarWidth() {
  return Metrics().ScrollBar;
}

}  // namespace lcl
