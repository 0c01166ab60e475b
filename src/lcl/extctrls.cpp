/*
 * Sets up the radio and check groups and the labeled edit. Both groups get the same one-column
 * child sizing, and they report their client size as stored once they hold items; the check group
 * also streams its item states as binary Data. A labeled edit creates a TBoundLabel it owns. The
 * edit's SetParent, BoundsChanged and layout setting changes, and the label's own BoundsChanged,
 * all lead to PositionLabel, which a flag keeps from re-entering. RegisterExtCtrls adds factories
 * by class name and a getter for the EditLabel property.
 */
#include "extctrls.h"

#include <algorithm>

#include "layout.h"
#include "stringlist.h"

namespace lcl {

namespace {

// Items of a group: one column, sized alike, spread over the client area.
void SetGroupChildSizing(TControlChildSizing* S) {
  S->SetLeftRightSpacing(6);
  S->SetEnlargeHorizontal(TChildControlResizeStyle::crsHomogenousChildResize);
  S->SetEnlargeVertical(TChildControlResizeStyle::crsHomogenousChildResize);
  // When the group is smaller than its items need, the items are scaled rather than kept at full
  // size.
  S->SetShrinkHorizontal(TChildControlResizeStyle::crsScaleChilds);
  S->SetShrinkVertical(TChildControlResizeStyle::crsScaleChilds);
  S->SetLayout(TControlChildrenLayout::cclLeftToRightThenTopToBottom);
  S->SetControlsPerLine(1);
}

bool HasItems(const TWinControl* Group) {
  // Items is looked up by name, so a class without it, a value that is not a TStrings, or an empty
  // list all count as no items.
  const TPropInfo* P = GetPropInfo(Group, "Items");
  auto* Items = P ? dynamic_cast<TStrings*>(PeekObjectProp(Group, P)) : nullptr;
  return Items && Items->Count() > 0;
}

}  // namespace

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner, const TClassInfo* Class)
    : TWinControl(AOwner, Class) {
  SetGroupChildSizing(ChildSizing());
}

bool TCustomRadioGroup::IsClientSizeStored() const {
  // True when the base would store the client size anyway, or when the group holds at least one
  // item.
  return TWinControl::IsClientSizeStored() || HasItems(this);
}

TCustomCheckGroup::TCustomCheckGroup(TComponent* AOwner, const TClassInfo* Class)
    : TWinControl(AOwner, Class) {
  SetGroupChildSizing(ChildSizing());
  // Only the check group adds spacing of 6 above and below; the radio group keeps the shared
  // settings alone.
  ChildSizing()->SetTopBottomSpacing(6);
}

bool TCustomCheckGroup::IsClientSizeStored() const {
  return TWinControl::IsClientSizeStored() || HasItems(this);
}

void TCustomCheckGroup::DefineProperties(TFiler* Filer) {
  TWinControl::DefineProperties(Filer);
  // FStates reads and writes the Data property through the filer after the inherited properties
  // are defined.
  FStates.Define(Filer, "Data");
}

TBoundLabel::TBoundLabel(TComponent* AOwner, const TClassInfo* Class)
    : TCustomLabel(AOwner, Class) {
  SetSubComponent(true);
}

void TBoundLabel::BoundsChanged() {
  // The base runs first so the new size is in place before the edit moves the label; when the
  // owner is not a labeled edit, the cast fails and nothing more happens.
  TCustomLabel::BoundsChanged();
  // A caption or font change resizes the label; it stays beside its edit.
  if (auto* Edit = dynamic_cast<TCustomLabeledEdit*>(Owner())) Edit->PositionLabel();
}

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* AOwner, const TClassInfo* Class)
    : TWinControl(AOwner, Class) {
  // The edit is the label's owner; Notification clears FEditLabel when the label is removed, so
  // every later use checks it for null.
  FEditLabel = new TBoundLabel(this);
  FEditLabel->SetName("SubLabel");
  // The label starts with the edit's name (empty while the edit is new).
  FEditLabel->SetCaption(Name());
}

void TCustomLabeledEdit::SetParent(TWinControl* NewParent) {
  // The label follows the edit to NewParent; PositionLabel then does nothing unless the layout
  // engine is active for this control.
  TWinControl::SetParent(NewParent);
  if (FEditLabel) FEditLabel->SetParent(NewParent);
  PositionLabel();
}

void TCustomLabeledEdit::BoundsChanged() {
  // Any move or resize of the edit moves the label once the base has applied the new bounds.
  TWinControl::BoundsChanged();
  PositionLabel();
}

void TCustomLabeledEdit::PositionLabel() {
  // Only a shown design is laid out; one only read keeps the stored place.
  if (!FEditLabel || FPositioning || HasState(csLoading) || !TLayoutEngine::IsActive(this)) return;
  // Guards against re-entry: SetBounds on the label fires TBoundLabel::BoundsChanged, which calls
  // back here and returns at once.
  FPositioning = true;
  // Position 0 (the default) is above, 1 below, 2 left, 3 right; any other value matches no case
  // and leaves the label above.
  const int64_t Position = GetOrdProp(this, "LabelPosition", 0);
  const int64_t Spacing = GetOrdProp(this, "LabelSpacing", 3);
  // Spacing defaults to 3 and is held within plus or minus 10000.
  const int32_t S = int32_t(std::clamp<int64_t>(Spacing, -10000, 10000));
  // Computed wide and clamped: extreme bounds must not overflow.
  const int64_t LW = FEditLabel->Width(), LH = FEditLabel->Height();
  const int64_t L = Left(), T = Top(), W = Width(), H = Height();
  // Above, with Left 10, Top 50, label height 17 and spacing 3: X = 10 and Y = 50 - 17 - 3 = 30.
  int64_t X = L, Y = T - LH - S;  // lpAbove
  switch (Position) {
    case 1:  // lpBelow
      Y = T + H + S;
      break;
    case 2:  // lpLeft
      X = L - LW - S;
      // Left, with edit height 23 and label width 40: X = 10 - 40 - 3 = -33 and Y = 50 + (23 - 17)
      // / 2 = 53.
      Y = T + (H - LH) / 2;
      break;
    case 3:  // lpRight
      X = L + W + S;
      Y = T + (H - LH) / 2;
      break;
  }
  // Positions are kept within plus or minus 16777216 before narrowing to int32; the label's own
  // width and height pass through unchanged.
  auto Clamp = [](int64_t V) { return int32_t(std::clamp<int64_t>(V, -(1 << 24), 1 << 24)); };
  FEditLabel->SetBounds(Clamp(X), Clamp(Y), int32_t(LW), int32_t(LH));
  FPositioning = false;
}

void TCustomLabeledEdit::SetName(const std::string& NewName) {
  // The caption is checked before the base SetName changes Name(), so it is compared with the old
  // name, ignoring case; an edit LabeledEdit1 captioned LabeledEdit1 and renamed to NameEdit gets
  // the caption NameEdit, while a caption of User stays.
  if (FEditLabel && HasState(csDesigning) &&
      (FEditLabel->Caption().empty() || SameText(FEditLabel->Caption(), Name())))
    FEditLabel->SetCaption(NewName);
  TWinControl::SetName(NewName);
}

void TCustomLabeledEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // After the base handling, the pointer is dropped when the label itself is removed, so later
  // calls do not reach it.
  if (Operation == TOperation::opRemove && AComponent == FEditLabel) FEditLabel = nullptr;
}

void RegisterExtCtrls() {
  RegisterComponentFactory("TCustomRadioGroup",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TCustomRadioGroup(O, C);
                           });
  RegisterComponentFactory("TCustomCheckGroup",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TCustomCheckGroup(O, C);
                           });
  RegisterComponentFactory("TBoundLabel", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TBoundLabel(O, C);
  });
  RegisterComponentFactory("TCustomLabeledEdit",
                           [](TComponent* O, const TClassInfo* C) -> TComponent* {
                             return new TCustomLabeledEdit(O, C);
                           });
  // Static, so the pointer given to RegisterPropAccessor stays valid after this function returns;
  // only GetObj is filled in.
  static const TPropAccessor EditLabel = [] {
    TPropAccessor A;
    A.GetObj = [](const TPersistent* I, const TPropInfo*) -> TPersistent* {
      return static_cast<const TCustomLabeledEdit*>(I)->EditLabel();
    };
    return A;
  }();
  RegisterPropAccessor("TCustomLabeledEdit", "EditLabel", &EditLabel);
}

}  // namespace lcl
