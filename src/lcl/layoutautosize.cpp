// { TLayoutEngine }: the client area an auto-sized container needs for the
// children it places by anchors and alignment. As the platform computes it,
// each side's distance from the container's sides is followed along its
// anchor chain or aligned stack, every child at the size its content or its
// anchors give it rather than where it happens to sit, so a container
// shrinks as well as grows.
#include <algorithm>
#include <vector>

#include "layout.h"
#include "layoutclassesimpl.h"

namespace lcl {

namespace {

enum TState : uint8_t { Invalid, Computing, Uncomputable, Valid };
// A side's distance from the container's leading (left or top) edge, and
// from its trailing one.
enum TDir : uint8_t { FromLead, FromTrail };
enum TResult : uint8_t { Done, Circle, Retry };

// What a side refers to: a sibling's index, or one of these.
constexpr int ToParent = -1, Dangling = -2;
// Settling the anchor graph breaks one circle per round.
constexpr int MaxRounds = 16;

bool Lead(TAnchorKind K) {
  return K == akLeft || K == akTop;
}
bool Horz(TAnchorKind K) {
  return K == akLeft || K == akRight;
}
TAnchorKind Opposite(TAnchorKind K) {
  switch (K) {
    case akLeft: return akRight;
    case akRight: return akLeft;
    case akTop: return akBottom;
    default: return akTop;
  }
}
TAnchorKind LeadOf(bool H) {
  return H ? akLeft : akTop;
}
TAnchorKind TrailOf(bool H) {
  return H ? akRight : akBottom;
}
constexpr TAnchorKind Kinds[4] = {akTop, akLeft, akRight, akBottom};

struct TSideData {
  int Ref = Dangling;
  TAnchorSideReference Side = asrLeft;
  int64_t Space = 0;
  int64_t Dist[2] = {0, 0};
  TState State[2] = {Invalid, Invalid};
};

struct TNode {
  TControl* C = nullptr;
  bool Visible = false;
  TAnchors Anchors = 0;  // with the aligned sides; a circle broken drops one
  int64_t Pref[2] = {0, 0};
  int32_t Border[4] = {0, 0, 0, 0};
  TSideData Sides[4];
  // Centred on a sibling through the trailing side: counted from the leading.
  TControl* CenterRef[2] = {nullptr, nullptr};
};

bool IsAligned(TAlign A) {
  return A != TAlign::alNone && A != TAlign::alCustom;
}

class TAnchorGraph {
 public:
  TAnchorGraph(TWinControl* W, bool MoveLeft, bool MoveTop)
      : FW(W), FMoveLeft(MoveLeft), FMoveTop(MoveTop) {}
  bool Solve(int64_t& Width, int64_t& Height);

 private:
  TWinControl* FW;
  bool FMoveLeft, FMoveTop;
  std::vector<TNode> FN;
  int32_t FAdj[4] = {0, 0, 0, 0};
  int32_t FLR = 0, FTB = 0, FHS = 0, FVS = 0;

  // The children by address, for finding anchor targets in large containers.
  std::vector<std::pair<const TControl*, int>> FIndex;

  int IndexOf(const TControl* C) const {
    if (FIndex.empty()) {
      for (size_t I = 0; I < FN.size(); ++I)
        if (FN[I].C == C) return int(I);
      return Dangling;
    }
    auto It = std::lower_bound(FIndex.begin(), FIndex.end(), std::make_pair(C, 0));
    return It != FIndex.end() && It->first == C ? It->second : Dangling;
  }
  void Init();
  void AnchorSide(TNode& N, TAnchorKind K);
  void FixNonAligned();
  void Align();
  void Spaces();
  TResult Compute(int I, TAnchorKind K, TDir D);
  TSideData& S(int I, TAnchorKind K) { return FN[size_t(I)].Sides[K]; }
};

void TAnchorGraph::Init() {
  const TControlChildSizing* CS = FW->FindChildSizing();
  if (CS) {
    FLR = CS->LeftRightSpacing();
    FTB = CS->TopBottomSpacing();
    FHS = CS->HorizontalSpacing();
    FVS = CS->VerticalSpacing();
  }
  const TRect Client = TLayoutEngine::ClientRect(FW);
  const TRect Adj = TLayoutEngine::AdjustedClientRect(FW);
  FAdj[akLeft] = Adj.Left;
  FAdj[akTop] = Adj.Top;
  FAdj[akRight] = std::max(0, Client.Width() - Adj.Right);
  FAdj[akBottom] = std::max(0, Client.Height() - Adj.Bottom);
  const auto& Kids = FW->ControlList();
  FN.resize(Kids.size());
  if (Kids.size() > 16) {
    FIndex.reserve(Kids.size());
    for (size_t I = 0; I < Kids.size(); ++I) FIndex.emplace_back(Kids[I], int(I));
    std::sort(FIndex.begin(), FIndex.end());
  }
  for (size_t I = 0; I < Kids.size(); ++I) {
    TNode& N = FN[I];
    TControl* C = N.C = Kids[I];
    N.Visible = C->IsControlVisible();
    if (const TControlBorderSpacing* B = C->FindBorderSpacing())
      for (TAnchorKind K : Kinds) N.Border[K] = B->GetSpace(K);
    const TAlign A = C->Align();
    N.Anchors = C->Anchors();
    if (IsAligned(A)) N.Anchors |= AnchorAlign(A);
    // A control centred on a sibling keeps only the centring side; centring
    // given on the trailing side counts from the leading one.
    if (!IsAligned(A))
      for (bool H : {true, false}) {
        const TAnchorKind Lo = LeadOf(H), Hi = TrailOf(H);
        const TAnchorSide* SLo = C->FindAnchorSide(Lo);
        const TAnchorSide* SHi = C->FindAnchorSide(Hi);
        if ((N.Anchors & AnchorBit(Lo)) && SLo && SLo->AnchorControl() &&
            SLo->Side() == TAnchorSideReference::asrCenter) {
          N.Anchors &= ~AnchorBit(Hi);
        } else if ((N.Anchors & AnchorBit(Hi)) && SHi && SHi->AnchorControl() &&
                   SHi->Side() == TAnchorSideReference::asrCenter) {
          N.CenterRef[H ? 0 : 1] = SHi->AnchorControl();
          N.Anchors = (N.Anchors | AnchorBit(Lo)) & ~AnchorBit(Hi);
        }
      }
    if (!N.Visible) continue;
    // The present size counts unless the content or both anchors decide it.
    const bool BothH = (N.Anchors & AnchorBit(akLeft)) && (N.Anchors & AnchorBit(akRight));
    const bool BothV = (N.Anchors & AnchorBit(akTop)) && (N.Anchors & AnchorBit(akBottom));
    // A control sized to its content got that size when this container
    // placed it. Only auto-sized containers inside an auto-sized one are
    // measured again: their content may have moved since.
    const bool Sized = C->AutoSize() && FW->AutoSize() && dynamic_cast<TWinControl*>(C);
    const bool CurW = !Sized && !BothH, CurH = !Sized && !BothV;
    int32_t PW = C->Width(), PH = C->Height();
    if (!CurW || !CurH) {
      if (!TLayoutEngine::PreferredSize(C, PW, PH) && !TLayoutEngine::WidgetSize(C, PW, PH))
        PW = PH = 0;
    }
    // Nothing measured: the class's default size, as the platform falls back.
    int64_t W = CurW ? C->Width() : PW > 0 ? PW : std::max(1, C->ClassDefaultWidth());
    int64_t H = CurH ? C->Height() : PH > 0 ? PH : std::max(1, C->ClassDefaultHeight());
    if (const TSizeConstraints* K = C->FindConstraints()) {
      W = K->ConstrainWidth(int32_t(std::min<int64_t>(W, 1 << 24)));
      H = K->ConstrainHeight(int32_t(std::min<int64_t>(H, 1 << 24)));
    }
    N.Pref[0] = W;
    N.Pref[1] = H;
  }
}

// Where an anchored (not aligned) side of N points.
void TAnchorGraph::AnchorSide(TNode& N, TAnchorKind K) {
  TSideData& D = N.Sides[K];
  const TAnchorSide* A = N.C->FindAnchorSide(K);
  TControl* Ref = A ? A->AnchorControl() : nullptr;
  TAnchorSideReference Side = A ? A->Side() : asrLeft;
  if (Lead(K) && N.CenterRef[Horz(K) ? 0 : 1]) {
    Ref = N.CenterRef[Horz(K) ? 0 : 1];
    Side = TAnchorSideReference::asrCenter;
  }
  if (IsAligned(N.C->Align()) && Side == TAnchorSideReference::asrCenter) Side = asrLeft;
  // A hidden sibling hands the anchoring on to what it is anchored to.
  for (int Hops = 0; Ref && Ref != FW && Ref != N.C && !Ref->IsControlVisible(); ++Hops) {
    const TAnchorSide* Next = Ref->FindAnchorSide(K);
    if (Hops > 8 || !Next || !(Ref->Anchors() & AnchorBit(K))) {
      Ref = nullptr;
      break;
    }
    Side = Next->Side();
    Ref = Next->AnchorControl();
  }
  if (Ref == FW) {
    D.Ref = ToParent;
    D.Side = Side;
    return;
  }
  const int J = Ref && Ref != N.C && Ref->Parent() == FW ? IndexOf(Ref) : Dangling;
  if (J == Dangling) {
    // No anchor control: the parent's own side.
    D.Ref = ToParent;
    D.Side = Lead(K) ? asrLeft : asrRight;
    return;
  }
  D.Ref = J;
  D.Side = Side;
}

// Children placed where they were given (not anchored to anything on their
// leading side) keep their places, all moved together against the
// container's leading edge when the container may move them.
void TAnchorGraph::FixNonAligned() {
  for (TAnchorKind K : {akLeft, akTop}) {
    const bool H = K == akLeft;
    const TAnchors Axis = AnchorBit(K) | AnchorBit(Opposite(K));
    auto Free = [&](const TNode& N) {
      if (N.C->Align() != TAlign::alNone || (N.Anchors & Axis) != AnchorBit(K)) return false;
      const TAnchorSide* A = N.C->FindAnchorSide(H ? akLeft : akTop);
      return !A || !A->AnchorControl();
    };
    auto Pos = [H](const TNode& N) -> int64_t { return H ? N.C->Left() : N.C->Top(); };
    int64_t Move = 0;
    bool Found = false;
    for (const TNode& N : FN) {
      if (!N.Visible || !Free(N)) continue;
      const int64_t P = Pos(N) - std::max(N.Border[K], H ? FLR : FTB) - FAdj[K];
      if (!Found || P < Move) Move = P;
      Found = true;
    }
    if (!(H ? FMoveLeft : FMoveTop)) Move = 0;
    for (TNode& N : FN) {
      if (!N.Visible) continue;
      int64_t P;
      if (Free(N))
        P = Pos(N) - Move;
      else if (N.C->Align() == TAlign::alCustom)
        P = Pos(N);
      else
        continue;
      TSideData& D = N.Sides[K];
      D.Ref = ToParent;
      D.Side = asrLeft;
      D.Space = P;
      D.Dist[FromLead] = P;
      D.State[FromLead] = Valid;
    }
  }
}

// Aligned children: each aligned side hangs on the container or on the
// previous child of its stack.
void TAnchorGraph::Align() {
  int Bound[4] = {ToParent, ToParent, ToParent, ToParent};
  std::vector<int> List;
  for (TAlign A :
       {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
    List.clear();
    for (size_t I = 0; I < FN.size(); ++I)
      if (FN[I].Visible && FN[I].C->Align() == A) List.push_back(int(I));
    if (List.empty()) continue;
    auto Key = [&](int I) { return layoutimpl::AlignOrder(FN[size_t(I)].C, A); };
    std::stable_sort(List.begin(), List.end(), [&](int P, int Q) { return Key(P) < Key(Q); });
    for (int I : List) {
      TNode& N = FN[size_t(I)];
      for (TAnchorKind K : Kinds) {
        if (!(AnchorAlign(A) & AnchorBit(K))) continue;
        TSideData& D = N.Sides[K];
        D.Ref = Bound[K];
        D.Side = Lead(K) == (D.Ref == ToParent) ? asrLeft : asrRight;
      }
      switch (A) {
        case TAlign::alTop: Bound[akTop] = I; break;
        case TAlign::alBottom: Bound[akBottom] = I; break;
        case TAlign::alLeft: Bound[akLeft] = I; break;
        case TAlign::alRight: Bound[akRight] = I; break;
        default: break;  // several client-aligned children overlap
      }
    }
  }
}

void TAnchorGraph::Spaces() {
  for (TNode& N : FN) {
    if (!N.Visible) continue;
    for (TAnchorKind K : Kinds) {
      TSideData& D = N.Sides[K];
      const int32_t Edge = Horz(K) ? FLR : FTB;
      if (D.Ref == ToParent) {
        D.Space = int64_t(std::max(Edge, N.Border[K])) + FAdj[K];
      } else if (D.Ref >= 0) {
        const TNode& Sib = FN[size_t(D.Ref)];
        int64_t Sp = N.Border[K];
        if (D.Side == TAnchorSideReference::asrCenter) {
          Sp = 0;
        } else if (Lead(K) && D.Side == asrRight) {
          // The platform spaces both leading sides by the horizontal figure.
          Sp = std::max<int64_t>({Sp, FHS, Sib.Border[Opposite(K)]});
        } else if (!Lead(K) && D.Side == asrLeft) {
          Sp = std::max<int64_t>({Sp, FVS, Sib.Border[Opposite(K)]});
        }
        D.Space = Sp;
      } else {
        D.Side = Lead(K) ? asrRight : asrLeft;
        D.Space = int64_t(std::max(Edge, N.Border[K])) + FAdj[K];
      }
    }
  }
}

TResult TAnchorGraph::Compute(int I, TAnchorKind K, TDir Dir) {
  TNode& N = FN[size_t(I)];
  TSideData& D = N.Sides[K];
  if (D.State[Dir] == Valid || D.State[Dir] == Uncomputable) return Done;
  if (D.State[Dir] == Computing) return Circle;
  D.State[Dir] = Computing;
  const TAnchorKind Opp = Opposite(K);
  const int Axis = Horz(K) ? 0 : 1;
  const bool Outwards = (Dir == FromLead) == Lead(K);
  // A trailing side anchored to the parent's leading side (or the reverse)
  // says nothing about the size the parent needs.
  auto Sized = [](TAnchorKind Side, TAnchorSideReference R) {
    return Lead(Side) ? R == asrRight : R == asrLeft;
  };
  if (N.Anchors & AnchorBit(K)) {
    if (D.Ref < 0) {
      const bool Inwards = D.Ref == Dangling || (D.Side == asrLeft) == Lead(K);
      if (D.Side == TAnchorSideReference::asrCenter || !Inwards) {
        D.State[Dir] = Uncomputable;
      } else if (Outwards) {
        D.Dist[Dir] = D.Space;
        D.State[Dir] = Valid;
      } else {
        bool AddSize = true;
        int64_t Dist;
        if (N.Anchors & AnchorBit(Opp)) {
          if (TResult R = Compute(I, Opp, Dir); R != Done) return R;
          const TSideData& O = N.Sides[Opp];
          if (O.State[Dir] != Valid) {
            D.State[Dir] = Uncomputable;
            return Done;
          }
          Dist = O.Dist[Dir];
          if (O.Ref >= 0 && !Sized(Opp, O.Side)) AddSize = false;
        } else {
          Dist = N.Sides[Opp].Space;
        }
        if (AddSize) Dist += N.Pref[Axis];
        D.Dist[Dir] = Dist;
        D.State[Dir] = Valid;
      }
      return Done;
    }
    const int J = D.Ref;
    const bool H = Horz(K);
    bool Found[4] = {false, false, false, false};
    bool Any = false;
    for (TAnchorKind A : Kinds) {
      const bool Needed = D.Side == TAnchorSideReference::asrCenter
                              ? Horz(A) == H
                              : A == (D.Side == asrLeft ? LeadOf(H) : TrailOf(H));
      if (!Needed) continue;
      TResult R = Compute(J, A, Dir);
      if (R == Circle &&
          (!IsAligned(N.C->Align()) || !(AnchorAlign(N.C->Align()) & AnchorBit(K)))) {
        // A circle this side may leave: it lets go of its anchor.
        N.Anchors &= ~AnchorBit(K);
        R = Retry;
      }
      if (R != Done) return R;
      if (S(J, A).State[Dir] == Valid) Found[A] = Any = true;
    }
    if (!Any) {
      D.State[Dir] = Uncomputable;
      return Done;
    }
    int64_t Dist;
    if (D.Side != TAnchorSideReference::asrCenter) {
      Dist = S(J, D.Side == asrLeft ? LeadOf(H) : TrailOf(H)).Dist[Dir];
      Dist += Outwards ? D.Space : -D.Space;
    } else {
      const TAnchorKind Lo = LeadOf(H), Hi = TrailOf(H);
      const int64_t SibSize = FN[size_t(J)].Pref[Axis];
      if (Found[Lo] && Found[Hi])
        Dist = (S(J, Lo).Dist[Dir] + S(J, Hi).Dist[Dir]) / 2;
      else if (Found[Lo])
        Dist = S(J, Lo).Dist[Dir] + SibSize / 2;
      else
        Dist = S(J, Hi).Dist[Dir] - SibSize / 2;
      Dist -= N.Pref[Axis] / 2;
      if (Lead(K) == (Dir == FromTrail)) Dist = std::max(Dist, N.Pref[Axis]);
    }
    D.Dist[Dir] = Dist;
    D.State[Dir] = Valid;
    if ((N.Anchors & AnchorBit(Opp)) && !Outwards) {
      // Both sides anchored: the farther of the two counts.
      if (TResult R = Compute(I, Opp, Dir); R != Done) return R;
      const TSideData& O = N.Sides[Opp];
      if (O.State[Dir] == Valid) {
        const int64_t Far = O.Dist[Dir] + (Sized(Opp, O.Side) ? N.Pref[Axis] : 0);
        if (D.Dist[Dir] < Far) D.Dist[Dir] = Far;
      }
    }
    return Done;
  }
  if ((N.Anchors & AnchorBit(Opp)) && !Outwards) {
    // Free here, anchored across: that side plus the size.
    if (TResult R = Compute(I, Opp, Dir); R != Done) return R;
    const TSideData& O = N.Sides[Opp];
    if (O.State[Dir] == Valid) {
      D.Dist[Dir] = O.Dist[Dir] + N.Pref[Axis];
      D.State[Dir] = Valid;
    } else {
      D.State[Dir] = Uncomputable;
    }
    return Done;
  }
  if (Outwards) {
    D.Dist[Dir] = D.Space;
    D.State[Dir] = Valid;
  } else {
    D.State[Dir] = Uncomputable;
  }
  return Done;
}

bool TAnchorGraph::Solve(int64_t& Width, int64_t& Height) {
  Init();
  bool Settled = false;
  for (int Round = 0; Round < MaxRounds && !Settled; ++Round) {
    for (TNode& N : FN) {
      for (TSideData& D : N.Sides) D = TSideData{};
      if (!N.Visible) continue;
      const TAlign A = N.C->Align();
      for (TAnchorKind K : Kinds) {
        if (IsAligned(A) && (AnchorAlign(A) & AnchorBit(K))) continue;
        if (N.Anchors & AnchorBit(K)) AnchorSide(N, K);
      }
    }
    FixNonAligned();
    Align();
    Spaces();
    Settled = true;
    for (size_t I = 0; I < FN.size() && Settled; ++I) {
      if (!FN[I].Visible) continue;
      for (TAnchorKind K : Kinds)
        if (Compute(int(I), K, FromLead) != Done || Compute(int(I), K, FromTrail) != Done) {
          Settled = false;
          break;
        }
    }
  }
  if (!Settled) return false;
  Width = Height = 0;
  for (const TNode& N : FN) {
    if (!N.Visible) continue;
    for (TAnchorKind K : Kinds) {
      const TSideData& D = N.Sides[K];
      if (D.State[FromLead] != Valid || D.State[FromTrail] != Valid) continue;
      const int64_t Need = D.Dist[FromLead] + D.Dist[FromTrail];
      int64_t& Into = Horz(K) ? Width : Height;
      Into = std::max(Into, Need);
    }
  }
  Width = std::clamp<int64_t>(Width, 0, 1 << 24);
  Height = std::clamp<int64_t>(Height, 0, 1 << 24);
  return true;
}

// Whether C sits where it was given on the leading side of an axis: the
// platform's auto-size moves such children together. (For the vertical the
// platform looks at the bottom side's control, not the top's.)
bool PlacedFreely(const TControl* C, bool H) {
  if (C->Align() != TAlign::alNone) return false;
  const TAnchorKind Lo = LeadOf(H), Hi = TrailOf(H);
  if ((C->Anchors() & (AnchorBit(Lo) | AnchorBit(Hi))) != AnchorBit(Lo)) return false;
  const TAnchorSide* S = C->FindAnchorSide(H ? akLeft : akBottom);
  return !S || !S->AnchorControl();
}

}  // namespace

// How far an auto-sized container moves its freely placed children so the
// first of them sits at its spacing from the leading edge.
int64_t FreeShift(const std::vector<TControl*>& Kids, bool Horz, int64_t Edge, int32_t Spacing) {
  bool Found = false;
  int64_t Shift = 0;
  for (const TControl* C : Kids) {
    if (!PlacedFreely(C, Horz)) continue;
    const TControlBorderSpacing* B = C->FindBorderSpacing();
    const int64_t Gap = std::max(B ? B->GetSpace(LeadOf(Horz)) : 0, Spacing);
    const int64_t P = (Horz ? TLayoutEngine::BaseLeft(C) : TLayoutEngine::BaseTop(C)) - Gap - Edge;
    if (!Found || P < Shift) Shift = P;
    Found = true;
  }
  return Shift;
}

bool AnchoredClientSize(TWinControl* W, bool MoveLeft, bool MoveTop, int64_t& Width,
                        int64_t& Height) {
  return TAnchorGraph(W, MoveLeft, MoveTop).Solve(Width, Height);
}

}  // namespace lcl
