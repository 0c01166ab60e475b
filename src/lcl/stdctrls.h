// The standard controls that need behaviour beyond the control model: a
// label's colour rule and a memo whose text is its Lines.
#pragma once

#include "binaryblocks.h"
#include "controls.h"

namespace lcl {

class TStrings;

class TCustomLabel : public TGraphicControl {
  LCL_DECLARE_CLASS(TCustomLabel)

 public:
  using TGraphicControl::TGraphicControl;
  // A label is see-through (clNone) unless given a colour of its own.
  bool ColorIsStored() const override;
  // The text painting and auto-size measure.
  virtual std::string GetLabelText() const { return Caption(); }
};

class TCustomMemo : public TWinControl {
  LCL_DECLARE_CLASS(TCustomMemo)

 public:
  using TWinControl::TWinControl;
  // The memo's lines; Text is their text, one line per line break.
  TStrings* Lines() const;

 protected:
  std::string RealGetText() const override;
  void RealSetText(const std::string& Value) override;
};

// A list box with a check mark per item; the marks stream as binary Data.
class TCustomCheckListBox : public TWinControl {
  LCL_DECLARE_CLASS(TCustomCheckListBox)

 public:
  using TWinControl::TWinControl;
  void DefineProperties(TFiler* Filer) override;

 private:
  TBinaryBlocks FStates;
};

void RegisterStdCtrls();

}  // namespace lcl
