// { TLayoutEngine }: aligning and anchoring a container's children.
#include "layout.h"

#include <algorithm>
#include <vector>

#include "layoutclassesimpl.h"
#include "metricsprofile.h"

namespace lcl {

namespace {

// Positions and sizes the engine computes stay within this, so sums of
// extreme stored values cannot overflow.
constexpr int64_t Limit = int64_t(1) << 24;
// Anchor chains longer than this are cut (each link is a recursion).
constexpr int MaxAnchorDepth = 1000;
// Passes over one container when auto-sized children change their minds.
constexpr int MaxPasses = 3;

int32_t ClampPos(int64_t V) {
  return int32_t(std::clamp<int64_t>(V, -Limit, Limit));
}
int32_t ClampSize(int64_t V) {
  return int32_t(std::clamp<int64_t>(V, 0, Limit));
}

int32_t Space(const TControl* C, TAnchorKind Kind) {
  const TControlBorderSpacing* B = C->FindBorderSpacing();
  return B ? std::clamp(B->GetSpace(Kind), -int32_t(Limit), int32_t(Limit)) : 0;
}

bool IsHorizontal(TAnchorKind K) {
  return K == akLeft || K == akRight;
}

struct TRect64 {
  int64_t Left, Top, Right, Bottom;
};

// What one container's pass needs to hand around.
struct TAlignContext {
  TWinControl* Parent;
  TRect64 Area;           // adjusted client rectangle, child coordinates
  int64_t Width, Height;  // the parent's client size now
  int32_t HorzSpacing, VertSpacing;
  // ChildSizing's least distance from the parent's sides.
  int32_t LeftRightSpacing = 0, TopBottomSpacing = 0;
  // How far an auto-sized parent moves the children placed where they were
  // given, up against its top left corner.
  int64_t ShiftX = 0, ShiftY = 0;
  // Some control was placed against a sibling that had not settled yet.
  mutable bool Stale = false;
};

void Place(TControl* C, int64_t L, int64_t T, int64_t W, int64_t H) {
  int32_t CW = ClampSize(W), CH = ClampSize(H);
  // The engine applies the constraints itself: a control still being read
  // does not, and the result must not depend on the order of Loaded calls.
  if (const TSizeConstraints* K = C->FindConstraints()) {
    CW = K->ConstrainWidth(CW);
    CH = K->ConstrainHeight(CH);
  }
  C->SetBoundsKeepBase(ClampPos(L), ClampPos(T), CW, CH);
}

void ContentSize(TControl* C, int64_t& W, int64_t& H) {
  int32_t PW = C->Width(), PH = C->Height();
  if (TLayoutEngine::PreferredSize(C, PW, PH)) {
    W = PW;
    H = PH;
  } else {
    W = C->Width();
    H = C->Height();
  }
}

void AnchorControl(const TAlignContext& X, TControl* C, int Depth);

// Where C's edge Kind goes when its anchor side points at Ref's Side; Center
// says the result is C's centre rather than an edge.
int64_t AnchorEdge(const TAlignContext& X, TControl* C, TAnchorKind Kind, TControl* Ref,
                   TAnchorSideReference Side, bool& Center, int Depth) {
  const bool Horz = IsHorizontal(Kind);
  const bool Leading = Kind == akLeft || Kind == akTop;
  Center = Side == TAnchorSideReference::asrCenter;
  if (Ref == X.Parent) {
    int64_t A = Horz ? X.Area.Left : X.Area.Top, B = Horz ? X.Area.Right : X.Area.Bottom;
    if (Center) return (A + B) / 2;
    int64_t Edge = Side == TAnchorSideReference::asrTop ? A : B;
    const int64_t Gap = std::max(Space(C, Kind), Horz ? X.LeftRightSpacing : X.TopBottomSpacing);
    return Leading ? Edge + Gap : Edge - Gap;
  }
  // An invisible sibling hands the anchoring on to what it is anchored to.
  for (int Hops = 0; Hops < 8 && !Ref->IsControlVisible(); ++Hops) {
    const TAnchorSide* S = Ref->FindAnchorSide(Kind);
    TControl* Next = S ? S->AnchorControl() : nullptr;
    if (!Next || !(Ref->Anchors() & AnchorBit(Kind)) || Next == C) break;
    if (Next == X.Parent) return AnchorEdge(X, C, Kind, Next, S->Side(), Center, Depth);
    if (Next->Parent() != X.Parent) break;
    Ref = Next;
    Side = S->Side();
    Center = Side == TAnchorSideReference::asrCenter;
  }
  if (TLayoutEngine::Mark(Ref) == 0) AnchorControl(X, Ref, Depth + 1);
  // A sibling still being placed (anchored back to us) shows where it was.
  if (TLayoutEngine::Mark(Ref) == 1) X.Stale = true;
  int64_t A = Horz ? Ref->Left() : Ref->Top();
  int64_t B = A + (Horz ? Ref->Width() : Ref->Height());
  if (Center) return (A + B) / 2;
  const TAnchorKind Opposite = Horz ? (Leading ? akRight : akLeft) : (Leading ? akBottom : akTop);
  const int32_t Between = Horz ? X.HorzSpacing : X.VertSpacing;
  if (Leading) {
    if (Side == TAnchorSideReference::asrBottom)
      return B + std::max({Space(C, Kind), Space(Ref, Opposite), Between});
    return A + Space(C, Kind);
  }
  if (Side == TAnchorSideReference::asrTop)
    return A - std::max({Space(C, Kind), Space(Ref, Opposite), Between});
  return B - Space(C, Kind);
}

// The sibling (or the parent) an anchor side of C points at, when it counts.
TControl* AnchorTarget(const TAlignContext& X, const TControl* C, TAnchorKind Kind) {
  if (!(C->Anchors() & AnchorBit(Kind))) return nullptr;
  const TAnchorSide* S = C->FindAnchorSide(Kind);
  TControl* Ref = S ? S->AnchorControl() : nullptr;
  if (!Ref || Ref == C) return nullptr;
  if (Ref != X.Parent && Ref->Parent() != X.Parent) return nullptr;
  return Ref;
}

// One axis of an anchored control: Lo/Hi are the leading and trailing kinds.
void SolveAxis(const TAlignContext& X, TControl* C, TAnchorKind Lo, TAnchorKind Hi, int64_t BasePos,
               int64_t BaseSize, int64_t BaseParent, int64_t Parent, int64_t& Pos, int64_t& Size,
               bool SizeFromContent, int Depth) {
  const bool HasLo = C->Anchors() & AnchorBit(Lo), HasHi = C->Anchors() & AnchorBit(Hi);
  TControl* RefLo = AnchorTarget(X, C, Lo);
  TControl* RefHi = AnchorTarget(X, C, Hi);
  const int64_t Delta = BaseParent >= 0 ? Parent - BaseParent : 0;
  bool Center = false;
  if (HasLo) {
    if (RefLo) {
      int64_t E = AnchorEdge(X, C, Lo, RefLo, C->FindAnchorSide(Lo)->Side(), Center, Depth);
      Pos = Center ? E - Size / 2 : E;
    } else {
      Pos = BasePos;
      if (!HasHi && C->Align() == TAlign::alNone) Pos -= Lo == akLeft ? X.ShiftX : X.ShiftY;
    }
    if (HasHi && !Center) {
      bool HiCenter = false;
      int64_t Hi2 =
          RefHi ? AnchorEdge(X, C, Hi, RefHi, C->FindAnchorSide(Hi)->Side(), HiCenter, Depth)
                : BasePos + BaseSize + Delta;
      if (!HiCenter) Size = std::max<int64_t>(0, Hi2 - Pos);
    }
    (void)SizeFromContent;
  } else if (HasHi) {
    int64_t E = RefHi ? AnchorEdge(X, C, Hi, RefHi, C->FindAnchorSide(Hi)->Side(), Center, Depth)
                      : BasePos + BaseSize + Delta;
    Pos = Center ? E - Size / 2 : E - Size;
  } else if (BaseParent > 0) {
    // Anchored to neither side: the centre keeps its relative place.
    Pos = (2 * BasePos + BaseSize) * Parent / (2 * BaseParent) - Size / 2;
  } else {
    Pos = BasePos;
  }
}

// The edit an up-down is bound to, when it sits in the same container: the
// up-down is kept beside it, as high as it and level with it.
TControl* UpDownPartner(const TAlignContext& X, const TControl* C) {
  // Asked for every anchored control: compare class records, not names.
  static const TClassInfo* UpDown = FindClassInfo("TCustomUpDown");
  if (!UpDown || !C->InheritsFrom(*UpDown)) return nullptr;
  auto* A = dynamic_cast<TControl*>(GetObjectProp(C, "Associate"));
  return A && A != C && A->Parent() == X.Parent && A->IsControlVisible() ? A : nullptr;
}

void AnchorControl(const TAlignContext& X, TControl* C, int Depth) {
  if (TLayoutEngine::Mark(C) != 0 || Depth > MaxAnchorDepth) return;
  TLayoutEngine::Mark(C) = 1;
  const int64_t BL = TLayoutEngine::BaseLeft(C), BT = TLayoutEngine::BaseTop(C);
  const int64_t BW = TLayoutEngine::BaseWidth(C), BH = TLayoutEngine::BaseHeight(C);
  int64_t W = BW, H = BH;
  int32_t PW = int32_t(W), PH = int32_t(H);
  const bool Content = TLayoutEngine::PreferredSize(C, PW, PH);
  if (Content) {
    W = PW;
    H = PH;
  }
  // Constrained before placing: a control anchored on its far side keeps
  // that side where its constrained size puts the near one.
  if (const TSizeConstraints* K = C->FindConstraints()) {
    W = K->ConstrainWidth(ClampSize(W));
    H = K->ConstrainHeight(ClampSize(H));
  }
  int64_t L = BL, T = BT;
  SolveAxis(X, C, akLeft, akRight, BL, BW, TLayoutEngine::BaseParentWidth(C), X.Width, L, W,
            Content, Depth);
  SolveAxis(X, C, akTop, akBottom, BT, BH, TLayoutEngine::BaseParentHeight(C), X.Height, T, H,
            Content, Depth);
  if (TControl* Edit = UpDownPartner(X, C)) {
    if (TLayoutEngine::Mark(Edit) == 0) AnchorControl(X, Edit, Depth + 1);
    T = Edit->Top();
    H = Edit->Height();
  }
  Place(C, L, T, W, H);
  TLayoutEngine::Mark(C) = 2;
}

// { aligned children }

// An aligned control anchored to the far side as well keeps its stored
// distance from that side: the side it is aligned to moved, so it resizes.
void KeepFarSide(const TAlignContext& X, const TControl* C, TAlign Align, int64_t L, int64_t T,
                 int64_t R, int64_t Bt, int64_t& W, int64_t& H) {
  if (C->AutoSize()) return;
  const TAnchors A = C->Anchors();
  const int64_t BL = TLayoutEngine::BaseLeft(C), BT = TLayoutEngine::BaseTop(C);
  const int64_t BPW = TLayoutEngine::BaseParentWidth(C), BPH = TLayoutEngine::BaseParentHeight(C);
  switch (Align) {
    case TAlign::alTop:
      if ((A & AnchorBit(akBottom)) && BPH > 0)
        H = std::max<int64_t>(0, X.Height - (BPH - BT - TLayoutEngine::BaseHeight(C)) - T);
      break;
    case TAlign::alBottom:
      if (A & AnchorBit(akTop)) H = std::max<int64_t>(0, Bt - BT);
      break;
    case TAlign::alLeft:
      if ((A & AnchorBit(akRight)) && BPW > 0)
        W = std::max<int64_t>(0, X.Width - (BPW - BL - TLayoutEngine::BaseWidth(C)) - L);
      break;
    case TAlign::alRight:
      if (A & AnchorBit(akLeft)) W = std::max<int64_t>(0, R - BL);
      break;
    default: break;
  }
}

// A scroll bar that fills keeps the breadth the platform gives it across.
void KeepBreadth(TControl* C, int64_t W, int64_t H) {
  using namespace layoutimpl;
  const TClassLayout& L = LayoutOf(C);
  if (L.Content != TContentKind::ScrollBar || !Metrics().ScrollBarBreadth) return;
  if (Ord(C, L.Kind, 0) == 0)
    Place(C, C->Left(), C->Top(), C->Width(), H);
  else
    Place(C, C->Left(), C->Top(), W, C->Height());
}

void AlignGroup(const TAlignContext& X, std::vector<TControl*>& Kids, TAlign Align, TRect64& Rem,
                TRect64& Border) {
  std::vector<TControl*> A;
  for (TControl* C : Kids)
    if (C->Align() == Align && TLayoutEngine::Mark(C) == 0) A.push_back(C);
  if (A.empty()) return;
  std::stable_sort(A.begin(), A.end(), [Align](const TControl* P, const TControl* Q) {
    return layoutimpl::AlignOrder(P, Align) < layoutimpl::AlignOrder(Q, Align);
  });
  for (TControl* C : A) {
    int64_t W, H;
    ContentSize(C, W, H);
    // Constrained first: a right or bottom aligned control keeps its edge.
    if (const TSizeConstraints* K = C->FindConstraints()) {
      W = K->ConstrainWidth(ClampSize(W));
      H = K->ConstrainHeight(ClampSize(H));
    }
    const int64_t L = Rem.Left + std::max<int64_t>(Border.Left, Space(C, akLeft));
    const int64_t T = Rem.Top + std::max<int64_t>(Border.Top, Space(C, akTop));
    const int64_t R = Rem.Right - std::max<int64_t>(Border.Right, Space(C, akRight));
    const int64_t Bt = Rem.Bottom - std::max<int64_t>(Border.Bottom, Space(C, akBottom));
    KeepFarSide(X, C, Align, L, T, R, Bt, W, H);
    switch (Align) {
      case TAlign::alTop:
        Place(C, L, T, R - L, H);
        Rem.Top = std::min<int64_t>(T + C->Height(), Rem.Bottom);
        Border.Top = std::max(X.VertSpacing, Space(C, akBottom));
        break;
      case TAlign::alBottom:
        Place(C, L, Bt - H, R - L, H);
        Rem.Bottom = std::max<int64_t>(C->Top(), Rem.Top);
        Border.Bottom = std::max(X.VertSpacing, Space(C, akTop));
        break;
      case TAlign::alLeft:
        Place(C, L, T, W, Bt - T);
        Rem.Left = std::min<int64_t>(L + C->Width(), Rem.Right);
        Border.Left = std::max(X.HorzSpacing, Space(C, akRight));
        break;
      case TAlign::alRight:
        Place(C, R - W, T, W, Bt - T);
        Rem.Right = std::max<int64_t>(C->Left(), Rem.Left);
        Border.Right = std::max(X.HorzSpacing, Space(C, akLeft));
        break;
      default:
        Place(C, L, T, R - L, Bt - T);
        KeepBreadth(C, W, H);
        break;
    }
    TLayoutEngine::Mark(C) = 2;
  }
}

}  // namespace

// Cell and flow layouts live in layoutcells.cpp.
void LayoutCells(TWinControl* P, std::vector<TControl*>& Kids, int64_t Left, int64_t Top,
                 int64_t Right, int64_t Bottom);
bool LayoutFlow(TWinControl* P, std::vector<TControl*>& Kids, int64_t Left, int64_t Top,
                int64_t Right, int64_t Bottom);
bool LayoutToolBar(TWinControl* P, std::vector<TControl*>& Kids, int64_t Left, int64_t Top,
                   int64_t Right, int64_t Bottom);
bool LayoutCoolBar(TWinControl* P, std::vector<TControl*>& Kids);
bool InCellGrid(const TControl* C);
// How far an auto-sized container moves the children placed where they were
// given (layoutautosize.cpp).
int64_t FreeShift(const std::vector<TControl*>& Kids, bool Horz, int64_t Edge, int32_t Spacing);

TSize TLayoutEngine::ParentSizeForBase(const TWinControl* P) {
  if (P->HasState(csLoading)) {
    TSize S{P->ClientWidthRead() ? P->LoadedClientWidth() : P->ClientWidth(),
            P->ClientHeightRead() ? P->LoadedClientHeight() : P->ClientHeight()};
    // A page stores no bounds: its page control gives it its client area.
    // Without a stored client size (hand-written or foreign text), anchors
    // count from that area, not from the size the page had while unplaced.
    if (P->Parent() && P->InheritsFrom("TCustomPage") &&
        !(P->ClientWidthRead() && P->ClientHeightRead())) {
      const TRect R = ClientRect(P->Parent());
      if (!P->ClientWidthRead()) S.cx = R.Width();
      if (!P->ClientHeightRead()) S.cy = R.Height();
    }
    return S;
  }
  TRect R = ClientRect(P);
  return {R.Width(), R.Height()};
}

void TLayoutEngine::DoAlign(TWinControl* P) {
  const TRect Client = ClientRect(P);
  const TRect Adj = AdjustedClientRect(P);
  TAlignContext X{P,
                  {Adj.Left, Adj.Top, std::max(Adj.Left, Adj.Right), std::max(Adj.Top, Adj.Bottom)},
                  std::max(0, Client.Width()),
                  std::max(0, Client.Height()),
                  0,
                  0};
  const TControlChildSizing* CS = P->FindChildSizing();
  TRect64 Border{0, 0, 0, 0};
  if (CS) {
    X.HorzSpacing = CS->HorizontalSpacing();
    X.VertSpacing = CS->VerticalSpacing();
    X.LeftRightSpacing = CS->LeftRightSpacing();
    X.TopBottomSpacing = CS->TopBottomSpacing();
    Border = {CS->LeftRightSpacing(), CS->TopBottomSpacing(), CS->LeftRightSpacing(),
              CS->TopBottomSpacing()};
  }

  std::vector<TControl*> Kids;
  Kids.reserve(P->FControls.size());
  for (TControl* C : P->FControls) {
    C->FLayoutMark = 0;
    if (C->IsControlVisible()) Kids.push_back(C);
  }
  // Pages fill their notebook, the hidden ones too (they are only not shown).
  if (P->InheritsFrom("TCustomTabControl"))
    for (TControl* C : P->FControls)
      if (C->InheritsFrom("TCustomPage")) {
        Place(C, 0, 0, X.Width, X.Height);
        C->FLayoutMark = 2;
      }

  TRect64 Rem = X.Area;
  for (TAlign A :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient})
    AlignGroup(X, Kids, A, Rem, Border);

  if (P->AutoSize()) {
    X.ShiftX = FreeShift(Kids, true, X.Area.Left, X.LeftRightSpacing);
    X.ShiftY = FreeShift(Kids, false, X.Area.Top, X.TopBottomSpacing);
  }
  std::vector<TControl*> Free;
  for (TControl* C : Kids) {
    if (C->FLayoutMark != 0) continue;
    if (C->Align() == TAlign::alCustom) {
      // Placed by the application where it was given; its anchors and its
      // content size still apply.
      AnchorControl(X, C, 0);
      continue;
    }
    Free.push_back(C);
  }
  if (Free.empty()) return;
  if (LayoutToolBar(P, Free, Rem.Left, Rem.Top, Rem.Right, Rem.Bottom)) return;
  if (LayoutCoolBar(P, Free)) return;
  if (LayoutFlow(P, Free, Rem.Left, Rem.Top, Rem.Right, Rem.Bottom)) return;
  if (CS && CS->Layout() != TControlChildrenLayout::cclNone) {
    // The grid holds only the children placed by their left and top; the
    // others keep their anchors.
    std::vector<TControl*> Cells, Anchored;
    for (TControl* C : Free) (InCellGrid(C) ? Cells : Anchored).push_back(C);
    // The grid spans the client area, inside no bevel.
    const int64_t InL = Rem.Left - X.Area.Left, InT = Rem.Top - X.Area.Top;
    if (!Cells.empty())
      LayoutCells(P, Cells, InL, InT, Rem.Right + (X.Width - X.Area.Right),
                  Rem.Bottom + (X.Height - X.Area.Bottom));
    for (TControl* C : Cells) C->FLayoutMark = 2;
    for (TControl* C : Anchored) AnchorControl(X, C, 0);
    return;
  }
  for (TControl* C : Free) AnchorControl(X, C, 0);
  if (X.Stale) {
    // Once more, now that every sibling sits where the first round put it.
    for (TControl* C : Free) C->FLayoutMark = 0;
    for (TControl* C : Free) AnchorControl(X, C, 0);
  }
}

namespace {
int BatchDepth = 0;
std::vector<TWinControl*> BatchPending;
}  // namespace

TLayoutEngine::TBatch::TBatch() {
  ++BatchDepth;
}

TLayoutEngine::TBatch::~TBatch() {
  if (--BatchDepth > 0) return;
  // Laying one container out may queue no other: the batch is over.
  std::vector<TWinControl*> Pending;
  Pending.swap(BatchPending);
  for (TWinControl* P : Pending) {
    try {
      AlignControls(P);
    } catch (...) {
      // A container that cannot settle keeps its bounds; the others go on.
    }
  }
}

namespace {
// Top-level controls laid out now: a switch of the metrics profile lays
// each out again in the new metrics.
std::vector<TWinControl*>& ActiveRoots() {
  static std::vector<TWinControl*> Roots;
  return Roots;
}
int ProfileListener = 0;
}  // namespace

void TLayoutEngine::ForgetPending(TWinControl* P) {
  if (!BatchPending.empty()) std::erase(BatchPending, P);
  if (P->FLayoutActive) std::erase(ActiveRoots(), P);
}

void TLayoutEngine::RelayoutAll() {
  // A copy: laying out may show or free nothing, but stay safe if it does.
  const std::vector<TWinControl*> Roots = ActiveRoots();
  for (TWinControl* Root : Roots) {
    if (std::find(ActiveRoots().begin(), ActiveRoots().end(), Root) == ActiveRoots().end())
      continue;
    try {
      LayoutTree(Root, 0);
      LayoutTree(Root, 0);
    } catch (...) {
      // A tree that cannot settle keeps its bounds; the others go on.
    }
  }
}

bool TLayoutEngine::IsShowing(const TControl* C) {
  // The top-level control is shown by activating it, whatever its Visible.
  for (int Depth = 0; C && C->Parent() && Depth < 100000; ++Depth, C = C->Parent())
    if (!C->IsControlVisible()) return false;
  return true;
}

void TLayoutEngine::AlignControls(TWinControl* P) {
  if (P->HasState(csLoading) || P->HasState(csDestroying) || !IsActive(P)) return;
  // As on the platform, what a hidden container holds waits until it is
  // shown: its children keep the bounds they were given.
  if (!IsShowing(P)) return;
  if (BatchDepth > 0) {
    if (std::find(BatchPending.begin(), BatchPending.end(), P) == BatchPending.end())
      BatchPending.push_back(P);
    return;
  }
  // A child moved by this very pass reports back; the pass has it in hand.
  if (P->FAligning) return;
  layoutimpl::ForgetWindows();
  P->FAligning = true;
  try {
    for (int Pass = 0; Pass < MaxPasses; ++Pass) {
      P->FRealignPending = false;
      DoAlign(P);
      if (!P->FRealignPending) break;
    }
  } catch (...) {
    P->FAligning = false;
    throw;
  }
  P->FAligning = false;
  P->FRealignPending = false;
  ApplyOwnAutoSize(P);
}

void TLayoutEngine::ApplyOwnAutoSize(TWinControl* P) {
  if (!P->AutoSize()) return;
  int32_t W = P->Width(), H = P->Height();
  if (!PreferredSize(P, W, H) || (W == P->Width() && H == P->Height())) return;
  TWinControl* Parent = P->Parent();
  if (Parent && !Parent->HasState(csLoading)) {
    // The parent places us in the new size (our anchors and alignment decide
    // which dimensions the content may change).
    if (Parent->FAligning)
      Parent->FRealignPending = true;
    else
      Parent->DoLayout();
  } else if (!Parent) {
    // Content that grows with its container (right-anchored children) would
    // chase its own tail: one resize per request.
    static std::vector<const TWinControl*> Resizing;
    if (std::find(Resizing.begin(), Resizing.end(), P) != Resizing.end()) return;
    Resizing.push_back(P);
    try {
      P->SetBoundsKeepBase(P->Left(), P->Top(), W, H);
    } catch (...) {
      Resizing.pop_back();
      throw;
    }
    Resizing.pop_back();
  }
}

void TLayoutEngine::AdjustSize(TControl* C) {
  if (C->HasState(csLoading) || C->HasState(csDestroying) || !IsActive(C)) return;
  if (TWinControl* Parent = C->Parent()) {
    if (Parent->FAligning)
      Parent->FRealignPending = true;
    else
      Parent->DoLayout();
  } else if (auto* W = dynamic_cast<TWinControl*>(C)) {
    ApplyOwnAutoSize(W);
  }
}

void TLayoutEngine::VisibleChanged(TControl* C) {
  // A container shown now lays out what it held back while hidden.
  auto* W = dynamic_cast<TWinControl*>(C);
  if (!W || !C->IsControlVisible() || C->HasState(csLoading) || !IsActive(C) || !IsShowing(C))
    return;
  LayoutTree(W, 0);
}

void TLayoutEngine::Loaded(TControl* C) {
  if (!IsActive(C)) return;
  if (auto* W = dynamic_cast<TWinControl*>(C)) {
    AlignControls(W);
    return;
  }
  // The parent's layout measured us already unless we were read on our own.
  int32_t PW = C->Width(), PH = C->Height();
  if (C->AutoSize() && PreferredSize(C, PW, PH) && (PW != C->Width() || PH != C->Height()))
    AdjustSize(C);
}

// { activation }

bool TLayoutEngine::IsActive(const TControl* C) {
  const TControl* Top = C;
  for (int Depth = 0; Top->Parent() && Depth < 100000; ++Depth) Top = Top->Parent();
  auto* W = dynamic_cast<const TWinControl*>(Top);
  return W && W->FLayoutActive;
}

void TLayoutEngine::LayoutTree(TWinControl* W, int Depth) {
  // Nesting deeper than this is not a design anyone draws; stop descending.
  if (Depth > 200) return;
  AlignControls(W);
  for (size_t I = 0; I < W->FControls.size(); ++I)
    if (auto* Child = dynamic_cast<TWinControl*>(W->FControls[I])) LayoutTree(Child, Depth + 1);
}

void TLayoutEngine::Activate(TWinControl* Root, bool Value) {
  if (Root->FLayoutActive == Value) return;
  Root->FLayoutActive = Value;
  if (!Value) {
    std::erase(ActiveRoots(), Root);
    return;
  }
  ActiveRoots().push_back(Root);
  if (!ProfileListener) ProfileListener = AddMetricsProfileListener([] { RelayoutAll(); });
  // Down once to size every container, then again so that containers placed
  // before their auto-sized children settled see the children's final sizes.
  LayoutTree(Root, 0);
  LayoutTree(Root, 0);
  NotifyShown(Root, 0);
}

void TLayoutEngine::StoreLaidOutBounds(TWinControl* W, int Depth) {
  if (Depth > 200) return;
  W->SetWritesBaseBounds(false);
  for (size_t I = 0; I < W->FControls.size(); ++I) {
    TControl* C = W->FControls[I];
    C->SetWritesBaseBounds(false);
    if (auto* Child = dynamic_cast<TWinControl*>(C)) StoreLaidOutBounds(Child, Depth + 1);
  }
}

void TLayoutEngine::BoundsSaved(TWinControl* W, int Depth) {
  if (Depth > 200) return;
  for (size_t I = 0; I < W->FControls.size(); ++I) {
    TControl* C = W->FControls[I];
    // As if read back from the file just written: what it says is stored.
    C->UpdateBaseBounds();
    C->SetWritesBaseBounds(true);
    if (auto* Child = dynamic_cast<TWinControl*>(C)) {
      if (Child->InheritsFrom("TCustomPage")) Child->ClientSizeSaved();
      BoundsSaved(Child, Depth + 1);
    }
  }
}

void TLayoutEngine::NotifyShown(TWinControl* W, int Depth) {
  if (Depth > 200) return;
  for (size_t I = 0; I < W->FControls.size(); ++I) {
    TControl* C = W->FControls[I];
    C->LayoutSettingChanged({});
    if (auto* Child = dynamic_cast<TWinControl*>(C)) NotifyShown(Child, Depth + 1);
  }
}

}  // namespace lcl
