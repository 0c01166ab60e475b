// { TLayoutEngine }: how big the controls that size to their content want
// to be: text, glyphs, item groups, notebooks and containers around their
// children.
#include <algorithm>
#include <vector>

#include "forms.h"
#include "imglist.h"
#include "layout.h"
#include "layoutclassesimpl.h"
#include "stdctrls.h"
#include "stringlist.h"

namespace lcl {

using namespace layoutimpl;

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
// Where a cool bar's bands start (layoutcells.cpp).
bool CoolBarOrigin(const TWinControl* P, int64_t& X, int64_t& Y, int64_t& Bottom);
// Whether a ChildSizing grid places C (layout.cpp).
bool InCellGrid(const TControl* C);
// The client size anchored and aligned children need (layoutautosize.cpp).
bool AnchoredClientSize(TWinControl* W, bool MoveLeft, bool MoveTop, int64_t& Width,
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

// A cool bar is as high as its tallest band's control, spaced and edged.
bool CoolBarContent(TWinControl* W, int32_t& Height) {
  int64_t X, Y, Bottom;
  if (!CoolBarOrigin(W, X, Y, Bottom)) return false;
  int64_t H = 0;
  for (TControl* C : W->ControlList()) {
    if (!C->IsControlVisible()) continue;
    int32_t PW = C->Width(), PH = C->Height();
    TLayoutEngine::PreferredSize(C, PW, PH);
    H = std::max<int64_t>(H, PH);
  }
  Height = int32_t(std::clamp<int64_t>(Y + H + Bottom, 0, 1 << 24));
  return true;
}

// One aligned child in a row (or column) of them: where it is, how long it
// is and the spacing it asks before and after itself.
struct TStacked {
  TAlign Align;
  int64_t Pos, Size, Lead, Trail;
};

// The length of the rows of children aligned to the sides Lo and Hi:
// neighbours share the larger of their facing spacings, as the platform
// places them. Items come sorted by side, then place.
int64_t StackLength(const std::vector<TStacked>& Items, TAlign Lo, TAlign Hi, int64_t Between) {
  int64_t Length = 0;
  const TStacked* Prev = nullptr;
  for (const TStacked& S : Items) {
    if (S.Align != Lo && S.Align != Hi) continue;
    const bool Joined = Prev && Prev->Align == S.Align;
    Length += S.Size + (Joined ? std::max({S.Lead, Prev->Trail, Between}) : S.Lead);
    if (Prev && !Joined) Length += Prev->Trail;
    Prev = &S;
  }
  return Prev ? Length + Prev->Trail : Length;
}

bool ContainerContent(TWinControl* W, int32_t& Width, int32_t& Height) {
  if (LayoutOf(W).Client == TClientKind::TabControl) return NotebookContent(W, Width, Height);
  if (CoolBarContent(W, Height)) return true;
  std::vector<TStacked> Stacked;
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
  const bool Bar = LayoutOf(W).Client == TClientKind::ToolBar;
  // Tool bars and flow panels place their children in rows of their own;
  // the others follow their children's anchors (measured below, once).
  static const TClassInfo* Flow = FindClassInfo("TCustomFlowPanel");
  const bool Anchored = !Cells && !Bar && !(Flow && W->InheritsFrom(*Flow));
  std::vector<TControl*> Free;
  for (TControl* C : W->ControlList()) {
    if (!C->IsControlVisible()) continue;
    Any = true;
    if (Anchored) break;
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
        Stacked.push_back({C->Align(), C->Top(), C->Height(), Sp(akTop), Sp(akBottom)});
        AcrossW = std::max(AcrossW, NeedW);
        break;
      case TAlign::alLeft:
      case TAlign::alRight:
        Stacked.push_back({C->Align(), C->Left(), C->Width(), Sp(akLeft), Sp(akRight)});
        AcrossH = std::max(AcrossH, NeedH);
        break;
      case TAlign::alClient:
        FillW = std::max(FillW, NeedW);
        FillH = std::max(FillH, NeedH);
        break;
      default:
        if (Cells && InCellGrid(C)) {
          Free.push_back(C);
          break;
        }
        if (Cells) {
          // Beside a grid, a control anchored to the far side asks only for
          // its own size within the spacing.
          const int64_t Lo = (C->Anchors() & AnchorBit(akLeft)) ? C->Left() : PadW;
          const int64_t To = (C->Anchors() & AnchorBit(akTop)) ? C->Top() : PadH;
          Right = std::max<int64_t>(Right, Lo + C->Width() + Sp(akRight));
          Bottom = std::max<int64_t>(Bottom, To + C->Height() + Sp(akBottom));
          break;
        }
        // A tool bar's rows are its buttons' height: spacing below a
        // control on it takes no room.
        Right = std::max<int64_t>(Right, int64_t(C->Left()) + C->Width() + (Bar ? 0 : Sp(akRight)));
        Bottom =
            std::max<int64_t>(Bottom, int64_t(C->Top()) + C->Height() + (Bar ? 0 : Sp(akBottom)));
        if (!Bar && !(C->Anchors() & AnchorBit(akLeft)))
          LeadW =
              std::min<int64_t>(LeadW, int64_t(C->Left()) - std::max<int64_t>(Sp(akLeft), PadW));
        if (!Bar && !(C->Anchors() & AnchorBit(akTop)))
          LeadH = std::min<int64_t>(LeadH, int64_t(C->Top()) - std::max<int64_t>(Sp(akTop), PadH));
        break;
    }
  }
  if (!Any) {
    // Nothing shown inside: an auto-sized container shrinks to its frame,
    // and to a pixel rather than to nothing.
    if (!W->AutoSize() || !W->Parent()) return false;
    const TRect Client = TLayoutEngine::ClientRect(W);
    Width = std::max(1, W->Width() - Client.Width());
    Height = std::max(1, W->Height() - Client.Height());
    return true;
  }
  const int64_t HS = Sizing ? Sizing->HorizontalSpacing() : 0;
  const int64_t VS = Sizing ? Sizing->VerticalSpacing() : 0;
  std::sort(Stacked.begin(), Stacked.end(), [](const TStacked& A, const TStacked& B) {
    return A.Align != B.Align ? A.Align < B.Align : A.Pos < B.Pos;
  });
  StackW = StackLength(Stacked, TAlign::alLeft, TAlign::alRight, HS);
  StackH = StackLength(Stacked, TAlign::alTop, TAlign::alBottom, VS);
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
  // The grid starts at the client area's corner, inside no bevel: only the
  // far side's inset adds to it.
  if (!Free.empty()) GridW -= Adj.Left, GridH -= Adj.Top;
  int64_t ContentW = std::max(
      {Right - Adj.Left + PadW + OverW, StackW + FillW + 2 * PadW, AcrossW + 2 * PadW, GridW});
  int64_t ContentH = std::max(
      {Bottom - Adj.Top + PadH + OverH, StackH + FillH + 2 * PadH, AcrossH + 2 * PadH, GridH});
  if (Anchored) {
    // Free children move up to the top left corner unless a scrolling
    // control that does not size itself keeps them where they are.
    const bool Move = W->AutoSize();
    if (int64_t GW, GH; AnchoredClientSize(W, Move, Move, GW, GH)) {
      ContentW = std::max<int64_t>(0, GW - Adj.Left - (Client.Width() - Adj.Right));
      ContentH = std::max<int64_t>(0, GH - Adj.Top - (Client.Height() - Adj.Bottom));
    }
  }
  // Its own InnerBorder pads the content, as it pads a button's caption.
  const int64_t Inner = InnerBorder(W);
  Width = int32_t(std::clamp<int64_t>(ContentW + FrameW + Inner, 0, 1 << 24));
  Height = int32_t(std::clamp<int64_t>(ContentH + FrameH + Inner, 0, 1 << 24));
  return true;
}

}  // namespace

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
  if (L.Content == TContentKind::ScrollBar) {
    if (const int32_t B = Metrics().ScrollBarBreadth) {
      (Ord(C, L.Kind, 0) == 0 ? Height : Width) = B;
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
    case TContentKind::TrackBar:
      // A slider asks for its breadth only; along it, it takes what it gets.
      if (!PreferredSize(C, Width, Height)) return false;
      (Ord(C, L.Orientation, 0) == 0 ? Width : Height) = 0;
      return true;
    default: return PreferredSize(C, Width, Height);
  }
  // An empty label still measures a line.
  if (L.Content == TContentKind::Label && C->Caption().empty()) {
    Width = 0;
    Height = LineHeight(C);
    return true;
  }
  if (!ContentSize(C, L, Width, Height)) return false;
  // Edits and combo boxes measure their height; for their width a combo box
  // asks for nothing, an edit for the width the platform gives an empty
  // entry, a spin edit for the width of its digits.
  if (L.Content == TContentKind::Edit || L.Content == TContentKind::ComboBox)
    Width = C->InheritsFrom("TCustomFloatSpinEdit") ? Metrics().SpinEditWidth
            : L.Content == TContentKind::Edit && !C->InheritsFrom("TCustomAbstractGroupedEdit")
                ? Metrics().EditWidth
                : 0;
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
      // The drop-down arrow keeps a small font's box from shrinking with it.
      Height = std::max(LineHeight(C) + Pad, M.ComboMinHeight + Pad - M.ComboEntryPaddingY);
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
