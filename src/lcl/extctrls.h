// Extra controls with constructor settings or parts of their own: the radio
// and check groups lay their items out in one column; a labeled edit owns
// its label (a subcomponent written inline as EditLabel.*).
#pragma once

#include "stdctrls.h"

namespace lcl {

// Each item of a group is a button inside it on the platform, so a group
// with items stores its client size as a container with children does.
class TCustomRadioGroup : public TWinControl {
  LCL_DECLARE_CLASS(TCustomRadioGroup)

 public:
  TCustomRadioGroup(TComponent* AOwner, const TClassInfo* Class);
  bool IsClientSizeStored() const override;
};

class TCustomCheckGroup : public TWinControl {
  LCL_DECLARE_CLASS(TCustomCheckGroup)

 public:
  TCustomCheckGroup(TComponent* AOwner, const TClassInfo* Class);
  bool IsClientSizeStored() const override;
  // The items' check marks stream as binary Data.
  void DefineProperties(TFiler* Filer) override;

 private:
  TBinaryBlocks FStates;
};

class TBoundLabel : public TCustomLabel {
  LCL_DECLARE_CLASS(TBoundLabel)

 public:
  TBoundLabel(TComponent* AOwner, const TClassInfo* Class);
  explicit TBoundLabel(TComponent* AOwner) : TBoundLabel(AOwner, &StaticClass()) {}

 protected:
  void BoundsChanged() override;
};

class TCustomLabeledEdit : public TWinControl {
  LCL_DECLARE_CLASS(TCustomLabeledEdit)

 public:
  TCustomLabeledEdit(TComponent* AOwner, const TClassInfo* Class);

  TBoundLabel* EditLabel() const { return FEditLabel; }
  // The label shares the edit's parent.
  void SetParent(TWinControl* NewParent) override;
  // In a designer, an empty label or one showing the name follows the name.
  void SetName(const std::string& NewName) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // Puts the label beside the edit as LabelPosition and LabelSpacing say.
  void PositionLabel();
  void LayoutSettingChanged(std::string_view Name) override { PositionLabel(); }

 protected:
  void BoundsChanged() override;

 private:
  TBoundLabel* FEditLabel = nullptr;
  bool FPositioning = false;
};

void RegisterExtCtrls();

}  // namespace lcl
