/*
 * Implements the layout sub-objects a control owns. Each one is constructed with its control as
 * persistent owner, and every setter compares before storing, so Changed, and with it
 * NotifyOwnerOfChange, runs only on a real change. Assign copies a source of the same type and
 * otherwise falls back to TPersistent::Assign. TSizeConstraints clamps and reconciles its limits
 * on every set, and it clips sizes through ConstrainWidth and ConstrainHeight.
 * RegisterControlSubObjects binds each getter and setter pair to a property name under its class
 * name, so access by name goes through the same setters.
 */
#include "controlsubobjects.h"

#include <algorithm>

#include "controls.h"
#include "propbind.h"

namespace lcl {

TControlSubObject::TControlSubObject(TControl* AOwner, const TClassInfo* Class)
    : TPersistent(Class) {
  // Records AOwner as the persistent owner. Control() later casts GetOwner back to TControl, so
  // the owner must be the control passed here.
  SetPersistentOwner(this, AOwner);
}

TControl* TControlSubObject::Control() const {
  // Sound only while the owner is the TControl that was handed to the constructor.
  return static_cast<TControl*>(GetOwner());
}

// { TAnchorSide }

TAnchorSide::TAnchorSide(TControl* AOwner, TAnchorKind AKind)
    : TControlSubObject(AOwner, &StaticClass()), FKind(AKind) {}

void TAnchorSide::Assign(const TPersistent* Source) {
  auto* S = dynamic_cast<const TAnchorSide*>(Source);
  if (!S) return TPersistent::Assign(Source);
  // Copies through the setters rather than the fields, so the self-anchor check and the free
  // notification both run. Changed may fire once per setter that changes something. Copying an
  // anchor that names this side's own control throws.
  SetSide(S->FSide);
  SetAnchorControl(S->FControl);
}

void TAnchorSide::SetAnchorControl(TControl* Value) {
  if (FControl == Value) return;
  // Null is allowed and clears the anchor. Only anchoring to the owning control is rejected, and
  // that happens before any state changes.
  if (Value && Value == Control())
    throw EInvalidOperation("A control cannot be anchored to itself");
  FControl = Value;
  // Only the new control is registered. Changed is raised after both the pointer and the
  // notification are in place.
  if (Value) Value->FreeNotification(Control());
  Changed();
}

void TAnchorSide::SetSide(TAnchorSideReference Value) {
  if (FSide == Value) return;
  FSide = Value;
  Changed();
}

// { TControlBorderSpacing }

TControlBorderSpacing::TControlBorderSpacing(TControl* AOwner)
    : TControlSubObject(AOwner, &StaticClass()) {}

void TControlBorderSpacing::Assign(const TPersistent* Source) {
  auto* S = dynamic_cast<const TControlBorderSpacing*>(Source);
  if (!S) return TPersistent::Assign(Source);
  // Copies all eight fields directly, bypassing SetField. Changed therefore fires exactly once,
  // even when several values differ and even when none do.
  FLeft = S->FLeft;
  FTop = S->FTop;
  FRight = S->FRight;
  FBottom = S->FBottom;
  FAround = S->FAround;
  FInnerBorder = S->FInnerBorder;
  FCellAlignHorizontal = S->FCellAlignHorizontal;
  FCellAlignVertical = S->FCellAlignVertical;
  Changed();
}

bool TControlBorderSpacing::IsDefault() const {
  // Default means all six spacings are zero and both cell alignments are ccaFill, matching the
  // field initializers.
  return !FLeft && !FTop && !FRight && !FBottom && !FAround && !FInnerBorder &&
         FCellAlignHorizontal == TControlCellAlign::ccaFill &&
         FCellAlignVertical == TControlCellAlign::ccaFill;
}

// Shared by the six integer setters. Values are stored as given, negatives included, with no
// clamping.
void TControlBorderSpacing::SetField(int32_t& Field, int32_t Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TControlBorderSpacing::SetCellAlignHorizontal(TControlCellAlign Value) {
  if (FCellAlignHorizontal == Value) return;
  FCellAlignHorizontal = Value;
  Changed();
}

void TControlBorderSpacing::SetCellAlignVertical(TControlCellAlign Value) {
  if (FCellAlignVertical == Value) return;
  FCellAlignVertical = Value;
  Changed();
}

int32_t TControlBorderSpacing::GetSpace(TAnchorKind Kind) const {
  switch (Kind) {
    // Example: Left 4 and Around 2 give 6 for akLeft.
    case akLeft: return FLeft + FAround;
    case akTop: return FTop + FAround;
    case akRight: return FRight + FAround;
    case akBottom: return FBottom + FAround;
  }
  // Reached only for a Kind outside the four enumerators, which then gets just Around.
  return FAround;
}

// { TSizeConstraints }

TSizeConstraints::TSizeConstraints(TControl* AOwner) : TControlSubObject(AOwner, &StaticClass()) {}

void TSizeConstraints::Assign(const TPersistent* Source) {
  auto* S = dynamic_cast<const TSizeConstraints*>(Source);
  if (!S) return TPersistent::Assign(Source);
  // Copies the four limits without the min/max reconciliation that the setters perform.
  FMinWidth = S->FMinWidth;
  FMaxWidth = S->FMaxWidth;
  FMinHeight = S->FMinHeight;
  FMaxHeight = S->FMaxHeight;
  Changed();
}

// A new minimum above the maximum lifts the maximum, and the other way round,
// so the pair never contradicts itself.
void TSizeConstraints::SetMinWidth(int32_t Value) {
  // Negative input clamps to 0, so SetMinWidth(-5) stores 0. Example: with MaxWidth 150,
  // SetMinWidth(200) raises MaxWidth to 200. With MaxWidth 0, meaning no limit, the maximum stays
  // 0.
  Value = std::max(Value, 0);
  if (FMinWidth == Value) return;
  FMinWidth = Value;
  if (FMaxWidth > 0 && FMaxWidth < Value) FMaxWidth = Value;
  Changed();
}

void TSizeConstraints::SetMaxWidth(int32_t Value) {
  Value = std::max(Value, 0);
  if (FMaxWidth == Value) return;
  FMaxWidth = Value;
  // A maximum of 0 means no limit and never lowers the minimum. Otherwise, with MinWidth 150,
  // SetMaxWidth(100) drops MinWidth to 100.
  if (Value > 0 && FMinWidth > Value) FMinWidth = Value;
  Changed();
}

void TSizeConstraints::SetMinHeight(int32_t Value) {
  Value = std::max(Value, 0);
  if (FMinHeight == Value) return;
  FMinHeight = Value;
  // Same clamp and reconciliation as the width pair, applied to heights.
  if (FMaxHeight > 0 && FMaxHeight < Value) FMaxHeight = Value;
  Changed();
}

void TSizeConstraints::SetMaxHeight(int32_t Value) {
  Value = std::max(Value, 0);
  if (FMaxHeight == Value) return;
  FMaxHeight = Value;
  if (Value > 0 && FMinHeight > Value) FMinHeight = Value;
  Changed();
}

int32_t TSizeConstraints::ConstrainWidth(int32_t Width) const {
  // The maximum clips first and the minimum is applied last. With MinWidth 50 and MaxWidth 100,
  // 120 gives 100 and 30 gives 50. If the minimum exceeds the maximum, the minimum wins.
  if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
  return std::max(Width, FMinWidth);
}

int32_t TSizeConstraints::ConstrainHeight(int32_t Height) const {
  // Same order as ConstrainWidth: clip to a nonzero maximum, then raise to the minimum.
  if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
  return std::max(Height, FMinHeight);
}

// { TControlChildSizing }

TControlChildSizing::TControlChildSizing(TControl* AOwner)
    : TControlSubObject(AOwner, &StaticClass()) {}

void TControlChildSizing::Assign(const TPersistent* Source) {
  auto* S = dynamic_cast<const TControlChildSizing*>(Source);
  if (!S) return TPersistent::Assign(Source);
  // Copies all ten fields directly, so Changed fires once for the whole copy, as in the other
  // field-copying Assign methods.
  FLeftRightSpacing = S->FLeftRightSpacing;
  FTopBottomSpacing = S->FTopBottomSpacing;
  FHorizontalSpacing = S->FHorizontalSpacing;
  FVerticalSpacing = S->FVerticalSpacing;
  FControlsPerLine = S->FControlsPerLine;
  FEnlargeHorizontal = S->FEnlargeHorizontal;
  FEnlargeVertical = S->FEnlargeVertical;
  FShrinkHorizontal = S->FShrinkHorizontal;
  FShrinkVertical = S->FShrinkVertical;
  FLayout = S->FLayout;
  Changed();
}

bool TControlChildSizing::IsDefault() const {
  // Built once, on the first call, with no owner. Comparing against it keeps IsDefault in step
  // with the field initializers in the header without restating them.
  static const TControlChildSizing Fresh(nullptr);
  return FLeftRightSpacing == Fresh.FLeftRightSpacing &&
         FTopBottomSpacing == Fresh.FTopBottomSpacing &&
         FHorizontalSpacing == Fresh.FHorizontalSpacing &&
         FVerticalSpacing == Fresh.FVerticalSpacing && FControlsPerLine == Fresh.FControlsPerLine &&
         FEnlargeHorizontal == Fresh.FEnlargeHorizontal &&
         FEnlargeVertical == Fresh.FEnlargeVertical &&
         FShrinkHorizontal == Fresh.FShrinkHorizontal && FShrinkVertical == Fresh.FShrinkVertical &&
         FLayout == Fresh.FLayout;
}

// Unclamped, as in TControlBorderSpacing, so ControlsPerLine and the spacings accept any value.
void TControlChildSizing::SetField(int32_t& Field, int32_t Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

// Shared by the four enlarge and shrink setters.
void TControlChildSizing::SetStyle(TChildControlResizeStyle& Field,
                                   TChildControlResizeStyle Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TControlChildSizing::SetLayout(TControlChildrenLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Changed();
}

// { registration }

void RegisterControlSubObjects() {
  using namespace propbind;
  // Each Bind ties a getter and setter to a property name under the class name, so property writes
  // go through the setters and their change checks.
  Bind<&TAnchorSide::AnchorControl, &TAnchorSide::SetAnchorControl>("TAnchorSide", "Control");
  Bind<&TAnchorSide::Side, &TAnchorSide::SetSide>("TAnchorSide", "Side");

  using BS = TControlBorderSpacing;
  const char* B = "TControlBorderSpacing";
  Bind<&BS::Left, &BS::SetLeft>(B, "Left");
  Bind<&BS::Top, &BS::SetTop>(B, "Top");
  Bind<&BS::Right, &BS::SetRight>(B, "Right");
  Bind<&BS::Bottom, &BS::SetBottom>(B, "Bottom");
  Bind<&BS::Around, &BS::SetAround>(B, "Around");
  Bind<&BS::InnerBorder, &BS::SetInnerBorder>(B, "InnerBorder");
  Bind<&BS::CellAlignHorizontal, &BS::SetCellAlignHorizontal>(B, "CellAlignHorizontal");
  Bind<&BS::CellAlignVertical, &BS::SetCellAlignVertical>(B, "CellAlignVertical");
  // The spacings have no declared default: stored only when set.
  for (const char* P : {"Left", "Top", "Right", "Bottom", "Around", "InnerBorder"})
    RegisterStoredFunc(B, P, [](const TPersistent* I, const TPropInfo* Prop) {
      // Reads the value as an ordinal through the property's accessor; zero means the value is not
      // stored.
      return Prop->Accessor->GetOrd(I, Prop) != 0;
    });

  using SC = TSizeConstraints;
  const char* S = "TSizeConstraints";
  // No stored function is registered for TSizeConstraints or TControlChildSizing here.
  Bind<&SC::MinWidth, &SC::SetMinWidth>(S, "MinWidth");
  Bind<&SC::MaxWidth, &SC::SetMaxWidth>(S, "MaxWidth");
  Bind<&SC::MinHeight, &SC::SetMinHeight>(S, "MinHeight");
  Bind<&SC::MaxHeight, &SC::SetMaxHeight>(S, "MaxHeight");

  using CS = TControlChildSizing;
  const char* C = "TControlChildSizing";
  Bind<&CS::LeftRightSpacing, &CS::SetLeftRightSpacing>(C, "LeftRightSpacing");
  Bind<&CS::TopBottomSpacing, &CS::SetTopBottomSpacing>(C, "TopBottomSpacing");
  Bind<&CS::HorizontalSpacing, &CS::SetHorizontalSpacing>(C, "HorizontalSpacing");
  Bind<&CS::VerticalSpacing, &CS::SetVerticalSpacing>(C, "VerticalSpacing");
  Bind<&CS::EnlargeHorizontal, &CS::SetEnlargeHorizontal>(C, "EnlargeHorizontal");
  Bind<&CS::EnlargeVertical, &CS::SetEnlargeVertical>(C, "EnlargeVertical");
  Bind<&CS::ShrinkHorizontal, &CS::SetShrinkHorizontal>(C, "ShrinkHorizontal");
  Bind<&CS::ShrinkVertical, &CS::SetShrinkVertical>(C, "ShrinkVertical");
  Bind<&CS::Layout, &CS::SetLayout>(C, "Layout");
  Bind<&CS::ControlsPerLine, &CS::SetControlsPerLine>(C, "ControlsPerLine");
}

}  // namespace lcl
