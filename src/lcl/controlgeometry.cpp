// { TControl, TWinControl }: where controls are on screen and which control
// is under a point. Values come from files, so every sum runs in 64 bits and
// only the answer is clamped to 32.
#include <algorithm>

#include "controls.h"
#include "layout.h"
#include "sysutils.h"

namespace lcl {

namespace {

struct TWide {
  int64_t X = 0, Y = 0;
};

int32_t Clamp32(int64_t V) {
  return int32_t(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

TPoint Narrow(TWide P) {
  return {Clamp32(P.X), Clamp32(P.Y)};
}

// The screen position of C's client area, unclamped.
TWide WideClientOrigin(const TControl* C) {
  TWide O;
  for (const TControl* P = C; P; P = P->Parent()) {
    if (auto* W = dynamic_cast<const TWinControl*>(P)) {
      const TPoint Off = W->ClientAreaOffset();
      O.X += Off.X;
      O.Y += Off.Y;
    }
    if (P->Parent()) {
      O.X += P->Left();
      O.Y += P->Top();
      continue;
    }
    TPoint Screen{P->Left(), P->Top()};
    if (P->HandleAllocated()) P->Handle()->ScreenOrigin(Screen);
    O.X += Screen.X;
    O.Y += Screen.Y;
  }
  return O;
}

// The client origin of C relative to that of its ancestor AParent.
TWide WideOffsetTo(const TControl* C, const TWinControl* AParent) {
  if (!AParent) AParent = C->Parent();
  if (!AParent || !AParent->ContainsControl(C))
    throw EInvalidOperation((AParent ? AParent->Name() : std::string("nil")) +
                            " is not a parent of " + C->Name());
  const TWide A = WideClientOrigin(C), B = WideClientOrigin(AParent);
  return {A.X - B.X, A.Y - B.Y};
}

bool DesignShown(const TControl* C) {
  return C->HasState(csDesigning) && !C->HasStyle(csNoDesignVisible);
}

// Whether Pos (in C's parent's client coordinates) hits C under Flags.
bool HitsControl(const TControl* C, TWide Pos, TControlAtPosFlags Flags) {
  if (!C->Parent()->ShowsChild(C)) return false;
  const int64_t X = Pos.X - C->Left(), Y = Pos.Y - C->Top();
  if (X < 0 || Y < 0 || X >= C->Width() || Y >= C->Height()) return false;
  if (Flags & capfOnlyClientAreas)
    if (auto* W = dynamic_cast<const TWinControl*>(C)) {
      const TPoint Off = W->ClientAreaOffset();
      const TRect R = W->GetClientRect();
      const int64_t CX = X - Off.X, CY = Y - Off.Y;
      if (CX < 0 || CY < 0 || CX >= R.Width() || CY >= R.Height()) return false;
    }
  // A designed control is there to be picked even when hidden or disabled.
  if (C->HasState(csDesigning)) return DesignShown(C);
  return C->Visible() && (C->Enabled() || (Flags & capfAllowDisabled));
}

// One level: windowed controls lie above graphic ones, each kind in z-order.
TControl* ChildAt(const TWinControl* P, TWide Pos, TControlAtPosFlags Flags) {
  const auto& List = P->ControlList();
  if (Flags & (capfAllowWinControls | capfOnlyWinControls))
    for (auto It = List.rbegin(); It != List.rend(); ++It)
      if (dynamic_cast<TWinControl*>(*It) && HitsControl(*It, Pos, Flags)) return *It;
  if (!(Flags & capfOnlyWinControls))
    for (auto It = List.rbegin(); It != List.rend(); ++It)
      if (!dynamic_cast<TWinControl*>(*It) && HitsControl(*It, Pos, Flags)) return *It;
  return nullptr;
}

}  // namespace

TMouse& Mouse() {
  static TMouse M;
  return M;
}

// { TControl }

bool TControl::IsVisible() const {
  for (const TControl* C = this; C; C = C->Parent())
    if (!C->IsControlVisible() || (C->Parent() && !C->Parent()->ShowsChild(C))) return false;
  return true;
}

TPoint TControl::ClientOrigin() const {
  return Narrow(WideClientOrigin(this));
}

TPoint TControl::ClientToScreen(TPoint Point) const {
  const TWide O = WideClientOrigin(this);
  return Narrow({O.X + Point.X, O.Y + Point.Y});
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  const TWide O = WideClientOrigin(this);
  return Narrow({Point.X - O.X, Point.Y - O.Y});
}

TPoint TControl::ClientToParent(TPoint Point, const TWinControl* AParent) const {
  const TWide D = WideOffsetTo(this, AParent);
  return Narrow({Point.X + D.X, Point.Y + D.Y});
}

TPoint TControl::ParentToClient(TPoint Point, const TWinControl* AParent) const {
  const TWide D = WideOffsetTo(this, AParent);
  return Narrow({Point.X - D.X, Point.Y - D.Y});
}

// { TWinControl }

TPoint TWinControl::ClientAreaOffset() const {
  const TRect R = GetClientRect();
  return {R.Left, Clamp32(int64_t(R.Top) + TLayoutEngine::MenuBarHeight(this))};
}

TControl* TWinControl::ControlAtPos(TPoint Pos, TControlAtPosFlags Flags) const {
  if (Flags & capfOnlyClientAreas) {
    const TRect R = GetClientRect();
    if (Pos.X < 0 || Pos.Y < 0 || Pos.X >= R.Width() || Pos.Y >= R.Height()) return nullptr;
  }
  TWide P{Pos.X, Pos.Y};
  TControl* Found = ChildAt(this, P, Flags);
  // Deeper, one level at a time, into the client area of what was found.
  while ((Flags & capfRecursive) && Found) {
    auto* W = dynamic_cast<TWinControl*>(Found);
    if (!W || W->ControlCount() == 0) break;
    const TPoint Off = W->ClientAreaOffset();
    P = {P.X - W->Left() - Off.X, P.Y - W->Top() - Off.Y};
    TControl* Inner = ChildAt(W, P, Flags);
    if (!Inner) break;
    Found = Inner;
  }
  return Found;
}

}  // namespace lcl
