// The small objects a control owns for its layout settings: the four anchor
// sides, the border spacing, the size constraints and (containers) the child
// sizing. Each tells its control when it changes; none stores a default.
#pragma once

#include <cstdint>

#include "classes.h"

namespace lcl {

class TControl;

// The enumerator values are the bit positions used by TAnchors: akTop 0, akLeft 1, akRight 2,
// akBottom 3.
enum TAnchorKind : uint8_t { akTop, akLeft, akRight, akBottom };
using TAnchors = uint8_t;  // bit set over TAnchorKind
// Example: AnchorBit(akRight) is 1 << 2 = 4, and a set holding top and left is 1 | 2 = 3.
inline constexpr TAnchors AnchorBit(TAnchorKind K) {
  return TAnchors(1u << K);
}

enum class TAnchorSideReference : uint8_t { asrTop, asrBottom, asrCenter };
// Horizontal sides reuse the vertical values: asrLeft is asrTop and asrRight is asrBottom, so one
// three-value type serves both axes.
inline constexpr TAnchorSideReference asrLeft = TAnchorSideReference::asrTop;
inline constexpr TAnchorSideReference asrRight = TAnchorSideReference::asrBottom;

// Base of the control's sub-objects: the owning control is the persistent owner.
class TControlSubObject : public TPersistent {
 public:
  // Casts the persistent owner back to the control given at construction.
  TControl* Control() const;

 protected:
  // Protected, so only the derived sub-objects construct it, each passing its own class info.
  TControlSubObject(TControl* AOwner, const TClassInfo* Class);
  // Every setter in the derived classes calls this only after a value has actually changed.
  void Changed() { NotifyOwnerOfChange(this); }
};

// { TAnchorSide }

// One side of a control pinned to a side of a sibling or of the parent.
class TAnchorSide : public TControlSubObject {
  LCL_DECLARE_CLASS(TAnchorSide)

 public:
  TAnchorSide(TControl* AOwner, TAnchorKind AKind);
  void Assign(const TPersistent* Source) override;

  // Fixed at construction; there is no setter.
  TAnchorKind Kind() const { return FKind; }
  // The referenced control; its destruction clears it (free notification).
  TControl* AnchorControl() const { return FControl; }
  void SetAnchorControl(TControl* Value);
  TAnchorSideReference Side() const { return FSide; }
  void SetSide(TAnchorSideReference Value);
  // Because asrTop equals asrLeft, a horizontal side with no control and Side asrLeft also counts
  // as default.
  bool IsDefault() const { return !FControl && FSide == TAnchorSideReference::asrTop; }

 private:
  // Lets TControl reach FControl directly, bypassing SetAnchorControl and its checks.
  friend class TControl;
  TControl* FControl = nullptr;
  TAnchorKind FKind;
  TAnchorSideReference FSide = TAnchorSideReference::asrTop;
};

// { TControlBorderSpacing }

enum class TControlCellAlign : uint8_t { ccaFill, ccaLeftTop, ccaRightBottom, ccaCenter };

// Spacing around a control: per-side values, a shared Around added to each side, an inner border,
// and cell alignment in two directions.
class TControlBorderSpacing : public TControlSubObject {
  LCL_DECLARE_CLASS(TControlBorderSpacing)

 public:
  explicit TControlBorderSpacing(TControl* AOwner);
  void Assign(const TPersistent* Source) override;
  // True only when every field holds its initializer value.
  bool IsDefault() const;

  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t Value) { SetField(FLeft, Value); }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t Value) { SetField(FTop, Value); }
  int32_t Right() const { return FRight; }
  void SetRight(int32_t Value) { SetField(FRight, Value); }
  int32_t Bottom() const { return FBottom; }
  void SetBottom(int32_t Value) { SetField(FBottom, Value); }
  int32_t Around() const { return FAround; }
  void SetAround(int32_t Value) { SetField(FAround, Value); }
  int32_t InnerBorder() const { return FInnerBorder; }
  void SetInnerBorder(int32_t Value) { SetField(FInnerBorder, Value); }
  TControlCellAlign CellAlignHorizontal() const { return FCellAlignHorizontal; }
  // Follows the same compare-then-set pattern as the integer setters and raises Changed only on a
  // change.
  void SetCellAlignHorizontal(TControlCellAlign Value);
  TControlCellAlign CellAlignVertical() const { return FCellAlignVertical; }
  void SetCellAlignVertical(TControlCellAlign Value);

  // The space kept on each side: the side's own value plus Around.
  int32_t GetSpace(TAnchorKind Kind) const;

 private:
  // Takes the field by reference, so the six integer setters share one compare-and-notify path.
  void SetField(int32_t& Field, int32_t Value);
  int32_t FLeft = 0, FTop = 0, FRight = 0, FBottom = 0, FAround = 0, FInnerBorder = 0;
  TControlCellAlign FCellAlignHorizontal = TControlCellAlign::ccaFill;
  TControlCellAlign FCellAlignVertical = TControlCellAlign::ccaFill;
};

// { TSizeConstraints }

class TSizeConstraints : public TControlSubObject {
  LCL_DECLARE_CLASS(TSizeConstraints)

 public:
  explicit TSizeConstraints(TControl* AOwner);
  void Assign(const TPersistent* Source) override;
  // All four limits zero means no minimum and no maximum on either axis.
  bool IsDefault() const { return !FMinWidth && !FMaxWidth && !FMinHeight && !FMaxHeight; }

  // 0 means "no limit" for the maxima.
  int32_t MinWidth() const { return FMinWidth; }
  // The setters clamp negatives to 0 and keep each minimum no greater than a nonzero maximum on
  // the same axis.
  void SetMinWidth(int32_t Value);
  int32_t MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int32_t Value);
  int32_t MinHeight() const { return FMinHeight; }
  void SetMinHeight(int32_t Value);
  int32_t MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int32_t Value);

  // Return the input clipped to the limits: the maximum is applied first, then the minimum.
  int32_t ConstrainWidth(int32_t Width) const;
  int32_t ConstrainHeight(int32_t Height) const;

 private:
  int32_t FMinWidth = 0, FMaxWidth = 0, FMinHeight = 0, FMaxHeight = 0;
};

// { TControlChildSizing }

enum class TChildControlResizeStyle : uint8_t {
  crsAnchorAligning,
  crsScaleChilds,
  crsHomogenousChildResize,
  crsHomogenousSpaceResize,
  crsSameSize
};
enum class TControlChildrenLayout : uint8_t {
  cclNone,
  cclLeftToRightThenTopToBottom,
  cclTopToBottomThenLeftToRight
};

// Child layout settings of a container: outer and between-child spacings, resize styles for
// growing and shrinking on each axis, a layout order and a per-line count.
class TControlChildSizing : public TControlSubObject {
  LCL_DECLARE_CLASS(TControlChildSizing)

 public:
  explicit TControlChildSizing(TControl* AOwner);
  void Assign(const TPersistent* Source) override;
  // Compares against a freshly built instance rather than listing constants, so editing any
  // initializer below also changes what counts as default.
  bool IsDefault() const;

  int32_t LeftRightSpacing() const { return FLeftRightSpacing; }
  void SetLeftRightSpacing(int32_t Value) { SetField(FLeftRightSpacing, Value); }
  int32_t TopBottomSpacing() const { return FTopBottomSpacing; }
  void SetTopBottomSpacing(int32_t Value) { SetField(FTopBottomSpacing, Value); }
  int32_t HorizontalSpacing() const { return FHorizontalSpacing; }
  void SetHorizontalSpacing(int32_t Value) { SetField(FHorizontalSpacing, Value); }
  int32_t VerticalSpacing() const { return FVerticalSpacing; }
  void SetVerticalSpacing(int32_t Value) { SetField(FVerticalSpacing, Value); }
  int32_t ControlsPerLine() const { return FControlsPerLine; }
  void SetControlsPerLine(int32_t Value) { SetField(FControlsPerLine, Value); }
  TChildControlResizeStyle EnlargeHorizontal() const { return FEnlargeHorizontal; }
  void SetEnlargeHorizontal(TChildControlResizeStyle Value) { SetStyle(FEnlargeHorizontal, Value); }
  TChildControlResizeStyle EnlargeVertical() const { return FEnlargeVertical; }
  void SetEnlargeVertical(TChildControlResizeStyle Value) { SetStyle(FEnlargeVertical, Value); }
  TChildControlResizeStyle ShrinkHorizontal() const { return FShrinkHorizontal; }
  void SetShrinkHorizontal(TChildControlResizeStyle Value) { SetStyle(FShrinkHorizontal, Value); }
  TChildControlResizeStyle ShrinkVertical() const { return FShrinkVertical; }
  void SetShrinkVertical(TChildControlResizeStyle Value) { SetStyle(FShrinkVertical, Value); }
  TControlChildrenLayout Layout() const { return FLayout; }
  void SetLayout(TControlChildrenLayout Value);

 private:
  // The integer setters and the style setters each share one compare-and-notify helper by taking
  // the field by reference.
  void SetField(int32_t& Field, int32_t Value);
  void SetStyle(TChildControlResizeStyle& Field, TChildControlResizeStyle Value);
  int32_t FLeftRightSpacing = 0, FTopBottomSpacing = 0, FHorizontalSpacing = 0,
          FVerticalSpacing = 0, FControlsPerLine = 0;
  TChildControlResizeStyle FEnlargeHorizontal = TChildControlResizeStyle::crsAnchorAligning;
  TChildControlResizeStyle FEnlargeVertical = TChildControlResizeStyle::crsAnchorAligning;
  TChildControlResizeStyle FShrinkHorizontal = TChildControlResizeStyle::crsAnchorAligning;
  TChildControlResizeStyle FShrinkVertical = TChildControlResizeStyle::crsAnchorAligning;
  // Layout cclNone, with all spacings 0 and all four styles crsAnchorAligning, is the state
  // IsDefault tests for.
  TControlChildrenLayout FLayout = TControlChildrenLayout::cclNone;
};

// Binds the properties of all four sub-object classes by name, adding a nonzero stored-test for
// each border spacing.
void RegisterControlSubObjects();

}  // namespace lcl
