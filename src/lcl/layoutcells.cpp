// { TLayoutEngine }: the layouts that place children in rows: ChildSizing's
// cell grid, the flow panel and the tool bar.
#include <algorithm>
#include <vector>

#include "imglist.h"
#include "layout.h"

namespace lcl {

namespace {

constexpr int64_t Limit = int64_t(1) << 24;

int64_t Clamp(int64_t V) {
  return std::clamp<int64_t>(V, -Limit, Limit);
}

void Put(TControl* C, int64_t L, int64_t T, int64_t W, int64_t H) {
  C->SetBoundsKeepBase(int32_t(Clamp(L)), int32_t(Clamp(T)),
                       int32_t(std::clamp<int64_t>(W, 0, Limit)),
                       int32_t(std::clamp<int64_t>(H, 0, Limit)));
  TLayoutEngine::Mark(C) = 2;
}

void Content(TControl* C, int64_t& W, int64_t& H) {
  int32_t PW = C->Width(), PH = C->Height();
  TLayoutEngine::PreferredSize(C, PW, PH);
  W = PW;
  H = PH;
}

// A cell takes what its widget measures, auto-sized or not.
void CellContent(TControl* C, int64_t& W, int64_t& H) {
  int32_t PW = C->Width(), PH = C->Height();
  TLayoutEngine::WidgetSize(C, PW, PH);
  if (const TSizeConstraints* K = C->FindConstraints()) {
    PW = K->ConstrainWidth(PW);
    PH = K->ConstrainHeight(PH);
  }
  W = PW;
  H = PH;
}

int64_t Space(const TControl* C, TAnchorKind K) {
  const TControlBorderSpacing* B = C->FindBorderSpacing();
  return B ? std::clamp<int64_t>(B->GetSpace(K), 0, Limit) : 0;
}

// Shares extra space out over Sizes: evenly (homogenous) or in proportion.
void Enlarge(std::vector<int64_t>& Sizes, int64_t Extra, TChildControlResizeStyle Style) {
  if (Sizes.empty() || Extra <= 0) return;
  const int64_t N = int64_t(Sizes.size());
  switch (Style) {
    case TChildControlResizeStyle::crsHomogenousChildResize:
    case TChildControlResizeStyle::crsSameSize:
      for (int64_t I = 0; I < N; ++I) Sizes[size_t(I)] += Extra / N + (I < Extra % N ? 1 : 0);
      break;
    case TChildControlResizeStyle::crsScaleChilds: {
      int64_t Total = 0;
      for (int64_t S : Sizes) Total += S;
      if (Total <= 0) return;
      int64_t Given = 0;
      for (size_t I = 0; I < Sizes.size(); ++I) {
        int64_t Add = I + 1 == Sizes.size() ? Extra - Given : Extra * Sizes[I] / Total;
        Sizes[I] += Add;
        Given += Add;
      }
      break;
    }
    default: break;
  }
}

}  // namespace

namespace {

// ChildSizing.Layout's grid: children in z-order fill it ControlsPerLine
// wide (or high); columns take their widest child, rows their highest.
struct TCellGrid {
  bool RowsFirst = true;
  int64_t PerLine = 0, Cols = 0, Rows = 0;
  std::vector<int64_t> ColW, RowH;
  // The gaps before each column (row) and after the last: the spacing, or
  // more where a child's BorderSpacing asks for it.
  std::vector<int64_t> GapX, GapY;

  void Cell(int64_t I, int64_t& Col, int64_t& Row) const {
    Col = RowsFirst ? I % PerLine : I / PerLine;
    Row = RowsFirst ? I / PerLine : I % PerLine;
  }

  bool Measure(const TControlChildSizing* CS, const std::vector<TControl*>& Kids, bool KeepWidths) {
    RowsFirst = CS->Layout() == TControlChildrenLayout::cclLeftToRightThenTopToBottom;
    const int64_t N = int64_t(Kids.size());
    // No ControlsPerLine is one per line: top to bottom, a single row.
    PerLine = std::clamp<int64_t>(CS->ControlsPerLine(), 1, std::max<int64_t>(N, 1));
    if (N <= 0) return false;
    const int64_t Lines = (N + PerLine - 1) / PerLine;
    Cols = RowsFirst ? PerLine : Lines;
    Rows = RowsFirst ? Lines : PerLine;
    ColW.assign(size_t(Cols), 0);
    RowH.assign(size_t(Rows), 0);
    GapX.assign(size_t(Cols + 1), CS->HorizontalSpacing());
    GapY.assign(size_t(Rows + 1), CS->VerticalSpacing());
    GapX.front() = GapX.back() = CS->LeftRightSpacing();
    GapY.front() = GapY.back() = CS->TopBottomSpacing();
    // A column of children that ask for no width (edits, combo boxes)
    // asks for none, but is laid out as wide as the widest of them.
    std::vector<int64_t> Kept(size_t(Cols), 0);
    for (int64_t I = 0; I < N; ++I) {
      TControl* C = Kids[size_t(I)];
      int64_t W, H, Col, Row;
      CellContent(C, W, H);
      Cell(I, Col, Row);
      if (W == 0) Kept[size_t(Col)] = std::max<int64_t>(Kept[size_t(Col)], C->Width());
      ColW[size_t(Col)] = std::max(ColW[size_t(Col)], W);
      RowH[size_t(Row)] = std::max(RowH[size_t(Row)], H);
      GapX[size_t(Col)] = std::max(GapX[size_t(Col)], Space(C, akLeft));
      GapX[size_t(Col + 1)] = std::max(GapX[size_t(Col + 1)], Space(C, akRight));
      GapY[size_t(Row)] = std::max(GapY[size_t(Row)], Space(C, akTop));
      GapY[size_t(Row + 1)] = std::max(GapY[size_t(Row + 1)], Space(C, akBottom));
    }
    if (KeepWidths)
      for (size_t I = 0; I < ColW.size(); ++I)
        if (ColW[I] == 0) ColW[I] = Kept[I];
    return true;
  }

  int64_t Width() const { return Sum(ColW) + Sum(GapX); }
  int64_t Height() const { return Sum(RowH) + Sum(GapY); }
  static int64_t Sum(const std::vector<int64_t>& V) {
    int64_t S = 0;
    for (int64_t X : V) S += X;
    return S;
  }
};

}  // namespace

bool CellsContent(TWinControl* P, const std::vector<TControl*>& Kids, int64_t& Width,
                  int64_t& Height) {
  const TControlChildSizing* CS = P->FindChildSizing();
  TCellGrid G;
  if (!CS || CS->Layout() == TControlChildrenLayout::cclNone || !G.Measure(CS, Kids, false))
    return false;
  Width = G.Width();
  Height = G.Height();
  return true;
}

void LayoutCells(TWinControl* P, std::vector<TControl*>& Kids, int64_t Left, int64_t Top,
                 int64_t Right, int64_t Bottom) {
  const TControlChildSizing* CS = P->FindChildSizing();
  TCellGrid G;
  if (!G.Measure(CS, Kids, true)) return;
  const int64_t N = int64_t(Kids.size()), Cols = G.Cols, Rows = G.Rows;
  std::vector<int64_t>&ColW = G.ColW, &RowH = G.RowH, &GapX = G.GapX, &GapY = G.GapY;
  const int64_t UsedW = G.Width(), UsedH = G.Height();
  Enlarge(ColW, (Right - Left) - UsedW, CS->EnlargeHorizontal());
  Enlarge(RowH, (Bottom - Top) - UsedH, CS->EnlargeVertical());
  std::vector<int64_t> X(static_cast<size_t>(Cols)), Y(static_cast<size_t>(Rows));
  for (int64_t I = 0, Pos = Left; I < Cols; ++I)
    Pos += GapX[size_t(I)], X[size_t(I)] = Pos, Pos += ColW[size_t(I)];
  for (int64_t I = 0, Pos = Top; I < Rows; ++I)
    Pos += GapY[size_t(I)], Y[size_t(I)] = Pos, Pos += RowH[size_t(I)];
  for (int64_t I = 0; I < N; ++I) {
    TControl* C = Kids[size_t(I)];
    int64_t W, H, Col, Row;
    CellContent(C, W, H);
    G.Cell(I, Col, Row);
    const TControlBorderSpacing* B = C->FindBorderSpacing();
    auto Fit = [](TControlCellAlign A, int64_t At, int64_t CellSize, int64_t& Pos, int64_t& Size) {
      switch (A) {
        case TControlCellAlign::ccaLeftTop: Pos = At; break;
        case TControlCellAlign::ccaRightBottom: Pos = At + CellSize - Size; break;
        case TControlCellAlign::ccaCenter: Pos = At + (CellSize - Size) / 2; break;
        default: Pos = At, Size = CellSize; break;
      }
    };
    int64_t L, T;
    Fit(B ? B->CellAlignHorizontal() : TControlCellAlign::ccaFill, X[size_t(Col)],
        ColW[size_t(Col)], L, W);
    Fit(B ? B->CellAlignVertical() : TControlCellAlign::ccaFill, Y[size_t(Row)], RowH[size_t(Row)],
        T, H);
    Put(C, L, T, W, H);
  }
}

// A flow panel places its children one after another and starts a new line
// (or column) when the next does not fit.
bool LayoutFlow(TWinControl* P, std::vector<TControl*>& Kids, int64_t Left, int64_t Top,
                int64_t Right, int64_t Bottom) {
  if (!P->InheritsFrom("TCustomFlowPanel")) return false;
  const int64_t Style = GetOrdProp(P, "FlowStyle", 0);
  const bool Vertical = Style >= 4;  // the top-to-bottom styles
  int64_t X = Left, Y = Top, Line = 0;
  for (TControl* C : Kids) {
    int64_t W, H;
    Content(C, W, H);
    const TControlBorderSpacing* B = C->FindBorderSpacing();
    const int64_t SL = B ? B->GetSpace(akLeft) : 0, ST = B ? B->GetSpace(akTop) : 0;
    const int64_t SR = B ? B->GetSpace(akRight) : 0, SB = B ? B->GetSpace(akBottom) : 0;
    if (!Vertical) {
      if (X > Left && X + SL + W + SR > Right) X = Left, Y += Line, Line = 0;
      Put(C, X + SL, Y + ST, W, H);
      X += SL + W + SR;
      Line = std::max(Line, ST + H + SB);
    } else {
      if (Y > Top && Y + ST + H + SB > Bottom) Y = Top, X += Line, Line = 0;
      Put(C, X + SL, Y + ST, W, H);
      Y += ST + H + SB;
      Line = std::max(Line, SL + W + SR);
    }
  }
  return true;
}

namespace {

// What a tool button shows: its own caption, or its action's when it has
// none of its own (or only its name), as linking the action at load gives it.
std::string ToolButtonCaption(const TControl* B) {
  std::string Caption = B->Caption();
  if (Caption.empty() || Caption == B->Name())
    if (auto* A = dynamic_cast<const TPersistent*>(GetObjectProp(B, "Action")))
      if (const TPropInfo* P = GetPropInfo(A, "Caption")) Caption = GetStrProp(A, P);
  std::string Text;
  for (char Ch : Caption)
    if (Ch != '&') Text += Ch;
  return Text;
}

// The width of the image a tool button shows, 0 when it shows none.
int64_t ToolButtonImage(TWinControl* Bar, const TControl* B) {
  auto* Images = dynamic_cast<const TCustomImageList*>(GetObjectProp(Bar, "Images"));
  if (!Images) return 0;
  int64_t Index = GetOrdProp(B, "ImageIndex", -1);
  if (Index < 0)
    if (auto* A = dynamic_cast<const TPersistent*>(GetObjectProp(B, "Action")))
      if (GetPropInfo(A, "ImageIndex")) Index = GetOrdProp(A, "ImageIndex", -1);
  return Index >= 0 ? Images->Width() : 0;
}

// A tool button's width as the tool bar gives it.
int64_t ToolButtonWidth(TWinControl* Bar, TControl* B, int64_t ButtonWidth) {
  const int64_t Style = GetOrdProp(B, "Style", 0);
  switch (Style) {
    case 3: return 8;  // tbsSeparator
    case 4: return 5;  // tbsDivider
    default: break;
  }
  const int64_t Arrow = Style == 2 ? 12 : 0;  // tbsDropDown: the arrow part
  if (GetOrdProp(Bar, "ShowCaptions", 0) && GetOrdProp(B, "ShowCaption", 1)) {
    const std::string Text = ToolButtonCaption(B);
    const int64_t TW = TextMetrics().TextExtent(TLayoutEngine::EffectiveFont(B), Text).cx;
    const int64_t IW = ToolButtonImage(Bar, B);
    // Beside the image in a list bar (4 px apart), under it otherwise; the
    // bar widens a button to its content whether it auto-sizes or not.
    const bool List = GetOrdProp(Bar, "List", 0) != 0;
    const int64_t Content = List ? TW + IW + (IW && TW ? 5 : 0) : std::max(TW, IW);
    if (TW > 0) return std::max<int64_t>(Content + 8, ButtonWidth) + Arrow;
  }
  // An image wider than the bar's buttons widens its button to fit.
  const int64_t IW = ToolButtonImage(Bar, B);
  return std::max<int64_t>(ButtonWidth, IW > 0 ? IW + 4 : 0) + Arrow;
}

}  // namespace

// Tool buttons sit in rows of ButtonHeight from the Indent on, wrapping when
// the bar is too narrow; other controls keep their width.
bool LayoutToolBar(TWinControl* P, std::vector<TControl*>& Kids, int64_t Left, int64_t Top,
                   int64_t Right, int64_t Bottom) {
  (void)Bottom;
  if (!P->InheritsFrom("TToolBar")) return false;
  const int64_t BW = std::clamp<int64_t>(GetOrdProp(P, "ButtonWidth", 23), 0, 10000);
  const int64_t BH = std::clamp<int64_t>(GetOrdProp(P, "ButtonHeight", 22), 0, 10000);
  const int64_t Indent = std::clamp<int64_t>(GetOrdProp(P, "Indent", 1), 0, 10000);
  // An auto-sized bar that nothing stretches across grows to one row.
  const TAlign Align = P->Align();
  const bool Stretched =
      Align == TAlign::alTop || Align == TAlign::alBottom || Align == TAlign::alClient ||
      ((P->Anchors() & AnchorBit(akLeft)) && (P->Anchors() & AnchorBit(akRight)));
  const bool Wrapable = GetOrdProp(P, "Wrapable", 1) != 0 && (!P->AutoSize() || Stretched);
  std::vector<TControl*> Order = Kids;
  // Buttons keep the order of their stored places (row, then column),
  // whatever order they were added in and wherever a pass put them.
  std::stable_sort(Order.begin(), Order.end(), [](const TControl* A, const TControl* B) {
    const int64_t TA = TLayoutEngine::BaseTop(A), TB = TLayoutEngine::BaseTop(B);
    if (TA != TB) return TA < TB;
    return TLayoutEngine::BaseLeft(A) < TLayoutEngine::BaseLeft(B);
  });
  int64_t X = Left + Indent, Y = Top;
  for (TControl* C : Order) {
    const bool IsButton = C->InheritsFrom("TToolButton");
    // Other controls on the bar keep their size, or the one they size to.
    int64_t W = C->Width(), H = C->Height();
    if (IsButton) {
      W = ToolButtonWidth(P, C, BW);
      H = BH;
    } else {
      Content(C, W, H);
    }
    if (Wrapable && X > Left + Indent && X + W > Right) X = Left + Indent, Y += BH;
    Put(C, X, Y, W, H);
    X += W;
  }
  return true;
}

// A cool bar puts its bands' controls in a row, each after its band's grip,
// VerticalSpacing below the top edge whatever their own spacing says.
bool LayoutCoolBar(TWinControl* P, std::vector<TControl*>& Kids, int64_t Left, int64_t Top) {
  // Asked for every container: compare class records, not names.
  static const TClassInfo* CoolBar = FindClassInfo("TCustomCoolBar");
  if (!CoolBar || !P->InheritsFrom(*CoolBar)) return false;
  const int64_t HS = std::clamp<int64_t>(GetOrdProp(P, "HorizontalSpacing", 5), 0, 10000);
  const int64_t VS = std::clamp<int64_t>(GetOrdProp(P, "VerticalSpacing", 3), 0, 10000);
  const int64_t Grab = std::clamp<int64_t>(GetOrdProp(P, "GrabWidth", 10), 0, 10000);
  constexpr int64_t GrabIndent = 2;
  int64_t X = Left + HS;
  for (TControl* C : Kids) {
    int64_t W, H;
    Content(C, W, H);
    X += GrabIndent + Grab + HS;
    Put(C, X, Top + VS, W, H);
    X += W + HS;
  }
  return true;
}

}  // namespace lcl
