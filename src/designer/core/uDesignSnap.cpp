#include "uDesignSnap.h"

#include <algorithm>
#include <cstdlib>

namespace {

int32_t Mid(int32_t A, int32_t B) {
  return int32_t(A + (int64_t(B) - A) / 2);
}

// One target line on an axis and the extent of what it belongs to along the
// other axis, so the guide can reach from the moved rectangle to it.
struct TTarget {
  int32_t Pos, From, To;
};

// The targets of one axis: each sibling's two edges and centre, the
// parent's two client edges.
void Targets(bool X, const std::vector<lcl::TRect>& Others, const lcl::TRect& Client,
             std::vector<TTarget>& Out) {
  Out.clear();
  Out.reserve(Others.size() * 3 + 2);
  for (const lcl::TRect& R : Others) {
    const int32_t A = X ? R.Left : R.Top, B = X ? R.Right : R.Bottom;
    const int32_t From = X ? R.Top : R.Left, To = X ? R.Bottom : R.Right;
    Out.push_back({A, From, To});
    Out.push_back({B, From, To});
    Out.push_back({Mid(A, B), From, To});
  }
  const int32_t From = X ? Client.Top : Client.Left, To = X ? Client.Bottom : Client.Right;
  Out.push_back({X ? Client.Left : Client.Top, From, To});
  Out.push_back({X ? Client.Right : Client.Bottom, From, To});
}

// The offset that brings the nearest of Lines onto a target, and the guides
// it makes. From, To: the moving rectangle's extent along the other axis.
int32_t SnapAxis(bool X, const std::vector<int32_t>& Lines, const std::vector<TTarget>& Ts,
                 int32_t From, int32_t To, std::vector<TSnapGuide>& Guides) {
  if (Lines.empty()) return 0;
  int64_t Best = SnapDistance + 1;
  int32_t Offset = 0;
  for (const TTarget& T : Ts)
    for (int32_t L : Lines) {
      const int64_t D = int64_t(T.Pos) - L;
      if (std::llabs(D) < std::llabs(Best)) {
        Best = D;
        Offset = int32_t(D);
      }
    }
  if (std::llabs(Best) > SnapDistance) return 0;
  // Every target the snapped lines now touch shows, one guide per place.
  const size_t First = Guides.size();
  for (const TTarget& T : Ts)
    for (int32_t L : Lines) {
      if (int64_t(L) + Offset != T.Pos) continue;
      const int32_t A = std::min(From, T.From), B = std::max(To, T.To);
      auto Same = std::find_if(Guides.begin() + First, Guides.end(),
                               [&](const TSnapGuide& G) { return G.Pos == T.Pos; });
      if (Same == Guides.end()) {
        Guides.push_back({X, T.Pos, A, B});
      } else {
        Same->From = std::min(Same->From, A);
        Same->To = std::max(Same->To, B);
      }
    }
  return Offset;
}

}  // namespace

TSnapResult SnapRect(const lcl::TRect& Moving, const std::vector<lcl::TRect>& Others,
                     const lcl::TRect& Client, TSnapLines Lines) {
  TSnapResult Result;
  std::vector<TTarget> Ts;
  std::vector<int32_t> Xs, Ys;
  if (Lines.Left) Xs.push_back(Moving.Left);
  if (Lines.CenterX) Xs.push_back(Mid(Moving.Left, Moving.Right));
  if (Lines.Right) Xs.push_back(Moving.Right);
  if (Lines.Top) Ys.push_back(Moving.Top);
  if (Lines.CenterY) Ys.push_back(Mid(Moving.Top, Moving.Bottom));
  if (Lines.Bottom) Ys.push_back(Moving.Bottom);
  // Y first: the vertical guides then reach the rectangle where it ends up.
  if (!Ys.empty()) {
    Targets(false, Others, Client, Ts);
    Result.Dy = SnapAxis(false, Ys, Ts, Moving.Left, Moving.Right, Result.Guides);
  }
  if (!Xs.empty()) {
    Targets(true, Others, Client, Ts);
    Result.Dx = SnapAxis(true, Xs, Ts, int32_t(int64_t(Moving.Top) + Result.Dy),
                         int32_t(int64_t(Moving.Bottom) + Result.Dy), Result.Guides);
  }
  // The horizontal guides were drawn before X snapped: they reach the
  // rectangle where it ends up.
  for (TSnapGuide& G : Result.Guides)
    if (!G.Vertical && Result.Dx != 0) {
      G.From = int32_t(std::min<int64_t>(G.From, int64_t(Moving.Left) + Result.Dx));
      G.To = int32_t(std::max<int64_t>(G.To, int64_t(Moving.Right) + Result.Dx));
    }
  return Result;
}
