// { TLayoutEngine }: what each class keeps of its bounds for itself (frames,
// captions, tabs, bevels) and how big the controls that size to their
// content want to be. The figures are the platform's on Linux (gtk2) at
// 96 dpi with its default 10-point sans-serif font.
#include <algorithm>
#include <mutex>
#include <string>
#include <unordered_map>

#include "classregistry.h"
#include "forms.h"
#include "layout.h"
#include "menus.h"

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
  const TPropInfo* Orientation = nullptr;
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
  L.Orientation = C->FindProp("Orientation");
  return L;
}

const TClassLayout& LayoutOf(const TControl* C) {
  static std::mutex Lock;
  static std::unordered_map<const TClassInfo*, TClassLayout> Cache;
  std::lock_guard<std::mutex> G(Lock);
  auto It = Cache.find(C->ClassType());
  if (It == Cache.end()) It = Cache.emplace(C->ClassType(), Classify(C->ClassType())).first;
  return It->second;
}

int64_t Ord(const TControl* C, const TPropInfo* P, int64_t Fallback) {
  return P ? GetOrdProp(C, P) : Fallback;
}

// Frames, bevels and borders are a few pixels; stored nonsense is capped.
int32_t Small(int64_t V) {
  return int32_t(std::clamp<int64_t>(V, 0, 1000));
}

constexpr int32_t GroupBoxFrame = 2;    // each side but the caption's
constexpr int32_t TabExtra = 12;        // a tab is its text's height plus this
constexpr int32_t NotebookFrame = 2;    // around a page
constexpr int32_t SingleBorder = 2;     // bsSingle's sunken frame
constexpr int32_t EdgeBorder = 2;       // a tool bar's edge
constexpr int32_t CheckIndicator = 22;  // box or circle and the gap to the text
constexpr int32_t CheckMinHeight = 21;
constexpr int32_t ButtonPaddingX = 10, ButtonPaddingY = 10;
constexpr int32_t EditPaddingY = 8, ComboEntryPaddingY = 10, ComboListPaddingY = 12;
constexpr int32_t ComboDrawnPaddingY = 8, PickerPaddingY = 8;
constexpr int32_t TrackBarBreadth = 39;  // across the slider, whatever was stored
constexpr int32_t StatusPaddingY = 4;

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

bool ContainerContent(TWinControl* W, int32_t& Width, int32_t& Height) {
  int64_t Right = 0, Bottom = 0;
  int64_t StackW = 0, StackH = 0, FillW = 0, FillH = 0;
  // The breadth aligned children need across their stack: their own
  // content, or the size they have when nothing sizes them.
  int64_t AcrossW = 0, AcrossH = 0;
  bool Any = false;
  for (TControl* C : W->ControlList()) {
    if (!C->IsControlVisible()) continue;
    Any = true;
    const TControlBorderSpacing* B = C->FindBorderSpacing();
    auto Sp = [B](TAnchorKind K) { return B ? B->GetSpace(K) : 0; };
    int32_t PW = C->Width(), PH = C->Height();
    TLayoutEngine::PreferredSize(C, PW, PH);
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
        Right = std::max<int64_t>(Right, int64_t(C->Left()) + C->Width() + Sp(akRight));
        Bottom = std::max<int64_t>(Bottom, int64_t(C->Top()) + C->Height() + Sp(akBottom));
        break;
    }
  }
  if (!Any) return false;
  const TRect Client = TLayoutEngine::ClientRect(W);
  const TRect Adj = TLayoutEngine::AdjustedClientRect(W);
  const TControlChildSizing* CS = W->FindChildSizing();
  const int64_t FrameW =
                    int64_t(W->Width()) - Client.Width() + Adj.Left + (Client.Width() - Adj.Right),
                FrameH = int64_t(W->Height()) - Client.Height() + Adj.Top +
                         (Client.Height() - Adj.Bottom);
  const int64_t PadW = CS ? CS->LeftRightSpacing() : 0, PadH = CS ? CS->TopBottomSpacing() : 0;
  int64_t ContentW =
      std::max({Right - Adj.Left + PadW, StackW + FillW + 2 * PadW, AcrossW + 2 * PadW});
  int64_t ContentH =
      std::max({Bottom - Adj.Top + PadH, StackH + FillH + 2 * PadH, AcrossH + 2 * PadH});
  Width = int32_t(std::clamp<int64_t>(ContentW + FrameW, 0, 1 << 24));
  Height = int32_t(std::clamp<int64_t>(ContentH + FrameH, 0, 1 << 24));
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
      const int32_t Top = W->Caption().empty() ? GroupBoxFrame : LineHeight(W);
      return Inset(GroupBoxFrame, Top, GroupBoxFrame, GroupBoxFrame);
    }
    case TClientKind::TabControl: {
      bool Pages = false;
      for (TControl* C : W->ControlList())
        if (C->InheritsFrom("TCustomPage")) Pages = true;
      const int32_t F = NotebookFrame;
      if (!Pages || !Ord(W, L.ShowTabs, 1)) return Inset(F, F, F, F);
      const int32_t Tab = LineHeight(W) + TabExtra;
      switch (Ord(W, L.TabPosition, 0)) {
        case 1: return Inset(F, F, F, Tab);
        case 2: return Inset(Tab, F, F, F);
        case 3: return Inset(F, F, Tab, F);
        default: return Inset(F, Tab, F, F);
      }
    }
    case TClientKind::ScrollBox:
    case TClientKind::Panel:
      if (Ord(W, L.BorderStyle, 0) == 1)
        return Inset(SingleBorder, SingleBorder, SingleBorder, SingleBorder);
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
    L0 = (E & 1) ? EdgeBorder : 0;
    T0 = (E & 2) ? EdgeBorder : 0;
    R0 = (E & 4) ? EdgeBorder : 0;
    B0 = (E & 8) ? EdgeBorder : 0;
  } else if (L.BorderWidth && L.Client != TClientKind::Root) {
    L0 = T0 = R0 = B0 = Small(Ord(W, L.BorderWidth, 0));
  }
  R.Left += L0;
  R.Top += T0;
  R.Right = std::max(R.Left, R.Right - R0);
  R.Bottom = std::max(R.Top, R.Bottom - B0);
  return R;
}

bool TLayoutEngine::PreferredSize(TControl* C, int32_t& Width, int32_t& Height) {
  const TClassLayout& L = LayoutOf(C);
  if (L.Content == TContentKind::TrackBar) {
    // The slider takes the breadth the platform gives it, sized or not.
    (Ord(C, L.Orientation, 0) == 0 ? Height : Width) = TrackBarBreadth;
    return true;
  }
  if (!C->AutoSize()) return false;
  switch (L.Content) {
    case TContentKind::Label: {
      // A label without text keeps the size it was given.
      if (C->Caption().empty()) return false;
      const bool Wrap = Ord(C, L.WordWrap, 0) != 0;
      TSize S =
          MeasureText(C, Drawn(C->Caption(), Ord(C, L.ShowAccelChar, 1) != 0), Wrap, C->Width());
      const TControlBorderSpacing* B = C->FindBorderSpacing();
      const int32_t Inner = B ? 2 * std::clamp(B->InnerBorder(), 0, 1000) : 0;
      if (!Wrap || S.cx > C->Width()) Width = S.cx + Inner;
      Height = S.cy + Inner;
      return true;
    }
    case TContentKind::CheckBox: {
      TSize S = MeasureText(C, Drawn(C->Caption(), true), false, 0);
      Width = S.cx + CheckIndicator;
      Height = std::max(CheckMinHeight, S.cy + 4);
      return true;
    }
    case TContentKind::Button: {
      TSize S = MeasureText(C, Drawn(C->Caption(), true), false, 0);
      Width = S.cx + ButtonPaddingX;
      Height = S.cy + ButtonPaddingY;
      return true;
    }
    case TContentKind::SpeedButton: {
      if (C->InheritsFrom("TToolButton")) return false;  // the tool bar sizes its buttons
      TSize S = MeasureText(C, Drawn(C->Caption(), true), false, 0);
      Width = S.cx + ButtonPaddingX;
      Height = S.cy + ButtonPaddingY;
      return true;
    }
    case TContentKind::Edit: Height = LineHeight(C) + EditPaddingY; return true;
    case TContentKind::ComboBox: {
      // With an entry the box is an edit and an arrow; a list only is a
      // button, a little higher.
      const int64_t Style = Ord(C, L.Style, 0);
      const bool Entry = Style <= 1 || Style >= 5, OwnerDrawn = Style == 3 || Style == 4;
      Height = LineHeight(C) + (Entry        ? ComboEntryPaddingY
                                : OwnerDrawn ? ComboDrawnPaddingY
                                             : ComboListPaddingY);
      return true;
    }
    case TContentKind::DatePicker: {
      // The widest value of each part, then the calendar's drop-down arrow.
      const TFont* F = TLayoutEngine::EffectiveFont(C);
      const int32_t Time = TextMetrics().TextExtent(F, "00:00:00").cx + 3;
      const int32_t Date = TextMetrics().TextExtent(F, "00/00/0000").cx + 25;
      switch (Ord(C, L.Kind, 0)) {
        case 0: Width = Date; break;
        case 1: Width = Time; break;
        default: Width = Date + Time - 7; break;
      }
      Height = LineHeight(C) + PickerPaddingY;
      return true;
    }
    case TContentKind::StatusBar: Height = LineHeight(C) + StatusPaddingY; return true;
    case TContentKind::Container:
      if (auto* W = dynamic_cast<TWinControl*>(C)) {
        return ContainerContent(W, Width, Height);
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
  return Menu && Menu->Items() && Menu->Items()->Count() > 0 ? MainMenuBarHeight : 0;
}

}  // namespace lcl
